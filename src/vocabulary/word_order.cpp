#include "vocabulary/word_order.h"

#include "app/myframe_core.h"

#include <utility>

namespace {

struct Item {
    const wxString* word;
    long a;
    long b;
};

// True when x sorts before p in `order`.
bool Before(const Item& x, const Item& p, int order)
{
    switch (order) {
    case kOrderAscendingAlphabetic: return x.b < p.b;
    case kOrderDescendingAlphabetic: return x.b > p.b;
    case kOrderIncreasingFrequency: return x.a < p.a || (x.a == p.a && x.b < p.b);
    case kOrderDecreasingFrequency: return x.a > p.a || (x.a == p.a && x.b < p.b);
    case kOrderIncreasingLength:
    case kOrderDecreasingLength: {
        const size_t lx = x.word->length();
        const size_t lp = p.word->length();
        if (lx != lp)
            return order == kOrderIncreasingLength ? lx < lp : lx > lp;
        return x.b < p.b;
    }
    default: return false;
    }
}

struct Arrays {
    wxArrayString& words;
    wxArrayLong& a;
    wxArrayLong& b;
    int order;

    Item At(int i) const { return {&words[i], a[i], b[i]}; }
    void Swap(int i, int j)
    {
        std::swap(words[i], words[j]);
        std::swap(a[i], a[j]);
        std::swap(b[i], b[j]);
    }
};

// Partitions lo..hi around the middle element; on return lo..j and i..hi
// remain to be sorted.
void Partition(Arrays& arr, int lo, int hi, int& i, int& j)
{
    const int m = lo + (hi - lo) / 2;
    const wxString pivotWord = arr.words[m];
    const Item pivot{&pivotWord, arr.a[m], arr.b[m]};
    i = lo;
    j = hi;
    do {
        while (Before(arr.At(i), pivot, arr.order))
            ++i;
        while (Before(pivot, arr.At(j), arr.order))
            --j;
        if (i <= j) {
            arr.Swap(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
}

}  // namespace

void SortWordArrays(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order)
{
    if (order < 0 || order > 5 || lo < 0 || hi >= static_cast<int>(words.size()) ||
        hi >= static_cast<int>(a.size()) || hi >= static_cast<int>(b.size()))
        return;
    Arrays arr{words, a, b, order};
    // The two parts of a partition are sorted independently, so sorting the
    // smaller part first (by recursion) and the larger one in this loop gives
    // the same result as any other order, with a stack of log n frames.
    while (lo < hi) {
        int i = 0;
        int j = 0;
        Partition(arr, lo, hi, i, j);
        if (j - lo < hi - i) {
            if (lo < j)
                SortWordArrays(lo, j, words, a, b, order);
            lo = i;
        } else {
            if (i < hi)
                SortWordArrays(i, hi, words, a, b, order);
            hi = j;
        }
    }
}

// ---- the main window's orderings

wxString MyFrameCore::Numbers(int n)
{
    return wxString::Format("%05d", n);
}

void MyFrameCore::quickSortArray(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order)
{
    SortWordArrays(lo, hi, words, a, b, order);
}
