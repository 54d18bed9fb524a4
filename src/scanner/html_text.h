#pragma once
// Plain text from a web page: markup removed, blocks read as lines, and
// character references and entities decoded.

#include <wx/string.h>

// The text of a page as a reader sees it, in lines. The tags of elements
// that make a block or a line (paragraphs, headings, list items, table
// cells, line breaks, rules ...) read as line ends; other tags (bold, links,
// spans ...) read as nothing, so "<b>w</b>ord" stays one word. Comments,
// declarations and the contents of script and style elements are left out.
// White space reads as one space, line ends in the source as well except
// inside a pre element; no line is empty or starts or ends with a space.
// Character references and entities are decoded as by DecodeHtmlEntities;
// a soft hyphen, however written, reads as nothing.
// A "<" that starts no tag ("a < b") is text.
wxString HtmlToText(const wxString& html);

// Whether a server's media type ("text/plain; charset=utf-8") names plain
// text, which is read as it stands rather than as a page.
bool IsPlainTextType(const wxString& contentType);

// The character set a media type names ("text/html; charset=windows-1251"
// gives "windows-1251"; the parameter's name in any letter case, its value
// with or without quotes); empty when it names none.
wxString CharsetOfMediaType(const wxString& contentType);

// Decodes "&#N;", "&#xH;" and the named entities of HTML (the XML five, the
// Latin-1 set and the common typographic and Greek ones); "&nbsp;" gives a
// space. A "&" that does not start a known entity stays as it is.
wxString DecodeHtmlEntities(const wxString& text);
