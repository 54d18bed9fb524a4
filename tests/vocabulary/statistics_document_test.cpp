/*
 * Builds statistics documents from small frequency lists and compares their text line by line with
 * figures that can be worked out by hand. Make turns a list into a document and owns it; Section
 * flattens one part of it into strings, so a comparison covers wording, rounding and order at
 * once. The cases cover the three word sources, divisors of zero, empty lists, and very high or
 * very many frequencies. The last tests exercise quickSortALongs directly, on whole arrays, on a
 * part of one and on large inputs.
 */
#include "vocabulary/statistics.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The children of one section, in document order; titles marked "title: ".
std::vector<std::string> Section(const wxXmlDocument& doc, const char* name)
{
    // Stays empty when no part has the name, so tests that index the result rely on the part being
    // there.
    std::vector<std::string> out;
    for (wxXmlNode* part = doc.GetRoot()->GetChildren(); part; part = part->GetNext()) {
        if (part->GetName() != name)
            continue;
        for (wxXmlNode* c = part->GetChildren(); c; c = c->GetNext()) {
            const std::string text = c->GetNodeContent().utf8_string();
            // The mark shows where the title stands among the plain lines; in the project part it
            // comes after the ratios and before Yule's k.
            out.push_back(c->GetName() == "title" ? "title: " + text : text);
        }
    }
    return out;
}

// The unique_ptr takes over the document that MakeStatisticsDocument returns as a raw pointer. The
// two counts describe the whole project and need not agree with the list: its own size and sum are
// the types and tokens of the selection.
std::unique_ptr<wxXmlDocument> Make(std::vector<long> freqs, WordSource source, long vocabcount, long wordcount)
{
    wxArrayLong list;
    for (long f : freqs)
        list.Add(f);
    return std::unique_ptr<wxXmlDocument>(MakeStatisticsDocument(list, {source, vocabcount, wordcount}));
}

const char* kHead1 = "     Word       Number    Cumulative    Cumulative    Percentage    Percentage";
const char* kHead2 = "Frequency     of Words    Vocabulary    Word Count    Vocabulary    Word Count";

// Four types, five tokens: classes (1, 3) and (2, 1); N = 5, S2 = 7,
// K = 10000 x (7 - 5) / 25 = 800; 4 / sqrt(5) with the root in single precision.
TEST(StatisticsDocument, WholeVocabularyFigureByFigure)
{
    auto doc = Make({1, 2, 1, 1}, WordSource::All, 4, 5);
    ASSERT_EQ(doc->GetRoot()->GetName(), "statistics");
    EXPECT_EQ(doc->GetRoot()->GetChildren()->GetName(), "project");
    EXPECT_EQ(doc->GetRoot()->GetChildren()->GetNext()->GetName(), "profile");
    // The precision shows in the last digit: a root in double precision would print 1.78885438.
    EXPECT_EQ(Section(*doc, "project"), (std::vector<std::string>{
                                            "Analysis based on the whole vocabulary",
                                            "Total vocabulary = 4 types",
                                            "Project wordcount = 5 tokens",
                                            "Types/tokens = 0.80000000",
                                            "Types/sqrt(tokens) = 1.78885436",
                                            "title: Statistics of 4 words based on the whole vocabulary",
                                            "Yule's k = 800.00000000",
                                        }));
    // Each row adds its class to the running totals. Three words of frequency 1 make 3 of 4 types
    // (75%) and 3 of 5 tokens (60%); one word of frequency 2 adds one type and two tokens, which
    // brings both to 100%.
    EXPECT_EQ(Section(*doc, "profile"),
              (std::vector<std::string>{
                  "title: Word Frequency Profile of 4 words based on the whole vocabulary",
                  kHead1,
                  kHead2,
                  "        1            3             3             3      75.00000      60.00000",
                  "        2            1             4             5     100.00000     100.00000",
              }));
    EXPECT_EQ(StatisticsTitle(doc.get(), "profile"),
              "Word Frequency Profile of 4 words based on the whole vocabulary");
    EXPECT_EQ(StatisticsTitle(doc.get(), "project"), "Statistics of 4 words based on the whole vocabulary");
}

// Five of forty keywords, ten tokens of a hundred: S2 = 24, K = 1400.
TEST(StatisticsDocument, KeyWordsAgainstTheWholeVocabulary)
{
    // The selection has 5 types and 3 + 1 + 2 + 3 + 1 = 10 tokens. Its share is taken of the
    // project's 40 and 100, but types/tokens is 5 / 10, from the selection alone.
    auto doc = Make({3, 1, 2, 3, 1}, WordSource::KeyWords, 40, 100);
    EXPECT_EQ(Section(*doc, "project"),
              (std::vector<std::string>{
                  "Analysis based on the KeyWords",
                  "Total vocabulary = 40 types",
                  "Project wordcount = 100 tokens",
                  "KeyWords selected = 5 types (12.5000000000% of the whole vocabulary)",
                  "KeyWords wordcount = 10 tokens (10.0000000000% of the total word count)",
                  "Types/tokens = 0.50000000",
                  "Types/sqrt(tokens) = 1.58113881",
                  "title: Statistics of 5/40 words based on the KeyWords",
                  "Yule's k = 1400.00000000",
              }));
    std::vector<std::string> profile = Section(*doc, "profile");
    ASSERT_EQ(profile.size(), 6u);
    EXPECT_EQ(profile[0], "title: Word Frequency Profile of 5/40 words based on the KeyWords");
    // The two percentages have different bases: 2 words of the vocabulary's 40 are 5%, while their
    // 2 tokens are measured against the selection's 10, not the project's 100, and make 20%.
    EXPECT_EQ(profile[3], "        1            2             2             2       5.00000      20.00000");
    EXPECT_EQ(profile[4], "        2            1             3             4       7.50000      40.00000");
    // The last row: every keyword, all their tokens, but only 12.5% of the vocabulary.
    EXPECT_EQ(profile[5], "        3            2             5            10      12.50000     100.00000");
}

// The list is as long as the vocabulary, two words each, so the title says "2 words" and not "2/2
// words".
TEST(StatisticsDocument, AllWordsRequiredGiveTheShortTitles)
{
    auto doc = Make({2, 2}, WordSource::KeyWords, 2, 4);
    EXPECT_EQ(StatisticsTitle(doc.get(), "project"), "Statistics of 2 words based on the KeyWords");
    EXPECT_EQ(StatisticsTitle(doc.get(), "profile"), "Word Frequency Profile of 2 words based on the KeyWords");
}

// The filtered vocabulary of "the dog / a dog": a 1, dog 2, the 1 out of a
// vocabulary of four words and six tokens; S2 = 6, K = 1250.
TEST(StatisticsDocument, FilteredReferences)
{
    // Three types with four tokens: 3 / 4 = 0.75 and 3 / sqrt(4) = 1.5, while the shares are 3 of
    // 4 types and 4 of 6 tokens.
    auto doc = Make({1, 2, 1}, WordSource::Filtered, 4, 6);
    EXPECT_EQ(Section(*doc, "project"),
              (std::vector<std::string>{
                  "Analysis based on the Selection",
                  "Total vocabulary = 4 types",
                  "Project wordcount = 6 tokens",
                  "KeyWords selected = 3 types (75.0000000000% of the whole vocabulary)",
                  "KeyWords wordcount = 4 tokens (66.6666666667% of the total word count)",
                  "Types/tokens = 0.75000000",
                  "Types/sqrt(tokens) = 1.50000000",
                  "title: Statistics of 3/4 words restricted to the Filtered References",
                  "Yule's k = 1250.00000000",
              }));
    EXPECT_EQ(StatisticsTitle(doc.get(), "profile"),
              "Word Frequency Profile of 3/4 words restricted to the Filtered References");
    // The same list against a vocabulary of exactly three words drops the "3/4" form here too.
    auto whole = Make({1, 2, 1}, WordSource::Filtered, 3, 4);
    EXPECT_EQ(StatisticsTitle(whole.get(), "project"), "Statistics of 3 words restricted to the Filtered References");
}

// The keyword percentages divide by the counts in single precision, which
// shows once a count passes 2^24; the filtered ones do not.
TEST(StatisticsDocument, KeyWordPercentagesUseSinglePrecisionCounts)
{
    // This is 2^24 + 1, the first whole number a float cannot hold; it rounds to 16777216.
    // Dividing 16777217 by that gives 100.00000596% instead of 100%.
    const long big = 16777217;
    auto keywords = Make({big}, WordSource::KeyWords, 1, big);
    EXPECT_EQ(Section(*keywords, "project")[4],
              "KeyWords wordcount = 16777217 tokens (100.0000059605% of the total word count)");
    auto filtered = Make({big}, WordSource::Filtered, 1, big);
    EXPECT_EQ(Section(*filtered, "project")[4],
              "KeyWords wordcount = 16777217 tokens (100.0000000000% of the total word count)");
}

TEST(StatisticsDocument, ZeroDivisorsPrintNotAvailable)
{
    // A vocabulary with no recorded word count (and no vocabulary count).
    auto all = Make({1, 2}, WordSource::All, 0, 0);
    std::vector<std::string> project = Section(*all, "project");
    // The whole vocabulary divides by the recorded word count, here 0, although the list itself
    // sums to 3 tokens.
    EXPECT_EQ(project[3], "Types/tokens =        n/a");
    EXPECT_EQ(project[4], "Types/sqrt(tokens) =        n/a");
    // The profile sums the list for its last column, so 1 of 3 tokens still gives 33.33333; only
    // the column that divides by the vocabulary count has no value.
    EXPECT_EQ(Section(*all, "profile")[3], "        1            1             1             1           n/a      33.33333");

    auto filtered = Make({1, 2}, WordSource::Filtered, 0, 0);
    project = Section(*filtered, "project");
    EXPECT_EQ(project[3], "KeyWords selected = 2 types (n/a of the whole vocabulary)");
    EXPECT_EQ(project[4], "KeyWords wordcount = 3 tokens (n/a of the total word count)");
    // A selection uses its own 3 tokens as the divisor, so 2 / 3 is printed even where the
    // project's counts are zero.
    EXPECT_EQ(project[5], "Types/tokens = 0.66666667");

    // Frequencies of zero: no tokens, so neither ratios nor Yule's k.
    auto none = Make({0, 0}, WordSource::KeyWords, 2, 10);
    project = Section(*none, "project");
    // Yule's k normally follows the title. With no tokens its line is left out altogether, not
    // printed as n/a, which leaves the title last.
    EXPECT_EQ(project.back(), "title: Statistics of 2 words based on the KeyWords");
    // Zero tokens out of ten recorded ones is a valid share of 0%; only a divisor of zero gives
    // n/a.
    EXPECT_EQ(project[4], "KeyWords wordcount = 0 tokens (0.0000000000% of the total word count)");
    EXPECT_EQ(Section(*none, "profile")[3], "        0            2             2             0     100.00000           n/a");
    // Floating-point division by zero gives an infinity or a NaN, which would print as "inf" or
    // "nan", so all lines of the three documents are searched for both.
    for (const wxXmlDocument* d : {all.get(), filtered.get(), none.get()})
        for (const char* part : {"project", "profile"})
            for (const std::string& line : Section(*d, part)) {
                EXPECT_EQ(line.find("inf"), std::string::npos) << line;
                EXPECT_EQ(line.find("nan"), std::string::npos) << line;
            }
}

TEST(StatisticsDocument, SmallLists)
{
    auto empty = Make({}, WordSource::All, 4, 5);
    EXPECT_EQ(empty->GetRoot()->GetName(), "statistics");
    EXPECT_EQ(empty->GetRoot()->GetChildren(), nullptr);
    // With no project part to look in, the title comes back as an empty string.
    EXPECT_EQ(StatisticsTitle(empty.get(), "project"), "");

    auto one = Make({1}, WordSource::All, 1, 1);
    std::vector<std::string> profile = Section(*one, "profile");
    // A title, two heading lines and one row for each distinct frequency: four lines mean a single
    // class.
    ASSERT_EQ(profile.size(), 4u);
    EXPECT_EQ(profile[3], "        1            1             1             1     100.00000     100.00000");
    // One word met once has S2 = 1 and N = 1, so the numerator S2 - N is 0.
    EXPECT_EQ(Section(*one, "project").back(), "Yule's k = 0.00000000");

    // All words once: one class holding every word.
    auto once = Make(std::vector<long>(7, 1), WordSource::All, 7, 7);
    profile = Section(*once, "profile");
    ASSERT_EQ(profile.size(), 4u);
    EXPECT_EQ(profile[3], "        1            7             7             7     100.00000     100.00000");
}

// Frequencies as high as a project file may give them: their squares
// outgrow 64 bits, Yule's k does not.
TEST(StatisticsDocument, HighestFrequenciesKeepYulesK)
{
    // With M = 2147483647 the squares add up to 3 x M x M, about 1.38e19, beyond a signed 64-bit
    // integer. The k is 10000 x (3MM - 3M) / 9MM, which is 10000 / 3 less about 0.0000016.
    auto doc = Make(std::vector<long>(3, 2147483647L), WordSource::All, 3, 3 * 2147483647L);
    EXPECT_EQ(Section(*doc, "project").back(), "Yule's k = 3333.33333178");
}

// A filtered vocabulary has no word limit: the working copy follows the list.
TEST(StatisticsDocument, ListsLongerThanTheVocabularyLimit)
{
    std::vector<long> freqs(200000, 1);
    // The one different value sits in the middle of the list, so it gets a row of its own only if
    // the whole list is read and grouped.
    freqs[123456] = 3;
    auto doc = Make(freqs, WordSource::Filtered, 150000, 300000);
    std::vector<std::string> profile = Section(*doc, "profile");
    ASSERT_EQ(profile.size(), 5u);
    // The list is longer than the vocabulary count given, and the share is not capped: 199999 /
    // 150000 is 133.33267%. The tokens are 199999 + 3 = 200002, so the last column stays below
    // 100% until the final row.
    EXPECT_EQ(profile[3], "        1       199999        199999        199999     133.33267      99.99850");
    EXPECT_EQ(profile[4], "        3            1        200000        200002     133.33333     100.00000");
}

TEST(QuickSortALongs, SortsAscending)
{
    const std::vector<std::vector<long>> cases = {
        {},
        {5},
        {2, 1},
        {3, 1, 2, 3, 1, 2, 0},
        {-4, 7, -4, 0, 12, -1},
        {9, 8, 7, 6, 5, 4, 3, 2, 1},
        {4, 4, 4, 4},
    };
    for (std::vector<long> values : cases) {
        std::vector<long> expected = values;
        std::sort(expected.begin(), expected.end());
        // Both bounds are inclusive. The empty case passes 0 and -1, a range with no elements, and
        // must return without touching the data.
        quickSortALongs(values.data(), 0, static_cast<int>(values.size()) - 1);
        EXPECT_EQ(values, expected);
    }
}

TEST(QuickSortALongs, SortsOnlyTheGivenRange)
{
    // The largest and the smallest value stand just outside the range 1 to 4, each at the wrong
    // end, so a sort that reached too far would move them.
    std::vector<long> values = {9, 5, 3, 4, 1, 0};
    quickSortALongs(values.data(), 1, 4);
    EXPECT_EQ(values, (std::vector<long>{9, 1, 3, 4, 5, 0}));
}

// Shapes that drive a middle-pivot quicksort to its worst case must not
// exhaust the stack.
TEST(QuickSortALongs, LargeAdverseInputs)
{
    const int n = 300000;
    // Rises from 0 to 149999, then falls from 150000 to 1. The middle holds the highest values, so
    // a pivot taken there leaves nearly everything on one side.
    std::vector<long> organ(n);
    for (int i = 0; i < n; ++i)
        organ[i] = i < n / 2 ? i : n - i;
    std::vector<long> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::vector<long> reversed(sorted.rbegin(), sorted.rend());
    for (std::vector<long>* v : {&organ, &sorted, &reversed}) {
        quickSortALongs(v->data(), 0, n - 1);
        EXPECT_TRUE(std::is_sorted(v->begin(), v->end()));
    }
}

}  // namespace
