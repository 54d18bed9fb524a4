#pragma once
// The statistics document: the word frequency profile and the project
// statistics (types, tokens, their ratios, Yule's k) of a list of word
// frequencies.
//
//   statistics
//     project   line*, title, line (Yule's k, when there are tokens)
//     profile   title, line (two headings), line (one per frequency class)

#include "vocabulary/wordlist_state.h"

#include <wx/dynarray.h>
#include <wx/string.h>

class wxXmlDocument;

// Sorts values[first..last] (both included) into ascending order.
void quickSortALongs(long* values, int first, int last);

// What the statistics are measured against: the project's whole vocabulary
// (types) and all its running words (tokens).
struct StatisticsBasis {
    WordSource source = WordSource::All;
    long vocabcount = 0;
    long wordcount = 0;
};

// A new statistics document for `freqs` (one frequency per word type). An
// empty list gives a document with a bare root.
wxXmlDocument* MakeStatisticsDocument(const wxArrayLong& freqs, const StatisticsBasis& basis);

// The title of a section ("project" or "profile") of a statistics document;
// empty when there is none.
wxString StatisticsTitle(const wxXmlDocument* doc, const wxString& section);
