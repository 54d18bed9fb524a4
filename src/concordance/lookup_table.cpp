#include "concordance/concordance_state.h"
#include "concordance/key_matching.h"

#include <utility>

void ConcordanceState::StoreTable(const wxArrayString& words, const wxArrayLong& values, int mode)
{
    m_lookupTableWords = words;
    m_lookupTableValues = values;
    // The two lists always have one value per entry.
    while (m_lookupTableValues.size() < m_lookupTableWords.size())
        m_lookupTableValues.Add(static_cast<long>(m_lookupTableValues.size()));
    m_lookupTableValues.resize(m_lookupTableWords.size());
    const long last = static_cast<long>(m_lookupTableWords.size()) - 1;
    if (mode == 3)
        quickSortTableValue(0, last);
    else
        quickSortTableValueLen(0, last);
}

namespace {

// wxString::compare in line: the characters as wchar_t values, then the
// lengths (the lookup runs for every word read).
int CompareWide(const wxString& a, const wxString& b)
{
    const wchar_t* p = a.wx_str();
    const wchar_t* q = b.wx_str();
    const size_t n = a.length(), m = b.length();
    const size_t common = n < m ? n : m;
    for (size_t i = 0; i < common; ++i)
        if (p[i] != q[i])
            return p[i] < q[i] ? -1 : 1;
    return n < m ? -1 : n > m ? 1 : 0;
}

}  // namespace

bool ConcordanceState::LookupTable(const wxString& word, int mode, long* value) const
{
    *value = -1;
    const size_t n = m_lookupTableWords.size();
    if (mode == 3) {
        if (n == 0)
            return false;
        long lo = 0;
        long hi = static_cast<long>(n) - 1;
        long mid = 0;
        int c = 0;
        while (hi >= lo) {
            mid = (lo + hi) / 2;
            c = CompareWide(word, m_lookupTableWords[mid]);
            if (c <= 0)
                hi = mid - 1;
            if (c >= 0)
                lo = mid + 1;
        }
        if (c != 0)
            return false;
        *value = m_lookupTableValues[mid];
        return true;
    }
    if (mode != 1 && mode != 2 && mode != 4)
        return false;
    const size_t length = word.length();
    for (size_t i = 0; i < n; ++i) {
        const wxString& entry = m_lookupTableWords[i];
        if (entry.length() > length)
            break;
        bool hit = mode == 1   ? word.StartsWith(entry)
                   : mode == 2 ? word.EndsWith(entry)
                               : word.find(entry) != wxString::npos;
        if (hit) {
            *value = m_lookupTableValues[i];
            return true;
        }
    }
    return false;
}

void ConcordanceState::quickSortTableValue(long first, long last)
{
    auto keyAt = [this](long i) -> const wxString& { return m_lookupTableWords[i]; };
    auto swap = [this](long i, long j) {
        std::swap(m_lookupTableWords[i], m_lookupTableWords[j]);
        std::swap(m_lookupTableValues[i], m_lookupTableValues[j]);
    };
    PivotQuickSort<wxString>(first, last, keyAt, swap);
}

void ConcordanceState::quickSortTableValueLen(long first, long last)
{
    auto keyAt = [this](long i) { return m_lookupTableWords[i].length(); };
    auto swap = [this](long i, long j) {
        std::swap(m_lookupTableWords[i], m_lookupTableWords[j]);
        std::swap(m_lookupTableValues[i], m_lookupTableValues[j]);
    };
    PivotQuickSort<size_t>(first, last, keyAt, swap);
}

namespace {

// The tick a sort asks: the caller's, or none.
std::function<bool(long)> SortTick(const std::function<bool(long)>& tick)
{
    if (tick)
        return tick;
    return [](long) { return false; };
}

}  // namespace

bool ConcordanceState::quickSortArray3(long first, long last, int /*kind*/, const std::function<bool(long)>& tick)
{
    auto keyAt = [this](long i) { return std::make_pair(m_hitSortKeys[i], m_hitPositions[i]); };
    // The hits of one key come in order. The key is the whole entry, so the
    // order the sort would give equal entries cannot be told apart.
    long next = first;
    while (next < last && !(keyAt(next + 1) < keyAt(next)))
        ++next;
    if (next >= last)
        return true;
    auto swap = [this](long i, long j) {
        std::swap(m_hitSortKeys[i], m_hitSortKeys[j]);
        std::swap(m_hitPositions[i], m_hitPositions[j]);
    };
    return PivotQuickSort<std::pair<long, long>>(first, last, keyAt, swap, SortTick(tick));
}

namespace {

// A KWIC hit's sort key: the sort value compared as a number, then the sort
// string (which begins with the same value, so the two always agree). The
// pivot holds a copy of its string, since swaps move the strings.
struct KwicRef {
    long value;
    const wxString* text;
};
struct KwicPivot {
    long value;
    wxString text;
    KwicPivot(const KwicRef& r) : value(r.value), text(*r.text) {}
};
bool operator<(const KwicRef& a, const KwicPivot& b)
{
    return a.value != b.value ? a.value < b.value : a.text->compare(b.text) < 0;
}
bool operator<(const KwicPivot& a, const KwicRef& b)
{
    return a.value != b.value ? a.value < b.value : a.text.compare(*b.text) < 0;
}

}  // namespace

bool ConcordanceState::quickSortArrayKeys(long first, long last, int /*choice*/,
                                          const std::function<bool(long)>& tick)
{
    auto keyAt = [this](long i) { return KwicRef{m_hitSortKeys[i], &m_hitKeys[i]}; };
    auto swap = [this](long i, long j) {
        std::swap(m_hitKeys[i], m_hitKeys[j]);
        std::swap(m_hitSortKeys[i], m_hitSortKeys[j]);
        std::swap(m_hitPositions[i], m_hitPositions[j]);
    };
    return PivotQuickSort<KwicPivot>(first, last, keyAt, swap, SortTick(tick));
}
