#pragma once
// The scanner program generator: alphabet entries (the alphabet followed by
// the scanning symbols) become the scanning machine's program text and its
// single-character tables. One-character forms are served by the tables;
// every longer form gets a small routine, tried in alphabet order before the
// table lookup, so multi-character letters and markers win over their first
// character.

#include "scanner/alphabet_entries.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

struct ScannerProgram {
    wxString text;
    std::vector<int32_t> singleRank;        // value of each code point's one-character form
    std::vector<int32_t> singleSymbolType;  // its code character
    // 1 for every code point (as looked up) that a routine of the program
    // may begin with; the machine serves the others by the tables alone.
    std::vector<uint8_t> routineStarts;
};

enum class CompileResult { Ok, EmptyForm, TooLarge };

// Entry i has the capital value 10 * i + 10 and the small value 10 * i + 11.
// `eol` is the end-of-line marker text that an end hyphen may stand before.
CompileResult GenerateScannerProgram(const std::vector<AlphabetEntry>& entries, const wxString& eol,
                                     ScannerProgram& out);
