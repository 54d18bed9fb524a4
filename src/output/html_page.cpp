/*
 * Writes a concordance result as an HTML page, either to a given sink or to a file. The stream
 * function checks the root, measures the fonts, fills one PageContext and passes it to the layout
 * that fits the root's name; the layouts walk the words and write rows straight to the shared
 * sink. Nothing is written before the root is accepted. The file function wraps the stream
 * function and commits only when that succeeds.
 */
#include "output/html_page.h"

#include "app/core_host.h"
#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "output/html_common.h"
#include "output/references.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <cmath>

namespace {

// Lives for one call and refers to the caller's settings and sink without owning them. It is
// filled by position, so a change in the order of the fields must be repeated where it is built.
struct PageContext {
    const WriterSettings& s;
    TextSink& out;
    bool showFrequencies;
    wxString keyGroup;
    int referenceWidth;  // pixels, written with the unit "pt"
    int leftColumn;      // pixels, written with the unit "pt"
    int leftCell;        // pixels
    // Already escaped for an attribute; the layouts insert it as it is.
    wxString refFace;
};

// Only the shown word is reshaped for KWIC; the frequency is still read from the element itself.
void Heading(PageContext& p, const wxXmlNode* word, bool kwic)
{
    wxString w = html::WordText(word);
    if (kwic)
        w = KwicHeading(w, p.keyGroup);
    p.out << html::kTable << "<tr>\n<td>" << html::WordHeading(w, word, p.s, p.showFrequencies)
          << "</td></tr>\n</TABLE>\n";
}

void LineLayout(PageContext& p, const wxXmlNode* root)
{
    for (wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
        if (!IsElement(word, "word"))
            continue;
        Heading(p, word, false);
        p.out << html::kTable;
        // One row can use two children, a reference and the element after it. `c` is moved inside
        // the body for that, and the loop's own step then leads to the next citation.
        for (wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
            p.out << "<tr>\n";
            if (IsElement(c, "theRef")) {
                if (p.s.citRefs)
                    // At the top of its row, where the citation begins.
                    p.out << wxString::Format("<td valign=\"top\" style=\"width:%dpt;\"><font face=\"%s\">",
                                              p.referenceWidth, p.refFace)
                          << html::PaddedReference(c, p.s.maxReferenceWidth) << "</font></td>";
                else
                    p.out << "<td align=\"right\" style=\"width:20%;\"></td>";
                // A reference with nothing after it still gets a closed row before the loop ends.
                if (!NextElement(c)) {
                    p.out << "</tr>\n";
                    break;
                }
                c = NextElement(c);
            }
            // With citations off the cells stay but are empty, and their widths of 20% and 80%
            // hold the layout.
            if (IsElement(c, "line"))
                p.out << (p.s.citRefs ? "<td>" + NodeText(c) + "</td>"
                                      : wxString("<td style=\"width:80%;\"></td>"));
            p.out << "</tr>\n";
        }
        p.out << "</TABLE><br/><br/>\n";
    }
}

// One KWIC citation from `c` on; returns the last node it used, or null when
// the word's children ran out inside the citation (the row stays open).
const wxXmlNode* KwicRow(PageContext& p, const wxXmlNode* c)
{
    p.out << "<tr>\n";
    if (IsElement(c, "theRef")) {
        if (p.s.citRefs)
            p.out << "<td valign=\"top\"><font face=\"" << p.refFace << "\">"
                  << html::PaddedReference(c, p.s.maxReferenceWidth) << "</font></td>";
        else
            p.out << "<td align=\"left\" style=\"width:20%;\"></td>";
        if (!NextElement(c))
            return nullptr;
        c = NextElement(c);
    }
    // Each part is optional: a missing left context writes no cell, and the element at hand is
    // tried as a right context instead.
    if (IsElement(c, "leftc")) {
        if (p.s.citRefs)
            p.out << wxString::Format("<td style=\"text-align:right;width:%dpx;\">", p.leftCell)
                  << html::LeftContextCell(NodeText(c)) << "</td>";
        else
            p.out << "<td style=\"width:20%;\"></td>";
        if (!NextElement(c))
            return nullptr;
        c = NextElement(c);
    }
    if (IsElement(c, "rightc"))
        p.out << (p.s.citRefs ? "<td>" + NodeText(c) + "</td>" : wxString("<td style=\"width:20%;\"></td>"));
    p.out << "</tr>\n";
    // When no part matched, this is the node that came in, so the caller's step still moves on and
    // the loop ends.
    return c;
}

void KwicLayout(PageContext& p, const wxXmlNode* root)
{
    for (wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
        if (!IsElement(word, "word"))
            continue;
        Heading(p, word, true);
        // The first two columns get set widths and the last one takes what is left of the table,
        // which the page's style sheet makes as wide as the page.
        p.out << html::kTable << "<colgroup>\n"
              << wxString::Format("<col style=\"width:%dpt;\">", p.referenceWidth)
              << wxString::Format("<col style=\"width:%dpt;\">", p.leftColumn) << "<col></colgroup>\n";
        for (const wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
            // Continuing from the last node used keeps the parts of one citation from starting
            // rows of their own.
            c = KwicRow(p, c);
            if (!c)
                break;
        }
        p.out << "</TABLE><br/><br/>\n";
    }
}

void IndexLayout(PageContext& p, const wxXmlNode* root)
{
    for (wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
        if (!IsElement(word, "word"))
            continue;
        Heading(p, word, false);
        p.out << html::kTable << "<tr>\n<td>" << html::IndexReferences(word, p.s) << "</td>\n</tr>\n</TABLE><br/><br/>\n";
    }
}

// `cell` is the opening th tag, whose end tag is added here. The labels are looked up on each
// call, so they follow the current language, and their order must match the order of the values in
// CollocationsLayout.
wxString CollocationHeader(const char* cell)
{
    const wxString labels[] = {_("Frequency"), _("Word"), _("Frequency"), _("Collocate"),
                               _("Pair Frequency")};
    wxString out = "<tr>";
    for (const wxString& label : labels)
        out << cell << StringToXMLwithSpace(label) << "</th>";
    return out + "</tr>\n";
}

void CollocationsLayout(PageContext& p, const wxXmlNode* root)
{
    // The spacing is a plain number of pixels: the view's HTML reader takes
    // no unit there and would fall back to a gap too narrow between the heads.
    p.out << "<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"5\" cellpadding=\"0\" >\n"
          << CollocationHeader("<th align=\"left\">");
    ForEachCollocationRow(root, p.s.lowestPairFrequency, [&](const CollocationRow& r) {
        p.out << "<tr>";
        // Pointers are listed so that the five strings are not copied for each row.
        for (const wxString* v : {&r.nodeFreq, &r.nodeWord, &r.collocateFreq, &r.collocateWord, &r.pairFreq})
            p.out << "<td>" << StringToXML(*v) << "</td>";
        p.out << "</tr>\n";
    });
    p.out << "</TABLE><br/>\n</FONT></BODY></HTML>\n";
}

}  // namespace

wxString KwicHeading(const wxString& w, const wxString& keyGroup)
{
    // The exact name "collocate" is kept apart from longer names that begin with it. For "a b c"
    // the former gives "a 0:b c", the latter and "wordnumber" give "a b c". Any other group leaves
    // the word as it is.
    const bool collocate = keyGroup == "collocate";
    const bool threeParts = (keyGroup.StartsWith("collocate") && !collocate) || keyGroup == "wordnumber";
    if (!collocate && !threeParts)
        return w;
    // Runs of blanks count as one separator. Parts after the third are not used, and missing ones
    // are filled with empty strings so that the indexes below stay in range.
    wxArrayString parts = wxStringTokenize(w, " ", wxTOKEN_STRTOK);
    while (parts.size() < 3)
        parts.push_back(wxString());
    return parts[0] + (collocate ? " 0:" : " ") + parts[1] + " " + parts[2];
}

bool DoConcordanceXmlViewSaveHtmlStream(const wxXmlDocument* doc, const WriterSettings& s,
                                        CoreHost& host, bool showFrequencies, TextSink& out,
                                        double scale, const wxString& keyGroup)
{
    const wxXmlNode* root = DocumentRoot(doc);
    if (!root)
        return false;
    const wxString name = root->GetName();
    if (!IsConcordanceRoot(name)) {
        host.Message(name + " not known");
        return false;
    }
    const wxString title = html::ConcordanceTitle(name);
    // Widths are estimated from the letter M. With 10 characters and an M of 8 pixels the
    // reference column is (10 + 1) * 8 = 88. The other two are rounded to the nearest whole
    // number: a context of 41 and an M of 9 give 184.5, so 185.
    const int mp = host.TextWidth("M", s.projectFont);
    const int mr = host.TextWidth("M", s.referencesFont);
    PageContext p{s, out, showFrequencies, keyGroup, (s.maxReferenceWidth + 1) * mr,
                  static_cast<int>(std::floor(s.context * (mp * 0.5) + 0.5)),
                  static_cast<int>(std::floor(s.context * 0.5 * (scale * 8) + 0.5)),
                  html::FaceAttribute(s.referencesFont.face)};

    // The fixed table layout makes the browser keep to the column widths worked out above instead
    // of fitting them to the contents.
    out << "<!DOCTYPE html>\n<HTML>\n<HEAD>\n" << html::kColorScheme << title
        << "<style>table {width:100%;table-layout:fixed;}</style>\n" << html::ContentType("UTF-8")
        << "</HEAD>\n<BODY><FONT FACE=\"" << html::FaceAttribute(s.projectFont.face) << "\">\n";
    // The root has passed IsConcordanceRoot, so the names left for the last branch are the two
    // indexes.
    if (name == "LineConcordance")
        LineLayout(p, root);
    else if (name == "KwicConcordance")
        KwicLayout(p, root);
    else if (name == "KwicCollocationsCondensed")
        CollocationsLayout(p, root);
    else
        IndexLayout(p, root);
    return true;
}

bool DoConcordanceXmlViewSaveHtml(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                                  bool showFrequencies, const wxString& path, double scale,
                                  const wxString& keyGroup)
{
    // Tested before the file is opened, so that a missing document does not reach the target path.
    if (!DocumentRoot(doc))
        return false;
    OutputFile file(path, true);
    // When the root is refused, the function returns without Commit, and the message has already
    // been shown by the stream function.
    if (!DoConcordanceXmlViewSaveHtmlStream(doc, s, host, showFrequencies, file, scale, keyGroup))
        return false;
    return file.Commit();
}
