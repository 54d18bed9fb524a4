#pragma once
// Tools > Copy Examples: a small dialog that asks for a directory, preset to
// the configured projects directory, and unpacks the example projects
// archive into it on OK.

#include <wx/dialog.h>

class wxButton;
class wxDirPickerCtrl;
class wxInitDialogEvent;
class wxWindowCreateEvent;
struct UnpackReport;

enum { ID_EXAMPLES_DIR_PICKER = 10002 };

class CopyExamplesDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(CopyExamplesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    CopyExamplesDialog();
    CopyExamplesDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSIMPLE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                    wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~CopyExamplesDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

    void OnCreate(wxWindowCreateEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxDirPickerCtrl* m_examplesDirPicker;
    wxButton* m_examplesOkButton;
    wxButton* m_examplesCancelButton;

private:
    void MakeProjectsFolder(const wxString& path);
    int ReachTarget(const wxString& target, wxString& reason);

    // The projects folder this dialog made as it opened (its path), held
    // open; -1 with the reason where what stood at its name just after was
    // not the folder made.
    wxString m_madePath;
    int m_madeFolder = -1;
    int m_madeError = 0;
};

// The one message listing the files that could not be written and the
// entries refused by the unpacker's rules.
wxString UnpackProblemsText(const UnpackReport& report);
