/*
 * Writes words as escaped ASCII into a byte string, with the part a key matched set in bold.
 * AppendMarkedWord chooses the split from the mode and passes the pieces on as ranges, which are
 * clamped to the word. All text ends up in AppendEscaped, which makes room for the longest
 * possible output, lets EscapeInto write through a bare pointer and then cuts the string to
 * length. The pointer writers check no bounds, so they rely on that room.
 */
#include "concordance/marked_text.h"

#include "output/escapers.h"

#include <algorithm>
#include <cstdint>

namespace markedtext {

namespace {

// Digits come out lowest first and are turned round at the end. The loop runs at least once, so
// zero is written as "0"; a 32-bit value needs at most ten digits.
char* PutNumber(char* to, std::uint32_t value, unsigned base)
{
    char digits[16];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    while (n > 0)
        *to++ = digits[--n];
    return to;
}

// The closing zero byte is not copied; the returned end is where the next write goes.
char* PutText(char* to, const char* text)
{
    while (*text)
        *to++ = *text++;
    return to;
}

// A character that is not plain ASCII: a reference, or nothing.
char* PutSpecial(char* to, std::uint32_t c)
{
    if (!IsXmlChar(c))
        return to;
    switch (c) {
    case '&': return PutText(to, "&amp;");
    case '<': return PutText(to, "&lt;");
    case '>': return PutText(to, "&gt;");
    default: break;
    }
    // EscapeInto has already taken the plain characters, so of this range only 127 arrives here,
    // and it is written as it is.
    if (c >= 32 && c < 128 && c != '"' && c != '\'') {
        *to++ = static_cast<char>(c);
        return to;
    }
    // Codes up to 255 are written in decimal and higher ones in hexadecimal: 233 gives "&#233;",
    // 8364 gives "&#x20ac;". Both quote characters come this way too, as "&#34;" and "&#39;".
    const bool hex = c > 255;
    to = PutText(to, hex ? "&#x" : "&#");
    to = PutNumber(to, c, hex ? 16 : 10);
    *to++ = ';';
    return to;
}

// A start past the end gives nothing, and a count of npos means the rest of the text.
void AppendEscapedPart(std::string& out, const wxString& text, size_t from, size_t count)
{
    from = std::min(from, text.length());
    AppendEscaped(out, text.wx_str() + from, std::min(count, text.length() - from));
}

void AppendBold(std::string& out, const wxString& text, size_t from = 0, size_t count = wxString::npos)
{
    out += "<B>";
    AppendEscapedPart(out, text, from, count);
    out += "</B>";
}

}  // namespace

char* EscapeInto(char* to, const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        if (IsPlain(c))
            *to++ = static_cast<char>(c);
        else
            to = PutSpecial(to, c);
    }
    return to;
}

void AppendEscaped(std::string& out, const wchar_t* text, size_t length)
{
    // The string grows by the worst case first: "a<b" gets 30 bytes of room, uses 6, and the rest
    // is cut off.
    const size_t used = out.size();
    out.resize(used + length * kMaxEscapedBytes);
    char* end = EscapeInto(out.data() + used, text, length);
    out.resize(static_cast<size_t>(end - out.data()));
}

// For "running", key "run" in mode 1 gives "<B>run</B>ning", key "ing" in mode 2 gives
// "runn<B>ing</B>", and key "nni" in mode 4 gives "ru<B>nni</B>ng".
void AppendMarkedWord(std::string& out, const wxString& raw, const wxString& form, const wxString& key,
                      int mode, bool bold, bool kdot)
{
    const size_t k = key.length();
    const size_t n = raw.length();
    const bool dotted = mode == 3 && kdot && n >= 3;
    if (!bold || mode == 3) {
        if (bold)
            out += "<B>";
        if (dotted) {
            AppendEscapedPart(out, raw, 0, 1);
            out.push_back('.');
        } else
            AppendEscaped(out, raw);
        if (bold)
            out += "</B>";
        return;
    }
    switch (mode) {
    case 1:
        AppendBold(out, raw, 0, k);
        AppendEscapedPart(out, raw, k, wxString::npos);
        return;
    case 2: {
        // A key longer than the word puts the cut at 0, so the whole word is bold.
        const size_t cut = n > k ? n - k : 0;
        AppendEscapedPart(out, raw, 0, cut);
        AppendBold(out, raw, cut);
        return;
    }
    case 4: {
        // The position is found in `form` but applied to `raw`, so both ends are clamped to the
        // length of `raw`. An empty key would be found at 0 and leave an empty bold pair, hence
        // the test for it.
        const size_t p = form.find(key);
        if (p == wxString::npos || k == 0) {
            AppendEscaped(out, raw);
            return;
        }
        const size_t start = std::min(p, n);
        const size_t stop = std::min(p + k, n);
        AppendEscapedPart(out, raw, 0, start);
        AppendBold(out, raw, start, stop - start);
        AppendEscapedPart(out, raw, stop, wxString::npos);
        return;
    }
    default: AppendBold(out, raw);
    }
}

}  // namespace markedtext
