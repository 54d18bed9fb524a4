// The X headers define names such as Status and None that clash with the
// toolkit's headers: they come last, after every header of the toolkit.

#include "x_input.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace uitest {

namespace {

// The top-level X window at the screen point (x, y): without a window
// manager, the program's windows are children of the root.
Window TopLevelAt(Display* display, int x, int y)
{
    Window child = 0;
    int childX = 0, childY = 0;
    const Window root = DefaultRootWindow(display);
    if (!XTranslateCoordinates(display, root, root, x, y, &childX, &childY, &child))
        return 0;
    return child;
}

bool SendKeyEvent(Display* display, Window target, unsigned long keysym, int type)
{
    XKeyEvent key{};
    key.type = type;
    key.display = display;
    key.window = target;
    key.root = DefaultRootWindow(display);
    key.subwindow = 0;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, keysym);
    XEvent event{};
    event.xkey = key;
    // No mask: the event goes to the client that made the window.
    return XSendEvent(display, target, False, 0, &event) != 0;
}

bool SendClose(Display* display, Window target)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return XSendEvent(display, target, False, 0, &event) != 0;
}

Display* OwnConnection()
{
    static Display* display = XOpenDisplay(nullptr);  // a connection of its own, kept for the process
    return display;
}

// Once the server has passed the events on, a round trip on the program's
// own connection reads them into its queue.
bool Delivered(Display* display, bool sent)
{
    XSync(display, False);
    if (auto* own = static_cast<Display*>(wxGetDisplayInfo().dpy))
        XSync(own, False);
    return sent;
}

}  // namespace

bool SendKeyAndClose(const wxWindow* window, unsigned long keysym)
{
    Display* display = OwnConnection();
    if (!display || !window)
        return false;
    const wxPoint corner = window->GetScreenPosition();
    const Window target = TopLevelAt(display, corner.x + 1, corner.y + 1);
    if (!target)
        return false;
    return Delivered(display, SendKeyEvent(display, target, keysym, KeyPress) &&
                                  SendKeyEvent(display, target, keysym, KeyRelease) && SendClose(display, target));
}

bool SendKey(unsigned long xwindow, unsigned long keysym)
{
    Display* display = OwnConnection();
    if (!display || !xwindow)
        return false;
    return Delivered(display, SendKeyEvent(display, xwindow, keysym, KeyPress) &&
                                  SendKeyEvent(display, xwindow, keysym, KeyRelease));
}

bool SendCloseRequest(unsigned long xwindow)
{
    Display* display = OwnConnection();
    if (!display || !xwindow)
        return false;
    return Delivered(display, SendClose(display, xwindow));
}

}  // namespace uitest
