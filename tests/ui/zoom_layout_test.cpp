// The main window as a person sees it at every zoom step, on a small display
// (the test runs on a virtual screen of 1024 x 768): on each page of the
// notebook, with and without a project, every shown control lies inside its
// page and is at least as large as it needs to be to show its whole label;
// the window stays inside the display, the pages scroll within it so that
// every run button and Stop can be brought into view; a run leaves the
// window's size alone; the window comes back to its first layout when the
// zoom goes back to 0.
//
// With TARVELO_SCREENSHOT_DIR set to a folder, the walk also saves a picture of
// each page at steps 0 and 5 there (through ImageMagick's "import").

#include "analysis_fixture.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/radiobut.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/evtloop.h>
#include <wx/checkbox.h>
#include <wx/button.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSlack = 2;  // pixels of rounding between best and given sizes

// GTK measures a spin or combo box's entry at a new font a frame or more
// after the other controls (later still on a busy machine), so the layout may
// give it, and the boxes and panels around it, the size of the step before.
// Their sizes are not compared; captions, buttons, check and radio boxes are.
bool EntryOrHolder(const wxWindow* window)
{
    return dynamic_cast<const wxSpinCtrl*>(window) || dynamic_cast<const wxComboBox*>(window) ||
           dynamic_cast<const wxStaticBox*>(window) || !window->GetChildren().empty();
}

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Lets the toolkit lay out and paint what the last change asked for.
void Settle()
{
    uitest::Pump(40);
}

void Zoom(MyFrame& frame, int step)
{
    frame.m_zoomSlider->SetValue(step);
    wxCommandEvent moved(wxEVT_SLIDER, ID_ZOOM_SLIDER);
    moved.SetInt(step);
    moved.SetEventObject(frame.m_zoomSlider);
    frame.m_zoomSlider->HandleWindowEvent(moved);
    Settle();
}

wxString Describe(const wxWindow* window)
{
    wxString label = window->GetLabel();
    if (label.length() > 24)
        label = label.Left(24) + "...";
    return wxString::Format("%s #%d \"%s\"", window->GetClassInfo()->GetClassName(), window->GetId(), label);
}

// Composite controls whose inner windows are their own business.
bool IsLeaf(const wxWindow* window)
{
    return dynamic_cast<const wxGrid*>(window) || dynamic_cast<const wxHtmlWindow*>(window) ||
           dynamic_cast<const wxSpinCtrl*>(window) || dynamic_cast<const wxComboBox*>(window) ||
           dynamic_cast<const wxNotebook*>(window);
}

// Views that take whatever room is left: they scroll what they hold.
bool Scrolls(const wxWindow* window)
{
    if (dynamic_cast<const wxGrid*>(window) || dynamic_cast<const wxHtmlWindow*>(window) ||
        dynamic_cast<const wxNotebook*>(window))
        return true;
    auto* text = dynamic_cast<const wxTextCtrl*>(window);
    return text && text->IsMultiLine();
}

using Sizes = std::map<const wxWindow*, wxRect>;

// Checks every shown window under `window` against `page`'s client area and
// its own best size; records their rectangles.
void CheckTree(const wxWindow* page, const wxWindow* window, const std::string& where, Sizes& seen)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect rect = child->GetScreenRect();
        seen[child] = rect;
        const wxRect area(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
        EXPECT_TRUE(area.Contains(rect)) << where << ": " << Describe(child) << " at " << rect.x - area.x << ","
                                         << rect.y - area.y << " " << rect.width << "x" << rect.height
                                         << " leaves its page of " << area.width << "x" << area.height;
        const wxSize best = child->GetBestSize();
        if (!Scrolls(child)) {
            EXPECT_TRUE(EntryOrHolder(child) || (rect.width + kSlack >= best.x && rect.height + kSlack >= best.y))
                << where << ": " << Describe(child) << " is " << rect.width << "x" << rect.height
                << ", it needs " << best.x << "x" << best.y;
        }
        if (!IsLeaf(child))
            CheckTree(page, child, where, seen);
    }
}

void SaveScreenshot(const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("TARVELO_SCREENSHOT_DIR", &folder) || folder.empty())
        return;
    Settle();
    wxArrayString output, errors;
    wxExecute("import -window root " + folder + "/" + name + ".png", output, errors, wxEXEC_SYNC);
}

wxRect DisplayArea(const wxWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

wxScrolledWindow& Scroller(MyFrame& frame)
{
    return *static_cast<wxScrolledWindow*>(frame.m_mainScroller);
}

// `window`'s rectangle in the scrolled area of the main window (where it lies
// when that area is scrolled back to its start).
wxRect InScrolledArea(MyFrame& frame, const wxWindow* window)
{
    wxScrolledWindow& scroller = Scroller(frame);
    int ppuX = 0, ppuY = 0;
    scroller.GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const wxPoint start = scroller.GetViewStart();
    const wxPoint at = scroller.ScreenToClient(window->GetScreenPosition());
    return wxRect(wxPoint(at.x + start.x * ppuX, at.y + start.y * ppuY), window->GetSize());
}

// The window lies inside the display, the scrolled area inside the window.
void ExpectWindowInsideTheDisplay(MyFrame& frame, const std::string& where)
{
    const wxRect display = DisplayArea(frame);
    const wxRect window = frame.GetScreenRect();
    EXPECT_TRUE(display.Contains(window)) << where << ": the window (" << window.x << "," << window.y << " "
                                          << window.width << "x" << window.height << ") leaves the display";
    const wxRect scroller(frame.m_mainScroller->GetScreenPosition(), frame.m_mainScroller->GetSize());
    const wxRect client(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
    EXPECT_TRUE(client.Contains(scroller)) << where << ": the pages' area leaves the window";
}

// Scrolls the main window's pages as a person would until `control` is in
// view, then checks that it is whole inside the window and the display.
void ExpectReachable(MyFrame& frame, wxWindow* control, const std::string& where)
{
    wxScrolledWindow& scroller = Scroller(frame);
    int ppuX = 0, ppuY = 0;
    scroller.GetScrollPixelsPerUnit(&ppuX, &ppuY);
    const wxRect rect = InScrolledArea(frame, control);
    const wxSize view = scroller.GetClientSize();
    auto unitsTo = [](int start, int length, int shown, int unit) {
        const int from = std::max(0, start + length - shown);  // its end in view, its start if it fits
        return (std::min(start, from) + unit - 1) / unit;
    };
    scroller.Scroll(unitsTo(rect.x, rect.width, view.x, ppuX), unitsTo(rect.y, rect.height, view.y, ppuY));
    Settle();
    const wxRect shown(scroller.ClientToScreen(wxPoint(0, 0)), view);
    const wxRect onScreen = control->GetScreenRect();
    EXPECT_TRUE(shown.Contains(onScreen) && DisplayArea(frame).Contains(onScreen))
        << where << ": " << Describe(control) << " cannot be brought into view (" << onScreen.x << ","
        << onScreen.y << " " << onScreen.width << "x" << onScreen.height << ", the view " << shown.x << ","
        << shown.y << " " << shown.width << "x" << shown.height << ")";
    scroller.Scroll(0, 0);
    Settle();
}

const int kRunButtons[] = {ID_KWIC_BUTTON, ID_LINE_BUTTON, ID_WORDLIST_BUTTON, ID_STATISTICS_BUTTON,
                           ID_DISCOVER_COLLOCATIONS_BUTTON, ID_FIND_COOCCURRENCES_BUTTON};

// The run buttons and the Stop button on `page`.
std::vector<wxWindow*> RunControls(MyFrame& frame, wxWindow* page)
{
    std::vector<wxWindow*> controls;
    for (int id : kRunButtons)
        if (wxWindow* button = page->FindWindow(id))
            controls.push_back(button);
    for (wxWindow* stop : {static_cast<wxWindow*>(frame.m_concordanceStopButton),
                           static_cast<wxWindow*>(frame.m_collocationsStopButton),
                           static_cast<wxWindow*>(frame.m_cooccurrenceStopButton)})
        if (stop->GetParent() == page || page->FindWindow(stop->GetId()) == stop)
            controls.push_back(stop);
    return controls;
}

// Checks every page as it stands (each selected in turn); returns what it saw.
std::map<size_t, Sizes> CheckPages(MyFrame& frame, const std::string& state, int step)
{
    std::map<size_t, Sizes> pages;
    ExpectWindowInsideTheDisplay(frame, state + ", step " + std::to_string(step));
    const wxSize scrolled = frame.m_mainScroller->GetVirtualSize();
    for (size_t p = 0; p < frame.m_mainNotebook->GetPageCount(); ++p) {
        frame.m_mainNotebook->SetSelection(p);
        Settle();
        wxWindow* page = frame.m_mainNotebook->GetPage(p);
        const wxString title = frame.m_mainNotebook->GetPageText(p);
        const std::string where = state + ", step " + std::to_string(step) + ", page " + title.ToStdString();
        const wxRect inArea = InScrolledArea(frame, page);
        EXPECT_TRUE(wxRect(scrolled).Contains(inArea))
            << where << ": the page leaves the scrolled area (" << inArea.x << "," << inArea.y << " "
            << inArea.width << "x" << inArea.height << " in " << scrolled.x << "x" << scrolled.y << ")";
        for (wxWindow* control : RunControls(frame, page))
            if (control->IsShown())
                ExpectReachable(frame, control, where);
        if (page == frame.m_statisticsNotebook->GetParent()) {
            // The Statistics page with each of its own pages in turn.
            wxNotebook* inner = frame.m_statisticsNotebook;
            for (size_t q = inner->GetPageCount(); q-- > 0;) {
                inner->SetSelection(q);
                Settle();
                CheckTree(page, page, where + ", " + inner->GetPageText(q).ToStdString(), pages[p]);
            }
        } else {
            CheckTree(page, page, where, pages[p]);
        }
        if (step == 0 || step == 5)
            SaveScreenshot(wxString::Format("%s-%s-step%d", state, title.Lower().Mid(0, 4), step));
    }
    return pages;
}

// Every window seen at first has its first size again (within rounding).
void ExpectSameSizes(const std::map<size_t, Sizes>& first, const std::map<size_t, Sizes>& now,
                     const std::string& where)
{
    for (const auto& [page, windows] : first) {
        const Sizes& again = now.at(page);
        for (const auto& [window, rect] : windows) {
            auto seen = again.find(window);
            if (seen == again.end())
                continue;
            const wxSize size = seen->second.GetSize(), before = rect.GetSize();
            // A view takes the room left, with the others' pixels of rounding.
            if (EntryOrHolder(window) || Scrolls(window))
                continue;
            EXPECT_TRUE(std::abs(size.x - before.x) <= kSlack && std::abs(size.y - before.y) <= kSlack)
                << where << ", page " << page << ": " << Describe(window) << " is " << size.x << "x" << size.y
                << ", not " << before.x << "x" << before.y << " as at first";
        }
    }
}

// The status fields show their whole texts where the window has room.
void ExpectWholeStatusTexts(MyFrame& frame, const std::string& where)
{
    wxStatusBar* bar = frame.GetStatusBar();
    for (int field : {0, 2}) {  // the fields of a fixed width
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        const wxString text = bar->GetStatusText(field);
        EXPECT_GE(rect.width, bar->GetTextExtent(text).x) << where << ": status field " << field << " cuts \""
                                                          << text << "\"";
    }
}

// Steps 0..5..0 on every page: the second step 0 gives back the first
// layout, and the window its first size.
void WalkZoomSteps(MyFrame& frame, const std::string& state)
{
    const wxSize windowSize = frame.GetSize();
    std::map<size_t, Sizes> first;
    for (int step : {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0}) {
        Zoom(frame, step);
        const std::string where = state + ", step " + std::to_string(step);
        ExpectWholeStatusTexts(frame, where);
        if (first.empty())
            first = CheckPages(frame, state, step);
        else if (step > 0)
            CheckPages(frame, state, step);
        else
            ExpectSameSizes(first, CheckPages(frame, state, step), where);
    }
    EXPECT_EQ(frame.GetSize(), windowSize) << state << ": the window did not come back to its size";
    frame.m_mainNotebook->SetSelection(0);
}

TEST(ZoomLayout, EveryControlFitsAtEveryStep)
{
    MyFrame& frame = Frame();
    Settle();
    // The walk means a small display (CMake starts it on one).
    ASSERT_LE(DisplayArea(frame).width, 1024);
    ASSERT_LE(DisplayArea(frame).height, 768);
    CheckPages(frame, "start", -1);  // as the program opens, before any zoom
    WalkZoomSteps(frame, "noproject");

    uitest::Dialogs dialogs;
    ASSERT_TRUE(frame.OpenKivProject(testenv::Fixture("project/fixtures/two_texts.kiv"), "UTF8"));
    Settle();
    WalkZoomSteps(frame, "project");

    // A run (its view re-applies the zoom) leaves the window's size alone.
    for (int step : {0, 5}) {
        Zoom(frame, step);
        const wxSize before = frame.GetSize();
        frame.m_mainNotebook->SetSelection(2);
        wxCommandEvent run(wxEVT_BUTTON, ID_STATISTICS_BUTTON);
        frame.FindWindow(ID_STATISTICS_BUTTON)->GetEventHandler()->ProcessEvent(run);
        Settle();
        EXPECT_EQ(frame.GetSize(), before) << "step " << step << ": a Statistics run resized the window";
        ExpectWindowInsideTheDisplay(frame, "after a Statistics run at step " + std::to_string(step));
    }
    Zoom(frame, 0);

    // The statistics texts keep the project font's size at the zoom.
    Zoom(frame, 2);
    EXPECT_EQ(frame.m_wordProfileText->GetFont().GetPointSize(),
              static_cast<int>(static_cast<float>(frame.ProjectFont()->GetPointSize()) * 1.44f));
    Zoom(frame, 0);
}

bool WholeInView(MyFrame& frame, const wxWindow* control)
{
    wxScrolledWindow& scroller = Scroller(frame);
    const wxRect shown(scroller.ClientToScreen(wxPoint(0, 0)), scroller.GetClientSize());
    return shown.Contains(control->GetScreenRect());
}

// At the highest step on the small display the Concordance page scrolls: a
// user who has brought Line into view and clicks it finds the run's Stop in
// view while the run goes on, not beside it out of sight.
TEST(ZoomLayout, ARunBringsItsStopIntoView)
{
    MyFrame& frame = Frame();
    ASSERT_LE(DisplayArea(frame).width, 1024);
    uitest::Dialogs dialogs;
    ASSERT_FALSE(
        uitest::OpenGeneratedProject(frame, {uitest::GeneratedText(3000, 1), uitest::GeneratedText(3000, 2)}).empty());
    Settle();
    Zoom(frame, 5);
    frame.m_mainNotebook->SetSelection(0);
    frame.m_keyText->ChangeValue("the");
    frame.ScrollIntoView(frame.m_lineButton);
    Settle();
    ASSERT_TRUE(WholeInView(frame, frame.m_lineButton));
    ASSERT_FALSE(WholeInView(frame, frame.m_concordanceStopButton)) << "Stop was in view already";
    // Looked at while the run shows its progress, as a user looks for Stop.
    int looks = 0, stopInView = 0;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!frame.IsRunning() || !frame.m_concordanceProgressLabel->IsShown())
            return;
        ++looks;
        stopInView += WholeInView(frame, frame.m_concordanceStopButton) ? 1 : 0;
    });
    const long interval = frame.YieldInterval();
    frame.SetYieldInterval(1);
    look.Start(2);
    wxCommandEvent run(wxEVT_BUTTON, ID_LINE_BUTTON);
    frame.m_lineButton->GetEventHandler()->ProcessEvent(run);
    look.Stop();
    frame.SetYieldInterval(interval);
    ASSERT_NE(frame.m_concordanceDoc, nullptr);
    ASSERT_GT(looks, 0);
    EXPECT_EQ(stopInView, looks);
    ExpectWindowInsideTheDisplay(frame, "after a Line run at step 5");
    Zoom(frame, 0);
}

}  // namespace
