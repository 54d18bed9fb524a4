// The pair counter against a plain map, and the collocation pairs of a text
// against a count made position by position.

#include "concordance_harness.h"

#include "concordance/pair_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <random>

namespace {

TEST(PairCounter, CountsAndOrdersLikeAMapThroughGrowth)
{
    PairCounter counter;
    std::map<std::pair<uint32_t, uint32_t>, int64_t> expected;
    std::mt19937 random(7);
    for (int i = 0; i < 60000; ++i) {
        const uint32_t node = random() % 300, collocate = random() % 200;
        counter.Add(node, collocate);
        ++expected[{node, collocate}];
    }
    EXPECT_EQ(counter.Size(), expected.size());
    const std::vector<PairCounter::Pair> pairs = counter.TakeSorted();
    ASSERT_EQ(pairs.size(), expected.size());
    size_t i = 0;
    for (const auto& [key, count] : expected) {
        EXPECT_EQ(pairs[i].key >> 32, key.first);
        EXPECT_EQ(pairs[i].key & 0xFFFFFFFFu, key.second);
        EXPECT_EQ(pairs[i].count, count);
        ++i;
    }
    EXPECT_EQ(counter.Size(), 0u);
    counter.Add(0x7FFFFFFF, 0);
    EXPECT_EQ(counter.TakeSorted().front().key, 0x7FFFFFFFull << 32);
}

// Words of the text by vocabulary index; every pair of a listed node with a
// word within `before`/`after` of it, counted and ordered as the pass does.
TEST(CollocationPairs, MatchACountMadePositionByPosition)
{
    conctest::Harness h;
    const char* words[] = {"a", "b", "c", "d", "e"};
    std::mt19937 random(3);
    std::string text;
    std::vector<int> sequence;
    for (int line = 0; line < 40; ++line) {
        for (int k = 0; k < 7; ++k) {
            const int w = static_cast<int>(random() % 5);
            sequence.push_back(w);
            text += std::string(words[w]) + " ";
        }
        text += "\n";
    }
    h.Project({text});
    project& p = h.frame.m_project;
    for (long i = 0; i < 5; ++i) {
        p.vocabWords.Add(words[i]);
        p.vocabFreqs.Add(1);
        p.vocabIndex.Add(i);
    }
    p.vocabcount = 5;
    const wxString file = h.dir + "/positions.bin";
    long records = 0;
    h.frame.MakeCollocationsFile(p, file, records);
    ASSERT_EQ(records, static_cast<long>(sequence.size()));
    for (auto [before, after] : {std::pair{0, 1}, std::pair{3, 2}, std::pair{1000, 0}}) {
        // Node 1 listed twice, node 4 not at all.
        const std::vector<long> nodes = {3, 1, 0, 1, 2};
        wxArrayString nodeWords;
        wxArrayLong nodeIndices;
        std::vector<std::array<long, 3>> expected;
        for (long node : nodes) {
            nodeWords.Add(words[node]);
            nodeIndices.Add(node);
            std::map<long, long> counts;
            const long n = static_cast<long>(sequence.size());
            for (long o = 0; o < n; ++o)
                if (sequence[o] == node)
                    for (long q = std::max(0L, o - before); q <= std::min(n - 1, o + after); ++q)
                        if (q != o)
                            ++counts[sequence[q]];
            for (const auto& [c, f] : counts)
                expected.push_back({node, c, f});
        }
        h.frame.FindCollocations(p, file, records, before, after, nodeWords, nodeIndices);
        ASSERT_EQ(h.frame.m_collocPairFrequencies.size(), expected.size());
        // The pass's order: by frequency, highest last, then node; the pairs of
        // one node and frequency as the sort leaves them. Compare as multisets.
        std::multiset<std::array<long, 3>> got, want(expected.begin(), expected.end());
        for (size_t i = 0; i < expected.size(); ++i)
            got.insert({h.frame.m_collocNodeIndices[i], h.frame.m_collocCollocateIndices[i],
                        h.frame.m_collocPairFrequencies[i]});
        EXPECT_EQ(got, want) << before << "/" << after;
    }
}

}  // namespace

// Windows as wide on both sides are counted once per two positions and
// mirrored: the same pairs and frequencies as a count made node by node,
// for every word as a node and for a few (one listed twice).
TEST(CollocationPairs, EvenWindowsMatchACountMadePositionByPosition)
{
    conctest::Harness h;
    const char* words[] = {"a", "b", "c", "d", "e", "f"};
    std::mt19937 random(11);
    std::string text;
    std::vector<long> sequence;
    for (int line = 0; line < 30; ++line) {
        for (int k = 0; k < 9; ++k) {
            // Mostly a and b, so that a word often meets itself.
            const long w = random() % 3 == 0 ? static_cast<long>(random() % 6) : static_cast<long>(random() % 2);
            sequence.push_back(w);
            text += std::string(words[w]) + " ";
        }
        text += "\n";
    }
    h.Project({text});
    project& p = h.frame.m_project;
    for (long i = 0; i < 6; ++i) {
        p.vocabWords.Add(words[i]);
        p.vocabFreqs.Add(1);
        p.vocabIndex.Add(i);
    }
    p.vocabcount = 6;
    const wxString file = h.dir + "/positions.bin";
    long records = 0;
    h.frame.MakeCollocationsFile(p, file, records);
    const long n = static_cast<long>(sequence.size());
    ASSERT_EQ(records, n);
    for (const std::vector<long>& nodes : {std::vector<long>{0, 1, 2, 3, 4, 5}, std::vector<long>{5, 0, 3, 0}}) {
        for (int width : {0, 1, 2, 7}) {
            wxArrayString nodeWords;
            wxArrayLong nodeIndices;
            std::multiset<std::array<long, 3>> want, got;
            for (long node : nodes) {
                nodeWords.Add(words[node]);
                nodeIndices.Add(node);
                std::map<long, long> counts;
                for (long o = 0; o < n; ++o)
                    for (long q = std::max(0L, o - width); sequence[o] == node && q <= std::min(n - 1, o + width); ++q)
                        if (q != o)
                            ++counts[sequence[q]];
                for (const auto& [c, f] : counts)
                    want.insert({node, c, f});
            }
            h.frame.FindCollocations(p, file, records, width, width, nodeWords, nodeIndices);
            for (size_t i = 0; i < h.frame.m_collocPairFrequencies.size(); ++i)
                got.insert({h.frame.m_collocNodeIndices[i], h.frame.m_collocCollocateIndices[i],
                            h.frame.m_collocPairFrequencies[i]});
            EXPECT_EQ(got, want) << width << " with " << nodes.size() << " nodes";
        }
    }
}
