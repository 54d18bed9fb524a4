#include "scanner/html_tags.h"

#include "scanner/html_text.h"

#include <algorithm>
#include <cwchar>

namespace {

bool IsSpace(wchar_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiLetter(wchar_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiLower(wchar_t c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c < 0x80 ? static_cast<char>(c) : '?';  // no known name holds it
}

// A page as the reader sees it: its characters in place.
struct Page {
    explicit Page(const wxString& page) : s(page.wc_str()), n(page.length()) {}
    const wchar_t* s;
    size_t n;

    size_t Find(wchar_t c, size_t from) const
    {
        const wchar_t* p = from < n ? std::wmemchr(s + from, c, n - from) : nullptr;
        return p ? static_cast<size_t>(p - s) : n;
    }
    bool At(size_t i, const char* text) const
    {
        for (size_t k = 0; text[k]; ++k)
            if (i + k >= n || s[i + k] != static_cast<unsigned char>(text[k]))
                return false;
        return true;
    }
    // Whether `name` (small letters) stands at i in any letter case.
    bool AtCaseless(size_t i, const std::string& name) const
    {
        if (i + name.size() > n)
            return false;
        for (size_t k = 0; k < name.size(); ++k)
            if (AsciiLower(s[i + k]) != name[k])
                return false;
        return true;
    }
};

// Reads the attributes from `i` up to the tag's ">"; returns the position
// after it (the page's end when there is none). With `attributes`, keeps
// each attribute's first value under its name.
size_t ReadAttributes(const Page& p, size_t i, std::map<std::string, wxString>* attributes)
{
    const wchar_t* s = p.s;
    const size_t n = p.n;
    for (;;) {
        while (i < n && (IsSpace(s[i]) || s[i] == '/'))
            ++i;
        if (i >= n)
            return n;
        if (s[i] == '>')
            return i + 1;
        // A name runs to white space, "/", ">" or "=" (a "=" that starts it
        // belongs to it); quotes in it quote nothing.
        const size_t nameStart = i;
        do
            ++i;
        while (i < n && !IsSpace(s[i]) && s[i] != '/' && s[i] != '>' && s[i] != '=');
        const size_t nameEnd = i;
        while (i < n && IsSpace(s[i]))
            ++i;
        size_t valueStart = i, valueEnd = i;
        if (i < n && s[i] == '=') {
            ++i;
            while (i < n && IsSpace(s[i]))
                ++i;
            if (i < n && (s[i] == '"' || s[i] == '\'')) {
                const wchar_t quote = s[i++];
                valueStart = i;
                while (i < n && s[i] != quote)
                    ++i;
                valueEnd = i;
                if (i < n)
                    ++i;
            } else {
                valueStart = i;
                while (i < n && !IsSpace(s[i]) && s[i] != '>')
                    ++i;
                valueEnd = i;
            }
        }
        if (attributes) {
            std::string name;
            for (size_t k = nameStart; k < nameEnd; ++k)
                name += AsciiLower(s[k]);
            attributes->emplace(std::move(name), wxString(s + valueStart, valueEnd - valueStart));
        }
    }
}

// The end of a comment whose "<!--" stands at i.
size_t CommentEnd(const Page& p, size_t i)
{
    size_t k = i + 4;
    if (p.At(k, ">"))
        return k + 1;
    if (p.At(k, "->"))
        return k + 2;
    for (;; ++k) {
        k = p.Find('-', k);
        if (k >= p.n)
            return p.n;
        if (p.At(k, "-->"))
            return k + 3;
        if (p.At(k, "--!>"))
            return k + 4;
    }
}

// The end of an XML document type declaration whose "<!DOCTYPE" ends at
// `k`: its first ">" outside quotes and outside its internal subset (in
// "[ ]"), where a ">" or "]" in a quoted value, a comment or a processing
// instruction ends nothing.
size_t DoctypeEnd(const Page& p, size_t k)
{
    bool subset = false;
    while (k < p.n) {
        const wchar_t c = p.s[k];
        if (c == '"' || c == '\'') {
            k = p.Find(c, k + 1);
        } else if (subset && p.At(k, "<!--")) {
            for (k = p.Find('-', k + 4); k < p.n && !p.At(k, "-->"); k = p.Find('-', k + 1)) {
            }
            k = std::min(p.n, k + 2);
        } else if (subset && p.At(k, "<?")) {
            for (k = p.Find('?', k + 2); k < p.n && !p.At(k, "?>"); k = p.Find('?', k + 1)) {
            }
            k = std::min(p.n, k + 1);
        } else if (c == '[' || c == ']') {
            subset = c == '[';
        } else if (c == '>' && !subset) {
            return k + 1;
        }
        if (k < p.n)
            ++k;
    }
    return p.n;
}

// Where the content of a script or style element ends: at its end tag
// ("</script" followed by white space, "/" or ">", in any letter case).
size_t RawTextEnd(const Page& p, const std::string& name, size_t from)
{
    for (size_t i = p.Find('<', from); i < p.n; i = p.Find('<', i + 1)) {
        const size_t after = i + 2 + name.size();
        if (p.At(i + 1, "/") && p.AtCaseless(i + 2, name) &&
            (after >= p.n || IsSpace(p.s[after]) || p.s[after] == '/' || p.s[after] == '>'))
            return i;
    }
    return p.n;
}

}  // namespace

bool StartsHtmlMarkup(const wxString& page, size_t i)
{
    const Page p(page);
    if (i + 1 >= p.n || p.s[i] != '<')
        return false;
    const wchar_t next = p.s[i + 1];
    return IsAsciiLetter(next) || next == '!' || next == '?' || (next == '/' && i + 2 < p.n);
}

size_t FindHtmlMarkup(const wxString& page, size_t from)
{
    const Page p(page);
    size_t i = p.Find('<', from);
    while (i < p.n && !StartsHtmlMarkup(page, i))
        i = p.Find('<', i + 1);
    return i;
}

HtmlTag ReadHtmlTag(const wxString& page, size_t i, MarkupKind kind)
{
    const Page p(page);
    HtmlTag tag;
    if (!StartsHtmlMarkup(page, i)) {  // no markup: the "<" (or nothing) is passed over
        tag.attributes = tag.end = tag.resume = i < p.n ? i + 1 : i;
        return tag;
    }
    size_t k = i + 1;
    if (p.s[k] == '/' && IsAsciiLetter(p.s[k + 1])) {
        tag.kind = HtmlTag::Kind::End;
        ++k;
    } else if (IsAsciiLetter(p.s[k])) {
        tag.kind = HtmlTag::Kind::Start;
    }
    if (tag.kind == HtmlTag::Kind::Other) {
        if (p.At(i, "<!--"))
            tag.end = CommentEnd(p, i);
        else if (p.At(i, "</>"))
            tag.end = i + 3;
        else if (kind == MarkupKind::Xml && p.AtCaseless(i + 2, "doctype"))
            tag.end = DoctypeEnd(p, i + 9);
        else  // "<!...>", "<?...>", "</ ...>"
            tag.end = std::min(p.Find('>', k), p.n - 1) + 1;
        tag.attributes = tag.resume = tag.end;
        return tag;
    }
    for (; k < p.n && !IsSpace(p.s[k]) && p.s[k] != '/' && p.s[k] != '>'; ++k)
        tag.name += AsciiLower(p.s[k]);
    tag.attributes = k;
    tag.end = tag.resume = ReadAttributes(p, k, nullptr);
    tag.empty = tag.kind == HtmlTag::Kind::Start && tag.end >= 2 && p.s[tag.end - 1] == '>' && p.s[tag.end - 2] == '/';
    if (kind == MarkupKind::Html && tag.kind == HtmlTag::Kind::Start && (tag.name == "script" || tag.name == "style")) {
        const size_t close = RawTextEnd(p, tag.name, tag.end);
        tag.resume = close < p.n ? ReadHtmlTag(page, close).end : p.n;
    }
    return tag;
}

std::map<std::string, wxString> HtmlTagAttributes(const wxString& page, const HtmlTag& tag)
{
    std::map<std::string, wxString> attributes;
    if (tag.kind != HtmlTag::Kind::Other)
        ReadAttributes(Page(page), tag.attributes, &attributes);
    return attributes;
}

wxString MetaCharset(const wxString& page, const HtmlTag& tag)
{
    if (tag.kind != HtmlTag::Kind::Start || tag.name != "meta")
        return wxString();
    const std::map<std::string, wxString> attributes = HtmlTagAttributes(page, tag);
    const auto charset = attributes.find("charset");
    if (charset != attributes.end())
        return DecodeHtmlEntities(charset->second, HtmlContext::Attribute).Strip(wxString::both);
    const auto equiv = attributes.find("http-equiv");
    const auto content = attributes.find("content");
    if (equiv == attributes.end() || content == attributes.end() ||
        DecodeHtmlEntities(equiv->second, HtmlContext::Attribute).Strip(wxString::both).Lower() != "content-type")
        return wxString();
    return CharsetOfMediaType(DecodeHtmlEntities(content->second, HtmlContext::Attribute));
}
