#include "scanner/html_text.h"

#include <wx/arrstr.h>

#include <algorithm>

#include <unordered_map>

namespace {

const char* const kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

const char* const kGreekNames[25] = {
    "Alpha", "Beta", "Gamma", "Delta",   "Epsilon", "Zeta", "Eta", "Theta", "Iota",
    "Kappa", "Lambda", "Mu",  "Nu",      "Xi",      "Omicron", "Pi", "Rho", nullptr,
    "Sigma", "Tau",  "Upsilon", "Phi",   "Chi",     "Psi",  "Omega",
};

struct NamedEntity {
    const char* name;
    int code;
};

const NamedEntity kOtherEntities[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
    {"OElig", 338},    {"oelig", 339},    {"Scaron", 352},    {"scaron", 353},    {"Yuml", 376},
    {"fnof", 402},     {"circ", 710},     {"tilde", 732},     {"sigmaf", 962},    {"ensp", 8194},
    {"emsp", 8195},    {"thinsp", 8201},  {"zwnj", 8204},     {"zwj", 8205},      {"lrm", 8206},
    {"rlm", 8207},     {"ndash", 8211},   {"mdash", 8212},    {"lsquo", 8216},    {"rsquo", 8217},
    {"sbquo", 8218},   {"ldquo", 8220},   {"rdquo", 8221},    {"bdquo", 8222},    {"dagger", 8224},
    {"Dagger", 8225},  {"bull", 8226},    {"hellip", 8230},   {"permil", 8240},   {"prime", 8242},
    {"Prime", 8243},   {"lsaquo", 8249},  {"rsaquo", 8250},   {"euro", 8364},     {"trade", 8482},
    {"larr", 8592},    {"rarr", 8594},    {"minus", 8722},
};

using EntityMap = std::unordered_map<wxString, int>;

const EntityMap& Entities()
{
    static const EntityMap map = [] {
        EntityMap m;
        for (int i = 0; i < 96; ++i)
            m[kLatin1Names[i]] = 160 + i;
        for (int i = 0; i < 25; ++i) {
            if (!kGreekNames[i])
                continue;
            wxString capital = kGreekNames[i];
            m[capital] = 913 + i;
            wxString small = capital.Lower();
            m[small] = 945 + i;
        }
        for (const NamedEntity& e : kOtherEntities)
            m[e.name] = e.code;
        m["nbsp"] = ' ';
        return m;
    }();
    return map;
}

// The few names that may also be written in capitals.
int CaselessEntity(const wxString& name)
{
    wxString lower = name.Lower();
    if (lower == "amp")
        return '&';
    if (lower == "lt")
        return '<';
    if (lower == "gt")
        return '>';
    if (lower == "quot")
        return '"';
    if (lower == "apos")
        return '\'';
    if (lower == "nbsp")
        return ' ';
    return -1;
}

bool IsWhite(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

wxUniChar AsciiLower(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') ? wxUniChar(c.GetValue() + 32) : c;
}

bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlnum(wxUniChar c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Position of `needle` (ASCII, lower case) in `text` from `from`, letter case
// ignored; wxString::npos when absent.
size_t FindCaseless(const wxString& text, const wxString& needle, size_t from)
{
    const size_t n = text.length(), m = needle.length();
    for (size_t i = from; i + m <= n; ++i) {
        size_t k = 0;
        while (k < m && AsciiLower(text[i + k]) == needle[k])
            ++k;
        if (k == m)
            return i;
    }
    return wxString::npos;
}

int DigitValue(wxUniChar c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Elements that start or end a block or a line on the page: their tags read
// as a line end.
const char* const kLineTags[] = {
    "address", "article", "aside", "blockquote", "body", "br", "caption", "center", "dd", "details", "dialog",
    "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset", "h1",
    "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "legend", "li", "main", "menu",
    "nav", "ol", "optgroup", "option", "p", "pre", "section", "select", "summary", "table", "tbody", "td",
    "textarea", "tfoot", "th", "thead", "title", "tr", "ul",
};

bool IsLineTag(const wxString& name)
{
    for (const char* tag : kLineTags)
        if (name == tag)
            return true;
    return false;
}

// One tag, comment or declaration of a page.
struct Markup {
    wxString name;         // lower case; empty for a comment or a declaration
    bool closing = false;  // "</name"
    size_t end = 0;        // one past its last character
};

// Whether a "<" at `i` starts markup; any other "<" ("a < b", "<3") is text.
bool StartsMarkup(const wxString& html, size_t i)
{
    if (i + 1 >= html.length())
        return false;
    const wxUniChar next = html[i + 1];
    return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

// The end of a tag whose name ends before `i`: the first ">" that does not
// stand in a quoted attribute value.
size_t TagEnd(const wxString& html, size_t i)
{
    const size_t n = html.length();
    bool afterEquals = false;
    for (; i < n; ++i) {
        const wxUniChar c = html[i];
        if (c == '>')
            return i + 1;
        if (afterEquals && (c == '"' || c == '\'')) {
            const size_t close = html.find(c, i + 1);
            if (close == wxString::npos)
                return n;
            i = close;
            afterEquals = false;
        } else if (c == '=') {
            afterEquals = true;
        } else if (!IsWhite(c)) {
            afterEquals = false;
        }
    }
    return n;
}

// Reads the markup that starts at `i` (a "<" for which StartsMarkup holds).
Markup ReadMarkup(const wxString& html, size_t i)
{
    const size_t n = html.length();
    Markup m;
    if (html.compare(i, 4, "<!--") == 0) {
        const size_t j = html.find("-->", i + 4);
        m.end = j == wxString::npos ? n : j + 3;
        return m;
    }
    size_t k = i + 1;
    m.closing = html[k] == '/';
    if (m.closing)
        ++k;
    if (html[i + 1] != '!' && html[i + 1] != '?')
        for (; k < n && IsAsciiAlnum(html[k]); ++k)
            m.name += AsciiLower(html[k]);
    m.end = m.name.empty() ? TagEnd(html, i + 1) : TagEnd(html, k);
    return m;
}

// The end of a script or style element whose start tag ends at `from`.
size_t RawTextEnd(const wxString& html, const wxString& name, size_t from)
{
    const size_t close = FindCaseless(html, "</" + name, from);
    if (close == wxString::npos)
        return html.length();
    const size_t j = html.find('>', close);
    return j == wxString::npos ? html.length() : j + 1;
}

// Text written in lines: runs of white space become one space, line ends
// that follow each other one line end, and no line starts or ends with a
// space or stands empty.
class LineWriter {
public:
    explicit LineWriter(size_t capacity) { m_out.reserve(capacity); }
    void Space() { m_space = true; }
    void LineEnd() { m_lineEnd = true; }
    void Put(wxUniChar c)
    {
        if (!m_out.empty() && (m_lineEnd || m_space))
            m_out += m_lineEnd ? wxUniChar('\n') : wxUniChar(' ');
        m_space = m_lineEnd = false;
        m_out += c;
    }
    const wxString& Text() const { return m_out; }

private:
    wxString m_out;
    bool m_space = false;
    bool m_lineEnd = false;
};

}  // namespace

wxString HtmlToText(const wxString& html)
{
    LineWriter out(html.length());
    const size_t n = html.length();
    int preDepth = 0;
    size_t i = 0;
    while (i < n) {
        if (html[i] == '<' && StartsMarkup(html, i)) {
            const Markup m = ReadMarkup(html, i);
            i = m.end;
            if (!m.closing && (m.name == "script" || m.name == "style"))
                i = RawTextEnd(html, m.name, i);
            if (m.name == "pre")
                preDepth = std::max(0, preDepth + (m.closing ? -1 : 1));
            if (IsLineTag(m.name))
                out.LineEnd();
            continue;
        }
        size_t next = html.find('<', i + 1);
        while (next != wxString::npos && !StartsMarkup(html, next))
            next = html.find('<', next + 1);
        next = next == wxString::npos ? n : next;
        for (wxUniChar c : DecodeHtmlEntities(html.Mid(i, next - i))) {
            if (preDepth > 0 && (c == '\n' || c == '\r'))
                out.LineEnd();
            else if (IsWhite(c) || c == 0xA0)  // a no-break space however written, as "&nbsp;"
                out.Space();
            else if (c != 0xAD)  // a soft hyphen only marks where a browser may break a word
                out.Put(c);
        }
        i = next;
    }
    return out.Text();
}

bool IsPlainTextType(const wxString& contentType)
{
    return contentType.BeforeFirst(';').Strip(wxString::both).Lower() == "text/plain";
}

wxString CharsetOfMediaType(const wxString& contentType)
{
    for (const wxString& parameter : wxSplit(contentType, ';', '\0')) {
        const wxString name = parameter.BeforeFirst('=').Strip(wxString::both).Lower();
        if (name != "charset" || !parameter.Contains("="))
            continue;
        wxString value = parameter.AfterFirst('=').Strip(wxString::both);
        if (value.length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.Last() == value[0])
            value = value.Mid(1, value.length() - 2);
        return value.Strip(wxString::both);
    }
    return wxString();
}

wxString DecodeHtmlEntities(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    size_t i = 0;
    while (i < n) {
        wxUniChar c = text[i];
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == '#') {
            bool hex = i + 2 < n && (text[i + 2] == 'x' || text[i + 2] == 'X');
            size_t j = i + 2 + (hex ? 1 : 0);
            long long value = 0;
            size_t first = j;
            for (int d; j < n && (d = DigitValue(text[j], hex)) >= 0; ++j)
                value = std::min<long long>(value * (hex ? 16 : 10) + d, 0x110000);
            if (j > first) {
                if (j < n && text[j] == ';')
                    ++j;
                bool bad = value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
                out += wxUniChar(static_cast<unsigned>(bad ? 0xFFFD : value));
                i = j;
                continue;
            }
        } else {
            size_t j = i + 1;
            while (j < n && j - i <= 32 && IsAsciiAlnum(text[j]))
                ++j;
            if (j > i + 1 && j < n && text[j] == ';') {
                wxString name = text.Mid(i + 1, j - i - 1);
                auto it = Entities().find(name);
                int code = it != Entities().end() ? it->second : CaselessEntity(name);
                if (code >= 0) {
                    out += wxUniChar(static_cast<unsigned>(code));
                    i = j + 1;
                    continue;
                }
            }
        }
        out += c;  // a bare "&"
        ++i;
    }
    return out;
}
