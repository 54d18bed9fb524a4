// The reference-letter dialog and its opener in the project dialog.

#include "projectdialogs/ui/letter_table_frame.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"

#include <wx/grid.h>
#include <wx/sizer.h>

// Shows a grid of 26 rows, one for each letter A to Z, with a value and a meaning column, and lets
// the user edit it modally. The caller builds the dialog, fills the grid through SetLetters, runs
// ShowModal and, after OK, reads the cells back through GetLetters. The grid is the only storage
// in between, so both calls need Create to have run.
wxIMPLEMENT_DYNAMIC_CLASS(LetterTableFrame, wxDialog);

wxBEGIN_EVENT_TABLE(LetterTableFrame, wxDialog)
    EVT_INIT_DIALOG(LetterTableFrame::OnInitDialog)
    EVT_WINDOW_CREATE(LetterTableFrame::OnCreate)
wxEND_EVENT_TABLE()

LetterTableFrame::LetterTableFrame()
{
    Init();
}

// Labels are set after Create, since the grid doesn't exist before CreateControls has run. Row r
// is labelled 'A' + r, so row 2 shows "C".
LetterTableFrame::LetterTableFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    m_referenceGrid->SetColLabelValue(0, "Value");
    m_referenceGrid->SetColLabelValue(1, "Meaning");
    for (int r = 0; r < 26; ++r)
        m_referenceGrid->SetRowLabelValue(r, wxString::Format("%c", 'A' + r));
    m_referenceGrid->EnableDragGridSize(false);
    m_referenceGrid->EnableDragColSize(false);
    m_referenceGrid->EnableDragRowSize(false);
}

bool LetterTableFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Keeps command events, such as button clicks, from propagating past this dialog to the
    // parent's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Fits the window to the sizer's minimum, so the size passed in doesn't decide the final one.
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre(wxBOTH);
    return true;
}

void LetterTableFrame::Init()
{
    m_referenceGrid = nullptr;
}

void LetterTableFrame::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_referenceGrid = new wxGrid(this, ID_LETTER_TABLE_GRID, wxDefaultPosition, wxSize(300, 200),
                                 wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_referenceGrid->SetDefaultColSize(100);
    m_referenceGrid->SetDefaultRowSize(25);
    m_referenceGrid->SetColLabelSize(25);
    m_referenceGrid->SetRowLabelSize(50);
    // The row count must match the 26-element arrays that SetLetters and GetLetters walk by row
    // index.
    m_referenceGrid->CreateGrid(26, 2, wxGrid::wxGridSelectCells);
    column->Add(m_referenceGrid, 1, wxGROW | wxALL, 5);
    // The standard buttons end the modal loop with wxID_OK or wxID_CANCEL, which the opener tests.
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

wxBitmap LetterTableFrame::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon LetterTableFrame::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

void LetterTableFrame::SetLetters(const wxString values[26], const wxString meanings[26])
{
    for (int r = 0; r < 26; ++r) {
        m_referenceGrid->SetCellValue(r, 0, values[r]);
        m_referenceGrid->SetCellValue(r, 1, meanings[r]);
    }
}

void LetterTableFrame::GetLetters(wxString values[26], wxString meanings[26]) const
{
    for (int r = 0; r < 26; ++r) {
        values[r] = m_referenceGrid->GetCellValue(r, 0);
        meanings[r] = m_referenceGrid->GetCellValue(r, 1);
    }
}

void LetterTableFrame::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
}

void LetterTableFrame::OnCreate(wxWindowCreateEvent& event)
{
    event.Skip();
}

// The "Letter" button: the letters are edited on the project dialog's copy,
// which the project takes only when the project dialog is applied.
void KivProjectDialog::OnButtona1Click(wxCommandEvent& /*event*/)
{
    LetterTableFrame dialog(this, ID_LETTER_TABLE_DIALOG, _("Reference Letter Definition"));
    // Without a main frame the labels keep their size. With a zoom of 1.5, a 9 point label font
    // becomes 13.5, which the fractional size keeps unrounded.
    const float zoom = Frame() ? Frame()->m_zoomFactor : 1.0f;
    wxFont labels = dialog.m_referenceGrid->GetLabelFont();
    labels.SetFractionalPointSize(labels.GetFractionalPointSize() * zoom);
    dialog.m_referenceGrid->SetLabelFont(labels);
    dialog.SetLetters(m_referenceValues, m_referenceMeanings);
    // Any result but OK skips the copy back, so the arrays keep their earlier texts.
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetLetters(m_referenceValues, m_referenceMeanings);
}
