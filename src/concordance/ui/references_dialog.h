#pragma once
// The references dialog: one grid of the reference characters in use with
// their meanings, values and filter styles, and one row per reference filter.
// Apply writes the shown columns into the project and the filter bank.

#include "concordance/references_grid.h"

#include <wx/dialog.h>

class wxButton;
class wxGrid;
class wxGridEvent;

enum {
    ID_REFERENCES_DIALOG = 15000,
    ID_REF_PANEL = 14004,
    ID_REF_NOTEBOOK = 14901,
    ID_REF_GRID = 11303,
    ID_REF_NEW_FILTER = 19002,
    ID_REF_APPLY = 10205,
};

class ReferencesDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(ReferencesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    ReferencesDialog();
    ReferencesDialog(wxWindow* parent, wxWindowID id = ID_REFERENCES_DIALOG,
                     const wxString& title = _("ReferencesDialog"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ReferencesDialog() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The grid from the main window; the grid into it. Apply refuses (false,
    // after a message naming the column) a regular expression that does not
    // compile, and then writes nothing.
    void Fill();
    bool Apply();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCellChanged(wxGridEvent& event);

    wxGrid* m_filterGrid;
    wxButton* m_applyButton;
    wxButton* m_newFilterButton;

private:
    // The grid's cells as the dialog's model (shown columns as filled).
    ReferencesGrid GridContent() const;
    void UpdateNewFilterButton();
    ReferencesGrid m_filled;
};
