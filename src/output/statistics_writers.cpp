/*
 * Writes statistics to files: sections of the statistics document as plain lines or an HTML page,
 * the letter frequencies as HTML tables or tab-separated text, and a text file as RTF. The two
 * section writers share SaveSection and differ only in the Section they hand it. Each writer
 * checks its input before it creates the OutputFile, fills that from start to end, and returns the
 * result of Commit, so Commit has to stay the last step.
 */
#include "output/statistics_writers.h"

#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "output/html_common.h"
#include "files/output_file.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

namespace {

// The element name selects which children of the root are written; title and closing are used for
// the HTML page alone.
struct Section {
    const char* element;
    const char* title;
    const char* closing;
};

const Section kProfile = {"profile", "<TITLE>KIV5 Statistics Profile</TITLE>", "</pre></body></html>\n"};
const Section kProject = {"project", "<TITLE>KIV5 Statistics Project</TITLE>", "</pre></body></HTML>\n"};

// Leaves the head element open: each page adds its title and styles and then closes the head
// itself.
const char* const kStatisticsStart = "<!DOCTYPE html>\n<HTML><HEAD>\n";

bool SaveSection(const Section& section, const wxXmlDocument* doc, const WriterSettings& s,
                 const wxString& kind, const wxString& path)
{
    const wxXmlNode* root = DocumentRoot(doc);
    // Refusing here, before the OutputFile exists, keeps a wrong document from affecting the
    // target.
    if (!root || root->GetName() != "statistics")
        return false;
    const bool page = kind == "html";
    OutputFile out(path, page);
    if (page)
        out << kStatisticsStart << html::kColorScheme << section.title << "\n" << html::kViewport
            << html::StyleBlock(html::kFixed, s) << "</head><body><pre class=\"fixed\">\n";
    // Every child with the section's name contributes its lines, in document order. A document
    // with no such child is not refused: the page then has an empty body.
    for (const wxXmlNode* part = FirstElement(root); part; part = NextElement(part)) {
        if (!IsElement(part, section.element))
            continue;
        // The page needs its lines escaped, while the plain form takes the content as it is.
        for (const wxXmlNode* line = FirstElement(part); line; line = NextElement(line))
            if (IsElement(line, "line"))
                out << (page ? StringToXMLwithSpace(line->GetNodeContent()) : line->GetNodeContent()) << "\n";
    }
    if (page)
        out << section.closing;
    return out.Commit();
}

// The frequency lists may be shorter than the lists of entries they go with; a position past the
// end counts as 0.
long At(const std::vector<long>& v, size_t i)
{
    return i < v.size() ? v[i] : 0;
}

// Lets a capital without a small counterpart keep its row, with an empty cell for the small form.
wxString EntryAt(const wxArrayString& a, size_t i)
{
    return i < a.size() ? a[i] : wxString();
}

}  // namespace

bool DoStatisticsProfileSave(const wxXmlDocument* doc, const WriterSettings& s, const wxString& kind,
                             const wxString& path)
{
    return SaveSection(kProfile, doc, s, kind, path);
}

bool DoStatisticsProjectSave(const wxXmlDocument* doc, const WriterSettings& s, const wxString& kind,
                             const wxString& path)
{
    return SaveSection(kProject, doc, s, kind, path);
}

bool DoStatisticsLetterGridSaveHtml2(const LetterFrequencies& letters, const WriterSettings& s,
                                     const wxString& path)
{
    OutputFile out(path, true);
    out << kStatisticsStart << html::kColorScheme << "<TITLE>kiv letter frequencies</TITLE>\n" << html::kViewport
        << html::ContentType("UTF-8") << html::StyleBlock(html::kFixed | html::kText, s) << "</HEAD><BODY>\n";
    out << "<table border cellspacing=\"0\" cellpadding=\"5\">\n"
        << "<tr><th colspan=\"4\" align=\"centre\">LETTERS</th></tr>\n<tr>";
    for (const wxString& label : {_("Capital"), _("Frequency"), _("Small"), _("Frequency")})
        out << "<th>" << StringToXMLwithSpace(label) << "</th>";
    out << "</tr>\n";
    // The capitals decide the number of rows. Letter frequencies are read one place further on
    // than the entries: the first row, k = 0, takes index 1, and with three capitals the last one
    // read is index 3. Index 0 is not shown.
    for (size_t k = 0; k < letters.capitalEntries.size(); ++k)
        out << "<tr><td class=\"text\">" << StringToXML(letters.capitalEntries[k]) << "</td><td class=\"fixed\">"
            << wxString::Format("%ld", At(letters.capitalFreqs, k + 1)) << "</td><td class=\"text\">"
            << StringToXML(EntryAt(letters.smallEntries, k)) << "</td><td class=\"fixed\">"
            << wxString::Format("%ld", At(letters.smallFreqs, k + 1)) << "</td></tr>\n";
    out << "</table>\n<BR/>\n<table border cellspacing=\"0\" cellpadding=\"5\">\n"
        << "<tr><th colspan=\"2\" align=\"centre\">NON-LETTERS</th></tr>\n<tr><th>"
        << StringToXMLwithSpace(_("Symbol")) << "</th><th>" << StringToXMLwithSpace(_("Frequency"))
        << "</th></tr>\n";
    // The other symbols have no such shift: text k goes with frequency k.
    for (size_t k = 0; k < letters.otherTexts.size(); ++k)
        out << "<tr><td>" << StringToXML(letters.otherTexts[k]) << "</td><td>"
            << wxString::Format("%ld", At(letters.otherFreqs, k)) << "</td>\n";
    out << "</table>\n</FONT></body></html>\n";
    return out.Commit();
}

bool DoStatisticsLetterGridSave2(const LetterFrequencies& letters, const wxString& kind, const wxString& path)
{
    // Comes before the OutputFile is made, so another kind leaves the path alone.
    if (kind != "text")
        return false;
    OutputFile out(path);
    out << "LETTERS\n";
    // Uses the same pairing as the HTML table, with letter frequencies at k + 1 and those of the
    // other symbols at k; a change to one writer's indexes has to be made in both.
    for (size_t k = 0; k < letters.capitalEntries.size(); ++k)
        out << letters.capitalEntries[k] << "\t" << wxString::Format("%ld", At(letters.capitalFreqs, k + 1))
            << "\t" << EntryAt(letters.smallEntries, k) << "\t"
            << wxString::Format("%ld", At(letters.smallFreqs, k + 1)) << "\t\n";
    out << "NON-LETTERS\n";
    for (size_t k = 0; k < letters.otherTexts.size(); ++k)
        out << letters.otherTexts[k] << "\t" << wxString::Format("%ld", At(letters.otherFreqs, k)) << "\n";
    return out.Commit();
}

bool TextFile2RtfFile(const wxString& rtfPath, const wxString& textPath, const RtfFont& font,
                      const PageTwips& page, int points)
{
    // The whole text is read before the output is created. The inner block closes the input and
    // ends the silencing of log messages, so anything logged while writing is not suppressed.
    wxString text;
    {
        wxLogNull quiet;
        wxFile in;
        if (!in.Open(textPath) || !in.ReadAll(&text, wxConvAuto()))
            return false;
    }
    OutputFile out(rtfPath);
    // No reference font is passed, so the header defines \f11 for the text, and the default
    // paragraph selects it for the lines that follow.
    RtfFrameOpen(out, font, nullptr, page, points);
    size_t start = 0;
    // "a\n\nb" gives three paragraphs, the middle one empty. A final newline adds none, because
    // start then equals the length; a last line without a newline runs to the end of the text.
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.substr(start, end - start);
        // Lines ending in "\r\n" are cut at "\n", so the "\r" left over is dropped to keep it out
        // of the paragraph.
        if (line.EndsWith("\r"))
            line.RemoveLast();
        out << StringToRtf(line) << "\\par \n";
        start = end + 1;
    }
    RtfFrameClose(out);
    return out.Commit();
}
