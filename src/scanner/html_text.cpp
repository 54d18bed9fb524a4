#include "scanner/html_text.h"

#include "scanner/html_tags.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

// Names HTML has in capitals as well.
const NamedEntity kCapitalEntities[] = {
    {"AMP", '&'}, {"LT", '<'}, {"GT", '>'}, {"QUOT", '"'}, {"COPY", 169}, {"REG", 174},
};

using EntityMap = std::unordered_map<std::string_view, int>;

const EntityMap& Entities()
{
    static const EntityMap map = [] {
        static std::vector<std::string> smallGreek;  // keeps the keys' text
        smallGreek.reserve(25);
        EntityMap m;
        for (int i = 0; i < 96; ++i)
            m[kLatin1Names[i]] = 160 + i;
        for (int i = 0; i < 25; ++i) {
            if (!kGreekNames[i])
                continue;
            m[kGreekNames[i]] = 913 + i;
            std::string& small = smallGreek.emplace_back(kGreekNames[i]);
            for (char& c : small)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            m[small] = 945 + i;
        }
        for (const NamedEntity& e : kOtherEntities)
            m[e.name] = e.code;
        for (const NamedEntity& e : kCapitalEntities)
            m[e.name] = e.code;
        m["nbsp"] = ' ';
        return m;
    }();
    return map;
}

// The names HTML also reads without a ";" (its legacy names): the Latin-1
// set, the four of the markup in small letters and in capitals, COPY and
// REG. None is longer than six letters.
const std::unordered_map<std::string_view, int>& LegacyEntities()
{
    static const std::unordered_map<std::string_view, int> map = [] {
        std::unordered_map<std::string_view, int> m;
        for (std::string_view name : kLatin1Names)
            m[name] = Entities().at(name);
        for (std::string_view name : {"amp", "lt", "gt", "quot", "AMP", "LT", "GT", "QUOT", "COPY", "REG"})
            m[name] = Entities().at(name);
        return m;
    }();
    return map;
}
constexpr size_t kLongestLegacyName = 6;

// The few names that may also be written in any letter case, with a ";".
int CaselessEntity(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* caseless : {"amp", "lt", "gt", "quot", "apos", "nbsp"})
        if (lower == caseless)
            return Entities().at(caseless);
    return -1;
}

bool IsWhite(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsAsciiAlnum(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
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

bool IsLineTag(const std::string& name)
{
    static const std::unordered_set<std::string_view> tags(std::begin(kLineTags), std::end(kLineTags));
    return tags.count(name) > 0;
}

// Text written in lines: runs of white space become one space, line ends
// of the layout that follow each other one line end, and no line starts or
// ends with a space. Only the source's line ends in preformatted text make
// empty lines: there every one ends a line.
class LineWriter {
public:
    explicit LineWriter(size_t capacity) { m_out.reserve(capacity); }
    void Space() { m_space = true; }
    void LineEnd()
    {
        m_lineEnd = m_lineEnd || m_lineOpen;
        m_lineOpen = false;
    }
    void SourceLineEnd()
    {
        if (m_lineOpen)
            LineEnd();
        else
            ++m_emptyLines;
    }
    void Put(wxUniChar c)
    {
        if (m_lineEnd)
            m_out += '\n';
        else if (m_space && m_lineOpen)
            m_out += ' ';
        if (m_emptyLines > 0)
            m_out.append(m_emptyLines, '\n');
        m_space = m_lineEnd = false;
        m_emptyLines = 0;
        m_lineOpen = true;
        m_out += c;
    }
    const wxString& Text() const { return m_out; }

private:
    wxString m_out;
    bool m_space = false;
    bool m_lineEnd = false;   // a line end is due before the next character
    bool m_lineOpen = false;  // the current line holds a character
    size_t m_emptyLines = 0;  // empty lines due after that line end
};

// Past the one line end that may follow a pre start tag: it is not part of
// the text.
size_t AfterLeadingLineEnd(const wxString& html, size_t i)
{
    if (i < html.length() && html[i] == '\r')
        ++i;
    else if (i < html.length() && html[i] == '\n')
        return i + 1;
    else
        return i;
    return i < html.length() && html[i] == '\n' ? i + 1 : i;
}

}  // namespace

wxString HtmlToText(const wxString& html)
{
    return HtmlToText(html, [] { return true; });
}

wxString HtmlToText(const wxString& html, const std::function<bool()>& keepGoing)
{
    constexpr size_t kCharactersBetweenCalls = 1u << 16;
    LineWriter out(html.length());
    const wchar_t* const s = html.wc_str();
    const size_t n = html.length();
    int preDepth = 0;
    size_t i = 0, nextCall = 0;
    size_t markup = FindHtmlMarkup(html, 0);
    while (i < n) {
        if (i >= nextCall) {
            if (!keepGoing())
                break;
            nextCall = i + kCharactersBetweenCalls;
        }
        if (i < markup) {
            for (const size_t end = std::min(markup, nextCall); i < end; ++i) {
                wxUniChar c = s[i];
                if (c == '&') {
                    // `after` is `i` itself where no reference stands.
                    const size_t after = ReadCharacterReference(html, i, HtmlContext::Text, c);
                    if (after > i)
                        i = after - 1;
                }
                if (preDepth > 0 && (c == '\n' || c == '\r')) {
                    if (c == '\n' || i + 1 >= markup || s[i + 1] != '\n')  // CR LF is one line end
                        out.SourceLineEnd();
                } else if (IsWhite(c) || c == 0xA0) {  // a no-break space however written, as "&nbsp;"
                    out.Space();
                } else if (c != 0xAD) {  // a soft hyphen only marks where a browser may break a word
                    out.Put(c);
                }
            }
            continue;
        }
        const HtmlTag tag = ReadHtmlTag(html, i);
        i = tag.resume;
        markup = FindHtmlMarkup(html, i);
        if (tag.kind == HtmlTag::Kind::Other)
            continue;
        if (tag.name == "pre") {
            const bool start = tag.kind == HtmlTag::Kind::Start;
            preDepth = std::max(0, preDepth + (start ? 1 : -1));
            if (start)
                i = AfterLeadingLineEnd(html, i);
        }
        if (IsLineTag(tag.name))
            out.LineEnd();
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

size_t ReadCharacterReference(const wxString& text, size_t i, HtmlContext where, wxUniChar& code)
{
    const size_t n = text.length();
    if (i + 1 >= n)
        return i;
    if (text[i + 1] == '#') {
        const bool hex = i + 2 < n && (text[i + 2] == 'x' || text[i + 2] == 'X');
        size_t j = i + 2 + (hex ? 1 : 0);
        const size_t first = j;
        long long value = 0;
        for (int d; j < n && (d = DigitValue(text[j], hex)) >= 0; ++j)
            value = std::min<long long>(value * (hex ? 16 : 10) + d, 0x110000);
        if (j == first)
            return i;
        if (j < n && text[j] == ';')
            ++j;
        const bool bad = value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
        code = wxUniChar(static_cast<unsigned>(bad ? 0xFFFD : value));
        return j;
    }
    // The name: ASCII letters and digits, at most 32 of them.
    char name[33];
    size_t length = 0;
    while (length < 32 && i + 1 + length < n && IsAsciiAlnum(text[i + 1 + length])) {
        name[length] = static_cast<char>(text[i + 1 + length].GetValue());
        ++length;
    }
    const size_t after = i + 1 + length;
    if (length == 0)
        return i;
    if (after < n && text[after] == ';') {
        // "&name;": the whole name or nothing.
        const std::string_view whole(name, length);
        const auto it = Entities().find(whole);
        const int value = it != Entities().end() ? it->second : CaselessEntity(whole);
        if (value < 0)
            return i;
        code = wxUniChar(static_cast<unsigned>(value));
        return after + 1;
    }
    // No ";": the longest legacy name the letters start with.
    for (size_t k = std::min(length, kLongestLegacyName); k > 0; --k) {
        const auto it = LegacyEntities().find(std::string_view(name, k));
        if (it == LegacyEntities().end())
            continue;
        // In an attribute value a letter, digit or "=" after the name keeps
        // it as written ("?a=1&copy=2").
        if (where == HtmlContext::Attribute && i + 1 + k < n &&
            (IsAsciiAlnum(text[i + 1 + k]) || text[i + 1 + k] == '='))
            return i;
        code = wxUniChar(static_cast<unsigned>(it->second));
        return i + 1 + k;
    }
    return i;
}

wxString DecodeHtmlEntities(const wxString& text, HtmlContext where)
{
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    size_t i = 0;
    while (i < n) {
        const wxUniChar c = text[i];
        wxUniChar code;
        const size_t next = c == '&' ? ReadCharacterReference(text, i, where, code) : i;
        if (next > i) {
            out += code;
            i = next;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
