#pragma once
// LetterTableFrame: the dialog in which the value and meaning texts of the
// reference letters 'A' to 'Z' are edited in one grid.

#include <wx/dialog.h>

class wxGrid;

enum { ID_LETTER_TABLE_DIALOG = 10165, ID_LETTER_TABLE_GRID = 10166 };

class LetterTableFrame : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(LetterTableFrame);
    wxDECLARE_EVENT_TABLE();

public:
    LetterTableFrame();
    LetterTableFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(200, 600),
                     long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The 26 value and meaning texts in and out of the grid.
    void SetLetters(const wxString values[26], const wxString meanings[26]);
    void GetLetters(wxString values[26], wxString meanings[26]) const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);

    wxGrid* m_referenceGrid;
};
