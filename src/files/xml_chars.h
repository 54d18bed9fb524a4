#pragma once
// XML 1.0 cannot carry most C0 controls, the surrogate range or U+FFFE and
// U+FFFF, even as references. Files of XML and HTML leave such characters
// out so that they always parse; writers that must not lose a character
// check IsXmlChar first and refuse.

#include <wx/string.h>

// True when XML 1.0 can carry the code point (as itself or a reference).
bool IsXmlChar(unsigned long code);
// The first character of `text` that XML cannot carry, or -1.
long FindNonXmlChar(const wxString& text);
// `text` without the characters XML cannot carry.
wxString DropNonXmlChars(const wxString& text);
