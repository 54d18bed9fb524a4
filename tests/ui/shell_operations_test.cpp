// The main window's operations: zoom steps, the notebook's tab size, the
// letter grids' read-out of the hovered cell, the keypad target fields.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/ui/result_printer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace {

// Sends hand-made slider, mouse and focus events to the controls of the running main window and
// reads the outcome from the frame's fields. The handlers finish before ProcessEvent returns, so
// the checks can follow at once without an event loop. One frame serves all these tests, and cell
// texts, fonts and printer settings stay as a test leaves them. The application's frame pointer is
// dereferenced unchecked, so the window must still be open.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Moves the zoom slider as a user would: the event travels from the slider
// through the event table.
void MoveZoomSlider(int step)
{
    wxSlider* slider = Frame().m_zoomSlider;
    // Setting the value moves the slider but sends no event, so the event is built below with the
    // same step.
    slider->SetValue(step);
    wxCommandEvent event(wxEVT_SLIDER, ID_ZOOM_SLIDER);
    event.SetEventObject(slider);
    event.SetInt(step);
    slider->GetEventHandler()->ProcessEvent(event);
}

TEST(Zoom, EachStepScalesEveryFontBy1Point2)
{
    MyFrame& frame = Frame();
    const int base = wxGetApp().m_appFont.GetPointSize();
    ASSERT_GT(base, 0);
    float factor = 1.0f;
    for (int step = 0; step <= 5; ++step) {
        MoveZoomSlider(step);
        SCOPED_TRACE(step);
        EXPECT_EQ(frame.m_zoomStep, step);
        EXPECT_FLOAT_EQ(frame.m_zoomFactor, factor);
        // The cast drops the fraction: a base of 10 gives 10, 12, 14, 17, 20 and 24. Each size
        // comes from the base and not from the size before, where step 3 would give 16. The
        // frame's own factor is used so that a tiny float difference cannot tip the result to
        // another whole number.
        const int expected = static_cast<int>(static_cast<float>(base) * frame.m_zoomFactor);
        for (wxWindow* window : {static_cast<wxWindow*>(&frame), static_cast<wxWindow*>(frame.m_keyText),
                                 static_cast<wxWindow*>(frame.m_mainNotebook),
                                 static_cast<wxWindow*>(frame.m_letterGrid)})
            EXPECT_EQ(window->GetFont().GetPointSize(), expected) << window->GetName();
        factor *= 1.2f;
    }
    EXPECT_FLOAT_EQ(ShellState::ZoomFactorFor(3), 1.728f);
}

TEST(Zoom, BackToStepZeroGivesEveryWindowTheApplicationSize)
{
    MyFrame& frame = Frame();
    // One field is given a font of double size by hand, so the test fails if step 0 skips a
    // window.
    frame.m_referenceCodesText->SetFont(frame.m_referenceCodesText->GetFont().Scaled(2.0f));
    MoveZoomSlider(0);
    EXPECT_EQ(frame.m_referenceCodesText->GetFont().GetPointSize(), wxGetApp().m_appFont.GetPointSize());
}

TEST(Operations, NotebookTabWidthIsAFifthOfTheWindowLessTwelve)
{
    // A fifth of 500 is 100, less 12 gives 88; 1000 gives 200 and then 188. The height passes
    // through unchanged.
    EXPECT_EQ(MyFrame::NotebookTabSize(500, 17), wxSize(88, 17));
    EXPECT_EQ(MyFrame::NotebookTabSize(1000, 17), wxSize(188, 17));
}

// Sends a mouse motion over cell (row, col) of a letter grid.
void HoverCell(wxGrid* grid, int row, int col)
{
    wxRect cell = grid->CellToRect(row, col);
    // CellToRect ignores scrolling while mouse positions are relative to the visible window, so
    // the corner is converted first. The 3 pixels move the point off the cell's border.
    wxPoint inside = grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(3, 3);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(inside);
    motion.SetEventObject(grid->GetGridWindow());
    // The cells belong to the grid's inner window, so the motion has to be sent there and not to
    // the grid itself.
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(motion);
}

TEST(Operations, HoveringALetterShowsItsCodePoints)
{
    MyFrame& frame = Frame();
    EXPECT_EQ(frame.m_letterGrid->GetColLabelValue(0), "Capital");
    EXPECT_EQ(frame.m_letterGrid->GetColSize(1), 80);
    EXPECT_EQ(frame.m_nonLetterGrid->GetColLabelValue(0), "Symbol");
    EXPECT_FALSE(frame.m_letterGrid->IsEditable());

    frame.m_letterGrid->SetCellValue(0, 0, "Ab");
    frame.m_letterGrid->SetCellValue(0, 1, "12");
    frame.m_letterGrid->SetCellValue(1, 2, wxString::FromUTF8("\xC3\xA9"));  // é
    HoverCell(frame.m_letterGrid, 0, 0);
    // Each character is shown in decimal and then hexadecimal, with a comma between characters:
    // "A" is 65 or hex 41, "b" is 98 or hex 62.
    EXPECT_EQ(frame.m_letterInfoText->GetValue(), "65 41, 98 62");
    EXPECT_EQ(frame.m_letterSampleButton->GetLabel(), "Ab");
    EXPECT_FALSE(frame.m_letterBitmap->IsShown());

    HoverCell(frame.m_letterGrid, 1, 2);
    EXPECT_EQ(frame.m_letterInfoText->GetValue(), "233 E9");

    // A frequency column brings the padlock back and leaves the details.
    HoverCell(frame.m_letterGrid, 0, 1);
    EXPECT_TRUE(frame.m_letterBitmap->IsShown());
    EXPECT_EQ(frame.m_letterInfoText->GetValue(), "233 E9");

    frame.m_nonLetterGrid->SetCellValue(2, 0, "#");
    HoverCell(frame.m_nonLetterGrid, 2, 0);
    EXPECT_EQ(frame.m_nonLetterInfoText->GetValue(), "35 23");
}

TEST(Operations, CodePointsAboveThePlaneShowWhole)
{
    // The four UTF-8 bytes encode the single character U+2F800, so one pair of numbers is expected
    // and not the two halves of a surrogate pair.
    EXPECT_EQ(MyFrame::CodePointsText(wxString::FromUTF8("\xF0\xAF\xA0\x80")), "194560 2F800");
}

TEST(Operations, FocusingAFieldMakesItTheKeypadTarget)
{
    MyFrame& frame = Frame();
    frame.m_keyText->SetValue("abc");
    frame.m_keyText->SetInsertionPoint(2);
    const struct {
        wxTextCtrl* field;
        int target;
    } fields[] = {{frame.m_keyText, 1}, {frame.m_firstWordText, 2}, {frame.m_secondWordText, 3},
                  {frame.m_referenceCodesText, 4}};
    for (const auto& field : fields) {
        wxFocusEvent focus(wxEVT_SET_FOCUS, field.field->GetId());
        focus.SetEventObject(field.field);
        field.field->GetEventHandler()->ProcessEvent(focus);
        EXPECT_EQ(frame.m_keypadTarget, field.target);
    }
    // The caret was set to 2 before the key field got its focus event, and the stored position
    // must outlast the focus moving to the other three fields.
    EXPECT_EQ(frame.m_keyTextInsertionPoint, 2);
}

TEST(Operations, PageSetupIsThePrintersA4PageWithItsMargins)
{
    MyFrame& frame = Frame();
    PageSetupMM page;
    frame.PageSetup(page);
    EXPECT_DOUBLE_EQ(page.paperWidth, 210.0);
    EXPECT_DOUBLE_EQ(page.paperHeight, 297.0);
    EXPECT_EQ(page.orientation, 1);

    frame.m_htmlPrinter->GetPrintData()->SetOrientation(wxLANDSCAPE);
    // The x of each point is a side margin and the y the top or bottom one. The four values differ
    // so that a swapped pair would show.
    frame.m_htmlPrinter->GetPageSetupData()->SetMarginTopLeft(wxPoint(10, 12));
    frame.m_htmlPrinter->GetPageSetupData()->SetMarginBottomRight(wxPoint(14, 16));
    frame.PageSetup(page);
    EXPECT_EQ(page.orientation, 2);
    EXPECT_DOUBLE_EQ(page.paperWidth, 210.0);  // the paper as it stands upright
    EXPECT_EQ(page.marginLeft, 10);
    EXPECT_EQ(page.marginTop, 12);
    EXPECT_EQ(page.marginRight, 14);
    EXPECT_EQ(page.marginBottom, 16);
}

}  // namespace
