/*
 * Writes what stands before and after the body of an RTF file, and breaks long tables into pieces.
 * RtfFrameOpen leaves the outermost group open, so RtfFrameClose must follow the body.
 */
#include "output/rtf_frame.h"

#include "output/escapers.h"

void RtfFrameOpen(TextSink& out, const RtfFont& text, const RtfFont* references, const PageTwips& page,
                  int points)
{
    out << "{\\rtf1\\ansi\\deff7\\deflang1033 \\plain \\fs26 \\widowctrl \\hyphauto \\ftnbj "
           "{\\header \\pard\\qr\\plain\\f0\\fs16 \\chpgn \\par}\n{\\fonttbl\n"
           "{\\f7\\fswiss\\fcharset0\\fprq2 MS Sans Serif;}\n"
        << wxString::Format("{\\f11\\fmodern\\fcharset%d\\fprq1 ", text.charset) << StringToRtf(text.face)
        << ";}\n";
    if (references)
        out << wxString::Format("{\\f12\\fmodern\\fcharset%d\\fprq1 ", references->charset)
            << StringToRtf(references->face) << ";}\n";
    out << "}\n";
    if (page.orientation == 2)
        out << "\\landscape";
    if (page.paperWidth > 0 && page.paperHeight > 0)
        out << wxString::Format("\\paperw%d\\paperh%d\n", page.paperWidth, page.paperHeight);
    out << wxString::Format("\\margl%d\\margr%d\\margt%d\\margb%d\n", page.left, page.right, page.top,
                            page.bottom);
    // RTF counts font sizes in half points, so 12 points are written as \fs24.
    out << wxString::Format("\\pard\\plain\\f11\\fs%d \n", points * 2);
}

void RtfFrameClose(TextSink& out)
{
    out << "}\n";
}

void RtfTableRows::BeforeRow()
{
    // The separator is written only when a further row is coming: after 200 rows, the call for row
    // 201 writes it and restarts the count, so a table of exactly 200 rows gets none.
    if (rows_ == kRtfTableRows) {
        // In a group of its own, so that the paragraph after it is the
        // paragraph before it.
        out_ << "{\\pard\\plain\\fs2\\sl-1\\slmult0\\par}\n";
        rows_ = 0;
    }
    ++rows_;
}
