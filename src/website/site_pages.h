#pragma once
// The pages of a website, written onto text sinks: the HTML5 index page in
// its four pieces, the citation page of one word, the text pages and the
// React start page. The generator decides the order and the files.

#include "files/output_file.h"

#include <wx/string.h>

#include <functional>

class wxXmlNode;

namespace site {

// ---- HTML5 index page
void WriteIndexHead(TextSink& out);
// `title` already escaped.
void WriteIndexTitleAndStyle(TextSink& out, const wxString& title);
// The ten style rules, shared with the NodeJS stylesheet.
wxString IndexStyleRules();
void WriteIndexBodyStart(TextSink& out, const wxString& title);
// `word` already escaped.
void WriteIndexOption(TextSink& out, const wxString& word);
void WriteIndexEnd(TextSink& out);

// ---- citation pages
struct CitationLook {
    wxString kind;            // root name of the document
    bool nodejs = false;      // NodeJS pages: line rows whatever the kind
    int referenceWidth = 0;   // points
    wxString referencesFace;  // face of the references
    wxString textFace;        // face of the texts
    bool bold = false;        // heading in bold
    bool frequencies = false; // heading shows the word's frequency
    bool citRefs = true;      // content cells filled
    wxString refSep = ", ";   // after each reference of an index
};
// The link address of a citation, from its file and line numbers; empty
// when the citation gets no link.
using CitationLink = std::function<wxString(long file, long line)>;
// True when a page of this kind has the full head.
bool HasFullHead(const CitationLook& look);
void WriteCitationPage(TextSink& out, const wxXmlNode* word, const CitationLook& look, const CitationLink& link);

// ---- text pages
void WriteTextPageStart(TextSink& out);
void WriteTextPageEnd(TextSink& out);
// Plain form: line `n` (from 1) with its anchor.
void WritePlainTextLine(TextSink& out, long n, const wxString& line);
// The body of a page whose item could not be read.
void WriteUnreadableText(TextSink& out, const wxString& entry);

// ---- React start page
// Escapes text for the start page: "{" and "}" as references as well.
wxString JsxText(const wxString& escaped);
void WriteIndexJsStart(TextSink& out, const wxString& title);
void WriteIndexJsOption(TextSink& out, const wxString& word);
void WriteIndexJsEnd(TextSink& out);

}  // namespace site
