#pragma once
// The work area of the display a window is on (the display without the
// desktop's panels): windows grow only as far as it holds them, and the
// program's dialogs open inside it.

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

wxRect DisplayWorkArea(const wxWindow* window);

// `size` no larger than the work area of `window`'s display.
wxSize WithinDisplay(const wxWindow* window, wxSize size);

// `window` moved and, where it is larger, shrunk to lie inside `area`.
wxRect KeptInside(const wxRect& window, const wxRect& area);

// Gives `window` no more than the work area and centres it on the window it
// belongs to (the display when none), moved inside the work area where it
// would leave it: every part of it, its buttons too, can be seen.
void PlaceInsideDisplay(wxTopLevelWindow* window);

// While on, every dialog of the program laid out by a sizer is placed so
// when it is about to be shown modally (the toolkit's own boxes place
// themselves).
void PlaceDialogsInsideDisplay(bool on);
