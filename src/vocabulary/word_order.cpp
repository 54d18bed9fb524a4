/*
 * Sorts word lists and builds the inverted collation keys that order words from their ends. For a
 * sort, each word becomes a small entry of two comparable numbers and its old position; the
 * entries are sorted, then the strings are moved to match or just the positions are returned. For
 * inversion, MakeInvertedArray feeds each word to the scanner, GetWord1 reads it back symbol by
 * symbol into the parts of a key, and the word tree collects the results. That half uses the same
 * scanner and tree members as a vocabulary build, so the two cannot be interleaved.
 */
#include "vocabulary/word_order.h"

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"
#include "vocabulary/decimal_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A word as the orders see it: every order compares a first number, then a
// second (reversing an order of longs is comparing their complements, which
// never overflows), and the word's position goes along.
struct SortEntry {
    long long first;
    long second;
    long a;
    long b;
    // Index in the caller's arrays, not in the vector of entries; PermuteWords needs it to find
    // where a word came from.
    int position;
};

// The words themselves are not compared: the alphabetical orders rest on b alone, with first equal
// for all. For decreasing frequency, 7 and 3 become -8 and -4, so 7 comes first, while b still
// ascends among equal frequencies.
SortEntry MakeEntry(int order, size_t length, long a, long b, int position)
{
    const auto len = static_cast<long long>(length);
    switch (order) {
    case kOrderAscendingAlphabetic: return {0, b, a, b, position};
    case kOrderDescendingAlphabetic: return {0, ~b, a, b, position};
    case kOrderIncreasingFrequency: return {a, b, a, b, position};
    case kOrderDecreasingFrequency: return {~static_cast<long long>(a), b, a, b, position};
    case kOrderIncreasingLength: return {len, b, a, b, position};
    default: return {~len, b, a, b, position};  // kOrderDecreasingLength
    }
}

// Position takes no part, so entries equal in both numbers end in no promised order.
bool Before(const SortEntry& x, const SortEntry& p)
{
    return x.first < p.first || (x.first == p.first && x.second < p.second);
}

// Partitions lo..hi around the middle element; on return lo..j and i..hi
// remain to be sorted.
void Partition(std::vector<SortEntry>& e, int lo, int hi, int& i, int& j)
{
    // A copy, because the swaps below may move the element it was taken from.
    const SortEntry pivot = e[lo + (hi - lo) / 2];
    i = lo;
    j = hi;
    do {
        while (Before(e[i], pivot))
            ++i;
        while (Before(pivot, e[j]))
            --j;
        // Entries equal to the pivot stop both scans, which keeps i and j inside lo..hi without a
        // bounds test. When i equals j the swap changes nothing, but both must still step on or
        // the loop would not end.
        if (i <= j) {
            std::swap(e[i], e[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// The two parts of a partition are sorted independently, so sorting the
// smaller part first (by recursion) and the larger one in this loop gives the
// same result as any other order, with a stack of log n frames.
void SortEntries(std::vector<SortEntry>& e, int lo, int hi)
{
    while (lo < hi) {
        int i = 0;
        int j = 0;
        Partition(e, lo, hi, i, j);
        if (j - lo < hi - i) {
            if (lo < j)
                SortEntries(e, lo, j);
            lo = i;
        } else {
            if (i < hi)
                SortEntries(e, i, hi);
            hi = j;
        }
    }
}

// The entries of positions lo..hi in `order` (0 to 5).
std::vector<SortEntry> SortedEntries(int lo, int hi, const wxArrayString& words, const wxArrayLong& a,
                                     const wxArrayLong& b, int order)
{
    std::vector<SortEntry> e;
    e.reserve(static_cast<size_t>(hi - lo + 1));
    for (int k = lo; k <= hi; ++k)
        e.push_back(MakeEntry(order, words[k].length(), a[k], b[k], k));
    // The entries count from 0 even though their positions start at lo.
    SortEntries(e, 0, hi - lo);
    return e;
}

// Moves the words of positions lo.. into the sorted entries' order, one
// cycle of the permutation at a time, swapping (never copying) the strings.
void PermuteWords(wxArrayString& words, int lo, const std::vector<SortEntry>& e)
{
    std::vector<char> done(e.size(), 0);
    for (size_t start = 0; start < e.size(); ++start) {
        size_t j = start;
        while (!done[j]) {
            done[j] = 1;
            // Place j must receive the word of place k. With lo 0 and positions 2, 0, 1, the words
            // A B C become C B A, then C A B; the third step finds k back at the start and closes
            // the cycle.
            const size_t k = static_cast<size_t>(e[j].position - lo);
            if (k == start)
                break;
            words[lo + j].swap(words[lo + k]);
            j = k;
        }
    }
}

}  // namespace

void SortWordArrays(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order)
{
    // A range reaching past the end of one of the arrays is refused whole, not cut short.
    if (order < 0 || order > 5 || lo < 0 || hi >= static_cast<int>(words.size()) ||
        hi >= static_cast<int>(a.size()) || hi >= static_cast<int>(b.size()) || lo >= hi)
        return;
    const std::vector<SortEntry> e = SortedEntries(lo, hi, words, a, b, order);
    PermuteWords(words, lo, e);
    // The entries hold copies of both numbers, so overwriting the arrays here loses nothing.
    for (size_t k = 0; k < e.size(); ++k) {
        a[lo + k] = e[k].a;
        b[lo + k] = e[k].b;
    }
}

std::vector<int> WordOrderPositions(const wxArrayString& words, const wxArrayLong& a, const wxArrayLong& b,
                                    size_t n, int order)
{
    n = std::min({n, words.size(), a.size(), b.size()});
    std::vector<int> positions(n);
    if (order < 0 || order > 5 || n < 2) {
        for (size_t k = 0; k < n; ++k)
            positions[k] = static_cast<int>(k);
        return positions;
    }
    const std::vector<SortEntry> e = SortedEntries(0, static_cast<int>(n) - 1, words, a, b, order);
    for (size_t k = 0; k < n; ++k)
        positions[k] = e[k].position;
    return positions;
}

// ---- the main window's orderings

wxString MyFrameCore::Numbers(int n)
{
    return DecimalDigits(n, 5).Text();
}

void MyFrameCore::quickSortArray(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order)
{
    SortWordArrays(lo, hi, words, a, b, order);
}

// ---- inverted collation keys

// One letter (types 2, 4, 5, 6) into the word and the key.
void MyFrameCore::InvertedKeyLetter(long type, long value, wxString& word, InvertedKey& key)
{
    // Value 32 belongs to entry 2; values below 10 give -1 and count as unknown, leaving the
    // symbol's text as it was read.
    const long entry = value / 10 - 1;
    const bool known = entry >= 0 && entry < static_cast<long>(m_alphabetSmalls.size());
    long number = value;
    if (m_project.capitaloption) {
        if (known) {
            long shown = entry;
            // This changes the letter shown in the word, while the key keeps the number of the
            // letter read.
            if (m_optLet && entry < static_cast<long>(m_letterFirstEntry.size()))
                shown = m_letterFirstEntry[entry];
            m_stringSymbolText = m_alphabetSmalls[shown];
        }
        // 32 becomes 30, so the forms of one letter get the same key.
        number = value / 10 * 10;
    } else {
        DecimalDigits(static_cast<int>(number), 5).PrependTo(key.cases);
    }
    const DecimalDigits digits(static_cast<int>(number), 5);
    // Prepending puts the word's end first: letters 30 and then 40 leave 40 ahead of 30.
    if (type == CODE_ALPHA)
        digits.PrependTo(key.letters);
    else
        digits.AppendTo(key.deferred);
    word += m_stringSymbolText;
}

void MyFrameCore::InvertedKeyLigature(long value, wxString& word, InvertedKey& key)
{
    wxString expansion, capitalKey, smallKey, ligatureKey;
    ligatureLookup(m_stringSymbolText, expansion, capitalKey, smallKey, ligatureKey);
    // The ligature's key goes into two parts, here and into the letters below.
    key.first += ligatureKey;
    const long entry = value / 10 - 1;
    if (m_project.capitaloption && entry >= 0 && entry < static_cast<long>(m_alphabetSmalls.size())) {
        word += m_alphabetSmalls[entry];
    } else {
        word += m_stringSymbolText;
        if (!m_project.capitaloption)
            key.cases += capitalKey;
    }
    key.letters += ligatureKey;
}

// Reads one word and its key. At a line end, word and key keep their old contents and type tells
// the caller; at the end of input, word is empty, key holds just the separators and type is left
// as passed in.
void MyFrameCore::GetWord1(wxString& word, long& type, wxString& key)
{
    InvertedKey parts;
    long t = 0;
    long value = 0;
    while (!IsWordFormingType(t) && t != CODE_ACTUAL_EOF && t != CODE_FINAL_EOF) {
        m_kpm.KPMsymbol(m_stringSymbolText, &value, &t);
        if (t == CODE_ACTUAL_EOL) {
            m_stringSymbolText = "ACTUAL_EOL";
            type = CODE_ACTUAL_EOL;
            return;
        }
    }
    word.clear();
    if (t == CODE_ACTUAL_EOF || t == CODE_FINAL_EOF) {
        key = parts.Join();
        return;
    }
    if (t == CODE_LIGATURE) {
        InvertedKeyLigature(value, word, parts);
    } else {
        // The last digit is dropped, so this part is the same for a capital and a small first
        // letter.
        parts.first = DecimalDigits(static_cast<int>(value / 10 * 10), 5).Text();
        bool ended = false;
        // A unique letter that opens the word is the whole word; one met later is added like other
        // letters.
        if (t == CODE_UNIQUE) {
            InvertedKeyLetter(t, value, word, parts);
            ended = true;
        }
        while (!ended) {
            switch (t) {
            case CODE_ALPHA:
            case CODE_UNIQUE:
            case CODE_DEFERRED:
            case CODE_DLEFT:
                InvertedKeyLetter(t, value, word, parts);
                // This type is still part of the word but closes it, so no further symbol is read.
                ended = t == CODE_DLEFT;
                break;
            case CODE_LIGATURE: InvertedKeyLigature(value, word, parts); break;
            case CODE_IGNORE: break;
            default: ended = true;
            }
            if (!ended)
                m_kpm.KPMsymbol(m_stringSymbolText, &value, &t);
        }
    }
    type = CODE_ALPHA;
    key = parts.Join();
}

// The output arrays must not be the input arrays, since they are cleared before the words are
// read. Words that yield no key are left out, so the output can be shorter than the input.
void MyFrameCore::MakeInvertedArray(const wxArrayString& words, const wxArrayLong& numbers, wxArrayString& outWords,
                                    wxArrayLong& outNumbers)
{
    treeinitialize();
    KPMload();
    m_inComment = false;
    outWords.clear();
    outNumbers.clear();
    wxString word, key;
    for (size_t i = 0; i < words.size() && i < numbers.size(); ++i) {
        // Reset for each word, because GetWord1 does not set it at the end of input.
        long type = 0;
        m_kpm.KPMstringin(words[i]);
        GetWord1(word, type, key);
        // The type is tested too, since after a line end word still holds the previous word.
        if (IsWordFormingType(type) && !word.empty())
            treeinsert1({word, key}, numbers[i], m_treeHead);
    }
    treevocab(m_treeHead->right, outWords, outNumbers);
    treeDelete(m_treeHead->right);
}
