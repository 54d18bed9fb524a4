// The X headers define names such as Status and None that clash with the
// toolkit's headers: they come last, after every header of the toolkit.

#include "screen_pixels.h"

#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace uitest {

std::vector<unsigned long> ScreenPixels(int x, int y, int width, int height)
{
    static Display* display = XOpenDisplay(nullptr);  // a connection of its own, kept for the process
    std::vector<unsigned long> pixels;
    if (!display || width <= 0 || height <= 0)
        return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

std::vector<unsigned long> ScreenPixels(const wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    return ScreenPixels(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace uitest
