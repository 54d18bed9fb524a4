// The plain text file of a concordance-family document, in fixed columns.

#include "app/core_host.h"
#include "output/concordance_writers.h"
#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "files/output_file.h"
#include "output/references.h"
#include "project/project_limits.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace {

// The widest a collocation row's word cell grows.
constexpr long kWidestCollocationCell = 80;

// Callers pass differences such as width minus length without checking their sign. A count of zero
// or less must give an empty string here, because a negative long cast to size_t would ask for an
// enormous one.
wxString Spaces(long n)
{
    return n > 0 ? wxString(' ', static_cast<size_t>(n)) : wxString();
}

// Text longer than the width is never cut; it pushes the rest of its line to the right.
wxString PadRight(const wxString& text, long width)
{
    return text + Spaces(width - static_cast<long>(text.length()));
}

// A word in a cell of `width` characters that holds it and 3 spaces; a
// longer word overflows the cell, still followed by those 3 spaces.
wxString WordCell(const wxString& word, long width)
{
    return word + Spaces(std::max(width - static_cast<long>(word.length()), 3L));
}

wxString PadLeft(const wxString& text, long width)
{
    return Spaces(width - static_cast<long>(text.length())) + text;
}

// The values are decoded before anything measures them, so that padding counts the characters as
// they will stand in the file: "&amp;" takes one column, not five.
wxString ReferenceText(const wxXmlNode* theRef)
{
    wxString values;
    F3A(theRef, values);
    return XMLToTextString(values);
}

// The bold tags must go before the references are decoded. In the other order an escaped
// "&lt;B&gt;" in the text would turn into "<B>" and be removed as if it were markup.
wxString ContextText(const wxXmlNode* node, const WriterSettings& s)
{
    wxString text = NodeText(node);
    if (s.bold) {
        text.Replace("<B>", "");
        text.Replace("</B>", "");
    }
    return XMLToTextString(text);
}

// Each theRef starts one output line. The elements that belong to it are taken by NextIfNamed,
// which moves `c`, so the loop goes on after the citation. With citRefs off, the line is still
// written but stays empty.
void Citations(TextSink& out, const wxXmlNode* word, const WriterSettings& s, bool kwic)
{
    for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
        if (!IsElement(c, "theRef"))
            continue;
        // Kept apart because NextIfNamed moves `c` off the theRef before its text is written.
        const wxXmlNode* ref = c;
        if (kwic) {
            const wxXmlNode* left = NextIfNamed(c, "leftc");
            const wxXmlNode* right = NextIfNamed(c, "rightc");
            // The left context is filled from the left to half the context width, so that the
            // right contexts begin in one column. With a context of 80, a left part of 30
            // characters gets 10 spaces before it.
            if (s.citRefs)
                out << PadRight(ReferenceText(ref), s.maxReferenceWidth)
                    << PadLeft(ContextText(left, s), s.context / 2) << ContextText(right, s);
        } else {
            const wxXmlNode* line = NextIfNamed(c, "line");
            if (s.citRefs)
                out << PadRight(ReferenceText(ref), s.maxReferenceWidth) << ContextText(line, s);
        }
        out << "\n";
    }
}

void IndexLine(TextSink& out, const wxXmlNode* word, const wxString& sep)
{
    wxString line;
    for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c))
        if (IsElement(c, "theRef"))
            line << ReferenceText(c) << sep;
    // The separator also follows the last reference of the line.
    out << line << "\n";
}

void Collocations(TextSink& out, const wxXmlNode* root, const WriterSettings& s)
{
    // A word's cell is as wide as the widest word (and 3), up to the word
    // list's usual line of 80 characters: a longer word overflows its own
    // cell and widens no other row.
    const long widest = WidestWordWithin(s, kWidestCollocationCell - 3);
    // A widest word of 12 gives cells of 15, one of 5 gives the minimum of 10. The header relies
    // on that minimum: "Collocate" and its space fill 10 characters, and Spaces(w - 10) adds the
    // rest.
    const long w = widest >= 8 ? widest + 3 : 10;
    const long n = std::max(BoundedDigits(s.maxDigits), 10L);
    out << _("Frequency") << " " << _("Word") << " " << Spaces(w - 5) << _("Frequency") << " "
        << _("Collocate") << " " << Spaces(w - 10) << _("Pair Frequency") << "\n";
    ForEachCollocationRow(root, s.lowestPairFrequency, [&](const CollocationRow& r) {
        out << PadRight(r.nodeFreq, n) << WordCell(r.nodeWord, w) << PadRight(r.collocateFreq, n)
            << WordCell(r.collocateWord, w) << PadRight(r.pairFreq, n) << "\n";
    });
}

}  // namespace

bool DoConcordanceXmlSaveText(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                              bool showFrequencies, const wxString& path)
{
    const wxXmlNode* root = ConcordanceRoot(doc, host, "unknown type of concordance ");
    if (!root)
        return false;
    const wxString name = root->GetName();
    // ConcordanceRoot has let through only the five family names. Once collocations have returned
    // below, a root that is neither of these two is an index.
    const bool kwic = name == "KwicConcordance", line = name == "LineConcordance";
    OutputFile out(path);
    if (name == "KwicCollocationsCondensed") {
        Collocations(out, root, s);
        return out.Commit();
    }
    for (const wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
        if (!IsElement(word, "word"))
            continue;
        wxString heading = word->GetAttribute("w", "junk");
        // The frequency goes in front unpadded, so headings do not line up in columns.
        if (showFrequencies)
            heading = word->GetAttribute("f", "") + " " + heading;
        out << heading << "\n";
        if (kwic || line)
            Citations(out, word, s, kwic);
        else
            IndexLine(out, word, name == "LineIndex" ? s.runRefSep : s.refSep);
        out << "\n";
    }
    return out.Commit();
}
