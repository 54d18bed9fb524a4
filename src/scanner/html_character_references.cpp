// Reading HTML's character references: "&amp;", "&#233;", "&#xE9;" and the
// legacy names written without a ";".

#include "scanner/html_references.h"
#include "scanner/html_text.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

const HtmlNamedReference* FindNamedReference(std::string_view name)
{
    const std::span<const HtmlNamedReference> table = HtmlNamedReferences();
    const auto it = std::ranges::lower_bound(table, name, {}, &HtmlNamedReference::name);
    return it != table.end() && it->name == name ? &*it : nullptr;
}

namespace {

// What a name of the table reads as. A no-break space reads as a space.
ReferenceCodes CodesOf(const HtmlNamedReference& reference)
{
    const char32_t first = reference.first == 0xA0 ? U' ' : reference.first;
    return {wxUniChar(static_cast<unsigned>(first)), wxUniChar(static_cast<unsigned>(reference.second))};
}

// None of HTML's legacy names is longer than six letters.
constexpr size_t kLongestLegacyName = 6;

// The table's entry for one of the few names that may also be written in
// any letter case, with a ";", where HTML's table has no name in that case
// ("&Amp;", "&NBSP;"); null for any other name.
const HtmlNamedReference* FindCaselessReference(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view caseless : {"amp", "lt", "gt", "quot", "apos", "nbsp"})
        if (lower == caseless)
            return FindNamedReference(caseless);
    return nullptr;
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

}  // namespace

namespace {

// "&#N;" or "&#xH;" at text[i] (the "&"), the ";" optional. As in HTML, 0,
// a surrogate and a number past U+10FFFF read as U+FFFD, and 128 to 159 as
// the characters of windows-1252 ("&#150;" is an en dash).
size_t ReadNumericReference(const wxString& text, size_t i, ReferenceCodes& codes)
{
    const size_t n = text.length();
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
    const char32_t code = bad ? U'\uFFFD' : Windows1252Reference(static_cast<char32_t>(value));
    codes = {wxUniChar(static_cast<unsigned>(code)), wxUniChar()};
    return j;
}

// "&name;" at text[i], or the longest legacy name the letters start with.
size_t ReadNamedReference(const wxString& text, size_t i, HtmlContext where, ReferenceCodes& codes)
{
    // The name: ASCII letters and digits, at most 32 of them (HTML's
    // longest has 31).
    const size_t n = text.length();
    char name[32];
    size_t length = 0;
    while (length < sizeof name && i + 1 + length < n && IsAsciiAlnum(text[i + 1 + length])) {
        name[length] = static_cast<char>(text[i + 1 + length].GetValue());
        ++length;
    }
    const size_t after = i + 1 + length;
    if (length == 0)
        return i;
    if (after < n && text[after] == ';') {
        const std::string_view whole(name, length);
        const HtmlNamedReference* reference = FindNamedReference(whole);
        if (!reference)
            reference = FindCaselessReference(whole);
        if (reference) {
            codes = CodesOf(*reference);
            return after + 1;
        }
    }
    // No name closed by ";": the longest legacy name the letters start with,
    // the rest is text ("&notit;" gives "\u00ACit;").
    for (size_t k = std::min(length, kLongestLegacyName); k > 0; --k) {
        const HtmlNamedReference* reference = FindNamedReference(std::string_view(name, k));
        if (!reference || !reference->legacy)
            continue;
        // In an attribute value a letter, digit or "=" after the name keeps
        // it as written ("?a=1&copy=2").
        if (where == HtmlContext::Attribute && i + 1 + k < n &&
            (IsAsciiAlnum(text[i + 1 + k]) || text[i + 1 + k] == '='))
            return i;
        codes = CodesOf(*reference);
        return i + 1 + k;
    }
    return i;
}

}  // namespace

size_t ReadCharacterReference(const wxString& text, size_t i, HtmlContext where, ReferenceCodes& codes)
{
    if (i + 1 >= text.length())
        return i;
    return text[i + 1] == '#' ? ReadNumericReference(text, i, codes) : ReadNamedReference(text, i, where, codes);
}

wxString DecodeHtmlEntities(const wxString& text, HtmlContext where)
{
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    size_t i = 0;
    while (i < n) {
        const wxUniChar c = text[i];
        ReferenceCodes codes;
        const size_t next = c == '&' ? ReadCharacterReference(text, i, where, codes) : i;
        if (next > i) {
            out += codes.first;
            if (codes.second != 0)
                out += codes.second;
            i = next;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
