// The vocabulary build counts a word met before by its signature and makes
// a collation key only for a new one: its vocabulary must be the one made by
// counting every word under its own key.

#include "app/myframe_core.h"
#include "project/font_host.h"
#include "scanner/symbol_types.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* capitals;  // UTF-8
    const char* smalls;
    const char* codes;
    const char* text;
    long distinctFirst = 0;  // distinct words of four letters put before the text
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kRomanCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kRomanSmalls = "abcdefghijklmnopqrstuvwxyz";
const char* const kRomanCodes = "11111111111111111111111111";

const Case kCases[] = {
    {"capitals", kRomanCapitals, kRomanSmalls, kRomanCodes, "Paris paris PARIS Paris pARIS\nparis, Paris\n"},
    // A 1, B 3 deferred, C 4 ends the word after it, D 5 ends the word
    // before it, E 6 a word by itself, ' 0 dropped, Z 2 a variant of Y.
    {"letter codes", "ABCDE'YZ", "abcde'yz", "13456012", "aba acb adb eab ae a'b yz Yz YZ zy yz a'b aBa\n"},
    {"variant letters", "EÉ", "eé", "12", "ée ée eé Ée éE ee EE é e É\n"},
    {"ligatures", "ABENOÆ", "abenoæ", "11111!", "æon Æon aeon æon ÆON æ\n"},
    {"symbols outside the alphabet", kRomanCapitals, kRomanSmalls, kRomanCodes, "naïve naive naïve café cafe\n"},
    // The vocabulary fills up at "rrrr": later words are counted only under a
    // kept key ("Aaaa" with capitals merged), the others left out each time.
    {"full vocabulary", kRomanCapitals, kRomanSmalls, kRomanCodes,
     "qqqq rrrr zzzz zzzz Zzzz yyyy aaaa Aaaa zzzz Rrrr\n", kVocabularyWordLimit - 2},
};

// `count` distinct words "aaaa", "aaab", ..., ten to a line.
std::string DistinctWords(long count)
{
    std::string text;
    for (long i = 0; i < count; ++i) {
        char word[] = "aaaa";
        for (long k = 3, n = i; k >= 0; --k, n /= 26)
            word[k] = static_cast<char>('a' + n % 26);
        text += word;
        text += i % 10 == 9 ? '\n' : ' ';
    }
    return text + "\n";
}

class VocabularySignatureTest : public ::testing::TestWithParam<std::tuple<Case, bool>> {
protected:
    Kiv5AppCore app;
    FontHost host;
    MyFrameCore frame{app, host};
    project& p = frame.m_project;

    void SetUp() override
    {
        const auto& [c, merged] = GetParam();
        p.capital = wxString::FromUTF8(c.capitals);
        p.smaller = wxString::FromUTF8(c.smalls);
        p.codings = c.codes;
        p.capitaloption = merged;
        p.referoption = true;
        const wxString dir = testenv::MakeTempDir("signatures");
        // Two items: the second meets the first one's words again.
        for (const char* name : {"/a.txt", "/b.txt"}) {
            testenv::WriteFile(dir + name, DistinctWords(c.distinctFirst) + c.text);
            p.urllist.Add(dir + name);
            p.enc.Add("UTF8");
        }
        p.urlcount = 2;
    }

    // Every word counted under the key the word reader makes for it.
    void CountWithAKeyPerWord()
    {
        ASSERT_TRUE(frame.Create_code_tablesKPM(p));
        frame.LigatureConvert();
        frame.KPMload();
        frame.treeinitialize();
        p.wordcount = 0;
        for (int item = 0; item < p.urlcount; ++item) {
            ASSERT_FALSE(frame.m_kpm.KPMopen(p.urllist[item], item, "UTF8"));
            frame.codetype = 1;
            frame.m_kpm.KPMlinein();
            wxString word, key;
            for (long type = 0; type != CODE_ACTUAL_EOF && type != CODE_FINAL_EOF;) {
                frame.kivGetWord(word, type, key, true);
                if (IsWordFormingType(type) && !word.empty()) {
                    ++p.wordcount;
                    frame.CountVocabularyWord(word, key);
                }
            }
            frame.m_kpm.KPMclose();
        }
        frame.TakeVocabularyFromTree(p);
    }
};

TEST_P(VocabularySignatureTest, GivesTheVocabularyOfAKeyPerWord)
{
    CountWithAKeyPerWord();
    const wxArrayString words = p.vocabWords;
    const wxArrayLong freqs = p.vocabFreqs;
    const long wordcount = p.wordcount;
    const bool truncated = frame.m_vocabularyTruncated;
    ASSERT_FALSE(words.empty());

    ASSERT_TRUE(frame.GetVocabulary(p));
    EXPECT_EQ(p.vocabWords, words);
    EXPECT_EQ(p.vocabFreqs, freqs);
    EXPECT_EQ(p.wordcount, wordcount);
    EXPECT_EQ(frame.m_vocabularyTruncated, truncated);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, VocabularySignatureTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Case, bool>>& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name + (std::get<1>(info.param) ? "_merged" : "_separate");
                         });

}  // namespace
