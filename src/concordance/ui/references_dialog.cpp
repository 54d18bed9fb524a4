/*
 * Loads the project's reference settings into a grid and writes the edited cells back on Apply or
 * OK. The full constructor runs Init, Create and Fill in that order; Fill keeps what it loaded in
 * m_filled, whose shown flags later tell GridContent which columns to read. Edits live in the grid
 * cells until Apply collects and checks them and, if no problem is reported, hands them to the
 * project. Fill and Apply need the main window to exist.
 */
#include "concordance/ui/references_dialog.h"
#include "concordance/ui/grid_dialog_size.h"

#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ReferencesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(ReferencesDialog, wxDialog)
    EVT_INIT_DIALOG(ReferencesDialog::OnInitDialog)
    EVT_WINDOW_CREATE(ReferencesDialog::OnCreate)
    EVT_BUTTON(ID_REF_NEW_FILTER, ReferencesDialog::OnButtonClick)
    EVT_BUTTON(ID_REF_APPLY, ReferencesDialog::OnButton1Click)
    EVT_BUTTON(wxID_OK, ReferencesDialog::OnOkClick)
    EVT_GRID_CELL_CHANGED(ReferencesDialog::OnCellChanged)
wxEND_EVENT_TABLE()

namespace {

// Rows 0 to 2 are meaning, value and style; filter r is row 3 + r, so a grid of 5 rows has 2
// filters.
constexpr int kFixedRows = 3;
constexpr int kMinColumnWidth = 80;

}  // namespace

ReferencesDialog::ReferencesDialog()
{
    Init();
}

// Fill is called here and not in Create: after the default constructor and Create, the grid has no
// project data until the caller runs Fill.
ReferencesDialog::ReferencesDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
    Fill();
}

void ReferencesDialog::Init()
{
    m_filterGrid = nullptr;
    m_applyButton = nullptr;
    m_newFilterButton = nullptr;
}

bool ReferencesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                              const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

wxBitmap ReferencesDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon ReferencesDialog::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

void ReferencesDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* panel = new wxPanel(this, ID_REF_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxSUNKEN_BORDER);
    sizer->Add(panel, 1, wxEXPAND | wxALL, 5);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);
    auto* notebook = new wxNotebook(panel, ID_REF_NOTEBOOK, wxDefaultPosition, wxSize(400, 200));
    m_filterGrid = new wxGrid(notebook, ID_REF_GRID, wxDefaultPosition, wxSize(400, 400),
                              wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    m_filterGrid->SetDefaultColSize(100);
    m_filterGrid->SetDefaultRowSize(25);
    m_filterGrid->SetColLabelSize(25);
    m_filterGrid->SetRowLabelSize(100);
    // Column 0 is the state; columns 1 to 256 stand for character codes 0 to 255, so 'a' (97) is
    // column 98.
    m_filterGrid->CreateGrid(kFixedRows, 257, wxGrid::wxGridSelectCells);
    notebook->AddPage(m_filterGrid, _("Tab"));
    panelSizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_newFilterButton = new wxButton(panel, ID_REF_NEW_FILTER, _("New Filter"));
    buttons->Add(m_newFilterButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_applyButton = new wxButton(panel, ID_REF_APPLY, _("Apply"));
    // Nothing to apply yet: OnCellChanged and OnButtonClick enable the button, and a successful
    // click on it disables it again.
    m_applyButton->Disable();
    buttons->Add(m_applyButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    // Handled by wxDialog: it drops edits not yet applied but does not undo earlier clicks on
    // Apply.
    standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    standard->Realize();
    sizer->Add(standard, 0, wxEXPAND | wxALL, 5);
}

void ReferencesDialog::Fill()
{
    MyFrame& frame = *wxGetApp().m_mainFrame;
    m_filled = FillReferencesGrid(frame.m_project, frame);
    wxGrid* g = m_filterGrid;
    g->SetRowLabelValue(0, _("Meaning"));
    g->SetRowLabelValue(1, _("Value"));
    g->SetRowLabelValue(2, _("Style"));
    const int filters = m_filled.FilterRows();
    if (filters > 0)
        g->AppendRows(filters);
    for (int r = 0; r < filters; ++r) {
        g->SetRowLabelValue(kFixedRows + r, _("Filter"));
        g->SetCellValue(kFixedRows + r, 0, m_filled.active[r] ? "1" : "0");
    }
    g->SetColLabelValue(0, _("State"));
    g->SetColFormatBool(0);
    // The string renderer keeps the column's check box from being drawn in these rows. Each cell
    // gets a new one because the grid takes over the reference it is given.
    for (int row = 0; row < kFixedRows; ++row) {
        // The fixed rows have no state.
        g->SetCellRenderer(row, 0, new wxGridCellStringRenderer);
        g->SetReadOnly(row, 0);
    }
    wxArrayString styles;
    for (const char* name : kFilterStyleChoices)
        styles.Add(name);
    bool anyMeaning = false, anyValue = false;
    for (int c = 0; c < 256; ++c) {
        const int col = c + 1;
        // A hidden column gets no texts, and GridContent skips it by the same flag. It is not
        // removed, so column c + 1 still belongs to code c everywhere.
        if (!m_filled.shown[c]) {
            g->HideCol(col);
            continue;
        }
        g->SetColLabelValue(col, wxString(wxUniChar(c)));
        g->SetCellValue(0, col, m_filled.meaning[c]);
        g->SetCellValue(1, col, m_filled.value[c]);
        g->SetCellValue(2, col, m_filled.style[c]);
        g->SetCellEditor(2, col, new wxGridCellChoiceEditor(styles, false));
        for (int r = 0; r < filters; ++r)
            g->SetCellValue(kFixedRows + r, col, m_filled.patterns[r][c]);
        // Wide enough for its label and its texts.
        g->AutoSizeColumn(col, false);
        // A column measured at 50 is raised to 80; one of 120 stays.
        if (g->GetColSize(col) < kMinColumnWidth)
            g->SetColSize(col, kMinColumnWidth);
        anyMeaning = anyMeaning || !m_filled.meaning[c].empty();
        anyValue = anyValue || !m_filled.value[c].empty();
    }
    // Hiding leaves the row numbers alone, so GridContent still finds the meanings in row 0 and
    // the first filter in row 3.
    if (!anyMeaning)
        g->HideRow(0);
    if (!anyValue)
        g->HideRow(1);
    UpdateNewFilterButton();
    WidenForEveryColumn(*this, *g);
}

// Columns not shown are left as ReferencesGrid makes them. Filters are counted from the grid and
// not from m_filled, so that rows added by OnButtonClick are included.
ReferencesGrid ReferencesDialog::GridContent() const
{
    ReferencesGrid grid;
    grid.shown = m_filled.shown;
    const wxGrid* g = m_filterGrid;
    const int filters = g->GetNumberRows() - kFixedRows;
    grid.active.assign(filters, false);
    grid.patterns.resize(filters);
    for (int r = 0; r < filters; ++r) {
        // A box unticked in the grid leaves an empty string, while Fill writes 0 for an inactive
        // filter; both count as off.
        const wxString state = g->GetCellValue(kFixedRows + r, 0);
        grid.active[r] = !state.empty() && state != "0";
    }
    for (int c = 0; c < 256; ++c) {
        if (!grid.shown[c])
            continue;
        grid.meaning[c] = g->GetCellValue(0, c + 1);
        grid.value[c] = g->GetCellValue(1, c + 1);
        grid.style[c] = g->GetCellValue(2, c + 1);
        for (int r = 0; r < filters; ++r)
            grid.patterns[r][c] = g->GetCellValue(kFixedRows + r, c + 1);
    }
    return grid;
}

bool ReferencesDialog::Apply()
{
    // Text in an open cell editor is not yet in the cell; without saving it, GridContent would
    // read the old value.
    if (m_filterGrid->IsCellEditControlEnabled())
        m_filterGrid->SaveEditControlValue();
    const ReferencesGrid grid = GridContent();
    const wxString problem = CheckReferencesGrid(grid);
    if (!problem.empty()) {
        ShowMessageBox(problem, "Message", wxOK | wxCENTRE, this);
        return false;
    }
    MyFrame& frame = *wxGetApp().m_mainFrame;
    ApplyReferencesGrid(grid, frame.m_project, frame);
    return true;
}

void ReferencesDialog::UpdateNewFilterButton()
{
    m_newFilterButton->Enable(m_filterGrid->GetNumberRows() - kFixedRows < kFilterRows);
}

void ReferencesDialog::OnInitDialog(wxInitDialogEvent& event)
{
    m_filterGrid->DisableDragGridSize();
    m_filterGrid->DisableDragColSize();
    m_filterGrid->DisableDragRowSize();
    event.Skip();
}

void ReferencesDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

// The new filter starts active with * in each character column, hidden ones included, though
// GridContent does not read those. With 2 filters present it becomes row 5. Apply is enabled by
// hand because SetCellValue sends no cell-changed event.
void ReferencesDialog::OnButtonClick(wxCommandEvent& /*event*/)
{
    wxGrid* g = m_filterGrid;
    if (g->GetNumberRows() - kFixedRows < kFilterRows) {
        g->AppendRows(1);
        const int row = g->GetNumberRows() - 1;
        g->SetRowLabelValue(row, _("Filter"));
        g->SetCellValue(row, 0, "1");
        for (int col = 1; col < g->GetNumberCols(); ++col)
            g->SetCellValue(row, col, "*");
    }
    UpdateNewFilterButton();
    m_applyButton->Enable();
}

void ReferencesDialog::OnButton1Click(wxCommandEvent& /*event*/)
{
    if (Apply())
        m_applyButton->Disable();
}

void ReferencesDialog::OnOkClick(wxCommandEvent& event)
{
    // Skipping passes the click on to wxDialog, which closes the dialog. After a refusal the click
    // ends here, so the dialog stays open with the edits in place.
    if (Apply())
        event.Skip();
}

void ReferencesDialog::OnCellChanged(wxGridEvent& event)
{
    m_applyButton->Enable();
    event.Skip();
}
