#pragma once
// Members of the main window owned by the website subsystem.

#include <wx/string.h>

struct WebsiteState {
    // The reference layout of the text pages that show references: the
    // Reference Codes field without its leading "~#" (set by the window
    // side before a build).
    wxString m_websiteReferenceLayout;
};
