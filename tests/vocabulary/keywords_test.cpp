// The keyword state: the dialog's protocol, the commit with its summary,
// the selection operations, word-list files and the stop list.

#include "app/myframe_core.h"
#include "support/array_literals.h"
#include "support/recording_host.h"
#include "support/test_env.h"
#include "vocabulary/keywords.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using keywords::Compare;
using keywords::SummaryColour;

// Holds a frame with a recording host and works on the frame's project directly. A word's state is
// made of two bits: 1 for a committed keyword and 2 for a tick, so 3 is both. The members are
// declared in the order they depend on one another, since frame takes app and host, and p refers
// into frame.
class KeywordsTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};
    project& p = frame.m_project;

    // A Roman project whose vocabulary is given with states and frequencies.
    void Vocabulary(std::initializer_list<const char*> words, std::initializer_list<long> states,
                    std::initializer_list<long> freqs = {}, bool merged = false)
    {
        p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        p.smaller = "abcdefghijklmnopqrstuvwxyz";
        p.codings = wxString('1', 26);
        p.capitaloption = merged;
        // The code tables are built from the three strings above, which have one entry for each of
        // the 26 letters, so they must be filled first. A failure here leaves this helper but does
        // not by itself end the test that called it.
        ASSERT_TRUE(frame.Create_code_tablesKPM(p));
        p.vocabWords = Strings(words);
        p.vocabRequired = Longs(states);
        p.vocabFreqs.clear();
        // With no frequencies given, every word gets 1. A list that is given needs at least as
        // many entries as there are words, because it is read by position without a check.
        for (size_t i = 0; i < p.vocabWords.size(); ++i)
            p.vocabFreqs.Add(freqs.size() ? freqs.begin()[i] : 1);
        // Derives the required arrays from the states just set, so the tests start with both in
        // agreement.
        keywords::RebuildRequired(p);
    }
    wxString Fixture(const char* name) { return testenv::Fixture(wxString("vocabulary/fixtures/") + name); }
    wxArrayString Ticked() const
    {
        wxArrayString out;
        // Looks at the tick and not at the commitment: a word in state 1 is left out, while one in
        // state 2 or 3 is listed.
        for (size_t i = 0; i < p.vocabWords.size(); ++i)
            if (keywords::IsTicked(p.vocabRequired[i]))
                out.Add(p.vocabWords[i]);
        return out;
    }
};

TEST_F(KeywordsTest, OpenTickOkCommitsThePendingBitsWithTheirSummary)
{
    struct Case {
        std::initializer_list<long> ticks;  // 1 tick, 0 untick, per word, after opening
        const char* summary;
        SummaryColour colour;
        std::initializer_list<long> states;
    };
    // The summary names at most three words. It gives a plain total when all are chosen and a
    // fraction in red when some are; with none it has a text of its own and keeps the colour as it
    // was.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, "5 words: a,b,c,", SummaryColour::Normal, {1, 1, 1, 1, 1}},
        {{0, 1, 0, 0, 0}, "1/5 words: b,", SummaryColour::Red, {0, 1, 0, 0, 0}},
        {{1, 0, 1, 1, 1}, "4/5 words: a,c,d,", SummaryColour::Red, {1, 0, 1, 1, 1}},
        {{0, 0, 0, 0, 0}, "No words selected", SummaryColour::Keep, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Set afresh for every case, since the commit of the one before has changed the states.
        Vocabulary({"a", "b", "c", "d", "e"}, {1, 1, 0, 1, 0});
        keywords::Open(p);
        EXPECT_EQ(p.vocabRequired, Longs({3, 3, 0, 3, 0}));
        // In the second case the states 3,3,0,3,0 become 1,3,0,1,0 after marking, and the commit
        // turns them into 0,1,0,0,0: the tick decides and the old commitment goes.
        for (size_t i = 0; i < 5; ++i)
            keywords::Mark(p, i, c.ticks.begin()[i] != 0);
        keywords::Commit(p);
        EXPECT_EQ(p.vocabRequired, Longs(c.states));
        const keywords::Summary s = keywords::MakeSummary(p, "words");
        EXPECT_EQ(s.text, c.summary);
        EXPECT_EQ(s.colour, c.colour);
        EXPECT_EQ(p.requiredWords.size(), p.requiredIndex.size());
        // Each requiredIndex entry is a position in the vocabulary, and the required word beside
        // it must be the word found there.
        for (size_t k = 0; k < p.requiredIndex.size(); ++k)
            EXPECT_EQ(p.requiredWords[k], p.vocabWords[p.requiredIndex[k]]);
    }
}

TEST_F(KeywordsTest, CancelRestoresEveryStateAndLeavesTheRequiredArrays)
{
    Vocabulary({"a", "b", "c"}, {1, 0, 1}, {4, 5, 6});
    keywords::Open(p);
    // The ticks of a and c are dropped and b is ticked instead, so one is counted. Cancel discards
    // this and brings back 1,0,1. The required arrays still hold a and c with frequencies 4 and 6,
    // because only a commit would rebuild them here.
    keywords::ClearTicks(p);
    keywords::Tick(p, 1);
    EXPECT_EQ(keywords::CountTicked(p), 1);
    keywords::Cancel(p);
    EXPECT_EQ(p.vocabRequired, Longs({1, 0, 1}));
    EXPECT_EQ(p.requiredWords, Strings({"a", "c"}));
    EXPECT_EQ(p.requiredFreqs, Longs({4, 6}));
    EXPECT_EQ(p.requiredIndex, Longs({0, 2}));
}

TEST_F(KeywordsTest, SelectionOperationsTickInAddModeAndOnlyUntickInRemoveMode)
{
    // Frequencies 9, 10, 11 around N = 10; lengths counted in code points.
    const std::initializer_list<const char*> words = {"undo", "Undo", "sing", "ing", "xabcx", "ab"};
    // Each operation runs in add mode from all 0, where a match becomes 2, and in remove mode from
    // all 3, where a match becomes 1. The committed bit is left alone both ways.
    struct Case {
        const char* name;
        std::function<void(project&, bool)> op;
        std::initializer_list<long> addStates;  // from all 0
        std::initializer_list<long> removeStates;  // from all 3 (committed and ticked)
    };
    // The number after the pattern chooses where it must match: 1 at the start, 2 at the end, 4
    // anywhere. A question mark stands for one character, so a?c is found inside xabcx, and "un"
    // does not pick Undo because case counts. An empty pattern is refused, and the positions 99
    // and -1, outside the six words, are passed over.
    const Case cases[] = {
        {"freq > 10", [](project& q, bool a) { keywords::ByFrequency(q, Compare::Greater, 10, a); },
         {0, 0, 2, 0, 0, 0}, {3, 3, 1, 3, 3, 3}},
        {"freq < 10", [](project& q, bool a) { keywords::ByFrequency(q, Compare::Less, 10, a); },
         {2, 0, 0, 2, 2, 2}, {1, 3, 3, 1, 1, 1}},
        {"freq = 10", [](project& q, bool a) { keywords::ByFrequency(q, Compare::Equal, 10, a); },
         {0, 2, 0, 0, 0, 0}, {3, 1, 3, 3, 3, 3}},
        {"len = 2", [](project& q, bool a) { keywords::ByLength(q, Compare::Equal, 2, a); },
         {0, 0, 0, 0, 0, 2}, {3, 3, 3, 3, 3, 1}},
        {"len > 4", [](project& q, bool a) { keywords::ByLength(q, Compare::Greater, 4, a); },
         {0, 0, 0, 0, 2, 0}, {3, 3, 3, 3, 1, 3}},
        {"prefix un", [](project& q, bool a) { keywords::ByPattern(q, "un", 1, a); },
         {2, 0, 0, 0, 0, 0}, {1, 3, 3, 3, 3, 3}},
        {"suffix ing", [](project& q, bool a) { keywords::ByPattern(q, "ing", 2, a); },
         {0, 0, 2, 2, 0, 0}, {3, 3, 1, 1, 3, 3}},
        {"anywhere a?c", [](project& q, bool a) { keywords::ByPattern(q, "a?c", 4, a); },
         {0, 0, 0, 0, 2, 0}, {3, 3, 3, 3, 1, 3}},
        {"prefix *", [](project& q, bool a) { keywords::ByPattern(q, "*", 1, a); },
         {2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1}},
        {"empty pattern", [](project& q, bool a) { EXPECT_FALSE(keywords::ByPattern(q, "", 1, a)); },
         {0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}},
        {"indices", [](project& q, bool a) { keywords::ByIndices(q, {1, 3, 99, -1}, a); },
         {0, 2, 0, 2, 0, 0}, {3, 1, 3, 1, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vocabulary(words, {0, 0, 0, 0, 0, 0}, {9, 10, 11, 9, 9, 9});
        // Must follow Vocabulary, which resets the words in every round. The two letters take four
        // bytes in UTF-8, so "len = 2" finds this word only if code points are counted.
        p.vocabWords[5] = wxString::FromUTF8("\xce\xb1\xce\xb2");  // two Greek letters
        c.op(p, true);
        EXPECT_EQ(p.vocabRequired, Longs(c.addStates));
        p.vocabRequired = Longs({3, 3, 3, 3, 3, 3});
        c.op(p, false);
        EXPECT_EQ(p.vocabRequired, Longs(c.removeStates));
        // Remove mode never ticks a word that was not ticked.
        p.vocabRequired = Longs({0, 1, 0, 1, 0, 1});
        c.op(p, false);
        EXPECT_EQ(p.vocabRequired, Longs({0, 1, 0, 1, 0, 1}));
    }
}

TEST_F(KeywordsTest, NumericFieldsTakeTheLeadingWholeNumberOnly)
{
    struct Case {
        const char* text;
        bool ok;
        long long n;
    };
    // Leading spaces and a sign are accepted and reading stops at the first other character. A
    // number too large for long long is refused outright, not cut to the limit, while the lowest
    // value, LLONG_MIN, still passes.
    const Case cases[] = {{"12abc", true, 12},   {"  -3", true, -3},  {"+7", true, 7},
                          {"", false, 0},        {"abc", false, 0},   {"1a2", true, 1},
                          {"99999999999999999999", false, 0}, {"-9223372036854775808", true, LLONG_MIN}};
    for (const Case& c : cases) {
        long long n = 0;
        EXPECT_EQ(keywords::LeadingNumber(c.text, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.text;
        }
    }
    // Unlike LeadingNumber, which takes 1 from "1a2", this joins all the digits and drops signs
    // and spaces.
    EXPECT_EQ(keywords::DigitsOnly("1a2"), "12");
    EXPECT_EQ(keywords::DigitsOnly("-4 5"), "45");
}

TEST_F(KeywordsTest, ImportsReadEveryLineAndMatchVocabularyWords)
{
    const wxString file = Fixture("words_after_empty_line.txt");  // gamma delta / omega / (empty) / beta
    struct Case {
        MyFrameCore::WordListImport how;
        std::initializer_list<long> states;
    };
    // The file lists gamma, delta, omega and beta. Omega is not in the vocabulary and has no
    // effect, and beta counts although it follows the empty line. Replace and Add agree here
    // because alpha, the one word not listed, has no tick to lose. Remove takes off the tick
    // alone, so beta goes from 3 to 1 and delta from 2 to 0.
    const Case cases[] = {{MyFrameCore::WordListImport::Replace, {1, 3, 2, 2}},
                          {MyFrameCore::WordListImport::Add, {1, 3, 2, 2}},
                          {MyFrameCore::WordListImport::Remove, {1, 1, 0, 0}}};
    for (const Case& c : cases) {
        Vocabulary({"alpha", "beta", "gamma", "delta"}, {1, 3, 0, 2});
        ASSERT_TRUE(frame.ImportKeywordFile(file, c.how));
        EXPECT_EQ(p.vocabRequired, Longs(c.states));
        // A second run with the same file changes nothing more.
        ASSERT_TRUE(frame.ImportKeywordFile(file, c.how));
        EXPECT_EQ(p.vocabRequired, Longs(c.states));
    }
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(KeywordsTest, ExportWritesTheTickedWordsInVocabularyOrderAndReadsBack)
{
    const wxString dir = testenv::MakeTempDir("keywords_export");
    // Alpha is committed but not ticked, and its absence from the exported file shows that ticks
    // are what gets written. The lines follow the vocabulary, not the imported file, where beta
    // came last.
    Vocabulary({"alpha", "beta", "gamma", "delta"}, {1, 0, 0, 0});
    ASSERT_TRUE(frame.ImportKeywordFile(Fixture("words_after_empty_line.txt"), MyFrameCore::WordListImport::Replace));
    ASSERT_TRUE(frame.ExportKeywordFile(dir + "/keywords.txt"));
    EXPECT_EQ(testenv::ReadFile(dir + "/keywords.txt"), "beta\ngamma\ndelta\n");
    // All states go back to 0, so the ticks checked next can have come from the exported file
    // alone.
    Vocabulary({"alpha", "beta", "gamma", "delta"}, {0, 0, 0, 0});
    ASSERT_TRUE(frame.ImportKeywordFile(dir + "/keywords.txt", MyFrameCore::WordListImport::Add));
    EXPECT_EQ(Ticked(), Strings({"beta", "gamma", "delta"}));
    // Nothing ticked: an empty file.
    keywords::ClearTicks(p);
    // The same path held three words a moment ago, so the export has to replace the old contents
    // even when it has nothing to write.
    ASSERT_TRUE(frame.ExportKeywordFile(dir + "/keywords.txt"));
    EXPECT_EQ(testenv::ReadFile(dir + "/keywords.txt"), "");
}

TEST_F(KeywordsTest, WordsAreFormedAsTheVocabularyFormsThem)
{
    // Capitals kept apart: the written forms, whatever the Exact box says.
    Vocabulary({"THE", "The", "the"}, {0, 0, 0});
    // Both flags are set against what exact reading would want, so the checks after the call show
    // that they are left or put back unchanged.
    frame.m_exactMatch = false;
    frame.m_letActive = true;
    wxArrayString words;
    ASSERT_TRUE(frame.ReadWordListFile(Fixture("capitals_crlf.txt"), words));
    EXPECT_EQ(words, Strings({"The", "the", "THE"}));
    EXPECT_FALSE(frame.m_exactMatch);  // the page's choice is left as it was
    EXPECT_TRUE(frame.m_letActive);
    // Capitals merged: small forms.
    Vocabulary({"the"}, {0}, {}, true);
    // The array still holds the three words of the last call, and the result shows that it is
    // refilled and not added to. Repeated words are kept, one for each line.
    ASSERT_TRUE(frame.ReadWordListFile(Fixture("capitals_crlf.txt"), words));
    EXPECT_EQ(words, Strings({"the", "the", "the"}));
    // UTF-16 with a byte-order mark.
    Vocabulary({"beta", "gamma"}, {0, 0});
    // The words come in the order of the file, not of the vocabulary.
    ASSERT_TRUE(frame.ReadWordListFile(Fixture("utf16le_bom.txt"), words));
    EXPECT_EQ(words, Strings({"gamma", "beta"}));
    // Bytes that are not text are read without harm; unknown words ignored.
    Vocabulary({"alpha", "zeta"}, {0, 0});
    ASSERT_TRUE(frame.ImportKeywordFile(Fixture("binary_bytes.txt"), MyFrameCore::WordListImport::Add));
    EXPECT_EQ(Ticked(), Strings({"alpha", "zeta"}));
}

TEST_F(KeywordsTest, GreekWordsRoundTrip)
{
    // The alphabet is set by hand because the Vocabulary helper installs a Roman one. Capitals and
    // smalls pair up by position, and codings has one entry for each of the 24 letters.
    p.capital = wxString::FromUTF8("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ");
    p.smaller = wxString::FromUTF8("αβγδεζηθικλμνξοπρστυφχψω");
    p.codings = wxString('1', 24);
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
    p.vocabWords.clear();
    p.vocabWords.Add(wxString::FromUTF8("αλφα"));
    p.vocabWords.Add(wxString::FromUTF8("βητα"));
    p.vocabFreqs = Longs({1, 1});
    p.vocabRequired = Longs({0, 0});
    ASSERT_TRUE(frame.ImportKeywordFile(Fixture("greek_words.txt"), MyFrameCore::WordListImport::Add));
    EXPECT_EQ(p.vocabRequired, Longs({2, 2}));
    const wxString dir = testenv::MakeTempDir("keywords_greek");
    ASSERT_TRUE(frame.ExportKeywordFile(dir + "/greek.txt"));
    EXPECT_EQ(testenv::ReadFile(dir + "/greek.txt"), "\xce\xb1\xce\xbb\xcf\x86\xce\xb1\n\xce\xb2\xce\xb7\xcf\x84\xce\xb1\n");
}

TEST_F(KeywordsTest, UnreadableAndUnwritableFilesChangeNothingAndNameThePath)
{
    Vocabulary({"alpha", "beta"}, {3, 0});
    // The directory exists but the file does not. The export below uses this path as if it were a
    // directory, so it cannot create its file, and its message still contains the path looked for.
    const wxString missing = testenv::MakeTempDir("keywords_missing") + "/none.txt";
    EXPECT_FALSE(frame.ImportKeywordFile(missing, MyFrameCore::WordListImport::Replace));
    EXPECT_FALSE(frame.ApplyStopList(missing));
    EXPECT_EQ(p.vocabRequired, Longs({3, 0}));
    EXPECT_FALSE(frame.ExportKeywordFile(missing + "/inside.txt"));
    // Three failed calls leave one message each, so no failure passes silently or is told twice.
    ASSERT_EQ(host.messages.size(), 3u);
    for (const wxString& m : host.messages)
        EXPECT_TRUE(m.Contains(missing)) << m;
    EXPECT_EQ(host.busyDepth, 0);
}

TEST_F(KeywordsTest, StopListRemovesListedKeywordsAndNeverAddsOne)
{
    Vocabulary({"alpha", "beta", "gamma", "delta", "omega"}, {1, 1, 0, 1, 1});
    // Cleared first, so that finding it set later shows that applying the list marked the
    // collocations as out of date.
    frame.m_collocationsStale = false;
    ASSERT_TRUE(frame.ApplyStopList(Fixture("words_after_empty_line.txt")));
    // The list works on committed states directly, with no Open or Commit around it. Beta, delta
    // and omega fall from 1 to 0, while gamma is listed too but was no keyword and stays at 0.
    // Alpha alone remains, hence 1/5 in the summary.
    EXPECT_EQ(p.vocabRequired, Longs({1, 0, 0, 0, 0}));
    EXPECT_EQ(p.requiredWords, Strings({"alpha"}));
    EXPECT_EQ(p.requiredIndex, Longs({0}));
    EXPECT_EQ(keywords::MakeSummary(p, "words").text, "1/5 words: alpha,");
    EXPECT_TRUE(frame.m_collocationsStale);
    // Case-exact: "The" does not remove "the" when capitals are kept apart.
    Vocabulary({"the", "then"}, {1, 1});
    const wxString dir = testenv::MakeTempDir("stoplist");
    testenv::WriteFile(dir + "/stop.txt", "The\n");
    ASSERT_TRUE(frame.ApplyStopList(dir + "/stop.txt"));
    EXPECT_EQ(p.vocabRequired, Longs({1, 1}));
    EXPECT_EQ(keywords::MakeSummary(p, "words").text, "2 words: the,then,");
    // An empty file removes nothing; the summary is still rebuilt.
    testenv::WriteFile(dir + "/empty.txt", "");
    ASSERT_TRUE(frame.ApplyStopList(dir + "/empty.txt"));
    EXPECT_EQ(p.requiredWords, Strings({"the", "then"}));
}

}  // namespace
