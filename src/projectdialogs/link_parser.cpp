// The link collector of the URL spider: a small tag reader that needs no
// HTML library.

#include "projectdialogs/link_parser.h"

#include "app/encodings.h"
#include "scanner/html_text.h"

#include <map>

namespace {

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameChar(wxUniChar c)
{
    return !IsSpace(c) && c != '>' && c != '/' && c != '=';
}

void SkipSpace(const wxString& s, size_t& i)
{
    while (i < s.length() && IsSpace(s[i]))
        ++i;
}

wxString ReadName(const wxString& s, size_t& i)
{
    const size_t start = i;
    while (i < s.length() && IsNameChar(s[i]))
        ++i;
    return s.Mid(start, i - start).Lower();
}

wxString ReadValue(const wxString& s, size_t& i)
{
    if (i < s.length() && (s[i] == '"' || s[i] == '\'')) {
        const wxUniChar quote = s[i++];
        const size_t start = i;
        while (i < s.length() && s[i] != quote)
            ++i;
        const wxString value = s.Mid(start, i - start);
        if (i < s.length())
            ++i;
        return value;
    }
    const size_t start = i;
    while (i < s.length() && !IsSpace(s[i]) && s[i] != '>')
        ++i;
    return s.Mid(start, i - start);
}

// Position after the end of a raw-text element ("</script" up to ">");
// `lower` is the page in small letters, made once for the whole page.
size_t SkipRawText(const wxString& s, const wxString& lower, size_t i, const wxString& name)
{
    const size_t end = lower.find("</" + name, i);
    if (end == wxString::npos)
        return s.length();
    const size_t close = s.find('>', end);
    return close == wxString::npos ? s.length() : close + 1;
}

// The attributes of a tag up to its ">" (i is left after it): each
// attribute's first value, under its name in small letters.
std::map<wxString, wxString> ReadAttributes(const wxString& s, size_t& i)
{
    std::map<wxString, wxString> attributes;
    for (;;) {
        SkipSpace(s, i);
        if (i >= s.length())
            break;
        if (s[i] == '>') {
            ++i;
            break;
        }
        if (s[i] == '/' || s[i] == '=') {
            ++i;
            continue;
        }
        const wxString attribute = ReadName(s, i);
        SkipSpace(s, i);
        wxString value;
        if (i < s.length() && s[i] == '=') {
            ++i;
            SkipSpace(s, i);
            value = ReadValue(s, i);
        }
        attributes.emplace(attribute, value);
    }
    return attributes;
}

// The character set a meta tag declares, or empty.
wxString MetaCharset(const std::map<wxString, wxString>& attributes)
{
    const auto charset = attributes.find("charset");
    if (charset != attributes.end())
        return DecodeHtmlEntities(charset->second, HtmlContext::Attribute).Strip(wxString::both);
    const auto equiv = attributes.find("http-equiv");
    const auto content = attributes.find("content");
    if (equiv == attributes.end() || content == attributes.end() || equiv->second.Lower() != "content-type")
        return wxString();
    return CharsetOfMediaType(DecodeHtmlEntities(content->second, HtmlContext::Attribute));
}

}  // namespace

wxArrayString LinkParser::GetLinks()
{
    size_t i = 0;
    while (i < m_html.length()) {
        const size_t open = m_html.find('<', i);
        if (open == wxString::npos)
            break;
        if (m_html.compare(open, 4, "<!--") == 0) {
            const size_t end = m_html.find("-->", open + 4);
            i = end == wxString::npos ? m_html.length() : end + 3;
            continue;
        }
        i = ReadTag(open);
    }
    return m_links;
}

size_t LinkParser::ReadTag(size_t pos)
{
    const wxString& s = m_html;
    size_t i = pos + 1;
    const wxString name = ReadName(s, i);
    if (name.empty())
        return i < s.length() && s[i] == '/' ? i + 1 : pos + 1;
    const std::map<wxString, wxString> attributes = ReadAttributes(s, i);
    const auto href = attributes.find("href");
    if (name == "a" && href != attributes.end())
        m_links.Add(DecodeHtmlEntities(href->second, HtmlContext::Attribute));
    if (name == "meta" && m_charset.empty())
        m_charset = MetaCharset(attributes);
    if (name == "script" || name == "style") {
        if (m_lower.length() != s.length())
            m_lower = s.Lower();
        return SkipRawText(s, m_lower, i, name);
    }
    return i;
}

wxString DeclaredPageEncoding(const wxString& contentType, const wxString& pageCharset, const wxString& fallback)
{
    for (const wxString& declared : {CharsetOfMediaType(contentType), pageCharset}) {
        const wxString name = EncodingNameOfCharsetName(declared);
        if (!name.empty())
            return name;
    }
    return fallback;
}
