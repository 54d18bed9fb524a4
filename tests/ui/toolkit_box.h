#pragma once
// The toolkit's windows as GTK shows them. The toolkit's own message box is
// GTK's message dialog, made when it is shown, with no window of the toolkit
// for its buttons; these find them through GTK's C functions, looked up when
// the program runs (the project builds against no GTK header).

#include <wx/gdicmn.h>

class wxWindow;

namespace uitest {

// The X window of the top-level window `window` (the toolkit's message box
// too, once it shows) while it is on the screen; 0 when it is not.
unsigned long XWindowOf(const wxWindow* window);

// The screen rectangle of the button of the toolkit's message box `box`
// that answers `id` (wxID_YES, wxID_NO, wxID_OK or wxID_CANCEL); empty when
// the box has no such button or is not on the screen.
wxRect ToolkitBoxButton(const wxWindow* box, int id);

// True when the toolkit's message box `box` shows an image beside its text.
bool ToolkitBoxShowsImage(const wxWindow* box);

}  // namespace uitest
