#pragma once
// The hyperlinks of an HTML page: the HREF of every A tag, in document
// order, nested tags included.

#include <wx/arrstr.h>
#include <wx/string.h>

class LinkParser {
public:
    explicit LinkParser(const wxString& html) : m_html(html) {}

    // Parses the page and returns the links found so far: each call parses
    // again and appends again. Tag and attribute names match in any letter
    // case; values lose their quotes and have their character references
    // and entities decoded; an empty HREF (or one without a value) gives an
    // empty link; an A tag without HREF gives none. Comments, and the
    // contents of script and style elements, are skipped.
    wxArrayString GetLinks();

    // The character set the page declares in a meta tag (its "charset", or
    // the charset of an http-equiv "Content-Type" content), the first one
    // found by GetLinks; empty when it declares none.
    const wxString& DeclaredCharset() const { return m_charset; }

private:
    wxString m_html;
    wxArrayString m_links;
    wxString m_charset;
};

// The encoding of a page as a project item: the character set the server
// names in its media type `contentType`, else the one the page declares
// (`pageCharset`), as the short name of the encoding table; `fallback` when
// neither names an encoding the program knows. A page that declares UTF-16
// or UTF-32 itself is taken to be UTF-8.
wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback);
