#pragma once
// What a fetched web page is, as a browser tells it: whether it is a text at
// all, and the encoding it declares (the server's media type first, then a
// meta element near the page's start). The items of a project read a page in it, and the URL
// spider gives it to the pages it adds, so that a page reads alike however
// it was added.

#include <wx/string.h>

#include <string>

// Whether a server's media type ("text/html; charset=utf-8") names a text:
// text/anything or application/xhtml+xml, in any letter case. No type at all
// (as over ftp) counts as text; an image, a PDF or an archive does not, and
// is not read as words.
bool IsTextMediaType(const wxString& contentType);

// The character set a page declares in a meta element (its "charset", or the
// charset of an http-equiv "Content-Type" content) within its first 1,024
// bytes, read as ASCII; the first such element counts. Empty when none does.
wxString MetaCharsetOfPage(const std::string& body);

// The encoding of a page as the short name of the encoding table: the
// character set the server names in its media type `contentType`, else the
// one the page declares (`pageCharset`); `fallback` when neither names an
// encoding the program knows. A page that declares UTF-16 or UTF-32 itself
// is taken to be UTF-8.
wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback);

// Both in one: the encoding a fetched page (its media type and bytes)
// declares; `fallback` when it declares none the program knows.
wxString DeclaredPageEncoding(const wxString& contentType, const std::string& body, const wxString& fallback);
