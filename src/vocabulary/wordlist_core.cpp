// The main window's word list and statistics operations: they choose the
// figures from the project, the census and the page settings and build the
// documents.

#include "app/myframe_core.h"
#include "vocabulary/statistics.h"
#include "vocabulary/wordlist.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

WordSource MyFrameCore::WordListSource() const
{
    if (m_filteredReferences)
        return WordSource::Filtered;
    return m_wordListAll ? WordSource::All : WordSource::KeyWords;
}

WordSource MyFrameCore::StatisticsSource() const
{
    if (m_filteredReferences)
        return WordSource::Filtered;
    return m_statisticsAll ? WordSource::All : WordSource::KeyWords;
}

void MyFrameCore::DoWordList(const wxArrayString& words, const wxArrayLong& freqs, const wxArrayLong& indices)
{
    SetWordListDoc(MakeSortedWordListDocument(words, freqs, indices, m_wordOrder,
                                              static_cast<long>(m_project.vocabWords.size()),
                                              m_project.maxwordwidth));
}

bool MyFrameCore::DoStatistics(const wxArrayLong& freqs)
{
    const StatisticsBasis basis{StatisticsSource(), m_project.vocabcount, m_project.wordcount};
    SetStatisticsDoc(MakeStatisticsDocument(freqs, basis));
    return !freqs.empty();
}

namespace {

int AsInt(long count)
{
    return static_cast<int>(std::clamp<long>(count, INT_MIN, INT_MAX));
}

// Puts every letter of a frequency map at the slot of its alphabet entry
// (letter value / 10). Letters counted under another alphabet, whose entry
// lies outside this one, and letters without a value have no slot and are
// left out.
void PlaceLetters(const SymbolHashMap& freqs, const SymbolHashMap& ranks, wxArrayString& texts,
                  wxArrayInt& counts, wxArrayLong& values)
{
    for (const auto& [text, count] : freqs) {
        const auto rank = ranks.find(text);
        if (rank == ranks.end())
            continue;
        const long value = rank->second;
        if (value < 0 || static_cast<size_t>(value / 10) >= texts.size())
            continue;
        const size_t slot = static_cast<size_t>(value / 10);
        texts[slot] = text;
        counts[slot] = AsInt(count);
        values[slot] = value;
    }
}

}  // namespace

void MyFrameCore::HashMaps2ArrayStrings(wxArrayString& capitalLetters, wxArrayInt& capitalFrequencies,
                                        wxArrayLong& capitalValues, wxArrayString& smallLetters,
                                        wxArrayInt& smallFrequencies, wxArrayLong& smallValues,
                                        wxArrayString& otherSymbols, wxArrayInt& otherFrequencies)
{
    const size_t slots = m_project.capital.length() + 1;
    capitalLetters.assign(slots, " ");
    smallLetters.assign(slots, " ");
    capitalFrequencies.assign(slots, 0);
    smallFrequencies.assign(slots, 0);
    capitalValues.assign(slots, 0);
    smallValues.assign(slots, 0);
    PlaceLetters(freqhashmapCLet, rankhashmapCLet, capitalLetters, capitalFrequencies, capitalValues);
    PlaceLetters(freqhashmapSLet, rankhashmapSLet, smallLetters, smallFrequencies, smallValues);

    // Other symbols in code-point order, so that pages and files compare.
    std::vector<std::pair<wxString, long>> others(freqhashmapOth.begin(), freqhashmapOth.end());
    std::sort(others.begin(), others.end());
    otherSymbols.clear();
    otherFrequencies.clear();
    for (const auto& [text, count] : others) {
        otherSymbols.Add(text);
        otherFrequencies.Add(AsInt(count));
    }
}
