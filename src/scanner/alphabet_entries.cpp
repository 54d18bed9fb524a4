/*
 * Walks the three alphabet strings in step and gathers each starting position, with the "^" and
 * "~" codes behind it, into one entry; the code string alone decides where the next entry begins.
 */
#include "scanner/alphabet_entries.h"

#include <algorithm>

std::vector<AlphabetEntry> SplitAlphabetEntries(const wxString& capitals, const wxString& smalls,
                                                const wxString& codes)
{
    std::vector<AlphabetEntry> entries;
    const size_t n = std::min({capitals.length(), smalls.length(), codes.length()});
    size_t p = 0;
    while (p < n) {
        AlphabetEntry entry;
        entry.capital = capitals[p];
        entry.small = smalls[p];
        entry.codes = codes[p];
        size_t q = p + 1;
        for (; q < n && (codes[q] == '^' || codes[q] == '~'); ++q) {
            const bool caretCode = codes[q] == '^';
            if (caretCode && capitals[q] == '^' && smalls[q] == '^') {
                entry.capital += '^';
                entry.small += '^';
                entry.codes += '~';
                continue;
            }
            // Capitals "Q^", smalls "qu" and codes "Q^" give one entry with capital "Q", small
            // "qu" and codes "Q^".
            if (!(caretCode && capitals[q] == '^'))
                entry.capital += capitals[q];
            if (!(caretCode && smalls[q] == '^'))
                entry.small += smalls[q];
            entry.codes += codes[q];
        }
        entries.push_back(entry);
        p = q;
    }
    return entries;
}
