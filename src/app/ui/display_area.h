#pragma once
// The work area of the display a window is on (the display without the
// desktop's panels): windows grow only as far as it holds them.

#include <wx/gdicmn.h>

class wxWindow;

wxRect DisplayWorkArea(const wxWindow* window);

// `size` no larger than the work area of `window`'s display.
wxSize WithinDisplay(const wxWindow* window, wxSize size);
