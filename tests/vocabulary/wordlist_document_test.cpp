#include "app/myframe_core.h"
#include "support/recording_host.h"
#include "vocabulary/wordlist.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Entry {
    wxString word;
    long freq;
};

// The four header values and the entries ("word:f") of a word list document.
struct Listed {
    std::vector<std::string> header;
    std::vector<std::string> entries;
};

Listed Read(const wxXmlDocument* doc)
{
    Listed out;
    EXPECT_EQ(doc->GetRoot()->GetName(), "wordlist");
    const char* names[] = {"maxcount", "maxwidth", "maxfreq", "count"};
    int k = 0;
    for (wxXmlNode* c = doc->GetRoot()->GetChildren(); c; c = c->GetNext(), ++k) {
        if (k < 4) {
            EXPECT_EQ(c->GetName(), names[k]);
            out.header.push_back(c->GetNodeContent().utf8_string());
        } else {
            EXPECT_EQ(c->GetName(), "w");
            out.entries.push_back((c->GetNodeContent() + ":" + c->GetAttribute("f")).utf8_string());
        }
    }
    return out;
}

class WordListTest : public ::testing::Test {
protected:
    // A vocabulary in the collation order of an alphabet in which "ch" is a
    // letter of its own after "h": code-point order would put chata second.
    void SetUp() override
    {
        const std::vector<Entry> vocabulary = {
            {"a", 3}, {"cena", 1}, {"hora", 3}, {"chata", 2}, {"do", 1}, {"ewe", 2},
        };
        project& p = frame.m_project;
        for (size_t i = 0; i < vocabulary.size(); ++i) {
            p.vocabWords.Add(vocabulary[i].word);
            p.vocabFreqs.Add(vocabulary[i].freq);
            p.vocabIndex.Add(static_cast<long>(i));
        }
        p.vocabcount = static_cast<long>(vocabulary.size());
        p.maxwordwidth = 9;  // the longest word met in the texts
    }

    Listed Build(int order)
    {
        frame.m_wordOrder = order;
        const project& p = frame.m_project;
        frame.DoWordList(p.vocabWords, p.vocabFreqs, p.vocabIndex);
        return Read(frame.m_wordListDoc);
    }

    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};
};

TEST_F(WordListTest, EveryOrder)
{
    const std::vector<std::vector<std::string>> expected = {
        {"a:3", "cena:1", "hora:3", "chata:2", "do:1", "ewe:2"},  // ascending alphabetic
        {"ewe:2", "do:1", "chata:2", "hora:3", "cena:1", "a:3"},  // descending alphabetic
        {"cena:1", "do:1", "chata:2", "ewe:2", "a:3", "hora:3"},  // increasing frequency
        {"a:3", "hora:3", "chata:2", "ewe:2", "cena:1", "do:1"},  // decreasing frequency
        {"a:3", "do:1", "ewe:2", "cena:1", "hora:3", "chata:2"},  // increasing length
        {"chata:2", "cena:1", "hora:3", "ewe:2", "do:1", "a:3"},  // decreasing length
    };
    for (int order = 0; order < 6; ++order) {
        Listed list = Build(order);
        EXPECT_EQ(list.header, (std::vector<std::string>{"6", "12", "3", "6"})) << "order " << order;
        EXPECT_EQ(list.entries, expected[order]) << "order " << order;
    }
}

TEST_F(WordListTest, CallerArraysKeepTheirOrder)
{
    Build(3);
    const project& p = frame.m_project;
    EXPECT_EQ(p.vocabWords[0], "a");
    EXPECT_EQ(p.vocabWords[3], "chata");
    EXPECT_EQ(p.vocabFreqs[1], 1);
    EXPECT_EQ(p.vocabIndex[5], 5);
}

// A keyword list: maxcount stays the whole vocabulary, maxwidth the longest
// word of the project even when the listed words are shorter.
TEST_F(WordListTest, SelectionOfTheVocabulary)
{
    wxArrayString words;
    wxArrayLong freqs, indices;
    words.Add("do");
    freqs.Add(1);
    indices.Add(4);
    words.Add("a");
    freqs.Add(3);
    indices.Add(0);
    frame.m_wordOrder = 0;
    frame.DoWordList(words, freqs, indices);
    Listed list = Read(frame.m_wordListDoc);
    EXPECT_EQ(list.header, (std::vector<std::string>{"6", "12", "3", "2"}));
    EXPECT_EQ(list.entries, (std::vector<std::string>{"a:3", "do:1"}));
}

// The driver passes a list put into inverted order with positions 0..n-1:
// ascending keeps it, descending reverses it, the other orders break ties by it.
TEST_F(WordListTest, InvertedList)
{
    wxArrayString words;
    wxArrayLong freqs, indices;
    const std::vector<Entry> inverted = {{"hora", 3}, {"chata", 2}, {"cena", 1}, {"a", 3}, {"ewe", 2}, {"do", 1}};
    for (size_t i = 0; i < inverted.size(); ++i) {
        words.Add(inverted[i].word);
        freqs.Add(inverted[i].freq);
        indices.Add(static_cast<long>(i));
    }
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {"hora:3", "chata:2", "cena:1", "a:3", "ewe:2", "do:1"}},
        {1, {"do:1", "ewe:2", "a:3", "cena:1", "chata:2", "hora:3"}},
        {3, {"hora:3", "a:3", "chata:2", "ewe:2", "cena:1", "do:1"}},
    };
    for (const auto& [order, expected] : cases) {
        frame.m_wordOrder = order;
        frame.DoWordList(words, freqs, indices);
        EXPECT_EQ(Read(frame.m_wordListDoc).entries, expected) << "order " << order;
    }
}

TEST_F(WordListTest, EmptyListAndReplacement)
{
    Build(0);
    frame.DoWordList(wxArrayString(), wxArrayLong(), wxArrayLong());
    Listed list = Read(frame.m_wordListDoc);
    EXPECT_EQ(list.header, (std::vector<std::string>{"6", "12", "0", "0"}));
    EXPECT_TRUE(list.entries.empty());
}

// Arrays of unequal length: only the entries present in all three are listed.
TEST_F(WordListTest, UnequalArrays)
{
    wxArrayString words;
    wxArrayLong freqs, indices;
    words.Add("a");
    words.Add("do");
    freqs.Add(3);
    indices.Add(0);
    indices.Add(1);
    frame.DoWordList(words, freqs, indices);
    EXPECT_EQ(Read(frame.m_wordListDoc).entries, (std::vector<std::string>{"a:3"}));
}

TEST(WordListDocument, MaxFreqIsZeroWithoutPositiveFrequencies)
{
    wxArrayString words;
    wxArrayLong freqs;
    words.Add("x");
    freqs.Add(0);
    std::unique_ptr<wxXmlDocument> doc(MakeWordListDocument(words, freqs, 0, 0));
    Listed list = Read(doc.get());
    EXPECT_EQ(list.header, (std::vector<std::string>{"0", "3", "0", "1"}));
}

}  // namespace
