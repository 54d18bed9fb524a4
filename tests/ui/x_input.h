#pragma once
// What a person does, sent through the X server: the events reach the
// program's connection as the user's input does, whatever the program's
// event loop is doing, and wait there until the program reads them.

class wxWindow;

namespace uitest {

// Sends the top-level window that shows `window` a press and a release of
// the key `keysym` (an X key symbol), then a request to close, as a window
// manager sends on a click of the close box. Returns once the events are in
// the program's queue, not yet dispatched; false when they could not be sent.
bool SendKeyAndClose(const wxWindow* window, unsigned long keysym);

// The X key symbols of Return and Escape.
constexpr unsigned long kReturnKey = 0xff0d, kEscapeKey = 0xff1b;

// The same for the top-level X window `xwindow` (see XWindowOf): a press
// and a release of a key, or a request to close.
bool SendKey(unsigned long xwindow, unsigned long keysym);
bool SendCloseRequest(unsigned long xwindow);

}  // namespace uitest
