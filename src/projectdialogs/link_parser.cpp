// The link collector of the URL spider: the pages' tag reader, as the web
// page reader reads them.

#include "projectdialogs/link_parser.h"

#include "scanner/html_tags.h"
#include "scanner/html_text.h"

#include <algorithm>
#include <map>
#include <string>

wxArrayString LinkParser::GetLinks()
{
    const bool xml = m_kind == MarkupKind::Xml;
    // Stays 0 for a page read as HTML, since only the XML branch below changes it.
    int hiddenDepth = 0;  // within script or style elements, read as XML
    for (size_t i = FindHtmlMarkup(m_html, 0); i < m_html.length(); i = FindHtmlMarkup(m_html, i)) {
        const HtmlTag tag = ReadHtmlTag(m_html, i, m_kind);
        // Moved on before any `continue`, so a skipped tag cannot be found again and the loop
        // always gets ahead.
        i = tag.resume;
        if (xml && tag.kind != HtmlTag::Kind::Other && (tag.name == "script" || tag.name == "style")) {
            // A stray end tag stops at 0; at -1 the next real script element would only bring the
            // depth to 0, and links inside it would be collected.
            if (tag.kind == HtmlTag::Kind::End)
                hiddenDepth = std::max(0, hiddenDepth - 1);
            else if (!tag.empty)
                ++hiddenDepth;
            continue;
        }
        if (tag.kind != HtmlTag::Kind::Start || hiddenDepth > 0)
            continue;
        if (tag.name != "a" && (tag.name != "base" || m_hasBase))
            continue;
        const std::map<std::string, wxString> attributes = HtmlTagAttributes(m_html, tag);
        const auto href = attributes.find("href");
        if (href == attributes.end())
            continue;
        const wxString link = DecodeHtmlEntities(href->second, HtmlContext::Attribute);
        if (tag.name == "a") {
            m_links.Add(link);
        } else {
            m_baseHref = link;
            // Set only once an HREF was found: a BASE without one leaves the place to a later
            // BASE, while an empty HREF takes it.
            m_hasBase = true;
        }
    }
    return m_links;
}
