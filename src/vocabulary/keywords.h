#pragma once
// The keyword state of the vocabulary words and the operations on it.
//
// Each vocabulary word has a state in `vocabRequired`: bit 0 marks a
// committed keyword, bit 1 a word ticked in the open keywords dialog. While
// the dialog is closed every state is 0 or 1. Opening ticks the committed
// words (1 -> 3), the operations tick (OR 2) and untick (AND 1), OK shifts
// the pending bit into the committed one and Cancel keeps bit 0 alone. The
// required arrays (`requiredWords`, `requiredFreqs`, `requiredIndex`) list the
// words whose state is 1, in vocabulary order.

#include "project/project.h"

#include <wx/string.h>

#include <vector>

namespace keywords {

// What a change of the keyword set does to the KeyWords controls' colour.
enum class SummaryColour { Keep, Normal, Red };

struct Summary {
    wxString text;
    SummaryColour colour = SummaryColour::Keep;
};

// The dialog opens: committed words start ticked.
void Open(project& p);
// OK: the pending bit becomes the committed bit; the required arrays follow.
void Commit(project& p);
// Cancel: the committed bit alone stays.
void Cancel(project& p);
// The required arrays from the states (every state greater than 0).
void RebuildRequired(project& p);

inline bool IsTicked(long state)
{
    return (state & 2) != 0;
}
inline void Tick(project& p, size_t i)
{
    p.vocabRequired[i] |= 2;
}
inline void Untick(project& p, size_t i)
{
    p.vocabRequired[i] &= 1;
}
long CountTicked(const project& p);
// Ticks (add) or unticks (remove) the word at `i`.
inline void Mark(project& p, size_t i, bool add)
{
    if (add)
        Tick(p, i);
    else
        Untick(p, i);
}

// The summary of the committed keywords: "No words selected" (colour kept),
// "%ld %s: " with every word required (normal colour), "%ld/%ld %s: " else
// (red); then up to three keywords, each followed by ",".
Summary MakeSummary(const project& p, const wxString& wordsLabel);

// ---- selection operations (tick in Add mode, untick in Remove mode)
enum class Compare { Greater, Less, Equal };

// The whole number a field's text begins with (after blanks, an optional
// sign); the rest is ignored. False when there is none or it does not fit.
bool LeadingNumber(const wxString& text, long long& n);
// The field's text with every character other than "0" to "9" dropped.
wxString DigitsOnly(const wxString& text);

void ByFrequency(project& p, Compare compare, long long n, bool add);
// Length counts code points.
void ByLength(project& p, Compare compare, long long n, bool add);
// False (nothing done) for an empty pattern. Type 1 prefix, 2 suffix,
// 4 anywhere.
bool ByPattern(project& p, const wxString& pattern, int type, bool add);
// Unticks every word.
void ClearTicks(project& p);
// Ticks or unticks the words whose vocabulary indices are given.
void ByIndices(project& p, const std::vector<long>& indices, bool add);

// Whether `word` matches `pattern` as a prefix (type 1), suffix (2), anywhere
// (4) or whole (other types), by wildcard: "*" any run, "?" one character,
// case-sensitive.
bool Matches(const wxString& pattern, const wxString& word, int type);

}  // namespace keywords
