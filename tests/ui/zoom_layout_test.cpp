// The main window as a person sees it at every zoom step: on each page of the
// notebook, with and without a project, every shown control lies inside its
// page, is at least as large as it needs to be to show its whole label, and
// the window comes back to its first layout when the zoom goes back to 0.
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
#include <wx/radiobut.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/evtloop.h>
#include <wx/checkbox.h>
#include <wx/button.h>

#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kSlack = 2;  // pixels of rounding between best and given sizes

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
    return wxDynamicCast(window, wxGrid) || wxDynamicCast(window, wxHtmlWindow) ||
           wxDynamicCast(window, wxSpinCtrl) || wxDynamicCast(window, wxComboBox) ||
           wxDynamicCast(window, wxNotebook);
}

// Views that take whatever room is left: they scroll what they hold.
bool Scrolls(const wxWindow* window)
{
    if (wxDynamicCast(window, wxGrid) || wxDynamicCast(window, wxHtmlWindow) || wxDynamicCast(window, wxNotebook))
        return true;
    auto* text = wxDynamicCast(window, wxTextCtrl);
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
            EXPECT_TRUE(rect.width + kSlack >= best.x && rect.height + kSlack >= best.y)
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

// One walk over the zoom steps 0..5..0 and all pages; returns the rectangles
// seen at the first step 0 and at the last.
void WalkZoomSteps(MyFrame& frame, const std::string& state)
{
    const int steps[] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
    std::map<int, Sizes> first;
    const wxRect frameArea(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
    for (size_t i = 0; i < std::size(steps); ++i) {
        Zoom(frame, steps[i]);
        const wxRect frameArea(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
        for (size_t p = 0; p < frame.m_mainNotebook->GetPageCount(); ++p) {
            frame.m_mainNotebook->SetSelection(p);
            Settle();
            wxWindow* page = frame.m_mainNotebook->GetPage(p);
            const std::string where = state + ", step " + std::to_string(steps[i]) + ", page " +
                                      frame.m_mainNotebook->GetPageText(p).ToStdString();
            EXPECT_TRUE(frameArea.Contains(page->GetScreenRect()))
                << where << ": the page leaves the window (" << page->GetSize().x << "x" << page->GetSize().y
                << " in " << frameArea.width << "x" << frameArea.height << ")";
            Sizes seen;
            CheckTree(page, page, where, seen);
            if (steps[i] == 0 && i == 0)
                first[p] = seen;
            if (steps[i] == 0 && i > 0) {
                for (const auto& [window, rect] : first[p]) {
                    auto again = seen.find(window);
                    if (again == seen.end())
                        continue;
                    const wxSize now = again->second.GetSize(), before = rect.GetSize();
                    // A view takes the room left, with the others' pixels of rounding.
                    const int slack = Scrolls(window) ? 2 * kSlack : kSlack;
                    EXPECT_TRUE(std::abs(now.x - before.x) <= slack && std::abs(now.y - before.y) <= slack)
                        << where << ": " << Describe(window) << " is " << now.x << "x"
                                           << now.y << ", not " << before.x << "x" << before.y << " as at first";
                }
            }
            if (i == 0 || steps[i] == 5)
                SaveScreenshot(wxString::Format("%s-%s-step%d", state,
                                                frame.m_mainNotebook->GetPageText(p).Lower().Mid(0, 4), steps[i]));
        }
    }
    frame.m_mainNotebook->SetSelection(0);
}

TEST(ZoomLayout, EveryControlFitsAtEveryStep)
{
    MyFrame& frame = Frame();
    frame.Show();
    Settle();
    WalkZoomSteps(frame, "noproject");

    uitest::Dialogs dialogs;
    ASSERT_TRUE(frame.OpenKivProject(testenv::Fixture("project/fixtures/two_texts.kiv"), "UTF8"));
    Settle();
    WalkZoomSteps(frame, "project");
}

}  // namespace
