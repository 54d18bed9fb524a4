// The link collector of the URL spider: a small tag reader that needs no
// HTML library.

#include "projectdialogs/link_parser.h"

#include "scanner/html_text.h"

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
    bool hasHref = false;
    wxString href;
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
        if (attribute == "href" && !hasHref) {
            hasHref = true;
            href = value;
        }
    }
    if (name == "a" && hasHref)
        m_links.Add(DecodeHtmlEntities(href));
    if (name == "script" || name == "style") {
        if (m_lower.length() != s.length())
            m_lower = s.Lower();
        return SkipRawText(s, m_lower, i, name);
    }
    return i;
}
