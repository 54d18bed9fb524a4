/*
 * Tests code points against the ranges XML 1.0 can carry; the search and the filter both rest on
 * that one test.
 */
#include "files/xml_chars.h"

bool IsXmlChar(unsigned long c)
{
    if (c < 32)
        return c == 9 || c == 10 || c == 13;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    return c <= 0x10FFFF;
}

long FindNonXmlChar(const wxString& text)
{
    for (wxUniChar ch : text)
        if (!IsXmlChar(ch.GetValue()))
            return static_cast<long>(ch.GetValue());
    // A NUL in the text is returned as 0, so only a negative result means nothing was found.
    return -1;
}

wxString DropNonXmlChars(const wxString& text)
{
    if (FindNonXmlChar(text) < 0)
        return text;
    wxString out;
    out.reserve(text.length());
    for (wxUniChar ch : text)
        if (IsXmlChar(ch.GetValue()))
            out << ch;
    return out;
}
