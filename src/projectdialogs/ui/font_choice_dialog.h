#pragma once
// FontChoiceDialog: a font face and a code page (font encoding) chosen
// together; pairs the platform cannot show together are greyed and refused.

#include <wx/dialog.h>
#include <wx/fontenum.h>

#include <functional>

class wxCheckBox;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxImageList;
class wxListEvent;
class wxListView;
class wxTextCtrl;

enum {
    ID_FONT_CHOICE_DIALOG = 10122,
    ID_FC_PANEL = 10095,
    ID_FC_FACE_PICKER = 10001,
    ID_FC_FIXED_WIDTH = 10123,
    ID_FC_FACE_TEXT = 10124,
    ID_FC_FACE_LIST = 10125,
    ID_FC_CODE_PAGE_TEXT = 15501,
    ID_FC_CODE_PAGE_LIST = 16000
};

// Collects the face names the platform reports.
class MyFontEnumerator : public wxFontEnumerator {
public:
    bool OnFacename(const wxString& face) override
    {
        m_facenames.Add(face);
        return true;
    }
    wxArrayString m_facenames;
};

class FontChoiceDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(FontChoiceDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // Whether a face can show an encoding (the toolkit's font mapper unless
    // replaced, for example by tests).
    using Availability = std::function<bool(wxFontEncoding encoding, const wxString& face)>;

    FontChoiceDialog();
    FontChoiceDialog(wxWindow* parent, wxWindowID id = ID_FONT_CHOICE_DIALOG, const wxString& caption = _("FontChoice"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 400),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    ~FontChoiceDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    void SetupFont(bool fixedWidthOnly, const wxString& faceName, int encoding, const wxFont* font);
    void Selected(bool& fixedWidthOnly, wxString& faceName, wxString& codePageName) const;
    void FillFontFacenames(bool fixedWidthOnly);
    void DefaultEncodings();
    void GreyState();
    // Whether the two fields make a pair the dialog accepts: a code page of
    // the encoding table that the face can show.
    bool ChoiceIsValid() const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnCheckbox10Click(wxCommandEvent& event);
    void OnListctrl1Selected(wxListEvent& event);
    void OnListctrl2Selected(wxListEvent& event);
    void OnFontctrlFontPickerChanged(wxFontPickerEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    wxCheckBox* m_fixedWidthCheck;
    wxTextCtrl* m_faceNameText;
    wxListView* m_faceList;
    wxTextCtrl* m_codePageText;
    wxListView* m_codePageList;
    wxFontPickerCtrl* m_facePicker;
    int m_currentEncoding;
    wxImageList* m_imageList;

    // Replaces the availability test of every dialog made afterwards (an
    // empty function restores the font mapper's).
    static Availability s_availability;

private:
    bool IsAvailable(wxFontEncoding encoding, const wxString& face) const;
    void ScrollTo(wxListView* list, const wxString& text);
    void ScrollTo1Selection();
};
