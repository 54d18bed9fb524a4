/*
 * Writes a word list document as HTML, RTF, plain text or XML. Each writer first reads the
 * document into a WordList, which holds the entries and the widths derived from the counts and
 * settings, and returns false before opening the output when the root is not a word list. The
 * entries are then written in document order, with ColumnRule breaking rows by number of items and
 * WidthRule breaking lines by length. The result is that of the output's Commit, called after the
 * last write.
 */
#include "output/wordlist_writers.h"

#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "output/html_common.h"
#include "files/output_file.h"
#include "output/references.h"
#include "output/rtf_frame.h"
#include "project/project_limits.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <vector>

namespace {

enum class Layout { Left, Right, Packed, OneColumn, None };

// The name is compared with the translated labels, so it must be in the language now in use. A
// name that matches none is no error: the writers that take a layout then write no entries, only
// the frame if the format has one.
Layout LayoutOf(const wxString& name)
{
    if (name == _("Columns Left Aligned"))
        return Layout::Left;
    if (name == _("Columns Right Aligned"))
        return Layout::Right;
    if (name == _("Packed"))
        return Layout::Packed;
    if (name == _("One Column"))
        return Layout::OneColumn;
    return Layout::None;
}

struct Entry {
    wxString word;
    wxString f;
};

struct WordList {
    long maxWidth = 0;  // MW: the longest word plus 3
    int freqWidth = 1;  // D: digits of the highest frequency
    long lineWidth = 80;
    wxString sep;
    long columns = 0;
    std::vector<Entry> entries;
};

// The four counts by position, then the `w` entries.
bool ReadWordList(const wxXmlDocument* doc, const WriterSettings& s, WordList& list)
{
    const wxXmlNode* root = DocumentRoot(doc);
    if (!root || root->GetName() != "wordlist")
        return false;
    // The first four elements are taken as counts whatever their names, and those that are absent
    // stay 0. Only the second (column width) and the third (highest frequency) are used below.
    long counts[4] = {0, 0, 0, 0};
    const wxXmlNode* c = FirstElement(root);
    for (int k = 0; k < 4 && c; ++k, c = NextElement(c))
        ReadDecimal(c->GetNodeContent(), counts[k]);
    for (; c; c = NextElement(c))
        if (IsElement(c, "w"))
            list.entries.push_back({c->GetNodeContent(), c->GetAttribute("f", "")});
    // A highest frequency of 1234 gives 4; a count of 0 still gives 1.
    list.freqWidth = static_cast<int>(wxString::Format("%ld", counts[2]).length());
    list.lineWidth = s.wordlistWidth < 1 ? 80 : s.wordlistWidth;
    list.sep = s.sepWordlist;
    // The widths pad every item, so they never exceed the line: a column is
    // as wide as the widest word that fits in it (and 3), and a longer word
    // overflows its own cell only.
    const long widest = WidestWordWithin(s, list.lineWidth - 3);
    // The count comes from the document, so it is held between 0 and the longest word's width plus
    // 3 before it is used for padding.
    list.maxWidth = std::clamp(counts[1], 0L, kLongestWordWidth + 3);
    if (list.maxWidth > list.lineWidth)
        list.maxWidth = widest + 3;
    // Room for the frequency and a space is reserved even when frequencies are not written. With a
    // widest word of 20, 4 digits and a line of 80, a column takes 25 and 3 fit. A column wider
    // than the line gives 0 columns, which the users of this number must handle.
    const long perColumn = widest + list.freqWidth + 1;
    list.columns = perColumn > 0 ? list.lineWidth / perColumn : 0;
    return true;
}

// Rows of a fixed number of items; a count of 0 never breaks.
class ColumnRule {
public:
    explicit ColumnRule(long columns) : columns_(columns) {}
    // After an item: true when the row is full.
    bool Step()
    {
        // The count is at least 1 after the increment, so it cannot equal a column count of 0.
        if (++count_ != columns_)
            return false;
        count_ = 0;
        return true;
    }
    // Is 0 right after a full row; with 0 columns it is the number of all items so far.
    long InRow() const { return count_; }

private:
    long columns_;
    long count_ = 0;
};

// Lines that break once they run wider than the line width.
class WidthRule {
public:
    explicit WidthRule(long width) : width_(width) {}
    bool Step(long itemWidth)
    {
        // The item that crosses the limit stays on its line and the break follows it: with a width
        // of 80 and items of 30, the break comes after the third, at 90. A line of exactly 80 is
        // not yet broken.
        running_ += itemWidth;
        if (running_ <= width_)
            return false;
        running_ = 0;
        return true;
    }
    // False right after a break, so a caller that ends on one does not add a second.
    bool Pending() const { return running_ > 0; }

private:
    long width_;
    long running_ = 0;
};

long Len(const wxString& text)
{
    return static_cast<long>(text.length());
}

wxString Spaces(long n)
{
    // A negative count must be caught before the cast, which would turn it into a huge size.
    return n > 0 ? wxString(' ', static_cast<size_t>(n)) : wxString();
}

// ---------------------------------------------------------------- HTML

// The frequency cell: F right-aligned in D characters, its spaces as
// "&nbsp;", closing the span opened before it.
wxString FrequencyCell(const wxString& f, int freqWidth)
{
    wxString cell;
    // A frequency of "42" in 5 characters gets three leading spaces; one longer than the width
    // gets none.
    for (long k = Len(f); k < freqWidth; ++k)
        cell << "&nbsp;";
    return cell + StringToXMLwithSpace(f) + "&nbsp;</span>";
}

wxString HtmlItem(const Entry& e, const WordList& list, Layout layout, bool frequencies, bool forFile,
                  const WriterSettings& s)
{
    const wxString x = StringToXML(e.word);
    // The cell closes a span that the text before it opens, so both are empty together when
    // frequencies are off. Changing one without the other would unbalance the tags.
    const wxString p = frequencies ? FrequencyCell(e.f, list.freqWidth) : wxString();
    const wxString fixed = frequencies ? wxString("<span class=\"fixed\">") : wxString();
    switch (layout) {
    case Layout::Left:
        return "<td class=\"text\">" + fixed + p + x + "</td>";
    case Layout::Right:
        if (forFile)
            return "<td class=\"textR\">" + fixed + p + x + "</td>";
        // Outside a file the cell carries its alignment itself and names the references font in
        // place of the "fixed" class.
        return "<td style=\"text-align:right\">" +
               (frequencies ? "<span font=\"" + html::FaceAttribute(s.referencesFont.face) + "\">" : wxString()) +
               p + x + "</td>";
    case Layout::Packed:
        // Packed items stand in no column, so the frequency is not padded.
        return "<span class=\"text\">" +
               (frequencies ? "<span class=\"fixed\">" + StringToXMLwithSpace(e.f) + "&nbsp;</span>" : wxString()) +
               x + "</span>" + StringToXMLwithSpace(list.sep) + "\n";
    case Layout::OneColumn:
        return "<div class=\"text\">" + fixed + p + x + "</div>\n";
    case Layout::None:
        break;
    }
    return wxString();
}

void HtmlBody(TextSink& out, const WordList& list, Layout layout, bool frequencies, bool forFile,
              const WriterSettings& s)
{
    const bool columns = layout == Layout::Left || layout == Layout::Right;
    ColumnRule columnRule(list.columns);
    WidthRule widthRule(list.lineWidth);
    // A row is open from here to the end: each full row closes it and opens the next, so the
    // closing tags after the loop match even for an empty list.
    if (columns)
        out << "<TABLE>\n<tr>\n";
    for (const Entry& e : list.entries) {
        out << HtmlItem(e, list, layout, frequencies, forFile, s);
        if (columns && columnRule.Step())
            out << "</tr>\n<tr>\n";
        if (layout == Layout::Packed) {
            // The word counts with its escaped length. "house" with frequency "12" and the
            // separator ", " makes 5 + 3 + 2 = 10, so on a line of 80 the break follows the ninth
            // such item.
            long width = Len(StringToXML(e.word)) + (frequencies ? Len(e.f) + 1 : 0) + Len(list.sep);
            if (widthRule.Step(width))
                out << "<br/>\n";
        }
    }
    if (layout == Layout::Packed && widthRule.Pending())
        out << "<br/>\n";
    if (columns)
        out << "</tr>\n</TABLE>\n";
}

// ---------------------------------------------------------------- RTF

int CellWidth(const WordList& list, const WriterSettings& s)
{
    // Guards the division below; the same default serves when the margins leave no room.
    if (list.columns <= 0)
        return 1500;
    const long width = (s.page.paperWidth - s.page.left - s.page.right) / list.columns;
    return width > 0 ? static_cast<int>(width) : 1500;
}

wxString RowOpening(const WordList& list, int cellWidth)
{
    wxString row = "\\trowd\n";
    // The control word takes the right edge of a cell, not its width, hence the multiples: cells
    // of 2000 end at 2000, 4000, 6000.
    for (long k = 1; k <= list.columns; ++k)
        row << wxString::Format("\\cellx%ld\n", k * cellWidth);
    return row;
}

wxString WithFrequency(const Entry& e, bool frequencies)
{
    return frequencies ? e.f + " " + e.word : e.word;
}

void RtfColumns(TextSink& out, const WordList& list, bool right, bool frequencies, const WriterSettings& s)
{
    const wxString opening = RowOpening(list, CellWidth(list, s));
    ColumnRule rule(list.columns);
    RtfTableRows rows(out);
    rows.BeforeRow();
    out << opening;
    for (const Entry& e : list.entries) {
        if (right)
            out << "\\qr " << StringToRtf(WithFrequency(e, frequencies));
        else if (frequencies)
            out << StringToRtf(Spaces(list.freqWidth - Len(e.f)) + e.f + " " + e.word);
        else
            out << StringToRtf(e.word);
        out << "\\intbl\\cell\n";
        if (rule.Step()) {
            out << "\\row\n";
            rows.BeforeRow();
            out << opening;
        }
    }
    // The row opened last must have all its cells before it is closed. Ten entries in 4 columns
    // leave 2 to fill; twelve leave a newly opened row, which gets 4 empty ones.
    for (long k = rule.InRow(); k < list.columns; ++k)
        out << " \\intbl\\cell\n";
    out << "\\row\n";
}

void RtfBody(TextSink& out, const WordList& list, Layout layout, bool frequencies, const WriterSettings& s)
{
    if (layout == Layout::Left || layout == Layout::Right) {
        RtfColumns(out, list, layout == Layout::Right, frequencies, s);
        return;
    }
    WidthRule rule(list.lineWidth);
    for (const Entry& e : list.entries) {
        const wxString item = WithFrequency(e, frequencies);
        if (layout == Layout::OneColumn) {
            out << StringToRtf(item) << "\\par \n";
        } else if (layout == Layout::Packed) {
            out << StringToRtf(item) << StringToRtf(list.sep);
            // Measured before RTF escaping, so control sequences do not count towards the line.
            if (rule.Step(Len(item) + Len(list.sep)))
                out << "\\par \n";
        }
    }
    if (layout == Layout::Packed && rule.Pending())
        out << "\\par \n";
}

// ---------------------------------------------------------------- text

// The spaces that fill a word's column: a word longer than the column
// overflows it, still set apart from its neighbour by 3 spaces.
wxString ColumnPad(const Entry& e, const WordList& list)
{
    // In a column of 15, "house" gets 10 spaces and a word of 14 letters gets 3.
    return Spaces(std::max(list.maxWidth - Len(e.word), 3L));
}

wxString TextItem(const Entry& e, const WordList& list, Layout layout, bool frequencies)
{
    switch (layout) {
    case Layout::Left: {
        wxString word = e.word + ColumnPad(e, list);
        return frequencies ? Spaces(list.freqWidth - Len(e.f)) + e.f + " " + word : word;
    }
    case Layout::Right: return ColumnPad(e, list) + WithFrequency(e, frequencies);
    case Layout::Packed:
        return WithFrequency(e, frequencies) + list.sep;
    case Layout::OneColumn:
        // Carries its own line end, which is why TextBody keeps this layout out of the width rule.
        return WithFrequency(e, frequencies) + "\n";
    case Layout::None:
        break;
    }
    return wxString();
}

void TextBody(TextSink& out, const WordList& list, Layout layout, bool frequencies)
{
    WidthRule rule(list.lineWidth);
    for (const Entry& e : list.entries) {
        const wxString item = TextItem(e, list, layout, frequencies);
        out << item;
        // The width of an item is its length as written (a packed item
        // holds its separator).
        if (layout != Layout::OneColumn && rule.Step(Len(item)))
            out << "\n";
    }
    if (rule.Pending())
        out << "\n";
}

}  // namespace

bool DoWordListXmlSaveHtml(const wxXmlDocument* doc, const WriterSettings& s, const wxString& layoutName,
                           bool frequencies, const wxString& path, bool forFile)
{
    WordList list;
    if (!ReadWordList(doc, s, list))
        return false;
    // Resolved once, since both the style rules in the head and the body depend on it.
    const Layout layout = LayoutOf(layoutName);
    OutputFile out(path, true);
    out << "<!DOCTYPE html>\n<HTML>\n<HEAD>\n" << html::kColorScheme << "<TITLE>KIV5 wordlist results</TITLE>\n"
        << "<style>table {width:100%;}</style>\n"
        << html::StyleBlock(html::kFixed | html::kText | html::kTextR | html::kR, s);
    if (layout == Layout::Left)
        out << "<style>td {text-align: left;}</style>\n";
    else if (layout == Layout::Right)
        out << "<style>td {text-align: right;}</style>\n";
    out << html::kViewport << html::ContentType("UTF-8") << "</HEAD>\n<BODY>\n";
    HtmlBody(out, list, layout, frequencies, forFile, s);
    out << "</BODY></HTML>\n";
    return out.Commit();
}

bool DoWordListXmlSaveRtf(const wxXmlDocument* doc, const WriterSettings& s, const wxString& layoutName,
                          bool frequencies, const wxString& path)
{
    WordList list;
    if (!ReadWordList(doc, s, list))
        return false;
    OutputFile out(path);
    RtfFrameOpen(out, RtfFont{s.projectFont.face, s.charset}, nullptr, s.page, s.projectFont.points);
    RtfBody(out, list, LayoutOf(layoutName), frequencies, s);
    RtfFrameClose(out);
    return out.Commit();
}

bool DoWordListXmlSaveText(const wxXmlDocument* doc, const WriterSettings& s, const wxString& layoutName,
                           bool frequencies, const wxString& path)
{
    WordList list;
    if (!ReadWordList(doc, s, list))
        return false;
    OutputFile out(path);
    TextBody(out, list, LayoutOf(layoutName), frequencies);
    return out.Commit();
}

// Takes no layout and no frequency switch: both values of an entry are written, the frequency as
// an element instead of the attribute it was read from.
bool DoWordListXmlSaveXml(const wxXmlDocument* doc, const WriterSettings& s, const wxString& path)
{
    WordList list;
    if (!ReadWordList(doc, s, list))
        return false;
    OutputFile out(path, true);
    out << "<wordlist>\n";
    // The columns only decide how many words share a line of the file; with 0 columns all stand on
    // one.
    ColumnRule rule(list.columns);
    for (const Entry& e : list.entries) {
        out << "<word><f>" << StringToXML(e.f) << "</f><w>" << StringToXML(e.word) << "</w></word>";
        if (rule.Step())
            out << "\n";
    }
    // A full last row has already ended its line, so a second line end would leave a blank one.
    if (rule.InRow() > 0)
        out << "\n";
    out << "</wordlist>\n";
    return out.Commit();
}
