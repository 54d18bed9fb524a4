// The pair counter against a plain map, and the collocation pairs of a text
// against a count made position by position.

#include "concordance_harness.h"

#include "concordance/pair_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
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

using Triples = std::multiset<std::array<long, 3>>;

// A project of `lines` lines of `perLine` words, each drawn by `pick` from
// `words`, its words as the vocabulary, and the position file of its running
// words (by vocabulary index, in `sequence`).
struct PositionedText {
    std::vector<long> sequence;
    wxString file;
    long records = 0;
};

PositionedText MakePositionedText(conctest::Harness& h, const std::vector<const char*>& words, int lines,
                                  int perLine, const std::function<long()>& pick)
{
    PositionedText t;
    std::string text;
    for (int line = 0; line < lines; ++line) {
        for (int k = 0; k < perLine; ++k) {
            const long w = pick();
            t.sequence.push_back(w);
            text += std::string(words[static_cast<size_t>(w)]) + " ";
        }
        text += "\n";
    }
    h.Project({text});
    project& p = h.frame.m_project;
    for (size_t i = 0; i < words.size(); ++i) {
        p.vocabWords.Add(words[i]);
        p.vocabFreqs.Add(1);
        p.vocabIndex.Add(static_cast<long>(i));
    }
    p.vocabcount = static_cast<long>(words.size());
    t.file = h.dir + "/positions.bin";
    h.frame.MakeCollocationsFile(p, t.file, t.records);
    return t;
}

// Every pair of a listed node with a word within `before`/`after` of it, as
// (node, collocate, frequency), counted position by position.
Triples CountByPosition(const std::vector<long>& sequence, const std::vector<long>& nodes, long before, long after)
{
    Triples want;
    const long n = static_cast<long>(sequence.size());
    for (long node : nodes) {
        std::map<long, long> counts;
        for (long o = 0; o < n; ++o)
            if (sequence[o] == node)
                for (long q = std::max(0L, o - before); q <= std::min(n - 1, o + after); ++q)
                    if (q != o)
                        ++counts[sequence[q]];
        for (const auto& [c, f] : counts)
            want.insert({node, c, f});
    }
    return want;
}

// The pass's pairs for `nodes`, as (node, collocate, frequency). The pass
// orders them by frequency, highest last, then node; the pairs of one node
// and frequency as the sort leaves them: compared as multisets.
Triples FindPairs(conctest::Harness& h, const PositionedText& t, const std::vector<const char*>& words,
                  const std::vector<long>& nodes, int before, int after)
{
    wxArrayString nodeWords;
    wxArrayLong nodeIndices;
    for (long node : nodes) {
        nodeWords.Add(words[static_cast<size_t>(node)]);
        nodeIndices.Add(node);
    }
    h.frame.FindCollocations(h.frame.m_project, t.file, t.records, before, after, nodeWords, nodeIndices);
    Triples got;
    for (size_t i = 0; i < h.frame.m_collocPairFrequencies.size(); ++i)
        got.insert({h.frame.m_collocNodeIndices[i], h.frame.m_collocCollocateIndices[i],
                    h.frame.m_collocPairFrequencies[i]});
    return got;
}

// Words of the text by vocabulary index; every pair of a listed node with a
// word within `before`/`after` of it, counted and ordered as the pass does.
TEST(CollocationPairs, MatchACountMadePositionByPosition)
{
    conctest::Harness h;
    const std::vector<const char*> words = {"a", "b", "c", "d", "e"};
    std::mt19937 random(3);
    const PositionedText t = MakePositionedText(h, words, 40, 7, [&] { return static_cast<long>(random() % 5); });
    ASSERT_EQ(t.records, static_cast<long>(t.sequence.size()));
    for (auto [before, after] : {std::pair{0, 1}, std::pair{3, 2}, std::pair{1000, 0}}) {
        // Node 1 listed twice, node 4 not at all.
        const std::vector<long> nodes = {3, 1, 0, 1, 2};
        EXPECT_EQ(FindPairs(h, t, words, nodes, before, after), CountByPosition(t.sequence, nodes, before, after))
            << before << "/" << after;
    }
}

// Windows as wide on both sides are counted once per two positions and
// mirrored: the same pairs and frequencies as a count made node by node,
// for every word as a node and for a few (one listed twice).
TEST(CollocationPairs, EvenWindowsMatchACountMadePositionByPosition)
{
    conctest::Harness h;
    const std::vector<const char*> words = {"a", "b", "c", "d", "e", "f"};
    std::mt19937 random(11);
    // Mostly a and b, so that a word often meets itself.
    const PositionedText t = MakePositionedText(h, words, 30, 9, [&] {
        return random() % 3 == 0 ? static_cast<long>(random() % 6) : static_cast<long>(random() % 2);
    });
    ASSERT_EQ(t.records, static_cast<long>(t.sequence.size()));
    for (const std::vector<long>& nodes : {std::vector<long>{0, 1, 2, 3, 4, 5}, std::vector<long>{5, 0, 3, 0}}) {
        for (int width : {0, 1, 2, 7}) {
            EXPECT_EQ(FindPairs(h, t, words, nodes, width, width), CountByPosition(t.sequence, nodes, width, width))
                << width << " with " << nodes.size() << " nodes";
        }
    }
}

}  // namespace
