#pragma once
// The keys table dialog: the key table as a grid of mark, group, mode and
// text, five empty rows for new keys, and the choice of one row as the key
// of the Concordance page. Groups and modes are shown translated and given
// back as English names.

#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

class wxGrid;
class wxGridEvent;
class wxRadioBox;

enum {
    ID_KT_GRID = 10048,
    ID_KT_SELECTOR = 10000,
    ID_KT_OK = 5100,
    ID_KT_CANCEL = 5101,
};

class KeysTable : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(KeysTable);
    wxDECLARE_EVENT_TABLE();

public:
    KeysTable();
    KeysTable(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("KeysTable"),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~KeysTable() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The typed key and the key table (English group and mode names).
    void SetUp(wxString typedKey, wxCheckBoxState state, wxArrayString marks, wxArrayString groups,
               wxArrayString modes, wxArrayString texts);
    void extract(wxArrayString& marks, wxArrayString& groups, wxArrayString& modes, wxArrayString& texts);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnKtRadioboxSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    wxGrid* m_grid;
    wxRadioBox* m_selectorRadio;
    wxArrayString m_marks, m_groups, m_modes, m_texts;
    wxString m_typedKey;
    int m_typedKeyRow;
    // The key chosen by a click on a mark in One mode (English names); only
    // meaningful when m_keyChosen.
    wxString m_chosenGroup, m_chosenMode, m_chosenText;
    bool m_keyChosen;

private:
    void ClearMarks();
};
