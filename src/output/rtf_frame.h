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

// Word processors read a table in a time that grows as the square of its
// rows (LibreOffice takes some 20 s over 4,000 rows and never ends over
// 27,000), so a long table is written as tables of kRtfTableRows rows, kept
// apart by an empty paragraph one twip high: the page looks as one table.
class RtfTableRows {
public:
    static constexpr int kRtfTableRows = 200;

    explicit RtfTableRows(TextSink& out) : out_(out) {}
    // Called before each row's \trowd: ends the table when it is full.
    void BeforeRow();

private:
    TextSink& out_;
    int rows_ = 0;
};
