#pragma once
// The markup of a web page, cut as a browser cuts it: start and end tags
// with their attributes, comments, declarations, and the elements whose
// content is not markup (script, style). The web page reader (the text of a
// page) and the URL spider's link collector (its links and the character set
// it declares) both read pages with it, so that they read a page alike.

#include <wx/string.h>

#include <map>
#include <string>

// How the markup of a page is read: as HTML, or as XML, where a CDATA
// section ("<![CDATA[a < b]]>") is a section of text (in HTML it is a comment
// up to its first ">"), a tag that ends in "/>" is an element without
// content, and script and style elements hold markup as any other.
enum class MarkupKind { Html, Xml };

struct HtmlTag {
    // Other: a comment ("<!-- -->"), a declaration ("<!DOCTYPE html>") or a
    // processing instruction ("<?xml ...?>").
    enum class Kind { Start, End, Other };
    Kind kind = Kind::Other;
    std::string name;       // of a start or end tag, ASCII letters in small letters
    size_t attributes = 0;  // where the attributes start (after the name)
    size_t end = 0;         // after the ">" (the page's end when there is none)
    // Where reading goes on: `end`, or, in HTML, after the end tag of an
    // element whose content is not markup (script, style), which is skipped.
    size_t resume = 0;
    // A start tag that ends in "/>" ("<br/>", "<script src='a.js'/>"): in
    // XML an empty element; HTML takes no notice of it.
    bool empty = false;
};

// Whether the "<" at page[i] starts markup: a letter, "/", "!" or "?"
// follows. Any other "<" ("a < b", "3<4") is text.
bool StartsHtmlMarkup(const wxString& page, size_t i);

// The position of the first "<" at or after `from` that starts markup; the
// page's length when there is none.
size_t FindHtmlMarkup(const wxString& page, size_t from);

// Reads the markup that starts at page[i] (where StartsHtmlMarkup holds; at
// any other place a tag of kind Other that ends one past `i`). A ">" in
// a quoted attribute value ends no tag; a comment ends at "-->" (also "<!-->"
// and "--!>"); a declaration or processing instruction at the first ">",
// but for a document type declaration read as XML, which ends after its
// internal subset ("<!DOCTYPE d [<!ENTITY e "<b>x</b>">]>"); markup without
// its end runs to the end of the page. Read as HTML, a script
// or style start tag (also one that ends in "/>", as in a browser) skips its
// element's content up to its end tag.
HtmlTag ReadHtmlTag(const wxString& page, size_t i, MarkupKind kind = MarkupKind::Html);

// The attributes of a tag: each attribute's first value, quotes removed and
// character references left as written, under its name in small letters. An
// attribute without a value has an empty one.
std::map<std::string, wxString> HtmlTagAttributes(const wxString& page, const HtmlTag& tag);

// The character set a meta tag declares: its "charset", or the charset of
// the "content" of an http-equiv "Content-Type"; empty for any other tag.
wxString MetaCharset(const wxString& page, const HtmlTag& tag);
