/*
 * Turns plain text into XML, HTML or RTF, and marked-up text into RTF or plain text, one character
 * at a time. The XML variants share one routine and differ only in what a blank becomes. Both ways
 * back from marked-up text share one reference reader, which also moves the caller's index.
 * Nothing is kept between calls, but the input kind matters: escaping text that is already escaped
 * turns "&amp;" into "&amp;amp;".
 */
#include "output/escapers.h"

namespace {

enum class Spaces { Reference, Nbsp, Keep };

void AppendDecimal(wxString& out, unsigned long code)
{
    out << "&#" << code << ';';
}

void AppendHex(wxString& out, unsigned long code, bool upper)
{
    out << wxString::Format(upper ? "&#x%lX;" : "&#x%lx;", code);
}

// The result is pure ASCII, so it reads the same under any ASCII-based charset: code 233 becomes
// "&#233;" and code 8364 becomes "&#x20ac;". Both kinds of quote are written as references, so the
// result can also stand inside an attribute value.
wxString Escape(const wxString& text, Spaces spaces)
{
    wxString out;
    out.reserve(text.length() + text.length() / 4);
    for (wxUniChar ch : text) {
        unsigned long c = ch.GetValue();
        if (!IsXmlChar(c))
            continue;
        switch (c) {
        case '&': out << "&amp;"; break;
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        case ' ':
            if (spaces == Spaces::Keep)
                out << ' ';
            else if (spaces == Spaces::Nbsp)
                out << "&nbsp;";
            else
                AppendDecimal(out, c);
            break;
        case '"':
        case '\'': AppendDecimal(out, c); break;
        default:
            // Control characters that XML allows, such as a tab, become references here, so a
            // parser does not normalise them as raw whitespace. The last branch gets only codes 32
            // to 127, for which the cast to char loses nothing.
            if (c < 32 || (c >= 128 && c <= 255))
                AppendDecimal(out, c);
            else if (c > 255)
                AppendHex(out, c, false);
            else
                out << static_cast<char>(c);
        }
    }
    return out;
}

// RTF's "\uN?" takes a signed 16-bit number; characters of the basic plane
// are written with their code, others as a UTF-16 surrogate pair.
void AppendRtfUnicode(wxString& out, unsigned long code)
{
    // Subtracting 0x10000 makes each surrogate the negative number that a signed 16-bit field
    // holds. For 0x1F600, v is 0xF600, the high half is 0xD83D, written as -10179, and the low
    // half is 0xDE00, written as -8704.
    if (code > 0xFFFF && code <= 0x10FFFF) {
        unsigned long v = code - 0x10000;
        int high = static_cast<int>(0xD800 + (v >> 10)) - 0x10000;
        int low = static_cast<int>(0xDC00 + (v & 0x3FF)) - 0x10000;
        out << "\\u" << high << "?\\u" << low << '?';
        return;
    }
    out << "\\u" << code << '?';
}

// Takes codes below 128 only; callers send higher ones to AppendRtfUnicode. A raw backslash or
// brace would be read as an RTF control word or group.
void AppendRtfPlain(wxString& out, unsigned long c)
{
    if (c == '\\')
        out << "\\\\";
    else if (c == '{')
        out << "\\{";
    else if (c == '}')
        out << "\\}";
    else
        out << static_cast<char>(c);
}

// Hexadecimal letters get values from 10 up even when the number is decimal. The caller's test
// against the base is what ends a decimal number at an "a".
int DigitValue(unsigned long c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Reads the reference that starts with the ampersand at `i`; moves `i` past
// it. Returns the character's code, or -1 when the reference yields nothing.
long ReadReference(const wxString& text, size_t& i)
{
    const size_t n = text.length();
    size_t j = i + 1;
    if (j < n && text[j] == '#') {
        ++j;
        int base = 10;
        if (j < n && (text[j] == 'x' || text[j] == 'X')) {
            base = 16;
            ++j;
        }
        unsigned long value = 0;
        bool any = false;
        for (; j < n; ++j) {
            int d = DigitValue(text[j].GetValue());
            if (d < 0 || d >= base)
                break;
            any = true;
            // The largest value formed is 0x110000 * 16 + 15, which fits in 32 bits, so a
            // reference of any length can be read through to its end.
            value = value * base + d;
            if (value > 0x10FFFF)
                value = 0x110000;  // stays out of range, no overflow
        }
        if (j < n)
            ++j;  // the terminator, normally ';'
        // The index moves before the value is judged, so that a refused reference is still passed
        // over and the caller's loop cannot stand still. No digits, a code above 0x10FFFF and a
        // lone surrogate are refused.
        i = j;
        if (!any || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return -1;
        return static_cast<long>(value);
    }
    size_t semi = text.find(';', j);
    if (semi == wxString::npos) {
        // No terminator before the end: the ampersand is literal text.
        i = i + 1;
        return '&';
    }
    // Names match in any letter case. "nbsp" becomes an ordinary blank, and a name not listed here
    // yields -1, so it leaves no trace in the output.
    wxString name = text.Mid(j, semi - j).Lower();
    i = semi + 1;
    if (name == "nbsp")
        return ' ';
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    return -1;
}

}  // namespace

wxString StringToXML(const wxString& text)
{
    return Escape(text, Spaces::Reference);
}

wxString StringToXMLwithNBSP(const wxString& text)
{
    return Escape(text, Spaces::Nbsp);
}

wxString StringToXMLwithSpace(const wxString& text)
{
    return Escape(text, Spaces::Keep);
}

wxString StringToXML(int code)
{
    wxString out;
    // The sign is tested on the int, since a negative code would turn into a huge one in this
    // cast. Codes up to 255 go through Escape, so that 60 gives "&lt;" and not a number.
    unsigned long c = static_cast<unsigned long>(code);
    if (code <= 0 || !IsXmlChar(c))
        return out;
    if (c > 255) {
        AppendHex(out, c, true);
        return out;
    }
    return Escape(wxString(wxUniChar(c)), Spaces::Reference);
}

wxString StringToRtf(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        unsigned long c = ch.GetValue();
        if (c == 0 || c >= 128)
            AppendRtfUnicode(out, c);
        else
            AppendRtfPlain(out, c);
    }
    return out;
}

wxString XMLToRtfString(const wxString& text)
{
    wxString out;
    const size_t n = text.length();
    for (size_t i = 0; i < n;) {
        unsigned long c = text[i].GetValue();
        if (c == '&') {
            // A reference yields a character like any other: no NUL, and
            // the RTF specials escaped.
            long v = ReadReference(text, i);
            // Covers both the -1 of a refused reference and an explicit "&#0;".
            if (v <= 0)
                continue;
            if (v < 128)
                AppendRtfPlain(out, static_cast<unsigned long>(v));
            else
                AppendRtfUnicode(out, static_cast<unsigned long>(v));
            continue;
        }
        if (c > 127) {
            AppendRtfUnicode(out, c);
        } else if (c == '<') {
            if (text.compare(i, 3, "<B>") == 0) {
                // The tag opens an RTF group and its partner closes it, so "<B>key</B>" becomes
                // "{\b key\b0}". The braces balance only if the tags in the text do.
                out << "{\\b ";
                i += 3;
                continue;
            }
            if (text.compare(i, 4, "</B>") == 0) {
                out << "\\b0}";
                i += 4;
                continue;
            }
            // any other less-than sign is dropped
        } else {
            AppendRtfPlain(out, c);
        }
        ++i;
    }
    return out;
}

wxString XMLToTextString(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    const size_t n = text.length();
    for (size_t i = 0; i < n;) {
        if (text[i] == '&') {
            // ReadReference has already moved the index, so this branch goes on without the step
            // below. A result of -1 or 0 adds nothing.
            long v = ReadReference(text, i);
            if (v > 0)
                out << wxUniChar(static_cast<unsigned long>(v));
            continue;
        }
        out << text[i];
        ++i;
    }
    return out;
}
