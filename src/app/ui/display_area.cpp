/*
 * Finds a display's work area and fits sizes, rectangles and windows into it. PlaceInsideDisplay
 * takes the area from DisplayWorkArea and passes a centred rectangle through KeptInside. A modal
 * dialog hook calls it for dialogs with a sizer, once PlaceDialogsInsideDisplay has registered
 * that hook.
 */
#include "app/ui/display_area.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>

wxRect DisplayWorkArea(const wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

wxSize WithinDisplay(const wxWindow* window, wxSize size)
{
    size.DecTo(DisplayWorkArea(window).GetSize());
    return size;
}

wxRect KeptInside(const wxRect& window, const wxRect& area)
{
    wxRect kept(window.GetPosition(), window.GetSize());
    kept.width = std::min(kept.width, area.width);
    kept.height = std::min(kept.height, area.height);
    // Shrinking came first, so the upper bound is never below the lower one, as std::clamp
    // requires. In an area 1000 wide from 0, a window 300 wide at 900 moves to 700.
    kept.x = std::clamp(kept.x, area.x, area.x + area.width - kept.width);
    kept.y = std::clamp(kept.y, area.y, area.y + area.height - kept.height);
    return kept;
}

void PlaceInsideDisplay(wxTopLevelWindow* window)
{
    // The owner's display decides, as the window itself may still be on another one.
    wxWindow* owner = window->GetParent() ? wxGetTopLevelParent(window->GetParent()) : nullptr;
    const wxRect area = DisplayWorkArea(owner ? owner : window);
    // A least size beyond the display would hold the window beyond it.
    wxSize least = window->GetMinSize();
    if (least.x > area.width || least.y > area.height) {
        least.DecTo(area.GetSize());
        window->SetMinSize(least);
    }
    const wxSize size = window->GetSize();
    const wxRect around = owner ? owner->GetScreenRect() : area;
    const wxPoint centred(around.x + (around.width - size.x) / 2, around.y + (around.height - size.y) / 2);
    window->SetSize(KeptInside(wxRect(centred, size), area));
}

namespace {

class DialogPlacement : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog->GetSizer()) {
            PlaceInsideDisplay(dialog);
            // Shown, a dialog may take the sizes of its fonts as shown.
            dialog->CallAfter([dialog] { PlaceInsideDisplay(dialog); });
        }
        // wxID_NONE lets the dialog be shown; another value would be taken as its answer.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

void PlaceDialogsInsideDisplay(bool on)
{
    static DialogPlacement placement;
    static bool registered = false;
    // A repeated call must not register or unregister the hook twice.
    if (on == registered)
        return;
    if (on)
        placement.Register();
    else
        placement.Unregister();
    registered = on;
}
