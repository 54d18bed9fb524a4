#pragma once
// EncodingDialog: asks for the character encoding of a file without a
// byte-order mark, previewing the file's first lines as the scanner reads
// them in the selected one.

#include <wx/dialog.h>

class wxCheckBox;
class wxListEvent;
class wxListView;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

enum {
    ID_ED_LIST = 10001,
    ID_ED_PREVIEW = 10002,
    ID_ED_LINES = 10003,
    ID_ED_REPEAT = 10004,
    ID_ED_CP1252 = 10005,
    ID_ED_UTF8 = 10006,
    ID_ED_8859 = 10007
};

class EncodingDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(EncodingDialog);
    wxDECLARE_EVENT_TABLE();

public:
    EncodingDialog();
    EncodingDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(500, 500),
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The file whose encoding is asked for.
    void ImportFile(const wxString& path);
    bool RepeatForAll() const;
    // Selects the row of an encoding name (letter case ignored); false when
    // the list has none.
    bool SelectEncoding(const wxString& name);
    // Fills the list with the encodings that have a description.
    void FillList();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnEdListctrlSelected(wxListEvent& event);
    void OnEdListctrlItemActivated(wxListEvent& event);
    void OnEdButtoncp1252Click(wxCommandEvent& event);
    void OnEdButton8859Click(wxCommandEvent& event);
    void OnEdButton1utf8Click(wxCommandEvent& event);
    void OnCloseClick(wxCommandEvent& event);

    wxStaticText* m_fileNameText;
    wxListView* m_encodingList;
    wxSpinCtrl* m_lineCountSpin;
    wxTextCtrl* m_previewText;
    wxCheckBox* m_repeatForAllCheck;
    wxString m_chosenEncoding;

private:
    void ShowPreview();
    wxString m_path;
};
