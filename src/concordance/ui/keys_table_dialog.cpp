/*
 * Shows the key table in an editable grid and takes the edited rows back on OK. The caller must
 * use SetUp before the dialog is shown, because OnInitDialog copies the stored arrays into the
 * grid at that point. From then on the grid holds the working state; OnOkClick reads it, passes
 * the rows and the arrays to CollectKeyRows and closes, and the caller fetches the arrays with
 * extract. The selector decides whether a click in the mark column picks one row or toggles a
 * mark.
 */
#include "concordance/ui/keys_table_dialog.h"
#include "concordance/ui/grid_dialog_size.h"

#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"
#include "concordance/key_labels.h"
#include "concordance/keys_table_rows.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(KeysTable, wxDialog);

wxBEGIN_EVENT_TABLE(KeysTable, wxDialog)
    EVT_INIT_DIALOG(KeysTable::OnInitDialog)
    EVT_WINDOW_CREATE(KeysTable::OnCreate)
    EVT_GRID_CELL_LEFT_CLICK(KeysTable::OnCellLeftClick)
    EVT_RADIOBOX(ID_KT_SELECTOR, KeysTable::OnKtRadioboxSelected)
    EVT_BUTTON(ID_KT_OK, KeysTable::OnOkClick)
wxEND_EVENT_TABLE()

namespace {

// CreateGrid makes these rows and OnInitDialog appends one per key, so 12 keys give 17 rows: 0 to
// 11 for the keys, 12 to 16 blank.
constexpr int kEmptyRows = 5;

wxArrayString Labels(const char* const* names, size_t count)
{
    wxArrayString labels;
    for (size_t i = 0; i < count; ++i)
        labels.Add(keylabels::Label(names[i]));
    return labels;
}

}  // namespace

KeysTable::KeysTable()
{
    Init();
}

KeysTable::KeysTable(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
}

void KeysTable::Init()
{
    m_grid = nullptr;
    m_selectorRadio = nullptr;
    m_typedKeyRow = 0;
    m_keyChosen = false;
}

bool KeysTable::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxDialog::Create(parent, id, title, pos, size, style);
    SetAffirmativeId(ID_KT_OK);
    // Cancel has no entry in the event table: as the escape id it is handled by wxDialog, which
    // closes with wxID_CANCEL and leaves the arrays as SetUp filled them.
    SetEscapeId(ID_KT_CANCEL);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre();
    return true;
}

wxBitmap KeysTable::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon KeysTable::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

void KeysTable::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_grid = new wxGrid(this, ID_KT_GRID, wxDefaultPosition, wxSize(200, 150), wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(20);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(50);
    m_grid->CreateGrid(kEmptyRows, 4, wxGrid::wxGridSelectCells);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    const wxString choices[] = {_("&One"), _("&Several"), _("&All")};
    m_selectorRadio = new wxRadioBox(this, ID_KT_SELECTOR, _("Selector"), wxDefaultPosition, wxDefaultSize, 3,
                                     choices, 1, wxRA_SPECIFY_ROWS);
    m_selectorRadio->SetSelection(0);
    sizer->Add(m_selectorRadio, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_KT_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, ID_KT_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Adds to what the arrays already hold, so call it once per dialog. Copying stops at the shortest
// array: 4 texts with 3 modes give 3 rows. Equal lengths let OnInitDialog index all four by the
// size of m_texts.
void KeysTable::SetUp(wxString typedKey, wxCheckBoxState /*state*/, wxArrayString marks, wxArrayString groups,
                      wxArrayString modes, wxArrayString texts)
{
    m_typedKey = typedKey;
    for (size_t i = 0; i < texts.size() && i < groups.size() && i < modes.size() && i < marks.size(); ++i) {
        m_marks.Add(marks[i]);
        m_groups.Add(groups[i]);
        m_modes.Add(modes[i]);
        m_texts.Add(texts[i]);
    }
}

void KeysTable::extract(wxArrayString& marks, wxArrayString& groups, wxArrayString& modes, wxArrayString& texts)
{
    marks = m_marks;
    groups = m_groups;
    modes = m_modes;
    texts = m_texts;
}

void KeysTable::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void KeysTable::OnInitDialog(wxInitDialogEvent& event)
{
    const wxArrayString groupLabels = Labels(keylabels::kGroups, 5);
    const wxArrayString modeLabels = Labels(keylabels::kModes, 4);
    // The grid takes over these attributes in SetColAttr, and each attribute its editor, so
    // nothing is deleted here. Read-only keeps typing out of the mark column; marks change through
    // clicks and the selector.
    auto* markColumn = new wxGridCellAttr;
    markColumn->SetReadOnly(true);
    auto* groupColumn = new wxGridCellAttr;
    // The false bars text outside the list, so a user can pick nothing but a label that OnOkClick
    // then turns back into English.
    groupColumn->SetEditor(new wxGridCellChoiceEditor(groupLabels, false));
    auto* modeColumn = new wxGridCellAttr;
    modeColumn->SetEditor(new wxGridCellChoiceEditor(modeLabels, false));
    m_grid->SetGridLineColour(wxColour(192, 192, 192));

    // Without a main window or a project font the value column keeps the grid's own font. The font
    // is set before AutoSize so that the column is measured with it.
    wxFont* font = wxGetApp().m_mainFrame ? wxGetApp().m_mainFrame->ProjectFont() : nullptr;
    const int keys = static_cast<int>(m_texts.size());
    for (int i = 0; i < keys; ++i) {
        m_grid->AppendRows(1);
        m_grid->SetCellValue(i, 0, m_marks[i]);
        m_grid->SetCellValue(i, 1, keylabels::Label(m_groups[i]));
        m_grid->SetCellValue(i, 2, keylabels::Label(m_modes[i]));
        m_grid->SetCellValue(i, 3, m_texts[i]);
        if (font)
            m_grid->SetCellFont(i, 3, *font);
    }
    // Row 0 is taken when no text equals the typed key, even if the table is empty and row 0 is
    // blank. With duplicates the last match wins: rows 2 and 5 give 5.
    m_typedKeyRow = 0;
    for (int i = 0; i < keys; ++i)
        if (m_texts[i] == m_typedKey)
            m_typedKeyRow = i;
    m_grid->SetCellValue(m_typedKeyRow, 0, "X");
    for (int row = keys; row < m_grid->GetNumberRows(); ++row) {
        m_grid->SetCellValue(row, 0, wxEmptyString);
        m_grid->SetCellValue(row, 1, keylabels::Label("Keys"));
        m_grid->SetCellValue(row, 2, keylabels::Label("prefix"));
        m_grid->SetCellValue(row, 3, wxEmptyString);
    }
    m_grid->SetColAttr(0, markColumn);
    m_grid->SetColAttr(1, groupColumn);
    m_grid->SetColAttr(2, modeColumn);
    m_grid->SetColLabelValue(0, "X");
    m_grid->SetColLabelValue(1, _("Key Choice"));
    m_grid->SetColLabelValue(2, "    " + _("Method") + "    ");
    m_grid->SetColLabelValue(3, _("Value"));
    m_grid->AutoSize();
    // Must come before WidenForEveryColumn, which adds the row label width to that of the columns.
    m_grid->HideRowLabels();
    m_grid->DisableDragRowSize();
    m_grid->DisableDragColSize();
    WidenForEveryColumn(*this, *m_grid);
    event.Skip();
}

void KeysTable::ClearMarks()
{
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        m_grid->SetCellValue(row, 0, wxEmptyString);
}

// Clicks outside the mark column are skipped on to the grid for its usual handling; clicks on a
// mark end here. In One mode the row also becomes the chosen key, with group and method turned
// from label to English name. In the other modes the click toggles that row and leaves the chosen
// key alone.
void KeysTable::OnCellLeftClick(wxGridEvent& event)
{
    if (event.GetCol() != 0) {
        event.Skip();
        return;
    }
    const int row = event.GetRow();
    if (m_selectorRadio->GetSelection() == 0) {
        ClearMarks();
        m_grid->SetCellValue(row, 0, "X");
        m_chosenGroup = keylabels::EnglishGroup(m_grid->GetCellValue(row, 1));
        m_chosenMode = keylabels::EnglishMode(m_grid->GetCellValue(row, 2));
        m_chosenText = m_grid->GetCellValue(row, 3);
        m_keyChosen = true;
    } else {
        m_grid->SetCellValue(row, 0, m_grid->GetCellValue(row, 0) == "X" ? wxString() : wxString("X"));
    }
}

// Several keeps the marks as a start for toggling. Going back to One marks the row found by
// OnInitDialog and leaves the chosen key alone.
void KeysTable::OnKtRadioboxSelected(wxCommandEvent& /*event*/)
{
    switch (m_selectorRadio->GetSelection()) {
    case 2:
        for (int row = 0; row < m_grid->GetNumberRows(); ++row)
            m_grid->SetCellValue(row, 0, "X");
        break;
    case 0:
        ClearMarks();
        m_grid->SetCellValue(m_typedKeyRow, 0, "X");
        break;
    default:
        break;
    }
}

void KeysTable::OnOkClick(wxCommandEvent& /*event*/)
{
    // Text in a cell still being edited is not yet in the grid; without this step the last entry
    // would be missing from the rows read below.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    std::vector<KeyRow> rows;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        rows.push_back({m_grid->GetCellValue(row, 0), keylabels::EnglishGroup(m_grid->GetCellValue(row, 1)),
                        keylabels::EnglishMode(m_grid->GetCellValue(row, 2)), m_grid->GetCellValue(row, 3)});
    }
    CollectKeyRows(rows, m_marks, m_groups, m_modes, m_texts);
    EndModal(wxID_OK);
}
