// The XML export of a concordance-family document. The file declares no
// entities, so everything in it is either plain text, a numeric reference or
// one of XML's own five named ones.

#include "app/core_host.h"
#include "output/concordance_writers.h"
#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "files/output_file.h"
#include "output/references.h"

#include <wx/xml/xml.h>

namespace {

// Only ASCII digits count. Digits of other scripts must be refused, since an XML character
// reference cannot be written with them.
bool IsDigitOf(wxUniChar ch, int base)
{
    unsigned long c = ch.GetValue();
    if (c >= '0' && c <= '9')
        return true;
    return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The reference at `i` (an ampersand) as XML may carry it, moving `i` past
// it; a bare ampersand becomes "&amp;".
wxString SafeReference(const wxString& text, size_t& i)
{
    const size_t n = text.length();
    size_t j = i + 1;
    // A numeric reference needs at least one digit and a semicolon right after the digits. "&#;",
    // "&#x;" and "&#65 " fail this and fall through to the end, where only the ampersand is
    // escaped.
    if (j < n && text[j] == '#') {
        int base = 10;
        size_t k = j + 1;
        if (k < n && (text[k] == 'x' || text[k] == 'X')) {
            base = 16;
            ++k;
        }
        size_t digits = k;
        while (k < n && IsDigitOf(text[k], base))
            ++k;
        if (k > digits && k < n && text[k] == ';') {
            unsigned long code = 0;
            if (!text.Mid(digits, k - digits).ToULong(&code, base))
                code = 0;  // too long to be a character
            // `i` already points past the reference here, so the copy is taken from j - 1, the
            // ampersand. For "&#65;" at 0, j is 1 and k is 4, which copies 5 characters. A
            // well-formed reference to a character XML cannot carry, such as "&#0;", is dropped
            // whole.
            i = k + 1;
            return IsXmlChar(code) ? text.Mid(j - 1, k + 1 - (j - 1)) : wxString();
        }
    } else {
        // The semicolon may be far away and belong to something else. That does no harm to the
        // text between, because `i` moves beyond it only when the name is a known one.
        size_t semi = text.find(';', j);
        if (semi != wxString::npos) {
            wxString name = text.Mid(j, semi - j);
            // This name is matched in any letter case because it is rewritten anyway. The five
            // below are matched exactly, as XML names are case-sensitive: "&AMP;" becomes
            // "&amp;AMP;".
            if (name.Lower() == "nbsp") {
                i = semi + 1;
                return "&#160;";
            }
            if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
                i = semi + 1;
                return "&" + name + ";";
            }
        }
    }
    // Only the ampersand is consumed, so the characters after it go through the caller's own
    // checks.
    ++i;
    return "&amp;";
}

// Already escaped text made safe for the export: references XML knows are
// kept ("&nbsp;" becomes "&#160;"), stray markup characters are escaped,
// characters XML cannot carry are left out. With `keepBold`, "<B>" and
// "</B>" stay tags.
wxString SafeEscaped(const wxString& text, bool keepBold)
{
    wxString out;
    out.reserve(text.length());
    for (size_t i = 0; i < text.length();) {
        wxUniChar ch = text[i];
        if (ch == '&') {
            // SafeReference has moved `i` itself; a further step here would lose a character.
            out << SafeReference(text, i);
            continue;
        }
        if (ch == '<' && keepBold && text.compare(i, 3, "<B>") == 0) {
            out << "<B>";
            i += 3;
        } else if (ch == '<' && keepBold && text.compare(i, 4, "</B>") == 0) {
            out << "</B>";
            i += 4;
        } else {
            if (ch == '<')
                out << "&lt;";
            else if (ch == '>')
                out << "&gt;";
            else if (IsXmlChar(ch.GetValue()))
                out << ch;
            ++i;
        }
    }
    return out;
}

// True when the bold tags of a marked-up text open and close in turn.
bool BoldTagsBalanced(const wxString& text)
{
    // The depth may only be 0 or 1. "<B>a</B>" goes to 1 and back to 0 and passes; "</B>a<B>"
    // reaches -1 and "<B><B>" reaches 2, and both fail at once. Other less-than signs do not
    // change the depth.
    int depth = 0;
    for (size_t i = text.find('<'); i != wxString::npos; i = text.find('<', i + 1)) {
        if (text.compare(i, 3, "<B>") == 0)
            ++depth;
        else if (text.compare(i, 4, "</B>") == 0)
            --depth;
        if (depth < 0 || depth > 1)
            return false;
    }
    return depth == 0;
}

// Bold is kept for the whole text or not at all. One unmatched tag would make the exported file
// ill-formed, so in that case every bold tag is escaped and shows as text.
wxString SafeMarkup(const wxString& text)
{
    return SafeEscaped(text, BoldTagsBalanced(text));
}

// Symbols and values are parallel arrays. The symbols are escaped as plain text, but the values
// already hold references and need SafeEscaped; plain escaping would turn their "&amp;" into
// "&amp;amp;".
wxString SafePackedReference(const wxString& packed)
{
    wxArrayString symbols, values;
    unpacknewreferences(packed, symbols, values);
    wxString out;
    for (size_t k = 0; k < symbols.size(); ++k)
        out << "<r><s>" << StringToXMLwithSpace(symbols[k]) << "</s><v>" << SafeEscaped(values[k], false)
            << "</v></r>";
    return out;
}

// A marked-up text with its trailing spaces written as "&#32;".
wxString TrailingSpacesAsReferences(const wxString& text)
{
    // The text is split before escaping, so the spaces can be counted directly: "ab  " keeps "ab"
    // and adds "&#32;" twice. A text of spaces alone keeps nothing and becomes references only.
    size_t keep = text.length();
    while (keep > 0 && text[keep - 1] == ' ')
        --keep;
    wxString out = SafeMarkup(text.Left(keep));
    for (size_t i = keep; i < text.length(); ++i)
        out << "&#32;";
    return out;
}

// The word is escaped before the bold tags are put round it; the other order would escape the tags
// too. Without frequencies the f element is still written, but empty, so the structure stays the
// same.
void F5(const wxXmlNode* node, bool boldKeys, bool frequencies, TextSink& out)
{
    wxString w = StringToXML(node->GetAttribute("w", "junk"));
    if (boldKeys)
        w = "<B>" + w + "</B>";
    const wxString f = frequencies ? StringToXML(node->GetAttribute("f", "")) : wxString();
    out << "<word><f>" << f << "</f><w>" << w << "</w></word>";
}

// Writes nothing for any element but theRef, so Groups can pass it each child without checking the
// name first.
void F1(const wxXmlNode* node, bool citRefs, TextSink& out)
{
    if (citRefs && IsElement(node, "theRef"))
        out << "<ref>" << SafePackedReference(NodeText(node)) << "</ref>";
}

void F6B(const wxXmlNode* node, bool citRefs, TextSink& out)
{
    if (citRefs && IsElement(node, "line"))
        out << "<line>" << TrailingSpacesAsReferences(NodeText(node)) << "</line>";
}

void F6A(const wxXmlNode* node, bool citRefs, TextSink& out)
{
    if (!citRefs)
        return;
    if (IsElement(node, "leftc")) {
        out << "<left>" << TrailingSpacesAsReferences(NodeText(node)) << "</left>";
        // When leftc is the last child this gives null, which IsElement accepts, and no right
        // element is written.
        node = NextElement(node);
    }
    if (IsElement(node, "rightc"))
        out << "<right>" << SafeMarkup(NodeText(node)) << "</right>";
}

enum class Form { Kwic, Line, Index, Collocations, None };

Form FormOf(const wxString& root)
{
    if (root == "KwicConcordance")
        return Form::Kwic;
    if (root == "LineConcordance")
        return Form::Line;
    if (root == "LineIndex" || root == "KwicIndex")
        return Form::Index;
    // This name is matched in any letter case, the others exactly. The output tag does not depend
    // on it, as it is lower-cased in any case.
    if (root.Lower() == "kwiccollocationscondensed")
        return Form::Collocations;
    return Form::None;
}

void Groups(TextSink& out, const wxXmlNode* root, const WriterSettings& s, bool frequencies, Form form)
{
    for (const wxXmlNode* child = FirstElement(root); child; child = NextElement(child)) {
        out << "<group>\n";
        if (IsElement(child, "word")) {
            F5(child, s.bold, frequencies, out);
            out << "<citations>\n";
            for (const wxXmlNode* c = FirstElement(child); c; c = NextElement(c)) {
                // An index puts its references straight into the citations element, with no cite
                // around them.
                if (form == Form::Index) {
                    F1(c, s.citRefs, out);
                    continue;
                }
                out << "<cite>\n";
                F1(c, s.citRefs, out);
                if (form == Form::Kwic)
                    F6A(c, s.citRefs, out);
                else
                    F6B(c, s.citRefs, out);
                out << "</cite>\n";
            }
            out << "</citations>\n";
        }
        out << "</group>\n";
    }
}

// The cells hold plain text, so all five are escaped in full, which also turns the blanks inside
// them into "&#32;".
void Rows(TextSink& out, const wxXmlNode* root, const WriterSettings& s)
{
    ForEachCollocationRow(root, s.lowestPairFrequency, [&](const CollocationRow& r) {
        out << "<row>\n<vocabfreqnode>" << StringToXML(r.nodeFreq) << "</vocabfreqnode><vocabwordnode>"
            << StringToXML(r.nodeWord) << "</vocabwordnode><vocabfreqcollocate>"
            << StringToXML(r.collocateFreq) << "</vocabfreqcollocate><vocabwordcollocate>"
            << StringToXML(r.collocateWord) << "</vocabwordcollocate><pairfreq>" << StringToXML(r.pairFreq)
            << "</pairfreq></row>\n";
    });
}

}  // namespace

bool DoConcordanceXmlSaveXml(const wxXmlDocument* doc, const WriterSettings& s, CoreHost& host,
                             bool showFrequencies, const wxString& path)
{
    const wxXmlNode* root = DocumentRoot(doc);
    if (!root)
        return false;
    const wxString name = root->GetName();
    // The form is settled before the output file is opened, so an unknown root is refused without
    // touching the target path.
    const Form form = FormOf(name);
    if (form == Form::None) {
        host.Message("Unknown typeofconcordance " + name);
        return false;
    }
    // The root name serves as a tag without escaping. That works because FormOf has accepted it,
    // so it is one of the known names and holds letters only.
    const wxString tag = name.Lower();
    OutputFile out(path, true);
    out << "<" << tag << ">\n";
    if (form == Form::Collocations)
        Rows(out, root, s);
    else
        Groups(out, root, s, showFrequencies, form);
    out << "</" << tag << ">";
    return out.Commit();
}
