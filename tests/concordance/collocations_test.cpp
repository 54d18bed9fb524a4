// Collocations: the position file, the pairs within a window, their order
// and the collocations document with its status texts.

#include "concordance_harness.h"

#include "concordance/collocation_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

// Make has to run first in a test: it builds the project and sets file and records, which Records
// and Pairs then use to read the position file. Pairs leaves its results in the frame, where
// ShowCollocates picks them up.
class Collocations : public ::testing::Test {
protected:
    Harness h;
    wxString file;
    long records = 0;

    // A project with the text and a vocabulary of these words (indices in
    // order, frequencies given).
    void Make(const std::string& text, std::initializer_list<std::pair<const char*, long>> vocabulary)
    {
        // The project comes first because the position file is made by scanning its items with its
        // code tables. The vocabulary is appended without being cleared, so Make suits one call
        // per test.
        h.Project({text});
        project& p = h.frame.m_project;
        for (const auto& [word, freq] : vocabulary) {
            // The size is taken before the word is added, so it equals the index that word is
            // about to get: 0 for the first, 1 for the second.
            p.vocabIndex.Add(static_cast<long>(p.vocabWords.size()));
            p.vocabWords.Add(word);
            p.vocabFreqs.Add(freq);
        }
        p.vocabcount = static_cast<long>(p.vocabWords.size());
        file = h.dir + "/positions.bin";
        h.frame.MakeCollocationsFile(p, file, records);
    }
    std::vector<CollocationRecord> Records()
    {
        std::vector<CollocationRecord> out;
        CollocationFileReader reader;
        // An ASSERT cannot be used here: it returns without a value, and this method returns a
        // vector.
        EXPECT_TRUE(reader.Open(file, records));
        for (long p = 0; p < reader.Count(); ++p)
            out.push_back(reader.Record(p));
        return out;
    }
    wxString Pairs(int before, int after, std::initializer_list<long> nodes)
    {
        // The two lists run in step: each node number is passed both as its word and as its
        // vocabulary index.
        wxArrayString words;
        wxArrayLong indices;
        for (long n : nodes) {
            words.Add(h.frame.m_project.vocabWords[n]);
            indices.Add(n);
        }
        h.frame.FindCollocations(h.frame.m_project, file, records, before, after, words, indices);
        wxString out;
        // The three result arrays describe one pair at each place, written as
        // (node,collocate,frequency). They are listed as stored, so comparing the string checks
        // the sorting as well.
        for (size_t i = 0; i < h.frame.m_collocPairFrequencies.size(); ++i)
            out << "(" << h.frame.m_collocNodeIndices[i] << "," << h.frame.m_collocCollocateIndices[i] << ","
                << h.frame.m_collocPairFrequencies[i] << ")";
        return out;
    }
};

TEST_F(Collocations, PositionFileChainsOccurrences)
{
    // The word zz is not in the vocabulary and gets no record, hence 4 records for 5 words. The
    // two a's at 0 and 2 point to each other; at either end of a chain a record points to itself,
    // as b does on both sides with 1 and 1.
    Make("a b a c\nzz\n", {{"a", 2}, {"b", 1}, {"c", 1}});
    EXPECT_EQ(records, 4);
    std::vector<CollocationRecord> r = Records();
    ASSERT_EQ(r.size(), 4u);
    auto same = [](const CollocationRecord& x, int32_t i, int32_t n, int32_t p) {
        return x.index == i && x.next == n && x.previous == p;
    };
    EXPECT_TRUE(same(r[0], 0, 2, 0));
    EXPECT_TRUE(same(r[1], 1, 1, 1));
    EXPECT_TRUE(same(r[2], 0, 2, 0));
    EXPECT_TRUE(same(r[3], 2, 3, 3));
    EXPECT_EQ(h.frame.m_project.firstOccurrence[0], 0);
    EXPECT_EQ(h.frame.m_project.lastOccurrence[0], 2);
}

TEST_F(Collocations, PairsWithinTheWindow)
{
    Make("a b a c\n", {{"a", 2}, {"b", 1}, {"c", 1}});
    // The b at 1 lies next to both a's, which gives 2; c at 3 touches only the a at 2, which gives
    // 1.
    EXPECT_EQ(U(Pairs(1, 1, {0})), "(0,1,2)(0,2,1)");
    EXPECT_EQ(U(Pairs(0, 0, {0, 1, 2})), "");
    // Every node: ordered by frequency, highest first, then by node.
    EXPECT_EQ(U(Pairs(1, 1, {2, 1, 0})), "(0,1,2)(1,0,2)(0,2,1)(2,0,1)");
}

TEST_F(Collocations, TheNodeCountsWithinItsOwnWindow)
{
    Make("a a\n", {{"a", 2}});
    // The first a has the second in its window and the second has nothing after it, so the count
    // is 1. A word can be its own collocate, but an occurrence is not paired with itself.
    EXPECT_EQ(U(Pairs(0, 1, {0})), "(0,0,1)");
}

TEST_F(Collocations, DocumentRowsAndStatus)
{
    Make("a b a c\n", {{"a", 2}, {"b", 1}, {"c", 1}});
    Pairs(1, 1, {0, 1, 2});
    // A limit of 2 keeps the two pairs of frequency 2 out of four; 3 keeps none and 0 keeps them
    // all. The limit itself is included.
    EXPECT_EQ(h.frame.ShowCollocates(2), 2);
    EXPECT_EQ(U(conctest::DocumentText(h.frame.m_collocationsDoc)),
              "<KwicCollocationsCondensed>"
              "<row><vocabfreqnode>1</vocabfreqnode><vocabwordnode>b</vocabwordnode><vocabfreqcollocate>2"
              "</vocabfreqcollocate><vocabwordcollocate>a</vocabwordcollocate><pairfreq>2</pairfreq></row>"
              "<row><vocabfreqnode>2</vocabfreqnode><vocabwordnode>a</vocabwordnode><vocabfreqcollocate>1"
              "</vocabfreqcollocate><vocabwordcollocate>b</vocabwordcollocate><pairfreq>2</pairfreq></row>"
              "</KwicCollocationsCondensed>");
    EXPECT_EQ(h.host.results.back(), "2 results");
    EXPECT_EQ(h.frame.ShowCollocates(3), 0);
    EXPECT_EQ(h.host.results.back(), "No Results - reduce the 'Lowest Pair Frequency' value?");
    EXPECT_EQ(h.frame.ShowCollocates(0), 4);
    // The citations style makes no document.
    h.frame.m_presentationStyle = 1;
    EXPECT_EQ(h.frame.ShowCollocates(0), 0);
    EXPECT_EQ(h.frame.m_collocationsDoc, nullptr);
}

TEST_F(Collocations, PairCountingReportsItsProgressEvenly)
{
    // 100,000 words and a window of 50 on each side: the progress moves in
    // steps of about half a percent from the first word to the last.
    std::string text;
    for (int line = 0; line < 10000; ++line)
        text += "a b c d e f g h i j\n";
    Make(text, {{"a", 10000}, {"b", 10000}, {"c", 10000}, {"d", 10000}, {"e", 10000},
                {"f", 10000}, {"g", 10000}, {"h", 10000}, {"i", 10000}, {"j", 10000}});
    // Messages from making the position file are dropped, so that only those of the pair counting
    // are measured.
    h.host.progress.clear();
    Pairs(50, 50, {0});
    std::vector<double> percents;
    for (const wxString& text : h.host.progress) {
        double percent = 0;
        // The percentage is the last word of the message without its sign: "0.5%" gives 0.5.
        // Without a percent sign BeforeLast returns an empty string, the conversion fails and the
        // message is skipped.
        if (text.StartsWith("word ") && text.AfterLast(' ').BeforeLast('%').ToCDouble(&percent))
            percents.push_back(percent);
    }
    // This must stop the test when it fails, because front and back need a vector that isn't
    // empty.
    ASSERT_GE(percents.size(), 100u);
    EXPECT_LT(percents.front(), 1.0);
    EXPECT_GT(percents.back(), 99.0);
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_LE(percents[i] - percents[i - 1], 1.0) << "from " << percents[i - 1] << "%";
}

TEST_F(Collocations, ManyResultsSuggestARaisedLimit)
{
    // 500 is the last count without the advice, and 501 the first with it.
    EXPECT_EQ(h.frame.CollocationsSummary(500), "500 results");
    EXPECT_EQ(h.frame.CollocationsSummary(501),
              "501 results, consider increasing the 'Lowest Pair Frequency' value?");
}

TEST_F(Collocations, NeedsAVocabulary)
{
    // The text has words but the vocabulary is empty: one message is shown and no record is
    // counted.
    Make("a b\n", {});
    EXPECT_EQ(records, 0);
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_EQ(h.host.messages[0], "'find collocations', needs a vocabulary");
}

TEST_F(Collocations, StopWhileListingMarksTheLastRow)
{
    Make("a b a c\n", {{"a", 2}, {"b", 1}, {"c", 1}});
    Pairs(1, 1, {0, 1, 2});
    // ShowCollocates yields twice before the rows, then once before each
    // pair frequency: stop at the first row's.
    long start = h.host.yields;
    // Yields are counted from start because Make and Pairs may already have caused some. The row
    // in progress is still finished: its frequency 1 is followed by the stop text, the elements
    // are closed and the row is counted.
    h.host.onYield = [&](long n) {
        if (n - start == 3)
            h.frame.m_stopRequested = true;
    };
    EXPECT_EQ(h.frame.ShowCollocates(0), 1);
    EXPECT_NE(U(conctest::DocumentText(h.frame.m_collocationsDoc)).find("<pairfreq>1stopping...</pairfreq></row>"
                                                                        "</KwicCollocationsCondensed>"),
              std::string::npos);
}

}  // namespace
