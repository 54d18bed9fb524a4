#pragma once
// The program's table of 100 character encodings: the short name that files
// and dialogs use, the toolkit's font-encoding value and the Windows/RTF
// character-set number.

#include <wx/string.h>

constexpr int kEncodingCount = 100;

extern const char* const sarrayenc[kEncodingCount];
extern const int arrayenc[kEncodingCount];
extern const int charsetnumber[kEncodingCount];

// Index of the first entry whose short name equals `name`, or -1.
int EncodingIndexByName(const wxString& name);
// The font-encoding value of a short name, or `fallback` when no entry has it.
int EncodingValueByName(const wxString& name, int fallback);
// The short name of the first entry with this font-encoding value, or empty.
wxString EncodingNameByValue(int value);

// The character-set number of the first entry with this font-encoding value
// (0 when none).
int GetCharsetNumber(int encoding);
// The character-set number of table entry `index` (0 when out of range).
int charsetnum(int index);
// The font encoding of a character-set number: the first entry with that
// number, or `fallback` for 0 and for a number no entry has.
int EncodingOfCharset(int charset, int fallback);

// The display character of a scanner symbol type ("_" for an unknown type).
wxString Code2SYMB(long long code);
