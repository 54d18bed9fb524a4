// The letter census in the form the letter-frequency writers and grids
// share: the alphabet's entries in order, with the counts of their capital
// and small forms at the entry's slot, and the other symbols met.

#include "app/myframe_core.h"
#include "output/statistics_writers.h"

LetterFrequencies MyFrameCore::LetterFrequencyTables()
{
    LetterFrequencies l;
    wxArrayString codeEntries;
    Text2RowGrid(m_project.capital, m_project.smaller, m_project.codings, l.capitalEntries, l.smallEntries,
                 codeEntries);

    wxArrayString capitalLetters, smallLetters, otherSymbols;
    wxArrayInt capitalFrequencies, smallFrequencies, otherFrequencies;
    wxArrayLong capitalValues, smallValues;
    HashMaps2ArrayStrings(capitalLetters, capitalFrequencies, capitalValues, smallLetters, smallFrequencies,
                          smallValues, otherSymbols, otherFrequencies);
    l.capitalFreqs.assign(capitalFrequencies.begin(), capitalFrequencies.end());
    l.smallFreqs.assign(smallFrequencies.begin(), smallFrequencies.end());
    l.otherTexts = otherSymbols;
    l.otherFreqs.assign(otherFrequencies.begin(), otherFrequencies.end());
    return l;
}
