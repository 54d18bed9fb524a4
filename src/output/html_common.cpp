/*
 * Builds the strings of HTML from which pages are put together: head blocks, style rules, word
 * headings and reference cells. The functions return text and change no state, so they can be
 * called in any order. Plain values such as words, separators and face names are escaped here,
 * whereas reference values collected from the document are taken as markup and inserted as they
 * are.
 */
#include "output/html_common.h"

#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "output/references.h"

namespace html {

const char* const kTable =
    "<TABLE border=\"0\" border-spacing=\"0\" cellspacing=\"0\" cellpadding=\"0\" >\n";
const char* const kColorScheme = "<meta name=\"color-scheme\" content=\"light dark\">\n";
const char* const kViewport =
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n";

wxString ContentType(const wxString& charset)
{
    return "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + charset + "\">\n";
}

wxString FontFamilyLine(const wxString& face)
{
    // A style sheet decodes no references: keep out what would end the name.
    wxString clean;
    // A quote or a line break would end the quoted name, a backslash would start a CSS escape, and
    // "<" could begin the tag that closes the style element. A face given as A"B; comes out as AB.
    for (wxUniChar ch : face)
        if (wxString("\"\\<>{};").Find(ch) == wxNOT_FOUND && ch.GetValue() >= 32)
            clean << ch;
    return "  font-family: \"" + clean + "\", \"Lucida Console\", \"Courier New\", monospace;\n";
}

wxString FaceAttribute(const wxString& face)
{
    return StringToXMLwithSpace(face);
}

// `classes` is a sum of Classes bits, and the rules come out in the order below whatever the sum:
// kText | kR, which is 10, gives the text rule and then the R rule. Only the fixed class takes the
// references font.
wxString StyleBlock(int classes, const WriterSettings& s)
{
    wxString out = "<style>\n";
    if (classes & kFixed)
        out << ".fixed {\n" << FontFamilyLine(s.referencesFont.face) << "}\n";
    if (classes & kText)
        out << ".text {\n" << FontFamilyLine(s.projectFont.face) << "}\n";
    if (classes & kTextR)
        out << ".textR {\n" << FontFamilyLine(s.projectFont.face) << "text-align:right\n}\n";
    if (classes & kR)
        out << ".R {\ntext-align:right\n}\n";
    out << "</style>\n";
    return out;
}

wxString ConcordanceTitle(const wxString& root)
{
    if (root == "KwicConcordance")
        return "<TITLE>KIV5 kwic concordance results</TITLE>\n";
    if (root == "KwicIndex")
        return "<TITLE>KIV5 kwic index concordance results</TITLE>\n";
    if (root == "LineConcordance")
        return "<TITLE>KIV5 line concordance results</TITLE>\n";
    if (root == "LineIndex")
        return "<TITLE>KIV5 line index concordance results</TITLE>\n";
    if (root == "KwicCollocationsCondensed")
        return "<TITLE>KIV5 Kwic Collocations Condensed results</TITLE>\n";
    return wxString();
}

wxString WordText(const wxXmlNode* word)
{
    return word->GetAttribute("w", "junk");
}

wxString WordHeading(const wxString& w, const wxXmlNode* word, const WriterSettings& s,
                     bool showFrequencies)
{
    // The escaping comes first, so that the tags added afterwards survive. The frequency is added
    // last and stays outside the bold. Its blank is escaped with it, so "12" gives
    // "<tt>12&nbsp;</tt>" and the gap does not collapse.
    wxString heading = StringToXML(w);
    if (s.bold)
        heading = "<B>" + heading + "</B>";
    if (showFrequencies)
        heading = "<tt>" + StringToXMLwithNBSP(word->GetAttribute("f", "") + " ") + "</tt>" + heading;
    return heading;
}

wxString PaddedReference(const wxXmlNode* theRef, int maxReferenceWidth)
{
    wxString text;
    F2(theRef, text);
    // The length is taken from the decoded text, where "&nbsp;" counts as one character and not
    // six. With a width of 10 and a decoded length of 7, three fillers are added; a longer
    // reference is left whole.
    long n = static_cast<long>(XMLToTextString(text).length());
    for (; n < maxReferenceWidth; ++n)
        text += "&nbsp;";
    return text;
}

wxString IndexReferences(const wxXmlNode* word, const WriterSettings& s)
{
    // The face and the separator are the same for each reference, so they are escaped once before
    // the loop.
    const wxString face = FaceAttribute(s.referencesFont.face);
    const wxString sep = StringToXMLwithSpace(s.refSep);
    wxString refs;
    for (wxXmlNode* c = FirstElement(word); c; c = NextElement(c)) {
        if (!IsElement(c, "theRef"))
            continue;
        wxString values;
        F3(c, values);
        refs << "<FONT FACE=\"" << face << "\">" << values << sep << "</FONT>";
    }
    return refs;
}

// A browser drops an ordinary blank at the end of a line, which would pull the context against the
// key word. Only the last blank is replaced: "ab  " becomes "ab &nbsp;". The empty test comes
// first because Last() needs a character.
wxString LeftContextCell(const wxString& text)
{
    if (!text.empty() && text.Last() == ' ')
        return text.Left(text.length() - 1) + "&nbsp;";
    return text;
}

}  // namespace html
