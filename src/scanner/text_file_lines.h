#pragma once
// A small text file (a word list, a stop list, a keys file) read whole as
// lines: the encoding found as the scanner finds it for an item in "UTF8"
// (a byte-order mark for UTF-8, UTF-16 or UTF-32; else UTF-8, or Latin-1 for
// bytes that are not UTF-8), lines ended by LF, CR LF or CR.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

// False when the file cannot be opened or read; `lines` is then empty. A
// last line without a line end is a line; an empty file has no lines.
bool ReadTextFileLines(const wxString& path, wxArrayString& lines);

// Decoded code points as text; a NUL, which would end a line early, and a
// value that is no character show as U+FFFD.
wxString TextOfCodePoints(const int32_t* codes, size_t count);

// Splits decoded text into lines as above.
void SplitTextLines(const wxString& text, wxArrayString& lines);
