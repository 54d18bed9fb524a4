#pragma once
// What the main window's layout at the zoom remembers between zoom steps
// (src/app/ui/zoom_layout.cpp).

#include <wx/gdicmn.h>

#include <unordered_map>

class wxStaticText;
class wxWindow;

struct ZoomLayoutState {
    // The least size each control was made with: a minimum at every zoom.
    std::unordered_map<const wxWindow*, wxSize> createdMinSizes;
    // The captions whose font a zoom step changes, with their font's points
    // and their width before it: they show when the toolkit has measured
    // the new fonts.
    struct CaptionMeasure {
        int points, width;
    };
    std::unordered_map<wxStaticText*, CaptionMeasure> captionsBeforeZoom;
    // The window's size before zoom steps made it grow, and the size the
    // last step gave it (a different size since: the user resized it).
    wxSize sizeBeforeZoomGrowth = wxDefaultSize;
    wxSize sizeSetByZoom = wxDefaultSize;
};
