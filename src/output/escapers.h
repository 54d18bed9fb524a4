#pragma once
// The text escapers every writer uses: plain text to XML/HTML or RTF, and
// marked-up text back to RTF or plain text. They read and change no state.
// The XML escapers leave out the characters XML cannot carry (xml_chars.h),
// so that every written file parses.

#include "files/xml_chars.h"

#include <wx/string.h>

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
