#pragma once
// The text escapers every writer uses: plain text to XML/HTML or RTF, and
// marked-up text back to RTF or plain text. They read and change no state.
//
// XML 1.0 cannot carry most C0 controls, the surrogate range or U+FFFE and
// U+FFFF, even as references; the XML escapers leave such characters out so
// that every written file parses. Writers that must not lose a character
// check IsXmlChar first and refuse.

#include <wx/string.h>

// True when XML 1.0 can carry the code point (as itself or a reference).
bool IsXmlChar(unsigned long code);
// The first character of `text` that XML cannot carry, or -1.
long FindNonXmlChar(const wxString& text);
// `text` without the characters XML cannot carry.
wxString DropNonXmlChars(const wxString& text);

// Spaces as "&#32;".
wxString StringToXML(const wxString& text);
// Spaces as "&nbsp;".
wxString StringToXMLwithNBSP(const wxString& text);
// Spaces kept.
wxString StringToXMLwithSpace(const wxString& text);
// One character; upper-case hexadecimal above 255; empty for code 0.
wxString StringToXML(int code);

// Plain text to RTF: "\\", "\{", "\}", codes 128 and above as "\uN?".
wxString StringToRtf(const wxString& text);
// Marked-up text ("<B>key</B>", references) to RTF with bold keys.
wxString XMLToRtfString(const wxString& text);
// References decoded, everything else (tags included) copied.
wxString XMLToTextString(const wxString& text);
