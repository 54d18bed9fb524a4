#pragma once
// Alphabet entries: one position of the three parallel alphabet strings
// (capital forms, small forms, code characters) with the continuation
// positions ("^" or "~") that follow it, so one entry can stand for a letter
// or a scanning symbol of several characters.

#include <wx/string.h>

#include <vector>

struct AlphabetEntry {
    wxString capital;
    wxString small;
    // The entry's code string: its first code character, then one character
    // per continuation position ("~" where all three strings hold "^").
    wxString codes;
    wxUniChar Code() const { return codes.empty() ? wxUniChar(0) : codes[0]; }
};

// Splits the strings into entries over the length of the shortest of them.
// Position 0 always begins an entry. At a continuation position the capital
// and small characters join the entry, except that a "^" in a letter string
// under a "^" code adds nothing there, unless all three strings hold "^",
// when both forms take a literal "^".
std::vector<AlphabetEntry> SplitAlphabetEntries(const wxString& capitals, const wxString& smalls,
                                                const wxString& codes);
