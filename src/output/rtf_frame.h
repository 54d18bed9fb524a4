#pragma once
// The frame every RTF file of the program shares: header with the font
// table, page setup, default paragraph; and the closing brace.

#include "files/output_file.h"
#include "output/page_setup.h"

#include <wx/string.h>

struct RtfFont {
    wxString face;
    int charset = 0;
};

// Writes the header (fonts \f11 = `text` and, when given, \f12 =
// `references`), the page setup and the default paragraph of `points` (the
// text font's size in whole points).
void RtfFrameOpen(TextSink& out, const RtfFont& text, const RtfFont* references, const PageTwips& page,
                  int points);
void RtfFrameClose(TextSink& out);
