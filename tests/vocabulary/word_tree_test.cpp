/*
 * Exercises the vocabulary tree of MyFrameCore: treeinitialize makes an empty tree, treeinsert or
 * treeinsert1 fills it, and treevocab walks it from the right child of the head, appending words
 * and values in ascending key order. The key alone decides place and equality; the word is carried
 * along. treeinsert merges equal keys into a count, while treeinsert1 keeps each one as an entry
 * with the value given to it.
 */
#include "app/myframe_core.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class WordTreeTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};

    void Count(const wxString& word, const wxString& key) { frame.treeinsert({word, key}, frame.m_treeHead); }
    void Collect(wxArrayString& words, wxArrayLong& values)
    {
        frame.treevocab(frame.m_treeHead->right, words, values);
    }
};

TEST_F(WordTreeTest, CountsKeysAndKeepsTheFirstSpelling)
{
    frame.treeinitialize();
    // The three spellings of Paris share one key, so they become one entry with value 3 under the
    // first spelling. m_treeWordCount rises per distinct key, not per word.
    Count("Paris", "0002000000000");
    Count("abc", "0001000000000");
    Count("paris", "0002000000000");
    Count("ab", "00010");  // a proper prefix sorts first
    Count("PARIS", "0002000000000");

    wxArrayString words;
    wxArrayLong values;
    Collect(words, values);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], "ab");
    EXPECT_EQ(words[1], "abc");
    EXPECT_EQ(words[2], "Paris");
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(frame.m_treeWordCount, 3);
}

TEST_F(WordTreeTest, AddKeepsEqualKeysInInsertionOrder)
{
    frame.treeinitialize();
    // Many equal keys mixed with others force rotations around them.
    for (int i = 0; i < 200; ++i) {
        frame.treeinsert1({wxString::Format("x%d", i), "00050"}, i, frame.m_treeHead);
        frame.treeinsert1({"low", wxString::Format("0001%04d", i)}, -1, frame.m_treeHead);
        frame.treeinsert1({"high", wxString::Format("0009%04d", i)}, -1, frame.m_treeHead);
    }
    wxArrayString words;
    wxArrayLong values;
    Collect(words, values);
    ASSERT_EQ(words.size(), 600u);
    // Key order gives 200 "low", 200 "x" and 200 "high" entries, so the equal keys fill indexes
    // 200 to 399.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(words[200 + i], wxString::Format("x%d", i));
        EXPECT_EQ(values[200 + i], i);
    }
    EXPECT_EQ(frame.m_treeWordCount, 0);  // only treeinsert counts keys
}

TEST_F(WordTreeTest, SortedInputKeepsTheTreeShallow)
{
    frame.treeinitialize();
    const int n = 50000;
    // Zero padding to eight digits makes string order match numeric order, so the keys arrive
    // strictly ascending.
    for (int i = 0; i < n; ++i)
        Count(wxString::Format("w%d", i), wxString::Format("%08d", i));
    EXPECT_EQ(frame.m_treeWordCount, n);
    // A balanced tree of 50,000 nodes is at most 23 levels high; an
    // unbalanced one fed sorted keys would be a chain of 50,000.
    EXPECT_LE(frame.m_treeHead->right->height, 23);

    wxArrayString words;
    wxArrayLong values;
    Collect(words, values);
    ASSERT_EQ(words.size(), static_cast<size_t>(n));
    EXPECT_EQ(words[0], "w0");
    EXPECT_EQ(words[n - 1], wxString::Format("w%d", n - 1));
}

TEST_F(WordTreeTest, DeleteLeavesAnEmptyTreeAndANewTreeStartsClean)
{
    frame.treeinitialize();
    Count("a", "00010");
    Count("b", "00020");
    frame.treeDelete(frame.m_treeHead->right);
    // An empty tree is marked by the sentinel m_treeNil, not by a null pointer.
    EXPECT_EQ(frame.m_treeHead->right, frame.m_treeNil);

    // Set beforehand so that the false value below shows treeinitialize resets it.
    frame.m_vocabularyTruncated = true;
    frame.treeinitialize();
    EXPECT_EQ(frame.m_treeWordCount, 0);
    EXPECT_FALSE(frame.m_vocabularyTruncated);
    EXPECT_EQ(frame.m_treeHead->sortKey, "00000000");
    EXPECT_EQ(frame.m_treeNil->left, frame.m_treeNil);
    wxArrayString words;
    wxArrayLong values;
    Collect(words, values);
    EXPECT_TRUE(words.empty());
}

}  // namespace
