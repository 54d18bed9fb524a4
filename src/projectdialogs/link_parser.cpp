// The link collector of the URL spider: the pages' tag reader, as the web
// page reader reads them.

#include "projectdialogs/link_parser.h"

#include "app/encodings.h"
#include "scanner/html_tags.h"
#include "scanner/html_text.h"

#include <map>
#include <string>

wxArrayString LinkParser::GetLinks()
{
    for (size_t i = FindHtmlMarkup(m_html, 0); i < m_html.length(); i = FindHtmlMarkup(m_html, i)) {
        const HtmlTag tag = ReadHtmlTag(m_html, i);
        i = tag.resume;
        if (tag.kind != HtmlTag::Kind::Start)
            continue;
        if (tag.name == "a") {
            const std::map<std::string, wxString> attributes = HtmlTagAttributes(m_html, tag);
            const auto href = attributes.find("href");
            if (href != attributes.end())
                m_links.Add(DecodeHtmlEntities(href->second, HtmlContext::Attribute));
        } else if (tag.name == "meta" && m_charset.empty()) {
            m_charset = MetaCharset(m_html, tag);
        }
    }
    return m_links;
}

wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback)
{
    const wxString served = EncodingNameOfCharsetName(CharsetOfMediaType(contentType));
    if (!served.empty())
        return served;
    // A page that names UTF-16 or UTF-32 in its own text cannot be in it (its
    // bytes were read as ASCII to find the name): as in a browser, it is UTF-8.
    const wxString declared = EncodingNameOfCharsetName(pageCharset);
    if (declared.StartsWith("UTF16") || declared.StartsWith("UTF32"))
        return "UTF8";
    return declared.empty() ? fallback : declared;
}
