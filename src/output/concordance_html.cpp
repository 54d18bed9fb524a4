// The stand-alone HTML file of a concordance-family document.

#include "app/core_host.h"
#include "output/concordance_writers.h"
#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "output/html_common.h"
#include "files/output_file.h"
#include "output/references.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

namespace {

// Writes a concordance document as one HTML page, from its doctype to its closing tags. The root
// element's name decides the layout: the table style, the style classes, and whether the body is
// one collocation table or a heading for each word followed by its citations or references. The
// writers share nothing but the sink and the settings, and append in document order, so the head
// with its styles has to go out before Body runs. A document without an accepted root ends the
// save before the output file is made.
struct Head {
    const char* tableStyle;
    int classes;
};

// With a fixed table layout the browser takes the column widths from the colgroup Citations
// writes, not from the cells. The two context columns then share equally what the reference column
// leaves, and line up from one word's table to the next.
Head HeadOf(const wxString& root)
{
    if (root == "KwicConcordance")
        return {"<style>table {width:100%;table-layout:fixed;}</style>\n",
                html::kFixed | html::kText | html::kTextR | html::kR};
    return {"<style>table {width:100%;}</style>\n", html::kFixed | html::kText};
}

// The heading is a table of its own, closed before the citations' table opens, so its single cell
// takes no part in their columns.
void Heading(TextSink& out, const wxXmlNode* word, const WriterSettings& s, bool showFrequencies,
             bool concordance)
{
    out << html::kTable << "<tr>\n" << (concordance ? "<td class=\"text\">" : "<td>")
        << html::WordHeading(html::WordText(word), word, s, showFrequencies) << "</td></tr>\n</TABLE>\n";
}

wxString Cell(const wxXmlNode* c, const WriterSettings& s)
{
    // An empty cell still fills its place, so a row keeps the number of cells its colgroup
    // declares.
    if (!s.citRefs)
        return "<td></td>";
    if (IsElement(c, "theRef")) {
        wxString values;
        F2(c, values);
        return "<td class=\"fixed\">" + values + "</td>";
    }
    if (IsElement(c, "leftc"))
        return "<td class=\"text\"><div class=\"R\">" + html::LeftContextCell(NodeText(c)) + "</div></td>";
    // Reached by `rightc` and `line`, and by any other name too: an unexpected element still takes
    // one cell of its row.
    return "<td class=\"text\">" + NodeText(c) + "</td>";
}

// Citations of one word: rows of `theRef` + `leftc` + `rightc` (KWIC) or
// `theRef` + `line`. A group cut short ends the table with its row open.
void Citations(TextSink& out, const wxXmlNode* word, const WriterSettings& s, int referenceWidth,
               bool kwic)
{
    const int members = kwic ? 3 : 2;
    out << html::kTable << "<colgroup>\n"
        << wxString::Format("<col style=\"width:%dpt;\">", referenceWidth) << (kwic ? "<col><col>" : "<col>")
        << "</colgroup>\n";
    // The inner loop moves `c` on, hence no step here. Elements are taken by position, not by
    // name: seven of them in a KWIC word give two full rows and a third with one cell, where the
    // loop breaks off.
    for (const wxXmlNode* c = FirstElement(word); c;) {
        out << "<tr>\n";
        int i = 0;
        for (; i < members && c; ++i, c = NextElement(c))
            out << Cell(c, s);
        if (i < members)
            break;
        out << "</tr>\n";
    }
    out << "</TABLE><br/><br/>\n";
}

void References(TextSink& out, const wxXmlNode* word, const WriterSettings& s)
{
    out << html::kTable << "<tr>\n<td>" << html::IndexReferences(word, s) << "</td>\n</tr>\n</TABLE><br/><br/>\n";
}

void Collocations(TextSink& out, const wxXmlNode* root, const WriterSettings& s)
{
    out << html::kTable << "<tr>\n<tr>";
    for (const wxString& label :
         {_("Frequency"), _("Word"), _("Frequency"), _("Collocate"), _("Pair Frequency")})
        out << "<th align=\"left\">" << StringToXMLwithSpace(label) << "</th>";
    out << "</tr>\n";
    // The threshold goes in with the call, so the callback tests nothing itself. Its five cells
    // must keep the order of the labels above.
    ForEachCollocationRow(root, s.lowestPairFrequency, [&](const CollocationRow& r) {
        out << "<tr><td class=\"fixed\">" << StringToXML(r.nodeFreq) << "</td><td class=\"text\">"
            << StringToXML(r.nodeWord) << "</td><td class=\"fixed\">" << StringToXML(r.collocateFreq)
            << "</td><td class=\"text\">" << StringToXML(r.collocateWord) << "</td><td class=\"fixed\">"
            << StringToXML(r.pairFreq) << "</td></tr>\n";
    });
    out << "</TABLE><br/>\n";
}

void Body(TextSink& out, const wxXmlNode* root, const WriterSettings& s, bool showFrequencies,
          int referenceWidth)
{
    const wxString name = root->GetName();
    // Collocations make one table for the whole document, so they never enter the loop over words.
    if (name == "KwicCollocationsCondensed") {
        Collocations(out, root, s);
        return;
    }
    const bool concordance = name == "KwicConcordance" || name == "LineConcordance";
    for (wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
        if (!IsElement(word, "word"))
            continue;
        Heading(out, word, s, showFrequencies, concordance);
        if (concordance)
            Citations(out, word, s, referenceWidth, name == "KwicConcordance");
        else
            References(out, word, s);
    }
}

}  // namespace

bool DoConcordanceXmlSaveHtml(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                              bool showFrequencies, const wxString& path)
{
    const wxXmlNode* root = ConcordanceRoot(doc, host, "unknown typeofconcordance ");
    if (!root)
        return false;
    const Head head = HeadOf(root->GetName());
    // One character more than the widest reference, each as wide as an M: 12 characters with an M
    // of 10 give 130.
    const int referenceWidth = (s.maxReferenceWidth + 1) * host.TextWidth("M", s.referencesFont);
    OutputFile out(path, true);
    out << "<!doctype html>\n<html>\n<head>\n" << html::kColorScheme << html::ConcordanceTitle(root->GetName())
        << head.tableStyle << html::StyleBlock(head.classes, s) << html::kViewport
        << html::ContentType("UTF-8") << "</HEAD>\n<BODY>\n";
    Body(out, root, s, showFrequencies, referenceWidth);
    out << "</BODY></HTML>\n";
    return out.Commit();
}
