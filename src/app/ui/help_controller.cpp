/*
 * Corrects the help frame's remembered rectangle before the frame is shown, using KeptInside from
 * the display code.
 */
#include "app/ui/help_controller.h"

#include <wx/display.h>
#include <wx/html/helpfrm.h>
#include <wx/toplevel.h>

#include <algorithm>

wxHtmlHelpFrame* HelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    // The frame comes back created at its remembered place and not shown yet.
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    if (frame)
        KeepOnDisplay(*frame);
    return frame;
}

void KeepOnDisplay(wxTopLevelWindow& window)
{
    if (wxDisplay::GetCount() == 0)
        return;
    const wxRect rect = window.GetRect();
    // The centre decides: a window at 100,100 sized 800 by 600 is looked up at 500,400.
    const int found = wxDisplay::GetFromPoint(rect.GetPosition() + rect.GetSize() / 2);
    const wxRect area = wxDisplay(found == wxNOT_FOUND ? 0u : static_cast<unsigned>(found)).GetClientArea();
    if (area.IsEmpty())
        return;
    const wxRect kept = KeptInside(rect, area);
    // A window already inside keeps its place without a needless resize.
    if (kept != rect)
        window.SetSize(kept);
}
