#pragma once
// The font the program's dialogs and frames take when they are made: the
// main window's, which carries the zoom.

class wxWindow;
class wxWindowCreateEvent;

// The work of a window's OnCreate handler: when `event` is the creation of
// `window` itself and the main window exists, `window` takes the main
// window's font; the event goes on.
void TakeMainWindowFont(wxWindow& window, wxWindowCreateEvent& event);
