#pragma once
// The word list document: a list of words with their frequencies, in the
// order chosen on the page, read by the word list view and writers.
//
//   wordlist
//     maxcount  words in the project's vocabulary
//     maxwidth  the project's longest word plus 3 (column width)
//     maxfreq   the largest frequency listed (0 for none)
//     count     the number of entries
//     w f="frequency"  word      one per entry, in order

#include <wx/arrstr.h>
#include <wx/dynarray.h>

class wxXmlDocument;

// A new word list document of the entries as they stand (already sorted).
// Only the entries present in both arrays are listed.
wxXmlDocument* MakeWordListDocument(const wxArrayString& words, const wxArrayLong& freqs, long maxcount,
                                    long maxwordwidth);

// A new word list document of the first n entries (n the shortest array's
// length) put in `order` (see SortWordArrays: a the frequencies, b the
// indices), the arrays left as they are.
wxXmlDocument* MakeSortedWordListDocument(const wxArrayString& words, const wxArrayLong& freqs,
                                          const wxArrayLong& indices, int order, long maxcount, long maxwordwidth);
