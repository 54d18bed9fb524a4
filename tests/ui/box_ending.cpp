/*
 * Plays one person's answer to one open box, driven by a repeating timer. Start takes the box and
 * clears the last box's results, and Stop lets go of it. Each tick looks up the box's X window:
 * until it has been there long enough the tick only counts, then Act performs the ending once.
 * Later ticks count how long the box stays, and EndLeftOpen closes one that is still there.
 */
#include "box_ending.h"

#include "app/ui/message_box.h"
#include "toolkit_box.h"
#include "x_input.h"

#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

namespace uitest {

namespace {

constexpr int kTick = 50;        // milliseconds
constexpr int kSettleTicks = 6;  // on the screen this long before the person acts
constexpr int kLeftOpenTicks = 100;
constexpr int kNeverShownTicks = 200;

bool ShowsBitmap(const wxWindow* window)
{
    for (const wxWindow* child : window->GetChildren())
        if ((dynamic_cast<const wxStaticBitmap*>(child) && child->IsShown()) || ShowsBitmap(child))
            return true;
    return false;
}

int ButtonOf(Ending ending)
{
    switch (ending) {
    case Ending::ClickYes: return wxID_YES;
    case Ending::ClickNo: return wxID_NO;
    case Ending::ClickOk: return wxID_OK;
    case Ending::ClickCancel: return wxID_CANCEL;
    // The key and close endings have no button; Act returns for them before it asks.
    default: return wxID_NONE;
    }
}

}  // namespace

const char* NameOf(Ending ending)
{
    switch (ending) {
    case Ending::Return: return "Return";
    case Ending::Escape: return "Escape";
    case Ending::CloseRequest: return "a close request";
    case Ending::ClickYes: return "a click on Yes";
    case Ending::ClickNo: return "a click on No";
    case Ending::ClickOk: return "a click on OK";
    case Ending::ClickCancel: return "a click on Cancel";
    }
    return "";
}

BoxEnder::BoxEnder()
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
}

void BoxEnder::Start(wxDialog* box, Ending ending)
{
    m_box = box;
    m_ending = ending;
    acted = stayedOpen = showedImage = false;
    failure.clear();
    m_shownTicks = m_ticksAfter = 0;
    // The timer's ticks come in the box's own event loop (the toolkit's
    // box runs GTK's).
    m_timer.Start(kTick);
}

void BoxEnder::Stop()
{
    // With the box forgotten as well, a tick that still arrived would return at once and not touch
    // a dialog that is gone.
    m_timer.Stop();
    m_box = nullptr;
}

void BoxEnder::OnTick()
{
    if (!m_box)
        return;
    const unsigned long xwindow = XWindowOf(m_box);
    if (!acted) {
        // Before the act m_ticksAfter counts ticks without a window, so 200 of them are about 10
        // seconds. It is not reset here: later ticks go on from 201, never meet kLeftOpenTicks,
        // and the box is not ended twice.
        if (!xwindow && ++m_ticksAfter == kNeverShownTicks && dynamic_cast<LongMessageDialog*>(m_box)) {
            failure = "the box did not show";
            acted = stayedOpen = true;
            m_box->EndModal(wxID_ABORT);
        }
        // Ticks 1 to 5 with a window return here and the sixth acts, about 250 ms after the first.
        if (!xwindow || ++m_shownTicks < kSettleTicks)
            return;
        if (onShown)
            onShown();
        Act(xwindow);
        acted = true;
        // From here the same counter measures the time since the act.
        m_ticksAfter = 0;
        return;
    }
    if (++m_ticksAfter == kLeftOpenTicks) {
        stayedOpen = true;
        EndLeftOpen(xwindow);
    }
}

void BoxEnder::Act(unsigned long xwindow)
{
    auto* own = dynamic_cast<LongMessageDialog*>(m_box);
    // Read before the act, which may close the box.
    showedImage = own ? ShowsBitmap(own) : ToolkitBoxShowsImage(m_box);
    switch (m_ending) {
    case Ending::Return:
        if (!SendKey(xwindow, kReturnKey))
            failure = "Return could not be sent";
        return;
    case Ending::Escape:
        if (!SendKey(xwindow, kEscapeKey))
            failure = "Escape could not be sent";
        return;
    case Ending::CloseRequest:
        if (!SendCloseRequest(xwindow))
            failure = "the close request could not be sent";
        return;
    default: break;
    }
    const int id = ButtonOf(m_ending);
    wxRect button;
    if (own) {
        if (wxWindow* control = own->FindWindow(id); control && control->IsShownOnScreen())
            button = control->GetScreenRect();
    } else {
        button = ToolkitBoxButton(m_box, id);
    }
    // A missing or hidden button leaves the rectangle empty. Nothing is clicked, and the box is
    // ended later as one left open.
    if (button.IsEmpty()) {
        failure = wxString("the box has no button for ") + NameOf(m_ending);
        return;
    }
    wxUIActionSimulator person;
    // The middle in screen coordinates: a button at (100, 200) of 80 by 30 is clicked at (140,
    // 215).
    person.MouseMove(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    person.MouseClick();
}

// A box the person's action left open is ended as no person's answer: the
// program's box with wxID_ABORT, the toolkit's by Escape.
void BoxEnder::EndLeftOpen(unsigned long xwindow)
{
    // EndModal is only valid while the dialog runs modally.
    if (m_box->IsModal() && dynamic_cast<LongMessageDialog*>(m_box))
        m_box->EndModal(wxID_ABORT);
    else
        SendKey(xwindow, kEscapeKey);
}

}  // namespace uitest
