/*
 * Checks how SortWordArrays reorders three parallel arrays (words, frequencies, positions) in
 * place over an inclusive index range, and how MyFrameCore::Numbers pads with zeros. The sorting
 * tests fill the arrays, usually through Split, sort them and read them back by index. The
 * position column is both the tie-breaker and the identity of a row, so checking it beside the
 * others shows that the arrays moved together.
 */
#include "app/myframe_core.h"
#include "vocabulary/word_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Here a is the frequency and b the position; b is unique within each test, so a tie has just one
// right result.
struct Row {
    wxString word;
    long a;
    long b;
};

void Split(const std::vector<Row>& rows, wxArrayString& w, wxArrayLong& a, wxArrayLong& b)
{
    for (const Row& r : rows) {
        w.Add(r.word);
        a.Add(r.a);
        b.Add(r.b);
    }
}

TEST(WordOrder, NumbersIsAFiveDigitGroup)
{
    EXPECT_EQ(MyFrameCore::Numbers(7), "00007");
    EXPECT_EQ(MyFrameCore::Numbers(0), "00000");
    EXPECT_EQ(MyFrameCore::Numbers(1234567), "1234567");
}

TEST(WordOrder, DecreasingFrequencyBreaksTiesByAscendingPosition)
{
    wxArrayString w;
    wxArrayLong a, b;
    Split({{"x", 5, 2}, {"y", 7, 0}, {"z", 5, 1}}, w, a, b);
    // y leads with 7; x and z tie at 5, so z at position 1 comes before x at position 2.
    SortWordArrays(0, 2, w, a, b, kOrderDecreasingFrequency);
    EXPECT_EQ(w[0], "y");
    EXPECT_EQ(w[1], "z");
    EXPECT_EQ(w[2], "x");
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 2);
}

TEST(WordOrder, OneElementAndEmptyRangesAreLeftAlone)
{
    wxArrayString w;
    wxArrayLong a, b;
    SortWordArrays(0, -1, w, a, b, 0);  // empty arrays
    Split({{"b", 1, 1}, {"a", 2, 0}}, w, a, b);
    SortWordArrays(1, 1, w, a, b, kOrderAscendingAlphabetic);
    EXPECT_EQ(w[0], "b");
    // Sorting by position would bring "a" (0) to the front, so "b" still being first shows that
    // nothing moved.
    SortWordArrays(0, 5, w, a, b, kOrderAscendingAlphabetic);  // out of range: refused
    EXPECT_EQ(w[0], "b");
}

// Every order against a stable sort by the same rules, on random data with
// many equal frequencies and lengths.
TEST(WordOrder, EveryOrderMatchesItsDefinition)
{
    std::mt19937 rng(7);
    std::vector<Row> rows;
    for (long i = 0; i < 3000; ++i) {
        const int len = 1 + static_cast<int>(rng() % 6);
        rows.push_back({wxString('a', len), static_cast<long>(rng() % 5), i});
    }
    std::shuffle(rows.begin(), rows.end(), rng);

    using Less = bool (*)(const Row&, const Row&);
    // The index in this table is the order number passed to SortWordArrays. The first two orders
    // compare positions, never spelling.
    const Less rules[6] = {
        [](const Row& x, const Row& p) { return x.b < p.b; },
        [](const Row& x, const Row& p) { return x.b > p.b; },
        [](const Row& x, const Row& p) { return x.a != p.a ? x.a < p.a : x.b < p.b; },
        [](const Row& x, const Row& p) { return x.a != p.a ? x.a > p.a : x.b < p.b; },
        [](const Row& x, const Row& p) {
            return x.word.length() != p.word.length() ? x.word.length() < p.word.length() : x.b < p.b;
        },
        [](const Row& x, const Row& p) {
            return x.word.length() != p.word.length() ? x.word.length() > p.word.length() : x.b < p.b;
        },
    };
    for (int order = 0; order < 6; ++order) {
        std::vector<Row> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), rules[order]);
        wxArrayString w;
        wxArrayLong a, b;
        Split(rows, w, a, b);
        SortWordArrays(0, static_cast<int>(rows.size()) - 1, w, a, b, order);
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(b[i], expected[i].b) << "order " << order << " at " << i;
            ASSERT_EQ(a[i], expected[i].a);
            ASSERT_EQ(w[i], expected[i].word);
        }
    }
}

TEST(WordOrder, SortedAndReversedInputStayShallow)
{
    // Many equal frequencies: a partition that degenerated would recurse
    // once per element; this must finish with a small stack.
    const int n = 100000;
    wxArrayString w;
    wxArrayLong a, b;
    // Positions run from n down to 1, the exact reverse of the tie order, so the whole array has
    // to be turned round.
    for (int i = 0; i < n; ++i) {
        w.Add("w");
        a.Add(1);
        b.Add(n - i);
    }
    SortWordArrays(0, n - 1, w, a, b, kOrderIncreasingFrequency);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[n - 1], n);
}

}  // namespace
