/*
 * Sets fields of a MyFrameCore directly, calls its statistics and letter-census methods and
 * compares what they leave behind. The first tests follow the chosen word source into the title of
 * the document that DoStatistics keeps in m_statisticsDoc. The others fill the frequency and rank
 * maps and check the parallel arrays that HashMaps2ArrayStrings makes of them, including letters
 * that have no slot.
 */
#include "app/myframe_core.h"
#include "support/recording_host.h"
#include "vocabulary/statistics.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

namespace {

class StatisticsCoreTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    // Built from app and host, so both must be declared above it: members are constructed in the
    // order of declaration and destroyed in reverse.
    MyFrameCore frame{app, host};
};

TEST_F(StatisticsCoreTest, SourceFollowsFilterFirstThenThePageRadio)
{
    struct Case {
        bool filtered;
        bool all;
        WordSource expected;
        const char* title;
    };
    // The two filtered rows differ only in the radio yet expect the same result, so the filter
    // wins. Two frequencies against a vocabcount of 3 give "2/3"; the whole-vocabulary title gives
    // the list's size alone.
    const Case cases[] = {
        {true, true, WordSource::Filtered, "Statistics of 2/3 words restricted to the Filtered References"},
        {true, false, WordSource::Filtered, "Statistics of 2/3 words restricted to the Filtered References"},
        {false, true, WordSource::All, "Statistics of 2 words based on the whole vocabulary"},
        {false, false, WordSource::KeyWords, "Statistics of 2/3 words based on the KeyWords"},
    };
    frame.m_project.vocabcount = 3;
    frame.m_project.wordcount = 6;
    for (const Case& c : cases) {
        frame.m_filteredReferences = c.filtered;
        frame.m_statisticsAll = c.all;
        frame.m_wordListAll = c.all;
        EXPECT_EQ(frame.StatisticsSource(), c.expected);
        EXPECT_EQ(frame.WordListSource(), c.expected);
        wxArrayLong freqs;
        freqs.Add(2);
        freqs.Add(1);
        // The title read next must belong to this case, so the call has to replace the document of
        // the previous pass.
        EXPECT_TRUE(frame.DoStatistics(freqs));
        EXPECT_EQ(StatisticsTitle(frame.m_statisticsDoc, "project"), c.title);
    }
}

TEST_F(StatisticsCoreTest, EmptyListReplacesTheDocumentWithABareRoot)
{
    wxArrayLong freqs;
    freqs.Add(1);
    // A filled document must exist first, or the empty call would have no old content to remove.
    ASSERT_TRUE(frame.DoStatistics(freqs));
    EXPECT_FALSE(frame.DoStatistics(wxArrayLong()));
    ASSERT_NE(frame.m_statisticsDoc, nullptr);
    EXPECT_EQ(frame.m_statisticsDoc->GetRoot()->GetName(), "statistics");
    EXPECT_EQ(frame.m_statisticsDoc->GetRoot()->GetChildren(), nullptr);
}

// Census of an alphabet A, B, C: letters sit at their entry's slot (value /
// 10), letters never met keep " " and 0, other symbols come in code-point order.
TEST_F(StatisticsCoreTest, LetterCensusAsArrays)
{
    frame.m_project.capital = "ABC";
    frame.m_project.smaller = "abc";
    frame.freqhashmapCLet = {{"A", 4}, {"C", 1}};
    // Dividing by 10 gives the slot: 10 is slot 1, 30 is slot 3. Among the small letters 11 and 21
    // fall in slots 1 and 2, the remainder dropped. Slot 0 belongs to no letter, hence four slots
    // for three letters.
    frame.rankhashmapCLet = {{"A", 10}, {"C", 30}};
    frame.freqhashmapSLet = {{"a", 7}, {"b", 2}};
    frame.rankhashmapSLet = {{"a", 11}, {"b", 21}};
    frame.freqhashmapOth = {{";", 2}, {",", 9}, {".", 3}};
    frame.rankhashmapOth = {{";", 0}, {",", 0}, {".", 0}};

    wxArrayString capitals, smalls, others;
    wxArrayInt capitalFreqs, smallFreqs, otherFreqs;
    wxArrayLong capitalValues, smallValues;
    // Output arrays may arrive filled: this entry must be gone afterwards, or the size and slot 0
    // would be wrong.
    capitals.Add("stale");
    frame.HashMaps2ArrayStrings(capitals, capitalFreqs, capitalValues, smalls, smallFreqs, smallValues, others,
                                otherFreqs);

    ASSERT_EQ(capitals.size(), 4u);
    EXPECT_EQ(capitals[0], " ");
    EXPECT_EQ(capitals[1], "A");
    EXPECT_EQ(capitals[2], " ");
    EXPECT_EQ(capitals[3], "C");
    EXPECT_EQ(capitalFreqs[1], 4);
    EXPECT_EQ(capitalFreqs[2], 0);
    EXPECT_EQ(capitalFreqs[3], 1);
    EXPECT_EQ(capitalValues[3], 30);
    ASSERT_EQ(smalls.size(), 4u);
    EXPECT_EQ(smalls[1], "a");
    EXPECT_EQ(smalls[2], "b");
    EXPECT_EQ(smalls[3], " ");
    EXPECT_EQ(smallFreqs[2], 2);
    EXPECT_EQ(smallValues[2], 21);
    EXPECT_EQ(smallValues[3], 0);
    ASSERT_EQ(others.size(), 3u);
    EXPECT_EQ(others[0], ",");
    EXPECT_EQ(others[1], ".");
    EXPECT_EQ(others[2], ";");
    EXPECT_EQ(otherFreqs[0], 9);
    EXPECT_EQ(otherFreqs[2], 2);
}

// A census counted under a longer alphabet than the current one (or read from
// a project file that does not match it): letters without a slot are left out.
TEST_F(StatisticsCoreTest, LettersOutsideTheAlphabetAreSkipped)
{
    frame.m_project.capital = "AB";
    frame.freqhashmapCLet = {{"A", 1}, {"Z", 5}, {"Q", 2}};
    // With two letters the last slot is 2. Z gives 260 / 10 = 26, past the end, and Q gives -10 /
    // 10 = -1, before the start.
    frame.rankhashmapCLet = {{"A", 10}, {"Z", 260}, {"Q", -10}};
    frame.freqhashmapSLet = {{"z", 3}};  // no rank at all: slot 0

    wxArrayString capitals, smalls, others;
    wxArrayInt capitalFreqs, smallFreqs, otherFreqs;
    wxArrayLong capitalValues, smallValues;
    frame.HashMaps2ArrayStrings(capitals, capitalFreqs, capitalValues, smalls, smallFreqs, smallValues, others,
                                otherFreqs);
    ASSERT_EQ(capitals.size(), 3u);
    EXPECT_EQ(capitals[1], "A");
    EXPECT_EQ(capitals[2], " ");
    EXPECT_EQ(capitalFreqs[2], 0);
    EXPECT_EQ(capitals[0], " ");
    ASSERT_EQ(smalls.size(), 3u);
    // Slot 0 keeps its placeholder even though z resolves to it, and the 3 of z is added to no
    // slot.
    EXPECT_EQ(smalls[0], " ");
    EXPECT_EQ(smallFreqs[0] + smallFreqs[1] + smallFreqs[2], 0);
    EXPECT_TRUE(others.empty());
}

TEST_F(StatisticsCoreTest, EmptyCensusGivesAPlaceholderPerEntry)
{
    frame.m_project.capital = "ABCD";
    wxArrayString capitals, smalls, others;
    wxArrayInt capitalFreqs, smallFreqs, otherFreqs;
    wxArrayLong capitalValues, smallValues;
    frame.HashMaps2ArrayStrings(capitals, capitalFreqs, capitalValues, smalls, smallFreqs, smallValues, others,
                                otherFreqs);
    EXPECT_EQ(capitals.size(), 5u);
    EXPECT_EQ(smallValues.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(smalls[i], " ");
        EXPECT_EQ(capitalFreqs[i], 0);
    }
    // Other symbols have no fixed slots, so an empty census gives an empty array here, without
    // placeholders.
    EXPECT_TRUE(otherFreqs.empty());
}

}  // namespace
