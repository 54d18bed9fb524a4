#include "scanner/html_text.h"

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
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

wxUniChar AsciiLower(wxUniChar c)
{
    return (c >= 'A' && c <= 'Z') ? wxUniChar(c.GetValue() + 32) : c;
}

bool IsAsciiAlnum(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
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

// The end of the markup that starts at `i` (one past its last character).
size_t SkipMarkup(const wxString& html, size_t i)
{
    const size_t n = html.length();
    if (html.compare(i, 4, "<!--") == 0) {
        size_t j = html.find("-->", i + 4);
        return j == wxString::npos ? n : j + 3;
    }
    size_t j = html.find('>', i + 1);
    size_t end = j == wxString::npos ? n : j + 1;
    wxString name;
    for (size_t k = i + 1; k < n && IsAsciiAlnum(html[k]); ++k)
        name += AsciiLower(html[k]);
    if (name != "script" && name != "style")
        return end;
    size_t close = FindCaseless(html, "</" + name, end);
    if (close == wxString::npos)
        return n;
    j = html.find('>', close);
    return j == wxString::npos ? n : j + 1;
}

}  // namespace

wxString StripMarkup(const wxString& html)
{
    wxString out;
    out.reserve(html.length());
    const size_t n = html.length();
    bool inWhite = false;
    size_t i = 0;
    while (i < n) {
        wxUniChar c = html[i];
        if (c == '<') {
            i = SkipMarkup(html, i);
            continue;
        }
        if (IsWhite(c)) {
            if (!inWhite)
                out += c;
            inWhite = true;
        } else {
            out += c;
            inWhite = false;
        }
        ++i;
    }
    return out;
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
