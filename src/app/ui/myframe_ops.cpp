// The main window's smaller operations: the zoom, the notebook's tab size,
// the keypad target fields, the result views' Copy and the letter grids'
// read-out of the cell under the mouse.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

// ---------------------------------------------------------------- zoom

void MyFrame::SetFontInclChildren2(wxWindow* window, bool flag)
{
    wxFont base = wxGetApp().m_appFont;
    if (!base.IsOk())  // before the application has taken the window's font
        base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    wxFont font = window->GetFont();
    font.SetPointSize(static_cast<int>(static_cast<float>(base.GetPointSize()) * m_zoomFactor));
    // A multi-line text keeps its place: the toolkit may put the text back
    // with the caret (and the view) at its end when the font changes.
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    const long caret = text && text->IsMultiLine() ? text->GetInsertionPoint() : -1;
    window->SetFont(font);
    if (caret >= 0 && text->GetInsertionPoint() != caret) {
        text->SetInsertionPoint(caret);
        text->ShowPosition(caret);
    }
    for (wxWindow* child : window->GetChildren())
        SetFontInclChildren2(child, flag);
    window->Layout();
    window->Refresh(true);
    window->Update();
}

void MyFrame::myslider(int step)
{
    // The stored options come back, except while a script runs under its
    // own options.
    if (m_scriptDepth == 0)
        m_app.getConfig();
    // Only a new zoom step may resize the window; a run or a view that
    // re-applies the zoom leaves it as it is (its pages scroll instead).
    const bool newStep = step != m_zoomStep;
    SetZoomStep(step);
    GrowForZoom(this, m_zoomFactor);  // layout at the zoom: room for the larger fonts
    SetFontInclChildren2(this, true);
    // ---- layout at the zoom: the statistics keep the project's font, and
    // every control is sized for its new font
    ScaleStatisticsTexts();
    FitLayoutToFont(newStep);
    Refresh(true);
    Update();
    SendSizeEvent();
}

void MyFrame::OnSliderUpdated(wxCommandEvent& event)
{
    myslider(event.GetInt());
    event.Skip();
}

void MyFrame::OnSize(wxSizeEvent& event)
{
    if (m_mainNotebook) {
        int height = 0, descent = 0, leading = 0;
        GetTextExtent("M", nullptr, &height, &descent, &leading);
        wxSize tab = NotebookTabSize(event.GetSize().GetWidth(), height + descent + leading);
#ifdef __WXMSW__
        m_mainNotebook->SetTabSize(tab);  // other toolkits size their tabs themselves
#else
        wxUnusedVar(tab);
#endif
    }
    event.Skip();
}

wxSize MyFrame::NotebookTabSize(int windowWidth, int textHeight)
{
    return wxSize(windowWidth / 5 - 12, textHeight);
}

// ---------------------------------------------------------------- keypad targets

void MyFrame::OnSetFocusCombo(wxFocusEvent& event)
{
    m_keypadTarget = 1;
    m_keyTextInsertionPoint = static_cast<int>(m_keyText->GetInsertionPoint());
    event.Skip();
}

void MyFrame::OnSetFocusctrl6(wxFocusEvent& event)
{
    m_keypadTarget = 2;
    m_word1InsertionPoint = static_cast<int>(m_firstWordText->GetInsertionPoint());
    event.Skip();
}

void MyFrame::OnSetFocusctrl7(wxFocusEvent& event)
{
    m_keypadTarget = 3;
    m_word2InsertionPoint = static_cast<int>(m_secondWordText->GetInsertionPoint());
    event.Skip();
}

void MyFrame::OnSetFocus4(wxFocusEvent& event)
{
    m_keypadTarget = 4;
    m_referenceCodesInsertionPoint = static_cast<int>(m_referenceCodesText->GetInsertionPoint());
    event.Skip();
}

// ---------------------------------------------------------------- Copy

void MyFrame::OnContextMenu(wxContextMenuEvent& event)
{
    if (m_clickedCellText.empty())
        return;
    // Bound once: a second binding would copy twice.
    Unbind(wxEVT_MENU, &MyFrame::CopyToClipBoard, this, wxID_COPY);
    Bind(wxEVT_MENU, &MyFrame::CopyToClipBoard, this, wxID_COPY);
    wxMenu menu;
    menu.Append(wxID_COPY, wxEmptyString, wxEmptyString, wxITEM_NORMAL);  // the stock label
    PopupMenu(&menu);
    event.Skip();
}

void MyFrame::CopyToClipBoard(wxCommandEvent& /*event*/)
{
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(m_clickedCellText));
    wxTheClipboard->Close();
}

// ---------------------------------------------------------------- letter grids

void MyFrame::SetUpLetterGrids()
{
    const wxString letterLabels[] = {_("Capital"), _("Frequency"), _("Small"), _("Frequency")};
    for (int col = 0; col < 4; ++col) {
        m_letterGrid->SetColSize(col, 80);
        m_letterGrid->SetColLabelValue(col, letterLabels[col]);
    }
    const wxString otherLabels[] = {_("Symbol"), _("Frequency")};
    for (int col = 0; col < 2; ++col) {
        m_nonLetterGrid->SetColSize(col, 80);
        m_nonLetterGrid->SetColLabelValue(col, otherLabels[col]);
    }
    m_defaultFont = m_letterGrid->GetLabelFont();
    for (wxGrid* grid : {m_letterGrid, m_nonLetterGrid}) {
        grid->EnableEditing(false);
        grid->SetGridLineColour(wxColour(192, 192, 192));
        grid->EnableDragGridSize(false);
        grid->EnableDragRowSize(false);
        grid->EnableDragColSize(false);
    }
}

wxString MyFrame::CodePointsText(const wxString& text)
{
    wxString details;
    for (wxUniChar c : text) {
        unsigned value = c.GetValue();
        if (!details.empty())
            details += ", ";
        details += wxString::Format("%u %X", value, value);
    }
    return details;
}

void MyFrame::ShowCellDetails(wxMouseEvent& event, wxGrid* grid, bool letters)
{
    wxPoint position = grid->CalcUnscrolledPosition(event.GetPosition());
    int row = grid->YToRow(position.y);
    int col = grid->XToCol(position.x);
    bool symbolColumn = letters ? (col == 0 || col == 2) : col == 0;
    wxStaticBitmap* padlock = letters ? m_letterBitmap : m_nonLetterBitmap;
    if (row == wxNOT_FOUND || col == wxNOT_FOUND || !symbolColumn) {
        padlock->Show();
        event.Skip();
        return;
    }
    wxString text = grid->GetCellValue(row, col);
    if (!text.empty()) {
        wxTextCtrl* info = letters ? m_letterInfoText : m_nonLetterInfoText;
        wxFont font = *m_fixedFont;
        font.SetPointSize(static_cast<int>(static_cast<float>(font.GetPointSize()) * m_zoomFactor));
        info->SetFont(font);
        info->SetValue(CodePointsText(text));
        info->SetBackgroundColour(m_highlightBackground);
        wxButton* sample = letters ? m_letterSampleButton : m_nonLetterSampleButton;
        sample->SetLabel(text);
        sample->SetBackgroundColour(m_highlightBackground);
        padlock->Hide();
    }
    event.Skip();
}

void MyFrame::OnMouseA(wxMouseEvent& event)
{
    ShowCellDetails(event, m_letterGrid, true);
}

void MyFrame::OnMouse1A(wxMouseEvent& event)
{
    ShowCellDetails(event, m_nonLetterGrid, false);
}
