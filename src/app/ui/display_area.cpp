#include "app/ui/display_area.h"

#include <wx/display.h>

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
