// The line concordance and line index: keys in each group and mode, repeated
// citations, frequencies, exact and letter-merged matching, stops.

#include "concordance_harness.h"

#include "concordance/reference_filters.h"

#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

// Runs short texts through the line concordance and the line index and compares the XML and the
// count with what is expected. A test loads its text with Project, changes options on the app or
// the frame, and calls Line with a group, a mode, the keys and, for the index, true. Cite builds
// the expected citation of a whole line, whereas the index has the reference alone. Options carry
// over from call to call within a test, so the order of the steps matters.
wxString Cite(int line, const wxString& text)
{
    return R(line) + "<line>" + text + "</line>";
}

class LineConcordance : public ::testing::Test {
protected:
    Harness h;
    // Repeats and frequencies are left off, so unless a test changes this an entry cites a line
    // once and f is 0.
    void SetUp() override
    {
        h.app.m_options.bold = true;
        h.frame.m_referenceCodes = "L";
    }
};

TEST_F(LineConcordance, KeysGiveOneEntryPerKeyWord)
{
    h.Project({"the cat and the hat\n"});
    // "the" occurs twice, but its line is cited once with both places marked. Each entry marks
    // only its own key, and the count is 1 + 1 = 2.
    EXPECT_EQ(U(h.Line("Keys", "word", "the cat")),
              U("<LineConcordance><word f=\"0\" w=\"the\">" + Cite(1, "<B>the</B> cat and <B>the</B> hat")
                + "</word><word f=\"0\" w=\"cat\">" + Cite(1, "the <B>cat</B> and the hat")
                + "</word></LineConcordance>"));
    EXPECT_EQ(h.count, 2);
    // Now each hit gives a citation, so the same line stands twice under "the": 2 + 1 = 3.
    h.app.m_options.repeated = 1;
    h.app.m_options.occFreq = true;
    EXPECT_EQ(U(h.Line("Keys", "word", "the cat")),
              U("<LineConcordance><word f=\"2\" w=\"the\">" + Cite(1, "<B>the</B> cat and <B>the</B> hat")
                + Cite(1, "<B>the</B> cat and <B>the</B> hat") + "</word><word f=\"1\" w=\"cat\">"
                + Cite(1, "the <B>cat</B> and the hat") + "</word></LineConcordance>"));
    EXPECT_EQ(h.count, 3);
}

TEST_F(LineConcordance, AnyKeyGathersEveryHitUnderOneEntry)
{
    h.Project({"the cat and the hat\n"});
    h.app.m_options.occFreq = true;
    // Under anyKey a citation marks the words of both keys, where an entry under Keys marks one.
    const wxString line = Cite(1, "<B>the</B> <B>cat</B> and <B>the</B> hat");
    EXPECT_EQ(U(h.Line("anyKey", "word", "the cat")),
              U("<LineConcordance><word f=\"1\" w=\"the cat \">" + line + "</word></LineConcordance>"));
    EXPECT_EQ(h.count, 1);
    h.app.m_options.repeated = 1;
    EXPECT_EQ(U(h.Line("anyKey", "word", "the cat")),
              U("<LineConcordance><word f=\"3\" w=\"the cat \">" + line + line + line + "</word></LineConcordance>"));
    EXPECT_EQ(h.count, 3);
}

TEST_F(LineConcordance, PhraseRunsAcrossLineEnds)
{
    h.Project({"one and\nthe two\nand then\n"});
    EXPECT_EQ(U(h.Line("Phrase", "word", "and the")),
              U("<LineConcordance><word f=\"0\" w=\"and the \">" + Cite(1, "one <B>and</B>")
                + "</word></LineConcordance>"));
    // A phrase of one key files its hits under the key.
    EXPECT_EQ(U(h.Line("Phrase", "prefix", "the")),
              U("<LineConcordance><word f=\"0\" w=\"the \">" + Cite(2, "<B>the</B> two")
                + Cite(3, "and <B>the</B>n") + "</word></LineConcordance>"));
}

TEST_F(LineConcordance, SeriesAndAllKeysTestWholeLines)
{
    h.Project({"the cat and the hat\nhat then\n"});
    // Series needs the keys in the order given, with other words allowed between them. Both places
    // of "the" are marked, not just one.
    EXPECT_EQ(U(h.Line("Series", "word", "the hat")),
              U("<LineConcordance><word f=\"0\" w=\"the hat \">"
                + Cite(1, "<B>the</B> cat and <B>the</B> <B>hat</B>") + "</word></LineConcordance>"));
    EXPECT_EQ(U(h.Line("Series", "word", "hat the")), "<LineConcordance></LineConcordance>");
    // allKeys ignores the order, so the keys that failed as a series match here.
    EXPECT_EQ(U(h.Line("allKeys", "word", "hat the")),
              U("<LineConcordance><word f=\"0\" w=\"hat the \">"
                + Cite(1, "<B>the</B> cat and <B>the</B> <B>hat</B>") + "</word></LineConcordance>"));
    // The hit is cited at the word of the first key: "hat" in a line of its own.
    EXPECT_EQ(U(h.Line("allKeys", "prefix", "hat the")),
              U("<LineConcordance><word f=\"0\" w=\"hat the \">"
                + Cite(1, "<B>the</B> cat and <B>the</B> <B>hat</B>") + Cite(2, "<B>hat</B> <B>the</B>n")
                + "</word></LineConcordance>"));
}

TEST_F(LineConcordance, MatchModes)
{
    h.Project({"restless rest re walking\n"});
    // "restless" and "rest" begin with both keys, but a word is filed under one key, here "re".
    // That leaves "rest" without hits and without an entry.
    EXPECT_EQ(U(h.Line("Keys", "prefix", "re rest")),
              U("<LineConcordance><word f=\"0\" w=\"re\">" + Cite(1, "<B>re</B>stless <B>re</B>st <B>re</B> walking")
                + "</word></LineConcordance>"));
    EXPECT_EQ(U(h.Line("Keys", "suffix", "ing")),
              U("<LineConcordance><word f=\"0\" w=\"ing\">" + Cite(1, "restless rest re walk<B>ing</B>")
                + "</word></LineConcordance>"));
    EXPECT_EQ(U(h.Line("Keys", "anywhere", "alk")),
              U("<LineConcordance><word f=\"0\" w=\"alk\">" + Cite(1, "restless rest re w<B>alk</B>ing")
                + "</word></LineConcordance>"));
}

TEST_F(LineConcordance, ExactAndCapitals)
{
    h.Project({"The the THE\n"});
    h.app.m_options.occFreq = true;
    h.app.m_options.repeated = 1;
    // Not exact: the written forms read in the alphabet's small forms.
    EXPECT_EQ(U(h.Line("Keys", "word", "the")),
              U("<LineConcordance><word f=\"3\" w=\"the\">" + Cite(1, "<B>The</B> <B>the</B> <B>THE</B>")
                + Cite(1, "<B>The</B> <B>the</B> <B>THE</B>") + Cite(1, "<B>The</B> <B>the</B> <B>THE</B>")
                + "</word></LineConcordance>"));
    // Exact matching compares the written forms, so "the" and "The" each find one word of the
    // three.
    h.frame.m_exactMatch = true;
    h.Line("Keys", "word", "the");
    EXPECT_EQ(h.count, 1);
    h.Line("Keys", "word", "The");
    EXPECT_EQ(h.count, 1);
}

TEST_F(LineConcordance, IndexFormAndOptionsOff)
{
    h.Project({"a cat\nno\ncat cat\n"});
    EXPECT_EQ(U(h.Line("Keys", "word", "cat", true)),
              U("<LineIndex><word f=\"0\" w=\"cat\">" + R(1) + R(3) + "</word></LineIndex>"));
    EXPECT_EQ(h.count, 2);  // the second hit of line 3 repeats its citation
    h.app.m_options.occFreq = true;
    // This result is dropped; the next run still gives 2 and not 4, because frequencies start
    // afresh each time.
    h.Line("Keys", "word", "cat", true);
    EXPECT_NE(U(h.Line("Keys", "word", "cat", true)).find("f=\"2\""), std::string::npos);
    // With no citations written there is no repeat to drop, so all three hits count.
    h.app.m_options.citRefs = false;
    EXPECT_EQ(U(h.Line("Keys", "word", "cat")), "<LineConcordance><word f=\"3\" w=\"cat\"></word></LineConcordance>");
    EXPECT_EQ(h.count, 3);
}

TEST_F(LineConcordance, NoItemOpens)
{
    h.Project({});
    h.AddMissingItem("gone.txt");
    // A leftover value, which the run must reset even when nothing could be read.
    h.count = 5;
    EXPECT_EQ(U(h.Line("Keys", "word", "cat")), "<LineConcordance></LineConcordance>");
    EXPECT_EQ(h.count, 0);
    EXPECT_EQ(h.host.messages.size(), 2u);
}

}  // namespace

namespace {

TEST_F(LineConcordance, ALineLongerThanTheRingIsCitedWhole)
{
    // 40,000 characters, the key's 3 and another 40,000 make one line of 80,003, with the hit in
    // the middle.
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "x ";
    text += "key";
    for (int i = 0; i < 20000; ++i)
        text += " y";
    h.Project({"before\n" + text + "\nafter\n"});
    // Without marks the cited line must equal the text character for character.
    h.app.m_options.bold = false;
    const std::string doc = U(h.Line("Keys", "word", "key"));
    EXPECT_EQ(doc, "<LineConcordance><word f=\"0\" w=\"key\"><theRef><r><s>L</s><v>2</v></r></theRef><line>" + text
                       + "</line></word></LineConcordance>");
}

TEST_F(LineConcordance, LettersMergeWithTheirVariants)
{
    h.Alphabet(wxString::FromUTF8("AÀBC"), wxString::FromUTF8("aàbc"), "1211");
    h.Project({"\xc3\xa0 a b\n"});
    // Both possible hits lie on one line, so repeats must be on for the count to tell them apart.
    h.app.m_options.repeated = 1;
    h.Line("Keys", "word", "a");
    EXPECT_EQ(h.count, 1);
    // With let on, the accented letter is read as its base letter, so the first word matches "a"
    // too.
    h.app.m_options.let = true;
    h.Line("Keys", "word", "a");
    EXPECT_EQ(h.count, 2);
    // "Exact" reads the written forms, which never merge.
    h.frame.m_exactMatch = true;
    h.Line("Keys", "word", "a");
    EXPECT_EQ(h.count, 1);
}

TEST_F(LineConcordance, FilteredLinesGiveNoHits)
{
    h.Project({"cat one\ncat two\ncat three\n"});
    h.frame.m_filteredReferences = true;
    // One row of patterns is in use. Kinds and patterns are indexed by the reference letter, so
    // this row tests the line number.
    h.frame.m_filterRowCount = 1;
    // This kind drops the lines whose number matches the pattern, which leaves 1 and 3.
    h.frame.m_filterKinds['L'] = FILTER_NOT_FORMULA;
    h.frame.m_filterPatterns[0]['L'] = "2";
    EXPECT_EQ(U(h.Line("Keys", "word", "cat", true)),
              U("<LineIndex><word f=\"0\" w=\"cat\">" + R(1) + R(3) + "</word></LineIndex>"));
    // The regular expression works the other way round and keeps the lines that match, 2 and 3.
    h.frame.m_filterKinds['L'] = FILTER_REGEXP;
    h.frame.m_filterPatterns[0]['L'] = "^[23]$";
    EXPECT_EQ(U(h.Line("Keys", "word", "cat", true)),
              U("<LineIndex><word f=\"0\" w=\"cat\">" + R(2) + R(3) + "</word></LineIndex>"));
}

TEST_F(LineConcordance, PhrasesRunAcrossItems)
{
    h.Project({"one and\n", "the two\n"});
    // The hit starts with the last word of the first item and ends in the second. It is cited
    // once, by the line where it starts.
    EXPECT_EQ(U(h.Line("Phrase", "word", "and the", true)),
              U("<LineIndex><word f=\"0\" w=\"and the \">" + R(1) + "</word></LineIndex>"));
}

}  // namespace
