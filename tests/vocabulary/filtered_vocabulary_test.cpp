/*
 * Checks the word counts taken from small texts when a reference filter decides which lines take
 * part. Tests lay out a project on the harness, set the filter fields on the frame and read the
 * result of VocabFiltered through Filtered, which flattens three parallel arrays into strings such
 * as dog:2:1. The filter fields must be in place before the call, because it takes them from the
 * frame and not from arguments. A stop travels the same way: a yield hook raises a flag on the
 * frame, and the return value tells that the count was cut short.
 */
#include "concordance/concordance_harness.h"
#include "vocabulary/statistics.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

namespace {

using conctest::Harness;

// "word:freq:index" per entry.
std::vector<std::string> Filtered(Harness& h, bool* complete = nullptr)
{
    wxArrayString words;
    wxArrayLong freqs, indices;
    const bool done = h.frame.VocabFiltered(words, freqs, indices);
    if (complete)
        *complete = done;
    // Entry i of all three arrays describes one word, so the lengths must agree before the loop
    // reads them with a single index.
    EXPECT_EQ(words.size(), freqs.size());
    EXPECT_EQ(words.size(), indices.size());
    std::vector<std::string> out;
    for (size_t i = 0; i < words.size(); ++i)
        out.push_back(wxString::Format("%s:%ld:%ld", words[i], freqs[i], indices[i]).utf8_string());
    return out;
}

// The entries of a word list document, "word:f" separated by spaces.
std::string Listed(const wxXmlDocument* doc)
{
    std::string out;
    // The root also holds figures such as maxcount, so children are picked by the name w. The
    // space goes before an entry once out has text, which leaves none at the end.
    for (wxXmlNode* c = doc->GetRoot()->GetChildren(); c; c = c->GetNext())
        if (c->GetName() == "w")
            out += (out.empty() ? "" : " ") + (c->GetNodeContent() + ":" + c->GetAttribute("f")).utf8_string();
    return out;
}

// Three lines under two values of the reference letter B.
const std::string kChapters = "<B 1>the cat\n<B 2>the dog\n<B 2>a dog\n";

class FilteredVocabularyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reference codes are assigned after the options are read, so the value set here is
        // the one the tests run with.
        h.frame.gettheoptions();
        h.frame.m_referenceCodes = "BL";
    }
    // Turns on a filter of one row whose pattern for B is the given value. For kChapters, "2"
    // keeps the second and third lines, "the dog" and "a dog".
    void KeepChapter(const wxString& value)
    {
        h.frame.m_filteredReferences = true;
        h.frame.m_filterRowCount = 1;
        h.frame.m_filterPatterns[0]['B'] = value;
    }
    Harness h;
};

TEST_F(FilteredVocabularyTest, AFilterKeepsOneOfTwoReferences)
{
    h.Project({kChapters});
    KeepChapter("2");
    // Starts false, so a true afterwards can have come from the call alone.
    bool complete = false;
    EXPECT_EQ(Filtered(h, &complete), (std::vector<std::string>{"a:1:0", "dog:2:1", "the:1:2"}));
    EXPECT_TRUE(complete);
    EXPECT_FALSE(h.frame.m_stopRequested);
    EXPECT_TRUE(h.host.messages.empty());
    // The depth is back at zero when whatever the run marked as busy has been ended as often as it
    // was begun.
    EXPECT_EQ(h.host.busyDepth, 0);
    // The project's own vocabulary is not touched.
    EXPECT_TRUE(h.frame.m_project.vocabWords.empty());

    // A second run on the same frame starts from nothing: the first line alone gives cat and the
    // once each, with indices from 0 again and no dog left over.
    KeepChapter("1");
    EXPECT_EQ(Filtered(h), (std::vector<std::string>{"cat:1:0", "the:1:1"}));
}

TEST_F(FilteredVocabularyTest, LineNumberFilter)
{
    // The text carries no reference tags, so L has to come from counting lines. The range "2-3"
    // takes in both its ends and drops "the cat", leaving the same words as chapter 2 of
    // kChapters.
    h.Project({"the cat\nthe dog\na dog\n"});
    h.frame.m_referenceCodes = "L";
    h.frame.m_filteredReferences = true;
    h.frame.m_filterRowCount = 1;
    h.frame.m_filterPatterns[0]['L'] = "2-3";
    EXPECT_EQ(Filtered(h), (std::vector<std::string>{"a:1:0", "dog:2:1", "the:1:2"}));
}

TEST_F(FilteredVocabularyTest, WithoutFilteringEveryLineCounts)
{
    h.Project({kChapters, "the end\n"});
    KeepChapter("2");
    // The row keeps its pattern "2"; the flag by itself switches filtering off. Both items then
    // share one list, where "the" reaches 3: twice in the first text and once in the second.
    h.frame.m_filteredReferences = false;
    EXPECT_EQ(Filtered(h), (std::vector<std::string>{"a:1:0", "cat:1:1", "dog:2:2", "end:1:3", "the:3:4"}));
}

TEST_F(FilteredVocabularyTest, AFilterNoLinePassesGivesEmptyLists)
{
    h.Project({kChapters});
    // No line stands under the value 9, which is an ordinary empty result and not a failure.
    KeepChapter("9");
    EXPECT_TRUE(Filtered(h).empty());
}

// Words come in the alphabet's collation order, not in code-point order.
TEST_F(FilteredVocabularyTest, CollationOrderOfTheAlphabet)
{
    // This alphabet puts z before a, so z and za precede a and az. Code-point order would give a,
    // az, z, za.
    h.Alphabet("ZA", "za", "11");
    h.Project({"a az z za\n"});
    EXPECT_EQ(Filtered(h), (std::vector<std::string>{"z:1:0", "za:1:1", "a:1:2", "az:1:3"}));
}

TEST_F(FilteredVocabularyTest, CommentsAreNotCounted)
{
    conctest::Rules rules;
    rules.begincomment = "(";
    rules.endcomment = ")";
    // The word between the comment marks makes no entry, while the words on both sides of it are
    // counted, giving one:2.
    h.Project({"one (two) one\n"}, rules);
    EXPECT_EQ(Filtered(h), (std::vector<std::string>{"one:2:0"}));
}

TEST_F(FilteredVocabularyTest, ProjectWithoutItems)
{
    // Having no items counts as a finished run without any message, unlike a project whose items
    // all fail to open.
    h.Project({});
    bool complete = false;
    EXPECT_TRUE(Filtered(h, &complete).empty());
    EXPECT_TRUE(complete);
    EXPECT_TRUE(h.host.messages.empty());
}

TEST_F(FilteredVocabularyTest, ItemsThatCannotBeOpened)
{
    h.Project({});
    h.AddMissingItem("missing.txt");
    h.AddMissingItem("gone.txt");
    EXPECT_TRUE(Filtered(h).empty());
    // The texts that cannot be opened are told in the command's one message
    // about its inputs, when it ends.
    EXPECT_EQ(h.host.messages, (std::vector<wxString>{"no more files to process",
                                                      "These texts cannot be opened; they were passed over:\n" + h.dir +
                                                          "/missing.txt\n" + h.dir + "/gone.txt"}));

    // The first fails, the second opens.
    h.host.messages.clear();
    h.Project({"b a\n"});
    // The address and encoding lists are parallel, so both get a new first entry, and the count is
    // raised by hand to 2 to cover the pair.
    h.frame.m_project.urllist.Insert("missing.txt", 0);
    h.frame.m_project.enc.Insert("UTF8", 0);
    h.frame.m_project.urlcount = 2;
    EXPECT_EQ(Filtered(h), (std::vector<std::string>{"a:1:0", "b:1:1"}));
    // One message here, against two above, where no item could be opened.
    EXPECT_EQ(h.host.messages.size(), 1u);
}

// A stop request ends the count: the words so far come back, the call says
// it did not finish, and the flag stays set for the driver to report.
TEST_F(FilteredVocabularyTest, StopRequest)
{
    h.Project({"one two three four five six\n"});
    long stopAt = 0;
    h.host.onYield = [&](long n) {
        // The first yield fixes the stopping point two yields later, whatever number the counter
        // has reached: a first n of 5 would stop the run at 7. This lets some words be counted
        // before the request.
        if (stopAt == 0)
            stopAt = n + 2;
        if (n == stopAt)
            h.frame.m_stopRequested = true;
    };
    bool complete = true;
    std::vector<std::string> partial = Filtered(h, &complete);
    EXPECT_FALSE(complete);
    EXPECT_TRUE(h.frame.m_stopRequested);
    EXPECT_GE(partial.size(), 1u);
    // The text has six different words, so fewer than six entries shows that the reading really
    // broke off.
    EXPECT_LT(partial.size(), 6u);
    EXPECT_EQ(h.host.busyDepth, 0);

    // The next run's scope clears the request; the reading goes whole.
    h.host.onYield = nullptr;
    MyFrameCore::RunStopScope nextRun(h.frame);
    EXPECT_EQ(Filtered(h, &complete).size(), 6u);
    EXPECT_TRUE(complete);
}

// The Word List and Statistics buttons on the filtered vocabulary.
TEST_F(FilteredVocabularyTest, WordListAndStatisticsOfTheFilteredReferences)
{
    h.Project({kChapters});
    project& p = h.frame.m_project;
    // The figures for the whole text are filled in by hand: four different words, six running
    // words, and a longest word of three letters. The filtered count must be set against these.
    for (const char* w : {"a", "cat", "dog", "the"})
        p.vocabWords.Add(w);
    p.vocabcount = 4;
    p.wordcount = 6;
    p.maxwordwidth = 3;
    KeepChapter("2");
    // This order puts the most frequent word first, so dog with 2 leads; a and the, with 1 each,
    // follow in vocabulary order.
    h.frame.m_wordOrder = 3;
    EXPECT_EQ(h.frame.MakeWordList(false), 3);
    // The count of 3 belongs to the filtered words, while maxcount stays at the project's 4.
    EXPECT_EQ(conctest::DocumentText(h.frame.m_wordListDoc),
              "<wordlist><maxcount>4</maxcount><maxwidth>6</maxwidth><maxfreq>2</maxfreq><count>3</count>"
              "<w f=\"2\">dog</w><w f=\"1\">a</w><w f=\"1\">the</w></wordlist>");
    EXPECT_EQ(h.frame.MakeStatistics(), 3);
    EXPECT_EQ(StatisticsTitle(h.frame.m_statisticsDoc, "project"),
              "Statistics of 3/4 words restricted to the Filtered References");

    // Stopped: the documents of the last complete runs stay.
    h.host.onYield = [&](long) { h.frame.m_stopRequested = true; };
    const wxXmlDocument* list = h.frame.m_wordListDoc;
    const wxXmlDocument* stats = h.frame.m_statisticsDoc;
    EXPECT_EQ(h.frame.MakeWordList(false), -1);
    EXPECT_EQ(h.frame.MakeStatistics(), -1);
    EXPECT_EQ(h.frame.m_wordListDoc, list);
    EXPECT_EQ(h.frame.m_statisticsDoc, stats);
}

TEST_F(FilteredVocabularyTest, WordListOfTheProjectListsInvertedOrder)
{
    h.Project({"b ab cab ba\n"});
    project& p = h.frame.m_project;
    const char* words[] = {"ab", "b", "ba", "cab"};
    // Frequencies run from 1 to 4 without a repeat, so a word listed with another word's count
    // would show. The required arrays get the same contents as the vocabulary.
    for (int i = 0; i < 4; ++i) {
        p.vocabWords.Add(words[i]);
        p.vocabFreqs.Add(i + 1);
        p.vocabIndex.Add(i);
        p.requiredWords.Add(words[i]);
        p.requiredFreqs.Add(i + 1);
        p.requiredIndex.Add(i);
    }
    h.frame.m_wordListAll = true;
    EXPECT_EQ(h.frame.MakeWordList(true), 4);
    // Words ordered by their endings: ba, then b < ab < cab.
    EXPECT_EQ(Listed(h.frame.m_wordListDoc), "ba:3 b:2 ab:1 cab:4");
    // Order 1 gives exactly the reverse of the list above.
    h.frame.m_wordOrder = 1;
    EXPECT_EQ(h.frame.MakeWordList(true), 4);
    EXPECT_EQ(Listed(h.frame.m_wordListDoc), "cab:4 ab:1 b:2 ba:3");
}

}  // namespace
