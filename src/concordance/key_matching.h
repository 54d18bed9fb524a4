#pragma once
// Search keys: group and match-mode numbers, the wildcard comparison of one
// key with one word, the tests of a line's words against a series or a set of
// keys, and the quicksort whose partitioning fixes the order of equal keys.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <span>
#include <vector>

// Key groups by number: "Keys" 1, "anyKey" 2, "Phrase" 3, "Series" 4,
// "allKeys" 5, "collocate" 6, "collocateequality" 7, "wordnumber" 8; any other
// text 0. The interface's translated labels of the five offered groups are
// taken too.
int KeyGroupNumber(const wxString& group);
// Match modes: "prefix" 1, "suffix" 2, "word" 3, "anywhere" 4 (or their
// translated labels); any other text 3.
int MatchModeNumber(const wxString& mode);
// The English name of a group or mode given as English or as its label.
wxString KeyGroupName(const wxString& groupOrLabel);
wxString MatchModeName(const wxString& modeOrLabel);

// One key under one mode, compiled once: mode 1 matches key + "*", mode 2
// "*" + key, mode 4 "*" + key + "*", any other mode the key alone, by the
// toolkit's wildcard rule ("*" any run, "?" one character). A key without
// wildcards is compared directly.
class KeyMatcher {
public:
    KeyMatcher(const wxString& key, int mode);
    bool operator()(const wxString& word) const;
    const wxString& Key() const { return m_key; }
    int Mode() const { return m_mode; }
    bool Wild() const { return m_wild; }

private:
    wxString m_key;
    wxString m_pattern;
    int m_mode;
    bool m_wild;
};

std::vector<KeyMatcher> MakeMatchers(const wxArrayString& keys, int mode);
// Some of the keys of a run (the keys marked in a citation).
using KeySpan = std::span<const KeyMatcher>;

bool Matches(const wxString& key, const wxString& word, int mode);

// The keys match words of the line in their order, each after the word the
// previous key took; `first` receives the index of the word taken by the
// first key.
bool Series(const std::vector<KeyMatcher>& keys, const wxArrayString& words, int& first);
bool Series(const wxArrayString& keys, const wxArrayString& words, int mode, int& first);
// Every key matches some word of the line (a word may serve several keys);
// `first` receives the index of the first word matching the first key.
bool allKeys(const std::vector<KeyMatcher>& keys, const wxArrayString& words, int& first);
bool allKeys(const wxArrayString& keys, const wxArrayString& words, int mode, int& first);

// Never interrupts a sort.
struct NoSortTick {
    bool operator()(long /*entries*/) const { return false; }
};

// The quicksort of the tables and hit lists: pivot copied from the middle,
// Hoare partitioning (equal keys are swapped), then the two parts. `keyAt(i)`
// gives the key of entry i, `swap(i, j)` exchanges two entries in every
// parallel array. The larger part is sorted in a loop, so the depth stays
// logarithmic; the result is the same as sorting the parts in order.
// `tick(n)` is asked before each partition of n entries; when it answers
// true the sort ends at once (false), the entries then in a partial order.
template <class Key, class KeyAt, class Swap, class Tick = NoSortTick>
bool PivotQuickSort(long first, long last, KeyAt keyAt, Swap swap, Tick&& tick = Tick())
{
    while (first < last) {
        if (tick(last - first + 1))
            return false;
        const Key pivot = keyAt(first + (last - first) / 2);
        long i = first;
        long j = last;
        while (i <= j) {
            while (keyAt(i) < pivot)
                ++i;
            while (pivot < keyAt(j))
                --j;
            if (i <= j) {
                swap(i, j);
                ++i;
                --j;
            }
        }
        if (j - first < last - i) {
            if (first < j && !PivotQuickSort<Key>(first, j, keyAt, swap, tick))
                return false;
            first = i;
        } else {
            if (i < last && !PivotQuickSort<Key>(i, last, keyAt, swap, tick))
                return false;
            last = j;
        }
    }
    return true;
}
