/*
 * Checks the matching core without a main window: names turned into numbers, one key against one
 * word, the lookup table, several keys against a line of words, and the sorting of hits. The match
 * mode links most of these: 1 compares the start of a word, 2 its end, 3 the whole word and 4 any
 * part. A table is stored for a mode and then searched with that mode, and each entry carries a
 * number that a successful lookup hands back.
 */
#include "concordance/concordance_state.h"
#include "concordance/key_matching.h"

#include <gtest/gtest.h>

namespace {

wxArrayString Words(std::initializer_list<const char*> list)
{
    wxArrayString out;
    for (const char* w : list)
        out.Add(wxString::FromUTF8(w));
    return out;
}

wxArrayLong Numbers(size_t n)
{
    wxArrayLong out;
    for (size_t i = 0; i < n; ++i)
        out.Add(static_cast<long>(i));
    return out;
}

// Names are compared with their case, so "keys" is unknown and gives 0. An unknown mode does not
// give 0 but 3, the same as "word".
TEST(KeyMatching, GroupAndModeNumbers)
{
    EXPECT_EQ(KeyGroupNumber("Keys"), 1);
    EXPECT_EQ(KeyGroupNumber("allKeys"), 5);
    EXPECT_EQ(KeyGroupNumber("collocateequality"), 7);
    EXPECT_EQ(KeyGroupNumber("keys"), 0);
    EXPECT_EQ(MatchModeNumber("prefix"), 1);
    EXPECT_EQ(MatchModeNumber("anywhere"), 4);
    EXPECT_EQ(MatchModeNumber("whatever"), 3);
}

TEST(KeyMatching, WildcardMatchesByMode)
{
    // A question mark stands for exactly one character, so wa?k refuses wak, and an asterisk
    // covers a run of them. Mode 7 accepts an identical word, and an empty key matches in mode 4.
    struct Case {
        const char* key;
        const char* word;
        int mode;
        bool expected;
    } cases[] = {
        {"walk", "walking", 1, true},  {"walk", "sidewalk", 1, false}, {"ing", "walking", 2, true},
        {"ing", "in", 2, false},       {"alk", "walking", 4, true},    {"walk", "walking", 3, false},
        {"wa?k", "walk", 3, true},     {"wa?k", "wack", 3, true},      {"wa?k", "wak", 3, false},
        {"w*g", "walking", 3, true},   {"walk", "walk", 7, true},      {"", "walk", 4, true},
        {"é", "café", 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(wxString::FromUTF8(c.key), wxString::FromUTF8(c.word), c.mode), c.expected)
            << c.key << " / " << c.word << " mode " << c.mode;
}

TEST(KeyMatching, LookupPrefixTakesShortestEntry)
{
    ConcordanceState s;
    // Both entries begin "restless". The number returned is the one stored with "re", 1, whatever
    // place the entry has in the table. A failed lookup sets the value to -1.
    s.StoreTable(Words({"rest", "re"}), Numbers(2), 1);
    long value = 0;
    EXPECT_TRUE(s.LookupTable("restless", 1, &value));
    EXPECT_EQ(value, 1);  // "re"
    EXPECT_FALSE(s.LookupTable("r", 1, &value));
    EXPECT_EQ(value, -1);
}

TEST(KeyMatching, LookupSuffixAndAnywhere)
{
    ConcordanceState s;
    s.StoreTable(Words({"ing"}), Numbers(1), 2);
    long value = 0;
    EXPECT_TRUE(s.LookupTable("ing", 2, &value));
    EXPECT_FALSE(s.LookupTable("in", 2, &value));
    // The key alk lies inside "walking" and was stored with 0, so 0 comes back.
    s.StoreTable(Words({"alk", "zz"}), Numbers(2), 4);
    EXPECT_TRUE(s.LookupTable("walking", 4, &value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(s.LookupTable("walking", 5, &value));  // unknown mode matches nothing
}

TEST(KeyMatching, LookupWordIsExactBinarySearch)
{
    ConcordanceState s;
    // Storing for mode 3 sorts the words, so cat moves to the front, and the numbers move along:
    // dog still yields 2 and emu 0.
    s.StoreTable(Words({"emu", "cat", "dog"}), Numbers(3), 3);
    EXPECT_EQ(s.m_lookupTableWords[0], "cat");
    long value = 0;
    EXPECT_TRUE(s.LookupTable("dog", 3, &value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(s.LookupTable("emu", 3, &value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(s.LookupTable("cow", 3, &value));
    EXPECT_EQ(value, -1);
    // A key spelt with a wildcard is looked up literally.
    s.StoreTable(Words({"wa?k"}), Numbers(1), 3);
    EXPECT_FALSE(s.LookupTable("walk", 3, &value));
    EXPECT_TRUE(s.LookupTable("wa?k", 3, &value));
    s.StoreTable(wxArrayString(), wxArrayLong(), 3);
    EXPECT_FALSE(s.LookupTable("walk", 3, &value));
}

TEST(KeyMatching, LargeTablesSortAndFindEveryEntry)
{
    ConcordanceState s;
    wxArrayString words;
    // 7919 and 5000 have no common factor, so the products give each number from 0 to 4999 exactly
    // once, out of order: w0, w2919, w838 and so on. Without duplicates the check for strictly
    // rising words can hold.
    for (int i = 0; i < 5000; ++i)
        words.Add(wxString::Format("w%d", (i * 7919) % 5000));
    s.StoreTable(words, Numbers(words.size()), 3);
    for (size_t i = 1; i < s.m_lookupTableWords.size(); ++i)
        ASSERT_LT(s.m_lookupTableWords[i - 1], s.m_lookupTableWords[i]);
    for (size_t i = 0; i < words.size(); ++i) {
        // The start value of -5 is no entry's number, so a lookup that left it untouched would be
        // noticed.
        long value = -5;
        ASSERT_TRUE(s.LookupTable(words[i], 3, &value));
        EXPECT_EQ(value, static_cast<long>(i));
    }
}

TEST(KeyMatching, SeriesAndAllKeys)
{
    int first = -1;
    EXPECT_TRUE(Series(Words({"a", "c"}), Words({"a", "b", "c"}), 3, first));
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(Series(Words({"a", "c"}), Words({"c", "b", "a"}), 3, first));
    // Series wants the keys in order but allows words between them: "the" is at 0 and "hat" at 4.
    EXPECT_TRUE(Series(Words({"the", "hat"}), Words({"the", "cat", "and", "the", "hat"}), 3, first));
    EXPECT_FALSE(Series(Words({"hat", "the"}), Words({"the", "cat", "and", "the", "hat"}), 3, first));
    // Order does not matter to allKeys. The place it reports is that of the first key, hat at 4,
    // and not the earliest match in the line.
    EXPECT_TRUE(allKeys(Words({"hat", "the"}), Words({"the", "cat", "and", "the", "hat"}), 3, first));
    EXPECT_EQ(first, 4);
    EXPECT_TRUE(allKeys(Words({"a", "b"}), Words({"b", "a"}), 3, first));
    EXPECT_EQ(first, 1);
    // All three letters occur in "abc", but there are only two words for three keys, so the match
    // is refused.
    EXPECT_FALSE(allKeys(Words({"a", "b", "c"}), Words({"abc", "x"}), 4, first));
    EXPECT_FALSE(Series(wxArrayString(), Words({"a"}), 3, first));
}

TEST(KeyMatching, HitSortByValueThenOccurrence)
{
    ConcordanceState s;
    // The value 2 occurs twice, with positions 10 and 40; the lower position comes first. The
    // bounds passed are the first and last index, both included.
    s.m_hitSortKeys = {2, -1, 0, 2};
    s.m_hitPositions = {10, 20, 30, 40};
    s.quickSortArray3(0, 3, 0);
    EXPECT_EQ(s.m_hitSortKeys, (std::vector<long>{-1, 0, 2, 2}));
    EXPECT_EQ(s.m_hitPositions, (std::vector<long>{20, 30, 10, 40}));
}

TEST(KeyMatching, KwicSortComparesSortValuesAsNumbers)
{
    // More than a million keys: a six-digit field would put 1000000 before 2.
    ConcordanceState s;
    s.m_hitSortKeys = {1000000, 2, -1};
    s.m_hitPositions = {0, 1, 2};
    s.m_hitKeys = {"1000000 b", "000002 a", "-00001 z"};
    // Positions travel with their sort values: -1 came in with position 2, so position 2 ends up
    // in front.
    s.quickSortArrayKeys(0, 2, 1);
    EXPECT_EQ(s.m_hitSortKeys, (std::vector<long>{-1, 2, 1000000}));
    EXPECT_EQ(s.m_hitPositions, (std::vector<long>{2, 1, 0}));
}

}  // namespace
