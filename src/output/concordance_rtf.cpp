// The RTF file of a concordance-family document.

#include "app/core_host.h"
#include "output/concordance_writers.h"
#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "files/output_file.h"
#include "output/references.h"
#include "output/rtf_frame.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace {

// Table geometry in twips.
struct Geometry {
    // Also the position of the column's right edge, which is what `\cellx` takes; the later edges
    // are counted on from it.
    int referenceColumn;
    // The width of one KWIC context column; a line citation's text takes two of them as one cell.
    int half;
    // The width of each of the five collocation columns.
    int collocationColumn;
};

// Twips per logical pixel of the host's measure (96 pixels to the inch), and
// the room a word processor keeps between a cell's text and its borders.
constexpr int kTwipsPerPixel = 15;
// A sixth of an inch, added once to the widest reference, not once a side.
constexpr int kCellPadding = 240;

// The widest reference of the document's citations in the references font
// at the text size, in twips, as the host measures it.
int WidestReferenceTwips(const wxXmlNode* root, const WriterSettings& s, CoreHost& host)
{
    // ReferenceCell switches the font but sets no size, so references print at the size the frame
    // is opened with. The measure therefore takes the references face at the project font's size.
    FontSpec font = s.referencesFont;
    font.points = s.projectFont.points;
    int widest = 0;
    for (const wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
        for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
            if (!IsElement(c, "theRef"))
                continue;
            wxString values;
            F3(c, values);
            widest = std::max(widest, host.TextWidth(XMLToTextString(values), font));
        }
    }
    // Stays 0 when no reference is found, which GeometryOf reads as nothing measured. A widest
    // reference of 80 pixels gives 1200 twips.
    return widest * kTwipsPerPixel;
}

// The reference column holds the widest reference on one line, and is never
// narrower than 100 twips a character of the widest reference, plus 100.
Geometry GeometryOf(const WriterSettings& s, int widestReferenceTwips)
{
    // Without a paper size, lay the tables out on A4.
    const int paper = s.page.paperWidth > 0 ? s.page.paperWidth : 11906;
    const int textWidth = paper - s.page.left - s.page.right;
    Geometry g;
    // With 12 characters and 1200 twips measured, 1300 loses to 1200 + 240 = 1440. With nothing
    // measured the padding is left out too, or it would beat the character count for references of
    // one character or none.
    g.referenceColumn = std::max(s.maxReferenceWidth * 100 + 100,
                                 widestReferenceTwips > 0 ? widestReferenceTwips + kCellPadding : 0);
    // On A4 with margins of 1440 the text is 9026 wide, and a reference column of 1440 leaves
    // halves of 3793. The floor of 360 keeps the cell edges rising when the reference column takes
    // nearly the whole width.
    g.half = std::max((textWidth - g.referenceColumn) / 2, 360);
    g.collocationColumn = std::max(textWidth / 5, 360);
    return g;
}

// The group keeps `\f12` to this cell, so the context after it returns to the font in force
// before.
wxString ReferenceCell(const wxXmlNode* theRef)
{
    wxString values;
    F3(theRef, values);
    return "{\\f12 \\ql " + XMLToRtfString(values) + "\\intbl\\cell}\n";
}

// The frequency is put in front after the bold group is closed, so only the word is bold: `12 {\b
// sea\b0}`. A word without its `w` attribute prints as "junk".
void Heading(TextSink& out, const wxXmlNode* word, const WriterSettings& s, bool showFrequencies)
{
    wxString w = StringToRtf(word->GetAttribute("w", "junk"));
    if (s.bold)
        w = "{\\b " + w + "\\b0}";
    if (showFrequencies)
        w = StringToRtf(word->GetAttribute("f", "")) + " " + w;
    out << w << "\\par \n";
}

// Rows start from each `theRef`, and other elements met by the loop are passed over, so a stray
// one makes no row. The `theRef` is kept in `ref` before `c` goes to NextIfNamed, since its cell
// is written afterwards.
void LineCitations(TextSink& out, const wxXmlNode* word, const WriterSettings& s, const Geometry& g)
{
    RtfTableRows rows(out);
    for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
        if (!IsElement(c, "theRef"))
            continue;
        const wxXmlNode* ref = c;
        const wxXmlNode* line = NextIfNamed(c, "line");
        rows.BeforeRow();
        out << "\\trowd\n" << wxString::Format("\\cellx%d\n\\cellx%d\n", g.referenceColumn,
                                                g.referenceColumn + 2 * g.half);
        if (s.citRefs)
            out << ReferenceCell(ref) << XMLToRtfString(NodeText(line)) << "\\intbl\\cell\n";
        out << "\\row\n";
    }
}

// The cell is right-aligned, where a word processor may let ordinary spaces at the end hang past
// the edge. Each is written as the non-breaking `\~`, which keeps its width before the keyword:
// two spaces at the end give two `\~`. A text of spaces only becomes `\~` throughout.
wxString LeftCell(const wxString& text)
{
    size_t keep = text.length();
    while (keep > 0 && text[keep - 1] == ' ')
        --keep;
    wxString cell = "\\qr " + XMLToRtfString(text.Left(keep));
    for (size_t i = keep; i < text.length(); ++i)
        cell += "\\~";
    return cell + "\\intbl\\cell\n";
}

void KwicCitations(TextSink& out, const wxXmlNode* word, const WriterSettings& s, const Geometry& g)
{
    RtfTableRows rows(out);
    for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
        if (!IsElement(c, "theRef"))
            continue;
        const wxXmlNode* ref = c;
        const wxXmlNode* left = NextIfNamed(c, "leftc");
        const wxXmlNode* right = NextIfNamed(c, "rightc");
        rows.BeforeRow();
        // Edges are positions, not widths: a column of 1440 and halves of 3793 give 1440, 5233 and
        // 9026, the same right edge as a line citation's row.
        out << "\\trowd\n"
            << wxString::Format("\\cellx%d\n\\cellx%d\n\\cellx%d\n", g.referenceColumn,
                                g.referenceColumn + g.half, g.referenceColumn + 2 * g.half);
        // LeftCell sets `\qr` outside any group, so `\ql` must follow it or the right context
        // would be right-aligned too.
        if (s.citRefs)
            out << ReferenceCell(ref) << LeftCell(NodeText(left)) << "\\ql "
                << XMLToRtfString(NodeText(right)) << "\\intbl\\cell\n";
        out << "\\row\n";
    }
}

void IndexReferences(TextSink& out, const wxXmlNode* word, const WriterSettings& s)
{
    // Converted once for all the references; it is written inside each one's group and so takes
    // the same font.
    const wxString sep = StringToRtf(s.runRefSep);
    for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
        if (!IsElement(c, "theRef"))
            continue;
        wxString values;
        F3(c, values);
        out << "{\\f12 \\ql " << XMLToRtfString(values) << sep << "}";
    }
    out << "\\par \n";
}

// Each edge is a multiple of the column width: 1805 gives 1805, 3610, 5415, 7220 and 9025.
wxString CollocationBounds(const Geometry& g)
{
    wxString bounds;
    for (int k = 1; k <= 5; ++k)
        bounds << wxString::Format("\\cellx%d", g.collocationColumn * k);
    return bounds + "\n";
}

void Collocations(TextSink& out, const wxXmlNode* root, const WriterSettings& s, const Geometry& g)
{
    const wxString bounds = CollocationBounds(g);
    RtfTableRows rows(out);
    rows.BeforeRow();
    // The group lasts to the end of the row, so the bold set for the labels does not reach the
    // rows below. Each row repeats the same bounds, because an RTF row carries its own cell edges.
    out << "{\\trowd\\f12" << bounds;
    for (const wxString& label :
         {_("Frequency"), _("Word"), _("Frequency"), _("Collocate"), _("Pair Frequency")})
        out << "\\b " << StringToRtf(label) << "\\intbl\\cell";
    out << "\\row}\n";
    ForEachCollocationRow(root, s.lowestPairFrequency, [&](const CollocationRow& r) {
        rows.BeforeRow();
        out << "{\\trowd" << bounds << "{\\f12 " << StringToRtf(r.nodeFreq) << "}\\intbl\\cell{\\f11 "
            << StringToRtf(r.nodeWord) << "}\\intbl\\cell{\\f12 " << StringToRtf(r.collocateFreq)
            << "}\\intbl\\cell{\\f11 " << StringToRtf(r.collocateWord) << "}\\intbl\\cell{\\f12 "
            << StringToRtf(r.pairFreq) << "}\\intbl\\cell\\row}\n";
    });
}

}  // namespace

bool DoConcordanceXmlSaveRtf(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                             bool showFrequencies, const wxString& path)
{
    const wxXmlNode* root = ConcordanceRoot(doc, host, "unknown type of concordance ");
    if (!root)
        return false;
    const wxString name = root->GetName();
    OutputFile out(path);
    const RtfFont text{s.projectFont.face, s.charset};
    const RtfFont references{s.referencesFont.face, s.charset};
    RtfFrameOpen(out, text, &references, s.page, s.projectFont.points);
    // References are measured only when they will be printed; otherwise the 0 leaves the column to
    // the character count.
    const bool cited = name == "LineConcordance" || name == "KwicConcordance";
    const Geometry g = GeometryOf(s, cited && s.citRefs ? WidestReferenceTwips(root, s, host) : 0);
    if (name == "KwicCollocationsCondensed") {
        Collocations(out, root, s, g);
    } else {
        for (const wxXmlNode* child = FirstElement(root); child; child = NextElement(child)) {
            if (IsElement(child, "word")) {
                Heading(out, child, s, showFrequencies);
                if (name == "LineConcordance" || name == "KwicConcordance") {
                    // The group holds the font and alignment set in this word's rows, so the next
                    // heading starts without them.
                    out << "{";
                    if (name == "LineConcordance")
                        LineCitations(out, child, s, g);
                    else
                        KwicCitations(out, child, s, g);
                    out << "}\n";
                } else {
                    IndexReferences(out, child, s);
                }
            }
            // Written after each child element, whether a word or not.
            out << "\\par \n";
        }
    }
    // The frame has to be closed before Commit, so that its end is part of the file.
    RtfFrameClose(out);
    return out.Commit();
}
