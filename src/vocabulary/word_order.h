#pragma once
// The word orders of the analyses: six orders over a word list with two
// parallel number arrays (a: the frequencies, b: each word's position in
// alphabetical or inverted order).

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <vector>

enum WordOrder {
    kOrderAscendingAlphabetic = 0,
    kOrderDescendingAlphabetic = 1,
    kOrderIncreasingFrequency = 2,
    kOrderDecreasingFrequency = 3,
    kOrderIncreasingLength = 4,
    kOrderDecreasingLength = 5,
};

// Sorts positions lo..hi (inclusive) of the three arrays in place by
// `order` (0 to 5). Orders 2 to 5 break ties by ascending b. A range of
// fewer than two elements, or an order outside 0..5, changes nothing.
void SortWordArrays(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order);

// The order SortWordArrays would give positions 0..n-1 of the arrays (n cut
// to the shortest array), without moving anything: entry k is the position of
// the word that would stand at k.
std::vector<int> WordOrderPositions(const wxArrayString& words, const wxArrayLong& a, const wxArrayLong& b,
                                    size_t n, int order);

// The four parts of an inverted collation key, joined by "00000".
struct InvertedKey {
    wxString letters;   // ordinary letters, the last letter first
    wxString deferred;  // deferred letters in reading order
    wxString first;     // the first letter's entry, then ligature keys
    wxString cases;     // letter forms, the last first (capitals kept apart)

    wxString Join() const
    {
        static constexpr wchar_t kSeparator[] = L"00000";
        wxString key;
        key.reserve(letters.length() + deferred.length() + first.length() + cases.length() + 15);
        key.append(letters).append(kSeparator, 5).append(deferred).append(kSeparator, 5);
        key.append(first).append(kSeparator, 5).append(cases);
        return key;
    }
};
