/*
 * Writes the HTML and JSX text of a generated site piece by piece onto a sink, without opening
 * files. The index page holds a word list and two frames: choosing a word loads its numbered
 * citation page into the frame named "top", and that page's links open text pages in the frame
 * named "bottom". WriteCitationPage drives the helpers above it, with CitationLook choosing both
 * the page's frame and its row layout. The index functions and the text page functions each write
 * a fragment that leaves tags open for the next, so they must be called in document order, with
 * options between start and end.
 */
#include "website/site_pages.h"

#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "output/html_common.h"
#include "output/references.h"

#include <wx/xml/xml.h>

#include <wx/intl.h>

#include <climits>

namespace site {

namespace {

// Concatenating the three parts gives one complete CSS rule, since each part carries its own line
// breaks.
struct StyleRule {
    const char* selector;
    const char* declarations;  // the indented lines, each ending in \n
    const char* closing;
};

// The class names are a contract with the markup: WriteIndexBodyStart and WriteIndexEnd use them
// as class attributes, and the React pieces read the same names from the style module. The grid
// areas place item1 (words) at the left over both rows, item2 (top) in the upper row and item3
// (bot) in the lower one.
const StyleRule kStyleRules[] = {
    {".main {\n", "  width: 98%;\n  height: 98vh;\n  flex: 1;\n  display: flex;\n  flex-direction: column;\n", "}\n"},
    {".wordlist {\n", "  height:100%;\n  width:100%;\n", "}\n"},
    {".item1 {\n", "  grid-area: words;\n  height:96%;\n", " }\n"},
    {".item2 {\n", "  grid-area: top;\n  width:100%;\n  height:100%;\n", "}\n"},
    {".item3 {\n", "  grid-area: bot;\n  width:100%;\n  height:100%;\n", "}\n"},
    {".selectword {\n", "  width: 100%;\n  display: flex;\n  justify-content: center;\n", "}\n"},
    {".a1container {\n",
     "  display: grid;\n  grid-template-areas:\n"
     "    'words top top top top top top top top top top top'\n"
     "    'words bot bot bot bot bot bot bot bot bot bot bot';\n"
     "  gap: 10px;\n  background-color: DodgerBlue;\n  padding: 10px;\n  height: 100%;\n",
     "}\n"},
    {".a1container > div {\n", "  width:100%;\n  padding: 0px 0;\n  font-size: 20px;\n", "}\n"},
    {".header {\n", "  width: 100%;\n  display: flex;\n  justify-content: center;\n", "}\n"},
    {".footer {\n", "  width: 100%;\n  display: flex;\n  justify-content: left;\n", "}\n"},
};

// Leaves <head> open, so whatever follows must still be head content.
const char kHeadStart[] = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                          "<meta name=\"color-scheme\" content=\"light dark\">\n"
                          "<meta charset=\"utf-8\">\n";

bool IsKwic(const CitationLook& look)
{
    return look.kind == "KwicConcordance";
}

// Builds the heading from the word's "w" and "f" attributes, escaping each before any tag is put
// around it, so the tags themselves stay intact.
wxString Heading(const wxXmlNode* word, const CitationLook& look)
{
    wxString heading = StringToXML(word->GetAttribute("w", "junk"));
    // Bold is applied before the frequency is put in front, so the frequency stays outside <B>.
    if (look.bold)
        heading = "<B>" + heading + "</B>";
    if (look.frequencies) {
        // The blank is added before the conversion, so it becomes part of the converted text and
        // separates the number from the word. Without an "f" attribute only that blank remains.
        const wxString f = StringToXMLwithNBSP(word->GetAttribute("f", wxString()) + " ");
        // A div puts the frequency on a line of its own above the word; a span keeps both on one
        // line.
        const bool div = !look.nodejs && look.kind == "KwicIndex";
        heading = (div ? "<div class=\"fixed\">" + f + "</div>" : "<span class=\"fixed\">" + f + "</span>") + heading;
    }
    return heading;
}

// Writes everything up to and including <body>. The classes defined here (fixed, text, R) are the
// ones the cell writers below refer to, so a renamed class must change in both places.
void WriteStartA(TextSink& out, const CitationLook& look)
{
    out << kHeadStart << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
        << "<meta http-equiv=\"content-type\" content=\"text/html\">\n"
        << "<title>KIV5 iframe</title>\n"
        << (IsKwic(look) ? "<style>table {width:100%;table-layout: fixed;}</style>\n"
                         : "<style>table {width:100%;}</style>\n")
        << "<style>\n"
        << ".fixed {\n" << html::FontFamilyLine(look.referencesFace) << "}\n"
        << ".text {\n" << html::FontFamilyLine(look.textFace) << "}\n"
        << ".textR {\n" << html::FontFamilyLine(look.textFace) << "text-align:right\n}\n"
        << ".R {\ntext-align:right\n}\n"
        << "</style>\n</head>\n<body>\n";
}

// Writes the heading as a table of its own, then opens the citation table and leaves it open for
// the rows.
void WriteStartB(TextSink& out, const wxString& heading, const CitationLook& look)
{
    out << "<table>\n<tr>\n" << "<td class=\"text\">" << heading << "</td>" << "</tr>\n</table>\n"
        << "<table>\n<colgroup>\n" << wxString::Format("<col style=\"width:%dpt;\">", look.referenceWidth)
        << (IsKwic(look) && !look.nodejs ? "<col><col>" : "<col>") << "</colgroup>\n";
}

void WriteReferenceCell(TextSink& out, const wxXmlNode* ref, const CitationLook& look, const CitationLink& link)
{
    // An empty cell is still written, so that the following cells keep their columns.
    if (!look.citRefs) {
        out << "<td></td>";
        return;
    }
    wxString text;
    // LONG_MIN marks a number that F4 did not set. Both numbers must be set before a link is asked
    // for.
    long file = LONG_MIN, line = LONG_MIN;
    F4(ref, text, file, line);
    // An empty std::function throws when called, so `link` itself is tested before the call. A
    // missing function, a missing number and an empty result all lead to the plain cell.
    const wxString href = file != LONG_MIN && line != LONG_MIN && link ? link(file, line) : wxString();
    if (href.empty())
        out << "<td class=\"fixed\">" << text << "</td>";
    else
        out << "<td class=\"fixed\"><a href=\"" << StringToXML(href) << "\" target=\"bottom\">" << text << "</a></td>";
}

void WriteTextCell(TextSink& out, const wxXmlNode* node, const CitationLook& look)
{
    out << (look.citRefs ? "<td class=\"text\">" + NodeText(node) + "</td>" : wxString("<td></td>"));
}

void WriteLeftCell(TextSink& out, const wxXmlNode* node, const CitationLook& look)
{
    if (!look.citRefs) {
        out << "<td></td>";
        return;
    }
    wxString content = NodeText(node);
    // A browser drops an ordinary blank at the end of a line, which would make the right-aligned
    // context touch the keyword in the next cell. The last blank is therefore made non-breaking.
    if (content.EndsWith(" "))
        content = content.Left(content.length() - 1) + "&nbsp;";
    out << "<td class=\"text\"><div class=\"R\">" << content << "</div></td>";
}

// Each pass writes one row from an optional theRef and the line after it. The children theRef,
// line, theRef, line thus give two rows, while a line without a reference gives a row with the
// text cell alone.
void WriteLineRows(TextSink& out, const wxXmlNode* word, const CitationLook& look, const CitationLink& link)
{
    for (const wxXmlNode* child = FirstElement(word); child;) {
        out << "<tr>\n";
        if (IsElement(child, "theRef")) {
            WriteReferenceCell(out, child, look, link);
            child = NextElement(child);
            if (!child)
                break;
        }
        if (IsElement(child, "line"))
            WriteTextCell(out, child, look);
        out << "</tr>\n";
        // The cursor moves on even when the element was not a "line", so an unexpected element
        // costs one row without a text cell and cannot stall the loop.
        child = NextElement(child);
    }
}

// Works like WriteLineRows with up to three children per row, expected in the order theRef, leftc,
// rightc. A part that is absent is skipped without moving the cursor, so the next test sees the
// same element.
void WriteKwicRows(TextSink& out, const wxXmlNode* word, const CitationLook& look, const CitationLink& link)
{
    for (const wxXmlNode* child = FirstElement(word); child;) {
        out << "<tr>\n";
        if (IsElement(child, "theRef")) {
            WriteReferenceCell(out, child, look, link);
            child = NextElement(child);
            if (!child)
                break;
        }
        if (IsElement(child, "leftc")) {
            WriteLeftCell(out, child, look);
            child = NextElement(child);
            if (!child)
                break;
        }
        if (IsElement(child, "rightc"))
            WriteTextCell(out, child, look);
        out << "</tr>\n";
        child = NextElement(child);
    }
}

// Gathers the references of a word into one cell instead of one row each; children other than
// theRef are passed over. The separator also follows the last reference.
void WriteIndexCell(TextSink& out, const wxXmlNode* word, const CitationLook& look)
{
    wxString cell;
    for (const wxXmlNode* child = FirstElement(word); child; child = NextElement(child)) {
        if (!IsElement(child, "theRef"))
            continue;
        wxString values;
        F3(child, values);
        cell << "<span class=\"fixed\">" << values << look.refSep << "</span>";
    }
    out << "<table>\n<tr>\n" << "<td>" << cell << "</td>\n" << "</tr>\n</table><br/><br/>\n";
}

}  // namespace

// ---------------------------------------------------------------- index page

void WriteIndexHead(TextSink& out)
{
    out << kHeadStart << "<meta http-equiv=\"content-type\" content=\"text/html\">\n"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n";
}

wxString IndexStyleRules()
{
    wxString rules;
    for (const StyleRule& r : kStyleRules)
        rules << r.selector << r.declarations << r.closing << "\n";
    return rules;
}

// The title goes out unchanged, so markup characters in it must already be escaped. The head is
// not closed here.
void WriteIndexTitleAndStyle(TextSink& out, const wxString& title)
{
    out << "<title>" << title << "</title>\n" << "<style>\n" << IndexStyleRules() << "</style>\n";
}

// Opens the body, the grid container, the item1 box and the select, all of which WriteIndexEnd
// closes.
void WriteIndexBodyStart(TextSink& out, const wxString& title)
{
    out << "<body class=\"main\">\n"
        << "<header class=\"header\">" << title << "</header>\n"
        << "<div class=\"a1container\">\n"
        << "  <div class=\"item1\">\n"
        << "  <div class=\"selectword\">Click a word</div>\n"
        << "  <select class=\"wordlist\" id=\"wordlist\" aria-label=\"State\" multiple>\n"
        << "<option selected disabled hidden label=\"0\"></option>\n";
}

// The position of the call decides which page the word opens: the third option written loads
// citations/3.html. The order of the options must therefore agree with the numbering of the
// citation files.
void WriteIndexOption(TextSink& out, const wxString& word)
{
    out << "<option>" << word << "</option>\n";
}

// The script looks up the elements by the ids wordlist, divlist and txt, while links find the
// frames by the names top and bottom; both sets must stay as they are.
void WriteIndexEnd(TextSink& out)
{
    out << "</select>\n</div>\n"
        << "<iframe height=\"100%\" width=\"100%\" style=\"border:none\" class=\"item2\" name=\"top\"\n"
        << "  id=\"divlist\">\n</iframe>\n"
        << "<iframe height=\"100%\" width=\"100%\" style=\"border:none\" class=\"item3\" name=\"bottom\"\n"
        << "  id=\"txt\">\n</iframe>\n"
        << "\n</div>\n\n"
        << "<footer class=\"footer\">Generated using KIV5</footer>\n"
        << "<script>\n"
        << "var selectElem = document.getElementById('wordlist')\n"
        << "var childlist=selectElem.children\n"
        << "const iframenodetop = document.getElementById('divlist')\n"
        << "const iframenode = document.getElementById('txt')\n"
        << "\n"
        << "selectElem.addEventListener('change', function() {\n"
        << " for (const x of childlist) {\n"
        << "  // code block to be executed\n"
        << "  if(x.selected){\n"
        << "    iframenode.src='about:blank'\n"
        << "    iframenodetop.src = 'citations/' + x.index + '.html'\n"
        << "  }\n"
        << " }\n"
        << "})\n"
        << "</script>\n"
        << "</body>\n</html>\n";
}

// ---------------------------------------------------------------- citation pages

bool HasFullHead(const CitationLook& look)
{
    return !look.nodejs && look.kind != "LineConcordance";
}

void WriteCitationPage(TextSink& out, const wxXmlNode* word, const CitationLook& look, const CitationLink& link)
{
    const wxString heading = Heading(word, look);
    if (HasFullHead(look))
        WriteStartA(out, look);
    WriteStartB(out, heading, look);
    // This condition is the exact opposite of HasFullHead, so pages with line rows have neither a
    // head nor closing body tags. Testing nodejs first makes it override the kind.
    if (look.nodejs || look.kind == "LineConcordance") {
        WriteLineRows(out, word, look, link);
        out << "</table><br/><br/>\n";
    } else if (IsKwic(look)) {
        WriteKwicRows(out, word, look, link);
        out << "</table><br/><br/>\n" << "</body></html>\n";
    } else {
        WriteIndexCell(out, word, look);
    }
}

// ---------------------------------------------------------------- text pages

void WriteTextPageStart(TextSink& out)
{
    out << "<!DOCTYPE html>\n<head>\n</head>\n<body>\n";
}

void WriteTextPageEnd(TextSink& out)
{
    out << "</body>\n</html>\n";
}

void WritePlainTextLine(TextSink& out, long n, const wxString& line)
{
    out << wxString::Format("<a name=\"%ld\"/>\n", n) << StringToXML(line) << "<br/>\n";
}

void WriteUnreadableText(TextSink& out, const wxString& entry)
{
    // Escaping comes after formatting, so it covers the translated message as well as the entry.
    out << "<p>" << StringToXMLwithSpace(wxString::Format(_("%s could not be read."), entry)) << "</p>\n";
}

// ---------------------------------------------------------------- React start page

wxString JsxText(const wxString& escaped)
{
    wxString text = escaped;
    text.Replace("{", "&#123;");
    text.Replace("}", "&#125;");
    return text;
}

// Writes a JavaScript module in which braces start an expression, so a title needs JsxText as well
// as the HTML escaping. The lower frame is emptied by rewriting its document, and selectedIndex
// supplies the page number, counted with the hidden entry at 0 as on the HTML page.
void WriteIndexJsStart(TextSink& out, const wxString& title)
{
    out << "import styleskiv5 from '../styles/kiv5.module.scss'\n"
        << "\n"
        << "function handleChange(event) {\n"
        << "   var txtiframe = document.getElementById('txt');\n"
        << "   var html = '';\n"
        << "   txtiframe.contentWindow.document.open();\n"
        << "   txtiframe.contentWindow.document.write(html);\n"
        << "   txtiframe.contentWindow.document.close();\n"
        << "   divlist.src = 'citations/' + event.target.options.selectedIndex + '.html'\n"
        << "}\n"
        << "\n"
        << "export default function Home() {\n"
        << "  return (\n"
        << "    <div>\n"
        << "  <main className={styleskiv5.main}>\n"
        << "    <header className={styleskiv5.header}>" << title << "</header>\n"
        << "    <div className={styleskiv5.a1container}>\n"
        << "  <div className={styleskiv5.item1}>\n"
        << "  <div className={styleskiv5.selectword}>Click a word</div>\n"
        << "  <select className={styleskiv5.wordlist} id=\"wordlist\" aria-label=\"State\"  onChange={handleChange} "
           "multiple>\n"
        << "  <option selected disabled hidden label=\"0\"></option>\n";
}

void WriteIndexJsOption(TextSink& out, const wxString& word)
{
    out << "<option>" << word << "</option>\n";
}

// Closes the tags in the reverse order of WriteIndexJsStart and then the return expression and the
// function, so nothing but options may be written between the two.
void WriteIndexJsEnd(TextSink& out)
{
    out << "</select>\n"
        << "</div>\n"
        << "<iframe className={styleskiv5.item2} name=\"top\"\n"
        << "   id=\"divlist\">\n"
        << "</iframe>\n"
        << "<iframe className={styleskiv5.item3} name=\"bottom\"\n"
        << " id=\"txt\">\n"
        << "</iframe>\n"
        << "\n"
        << "</div>\n"
        << "<footer className={styleskiv5.footer}>Generated using KIV5</footer>\n"
        << "   </main>\n"
        << " </div>\n"
        << ")\n"
        << "}\n";
}

}  // namespace site
