#include "vocabulary/word_order.h"

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"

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

// ---- inverted collation keys

// One letter (types 2, 4, 5, 6) into the word and the key.
void MyFrameCore::InvertedKeyLetter(long type, long value, wxString& word, InvertedKey& key)
{
    const long entry = value / 10 - 1;
    const bool known = entry >= 0 && entry < static_cast<long>(m_alphabetSmalls.size());
    long number = value;
    if (m_project.capitaloption) {
        if (known) {
            long shown = entry;
            if (m_optLet && entry < static_cast<long>(m_letterFirstEntry.size()))
                shown = m_letterFirstEntry[entry];
            m_stringSymbolText = m_alphabetSmalls[shown];
        }
        number = value / 10 * 10;
    } else {
        key.cases = Numbers(static_cast<int>(number)) + key.cases;
    }
    if (type == CODE_ALPHA)
        key.letters = Numbers(static_cast<int>(number)) + key.letters;
    else
        key.deferred += Numbers(static_cast<int>(number));
    word += m_stringSymbolText;
}

void MyFrameCore::InvertedKeyLigature(long value, wxString& word, InvertedKey& key)
{
    wxString expansion, capitalKey, smallKey, ligatureKey;
    ligatureLookup(m_stringSymbolText, expansion, capitalKey, smallKey, ligatureKey);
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
        parts.first = Numbers(static_cast<int>(value / 10 * 10));
        bool ended = false;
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
        long type = 0;
        m_kpm.KPMstringin(words[i]);
        GetWord1(word, type, key);
        if (IsWordFormingType(type) && !word.empty())
            treeinsert1({word, key}, numbers[i], m_treeHead);
    }
    treevocab(m_treeHead->right, outWords, outNumbers);
    treeDelete(m_treeHead->right);
}
