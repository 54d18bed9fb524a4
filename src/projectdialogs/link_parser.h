#pragma once
// The hyperlinks of an HTML page: the HREF of every A tag, in document
// order, nested tags included, and the page's base address (BASE).

#include "scanner/html_tags.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class LinkParser {
public:
    // `kind`: how the page is read, as HTML or (XHTML sent as XML) as XML,
    // where a tag that ends in "/>" is an empty element ("<script/>" hides
    // no link after it).
    explicit LinkParser(const wxString& html, MarkupKind kind = MarkupKind::Html) : m_html(html), m_kind(kind) {}

    // Parses the page and returns the links found so far: each call parses
    // again and appends again. Tag and attribute names match in any letter
    // case; values lose their quotes and have their character references
    // and entities decoded; an empty HREF (or one without a value) gives an
    // empty link; an A tag without HREF gives none. Comments, and the
    // contents of script and style elements, are skipped.
    wxArrayString GetLinks();

    // The HREF of the page's first BASE tag that has one (decoded as a
    // link is), found by GetLinks; empty when there is none.
    const wxString& BaseHref() const { return m_baseHref; }

private:
    wxString m_html;
    MarkupKind m_kind;
    wxArrayString m_links;
    wxString m_baseHref;
    bool m_hasBase = false;
};
