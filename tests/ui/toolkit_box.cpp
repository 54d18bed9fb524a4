/*
 * Takes the GTK widget behind a toolkit window and asks GTK where it is and what it shows. The
 * public functions begin with the window's native handle and rely on GTK's mapped state to tell
 * whether a widget is shown. Each GTK function is looked up once, on first use, and kept in a
 * static pointer; a failed lookup leaves it null, which is tested before the call.
 */
#include "toolkit_box.h"

#include <wx/defs.h>
#include <wx/window.h>

#include <dlfcn.h>

namespace uitest {

namespace {

// GtkWidget and GdkWindow are declared by the toolkit's headers; GTK's
// rectangle as its C functions take it.
struct GtkAllocation {
    // GTK writes its answer straight into this struct, so the order and the int type of the fields
    // must stay as they are.
    int x, y, width, height;
};

// GTK's answers of a dialog's buttons.
constexpr int kGtkResponseOk = -5, kGtkResponseCancel = -6, kGtkResponseYes = -8, kGtkResponseNo = -9;

// Nothing checks the requested type against the real C function, so the signature given by the
// caller must match it exactly. The search covers the libraries already loaded and gives null for
// an unknown name.
template <class Function>
Function Gtk(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

GtkWidget* Widget(const wxWindow* window)
{
    return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

bool Mapped(GtkWidget* widget)
{
    static const auto mapped = Gtk<int (*)(GtkWidget*)>("gtk_widget_get_mapped");
    return widget && mapped && mapped(widget);
}

GdkWindow* WindowOf(GtkWidget* widget)
{
    static const auto window = Gtk<GdkWindow* (*)(GtkWidget*)>("gtk_widget_get_window");
    return window ? window(widget) : nullptr;
}

}  // namespace

unsigned long XWindowOf(const wxWindow* window)
{
    static const auto xid = Gtk<unsigned long (*)(GdkWindow*)>("gdk_x11_window_get_xid");
    GtkWidget* widget = Widget(window);
    if (!xid || !Mapped(widget))
        return 0;
    GdkWindow* gdk = WindowOf(widget);
    return gdk ? xid(gdk) : 0;
}

wxRect ToolkitBoxButton(const wxWindow* box, int id)
{
    static const auto forResponse = Gtk<GtkWidget* (*)(GtkWidget*, int)>("gtk_dialog_get_widget_for_response");
    static const auto allocation = Gtk<void (*)(GtkWidget*, GtkAllocation*)>("gtk_widget_get_allocation");
    static const auto origin = Gtk<int (*)(GdkWindow*, int*, int*)>("gdk_window_get_origin");
    GtkWidget* dialog = Widget(box);
    if (!forResponse || !allocation || !origin || !Mapped(dialog))
        return wxRect();
    int response = 0;
    switch (id) {
    case wxID_OK: response = kGtkResponseOk; break;
    case wxID_CANCEL: response = kGtkResponseCancel; break;
    case wxID_YES: response = kGtkResponseYes; break;
    case wxID_NO: response = kGtkResponseNo; break;
    default: return wxRect();
    }
    // GTK gives null when no button has this response, and Mapped turns that into the empty
    // rectangle.
    GtkWidget* button = forResponse(dialog, response);
    if (!Mapped(button))
        return wxRect();
    // A button has no window of its own: its place is in its window's.
    GtkAllocation place{};
    allocation(button, &place);
    // With the window's origin at (300, 200) and the button at (40, 90) inside it, the result
    // starts at (340, 290).
    int x = 0, y = 0;
    origin(WindowOf(button), &x, &y);
    return wxRect(x + place.x, y + place.y, place.width, place.height);
}

bool ToolkitBoxShowsImage(const wxWindow* box)
{
    static const auto image = Gtk<GtkWidget* (*)(GtkWidget*)>("gtk_message_dialog_get_image");
    GtkWidget* dialog = Widget(box);
    return image && dialog && Mapped(image(dialog));
}

}  // namespace uitest
