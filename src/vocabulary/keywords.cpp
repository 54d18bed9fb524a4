/*
 * Keeps the selection of keywords and the tools that change it by frequency, length, pattern or
 * index. Each vocabulary word has a state in vocabRequired: bit 0 is the saved choice and bit 1
 * the tick while the choice is being edited. Open copies saved choices into ticks, the selection
 * functions then work on the ticks, and Commit or Cancel ends the edit. The required arrays are a
 * copy drawn from the saved states, so they must be rebuilt when those change.
 */
#include "vocabulary/keywords.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

namespace keywords {

// Call it once per edit: a word unticked since then has state 1 again, and a second call would
// tick it anew.
void Open(project& p)
{
    for (size_t i = 0; i < p.vocabRequired.size(); ++i)
        if (p.vocabRequired[i] == 1)
            p.vocabRequired[i] = 3;
}

void Commit(project& p)
{
    // The tick moves down into the saved bit: 3 and 2 become 1, while 1 (saved but unticked) and 0
    // become 0. Without Open before it, this would clear the whole selection.
    for (size_t i = 0; i < p.vocabRequired.size(); ++i)
        p.vocabRequired[i] >>= 1;
    RebuildRequired(p);
}

void Cancel(project& p)
{
    // Drops the tick bit and keeps the saved one: 3 becomes 1 and 2 becomes 0.
    for (size_t i = 0; i < p.vocabRequired.size(); ++i)
        p.vocabRequired[i] &= 1;
}

// Expects saved states (0 or 1). In the middle of an edit a word with state 1 has been unticked,
// yet it would still be listed here.
void RebuildRequired(project& p)
{
    p.requiredWords.clear();
    p.requiredFreqs.clear();
    p.requiredIndex.clear();
    const size_t n = std::min({p.vocabWords.size(), p.vocabRequired.size(), p.vocabFreqs.size()});
    for (size_t i = 0; i < n; ++i) {
        if (p.vocabRequired[i] > 0) {
            p.requiredWords.Add(p.vocabWords[i]);
            p.requiredFreqs.Add(p.vocabFreqs[i]);
            // The position in the vocabulary is kept, so a required word can be traced back to its
            // entry.
            p.requiredIndex.Add(static_cast<long>(i));
        }
    }
}

long CountTicked(const project& p)
{
    long count = 0;
    for (long state : p.vocabRequired)
        if (IsTicked(state))
            ++count;
    return count;
}

Summary MakeSummary(const project& p, const wxString& wordsLabel)
{
    Summary s;
    const long r = static_cast<long>(p.requiredWords.size());
    const long n = static_cast<long>(p.vocabWords.size());
    // Tested before the comparison with n, so an empty vocabulary also reads as nothing selected.
    if (r == 0) {
        s.text = _("No words selected");
        return s;
    }
    if (r == n) {
        s.text = wxString::Format("%ld %s: ", n, wordsLabel);
        s.colour = SummaryColour::Normal;
    } else {
        s.text = wxString::Format("%ld/%ld %s: ", r, n, wordsLabel);
        s.colour = SummaryColour::Red;
    }
    // At most three words are shown, each followed by a comma, the last one too.
    for (long i = 0; i < r && i < 3; ++i)
        s.text << p.requiredWords[i] << ",";
    return s;
}

// Reads a number at the start of the text and ignores what follows: " -12x" gives -12. On failure
// `n` is left untouched.
bool LeadingNumber(const wxString& text, long long& n)
{
    size_t k = 0;
    while (k < text.length() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\n' || text[k] == '\r'))
        ++k;
    bool negative = false;
    if (k < text.length() && (text[k] == '+' || text[k] == '-')) {
        negative = text[k] == '-';
        ++k;
    }
    const size_t first = k;
    unsigned long long value = 0;
    // The negative range reaches one further than the positive one, so LLONG_MIN can be read.
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    for (; k < text.length() && text[k] >= '0' && text[k] <= '9'; ++k) {
        value = value * 10 + static_cast<unsigned>(text[k].GetValue() - '0');
        if (value > limit)
            return false;
    }
    // Blanks or a sign without a digit are not a number.
    if (k == first)
        return false;
    // Negating while still unsigned avoids signed overflow for LLONG_MIN, whose magnitude does not
    // fit a long long.
    n = negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
    return true;
}

// Signs and separators go as well: "-1,200" gives "1200", and text without digits gives an empty
// string.
wxString DigitsOnly(const wxString& text)
{
    wxString digits;
    for (wxUniChar c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

namespace {

bool Satisfies(long long value, Compare compare, long long n)
{
    switch (compare) {
    case Compare::Greater:
        return value > n;
    case Compare::Less:
        return value < n;
    case Compare::Equal:
        return value == n;
    }
    return false;
}

}  // namespace

void ByFrequency(project& p, Compare compare, long long n, bool add)
{
    const size_t count = std::min(p.vocabFreqs.size(), p.vocabRequired.size());
    for (size_t i = 0; i < count; ++i)
        if (Satisfies(p.vocabFreqs[i], compare, n))
            Mark(p, i, add);
}

void ByLength(project& p, Compare compare, long long n, bool add)
{
    const size_t count = std::min(p.vocabWords.size(), p.vocabRequired.size());
    for (size_t i = 0; i < count; ++i)
        if (Satisfies(static_cast<long long>(p.vocabWords[i].length()), compare, n))
            Mark(p, i, add);
}

bool ByPattern(project& p, const wxString& pattern, int type, bool add)
{
    // With types 1, 2 and 4 an empty pattern would leave only stars and match every word.
    if (pattern.empty())
        return false;
    const size_t count = std::min(p.vocabWords.size(), p.vocabRequired.size());
    for (size_t i = 0; i < count; ++i) {
        if (!add && !IsTicked(p.vocabRequired[i]))
            continue;  // unticking an unticked word changes nothing
        if (Matches(pattern, p.vocabWords[i], type))
            Mark(p, i, add);
    }
    return true;
}

void ClearTicks(project& p)
{
    for (size_t i = 0; i < p.vocabRequired.size(); ++i)
        Untick(p, i);
}

void ByIndices(project& p, const std::vector<long>& indices, bool add)
{
    // Indices outside the state array are skipped, so a stale or negative one does no harm.
    for (long i : indices)
        if (i >= 0 && static_cast<size_t>(i) < p.vocabRequired.size())
            Mark(p, static_cast<size_t>(i), add);
}

// The mask must cover the whole word, so the added stars set where the pattern may stand: "un"
// matches at the start with type 1, at the end with 2, anywhere with 4. Other types take the
// pattern as it is. Stars and question marks typed in the pattern work as wildcards too.
bool Matches(const wxString& pattern, const wxString& word, int type)
{
    wxString mask;
    switch (type) {
    case 1:
        mask = pattern + "*";
        break;
    case 2:
        mask = "*" + pattern;
        break;
    case 4:
        mask = "*" + pattern + "*";
        break;
    default:
        mask = pattern;
        break;
    }
    return word.Matches(mask);
}

}  // namespace keywords
