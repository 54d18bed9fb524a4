// The main window's layout at the zoom: after the fonts change, every control
// is sized from its best size at the new font (the pixel sizes the controls
// were created with are minimums, never limits), the status bar follows its
// font and texts, and a new zoom step gives the window the size its pages
// need, as far as the display holds it; beyond that the pages scroll. Going
// back down the steps gives back the layout of the lower step.

#include "app/ui/display_area.h"
#include "app/ui/fitting_status_bar.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

const wxSize kLeastView(100, 100);

// Views that take whatever room is left and scroll what they hold: their
// created size stays their minimum.
bool Scrolls(const wxWindow* window)
{
    if (dynamic_cast<const wxGrid*>(window) || dynamic_cast<const wxHtmlWindow*>(window))
        return true;
    const auto* text = dynamic_cast<const wxTextCtrl*>(window);
    return text && text->IsMultiLine();
}

// Controls made of several windows of the toolkit's own.
bool Composite(const wxWindow* window)
{
    return Scrolls(window) || dynamic_cast<const wxSpinCtrl*>(window) || dynamic_cast<const wxComboBox*>(window);
}

// Lets the toolkit process its own (not the user's) events once.
void YieldToToolkit()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    wxEventLoopActivator active(loop.get());
    loop->YieldFor(wxEVT_CATEGORY_UI);
}

void LayoutDown(wxWindow* window)
{
    if (window->GetSizer())
        window->Layout();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && !Composite(child))
            LayoutDown(child);
}

}  // namespace

void MyFrame::FitLayoutToFont(bool resize)
{
    WaitForNewFonts();
    // Twice: a static box measures itself around its children where they
    // stand, so it takes its size only once they stand in their new places.
    for (int pass = 0; pass < 2; ++pass) {
        FitMinSizes(this);
        if (auto* bar = dynamic_cast<FittingStatusBar*>(GetStatusBar()))
            bar->FitToFont();
        FitFrameToPages(resize);
        LayoutDown(this);
    }
    Refresh(true);
}

// Before the fonts change: every control that grows gets room for its text
// at the larger font (its best size scaled as the font), so that the toolkit
// never lays a control out smaller than its new font needs while it takes
// the fonts in; the captions' widths are noted for WaitForNewFonts.
// FitLayoutToFont then gives each control its exact size.
void MyFrame::GrowForZoom(wxWindow* window, float newFactor)
{
    const wxFont base = wxGetApp().m_appFont.IsOk() ? wxGetApp().m_appFont : window->GetFont();
    const int points = static_cast<int>(static_cast<float>(base.GetPointSize()) * newFactor);
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || m_zoomLayout.createdMinSizes.count(child) == 0)
            continue;
        if (!Composite(child))
            GrowForZoom(child, newFactor);
        const int before = child->GetFont().GetPointSize();
        auto* caption = dynamic_cast<wxStaticText*>(child);
        if (caption && !caption->GetLabel().empty() && before != points)
            m_zoomLayout.captionsBeforeZoom[caption] = {before, caption->GetBestSize().GetWidth()};
        if (Scrolls(child) || before <= 0 || points <= before)
            continue;
        const wxSize best = child->GetBestSize();
        const double ratio = static_cast<double>(points) / before;
        child->SetMinSize(wxSize(static_cast<int>(std::ceil(best.x * ratio)),
                                 static_cast<int>(std::ceil(best.y * ratio))));
    }
}

// Some toolkits (GTK) take a new font into their measurements only at their
// next frame; until then a control reports its best size at the old font.
// The captions show when they have: a caption whose font changed measures
// another width than before. Waits for that at most a second: a loaded
// machine can take longer than a frame.
void MyFrame::WaitForNewFonts()
{
    for (auto& [caption, before] : m_zoomLayout.captionsBeforeZoom)
        caption->SetMinSize(m_zoomLayout.createdMinSizes[caption]);  // its own measure, not the room made for it
    auto measured = [](const std::pair<wxStaticText* const, ZoomLayoutState::CaptionMeasure>& entry) {
        wxStaticText* caption = entry.first;
        if (caption->GetFont().GetPointSize() == entry.second.points)
            return true;
        caption->InvalidateBestSize();
        return caption->GetBestSize().GetWidth() != entry.second.width;
    };
    wxStopWatch clock;
    while (!std::all_of(m_zoomLayout.captionsBeforeZoom.begin(), m_zoomLayout.captionsBeforeZoom.end(), measured) &&
           clock.Time() < 1000) {
        YieldToToolkit();
        wxMilliSleep(1);
    }
    m_zoomLayout.captionsBeforeZoom.clear();
}

// The least size of each window from its best size at the current font; a
// size given at creation stays a minimum in the direction it was given.
void MyFrame::FitMinSizes(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!Composite(child))
            FitMinSizes(child);
        const wxSize created = m_zoomLayout.createdMinSizes.emplace(child, child->GetMinSize()).first->second;
        wxSize least = created;
        child->InvalidateBestSize();
        if (Scrolls(child)) {
            // A view's created size is where it starts: it scrolls what it
            // holds, so it may get smaller than that down to a few lines.
            least = wxSize(least.x > 0 ? std::min(least.x, kLeastView.x) : -1,
                           least.y > 0 ? std::min(least.y, kLeastView.y) : -1);
        }
        if (Scrolls(child) || (least.x <= 0 && least.y <= 0)) {
            if (child->GetMinSize() != least)
                child->SetMinSize(least);
            continue;
        }
        child->SetMinSize(least);
        const wxSize best = child->GetBestSize();  // never below the minimum
        child->SetMinSize(wxSize(least.x > 0 ? best.x : -1, least.y > 0 ? best.y : -1));
    }
    window->InvalidateBestSize();
}


wxSize MyFrame::LargestFrameSize() const
{
    return DisplayWorkArea(this).GetSize();
}

// The size the pages need (the tabs too), as far as the display holds it; the
// main panel scrolls within the window for the rest, so the window has no
// least size of its own. A window that had to grow for a zoom step goes back
// to the size it had when the zoom comes down again, unless the user resized
// it since. Without `resize` (a run, a view) the window keeps its size.
void MyFrame::FitFrameToPages(bool resize)
{
    if (!m_mainPanel || !m_mainNotebook)
        return;
    wxSize least = m_mainPanel->GetBestSize();
    int tabs = 0;
    const int tabPadding = m_mainNotebook->GetTextExtent("MMM").GetWidth();
    for (size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i)
        tabs += m_mainNotebook->GetTextExtent(m_mainNotebook->GetPageText(i)).GetWidth() + tabPadding;
    least.x = std::max(least.x, tabs + 2 * 5 + 2 * 5);  // the notebook's and the page's borders
    m_mainPanel->SetMinSize(least);
    m_mainScroller->FitInside();
    if (!resize)
        return;
    wxSize needed = ClientToWindowSize(least);
    needed.DecTo(LargestFrameSize());

    const wxSize current = GetSize();
    if (m_zoomLayout.sizeSetByZoom.IsFullySpecified() && current != m_zoomLayout.sizeSetByZoom)
        m_zoomLayout.sizeBeforeZoomGrowth = wxDefaultSize;  // the user resized the window since
    if (!m_zoomLayout.sizeBeforeZoomGrowth.IsFullySpecified() && (current.x < needed.x || current.y < needed.y))
        m_zoomLayout.sizeBeforeZoomGrowth = current;
    wxSize wanted = m_zoomLayout.sizeBeforeZoomGrowth.IsFullySpecified() ? m_zoomLayout.sizeBeforeZoomGrowth : current;
    wanted.IncTo(needed);
    if (wanted == m_zoomLayout.sizeBeforeZoomGrowth)
        m_zoomLayout.sizeBeforeZoomGrowth = wxDefaultSize;
    if (wanted != current && !IsMaximized() && !IsFullScreen() && !IsIconized()) {
        // Grown, the window is moved back inside the display where it would leave it.
        const wxRect area = DisplayWorkArea(this);
        wxRect rect(GetPosition(), wanted);
        rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
        rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
        SetSize(rect);
    }
    m_zoomLayout.sizeSetByZoom = wanted;
}

// The scroll position, in pixels, that shows [start, start + length) of a
// view `shown` pixels long scrolled to `at`, moved as little as possible
// (the start shown when the whole does not fit).
static int PixelsToShow(int at, int start, int length, int shown)
{
    if (start < 0)
        return at + start;
    if (start + length > shown)
        return at + std::min(start, start + length - shown);
    return at;
}

void MyFrame::ScrollIntoView(wxWindow* control)
{
    auto* scroller = dynamic_cast<wxScrolledWindow*>(m_mainScroller);
    if (!scroller || !control || !control->IsShownOnScreen())
        return;
    int unitX = 0, unitY = 0;
    scroller->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitX <= 0 || unitY <= 0)
        return;
    const wxPoint at = scroller->GetViewStart();
    const wxRect rect(scroller->ScreenToClient(control->GetScreenPosition()), control->GetSize());
    const wxSize view = scroller->GetClientSize();
    // Whole units, rounded away from where the view is, so the control ends up whole in view.
    auto units = [](int from, int pixels, int unit) {
        return pixels > from * unit ? (pixels + unit - 1) / unit : pixels / unit;
    };
    scroller->Scroll(units(at.x, PixelsToShow(at.x * unitX, rect.x, rect.width, view.x), unitX),
                     units(at.y, PixelsToShow(at.y * unitY, rect.y, rect.height, view.y), unitY));
}

// The profile and project statistics are shown in the project font's size
// times the zoom factor, as the statistics view set them; a zoom step keeps
// that rule rather than the interface font's size.
void MyFrame::ScaleStatisticsTexts()
{
    const float points = static_cast<float>(ProjectFont()->GetPointSize()) * m_zoomFactor;
    for (wxTextCtrl* text : {m_wordProfileText, m_projectStatisticsText}) {
        wxFont font = text->GetFont();
        font.SetPointSize(std::max(1, static_cast<int>(points)));
        if (font == text->GetFont())
            continue;
        const long caret = text->GetInsertionPoint();  // the view stays where it was
        text->SetFont(font);
        if (text->GetInsertionPoint() != caret) {
            text->SetInsertionPoint(caret);
            text->ShowPosition(caret);
        }
    }
}
