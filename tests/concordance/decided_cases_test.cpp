// Cases whose behaviour was decided against a fault and that nothing else
// would catch if it came back.

#include "concordance_harness.h"

#include "concordance/key_matching.h"
#include "support/test_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using conctest::Harness;
using conctest::U;

TEST(DecidedCases, TwoDifferentLinesUnderOneReferenceCountTwice)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.app.m_options.occFreq = true;
    h.Project({"<L 7>cat one\n<L 7>cat two\n<L 7>cat two\n"});
    const std::string doc = U(h.Line("Keys", "word", "cat"));
    // The repeated third line is left out; the two different ones count.
    EXPECT_NE(doc.find("<word f=\"2\" w=\"cat\">"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<line>cat one</line>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<line>cat two</line>"), std::string::npos) << doc;
    EXPECT_EQ(h.count, 2);
}

TEST(DecidedCases, ContextWidthsBeyondTheirRangeAreHeldToIt)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "x ";
    h.Project({text + "key " + text + "\n"});
    for (int width : {-5, 1000000}) {
        h.app.m_options.context = width;
        const std::string doc = U(h.Kwic("Keys", "word", "key"));
        const size_t left = doc.find("<leftc>"), right = doc.find("<rightc>");
        ASSERT_NE(left, std::string::npos) << width;
        ASSERT_NE(right, std::string::npos) << width;
        const size_t leftLength = doc.find("</leftc>") - left - 7;
        const size_t rightLength = doc.find("</rightc>") - right - 8;
        EXPECT_LE(leftLength, 12000u) << width;
        EXPECT_LE(rightLength, 12000u + 3) << width;
        if (width < 0) {
            EXPECT_EQ(leftLength, 0u);
        } else {
            EXPECT_GT(leftLength, 1000u);
        }
    }
}

}  // namespace

namespace {

TEST(DecidedCases, GroupAndModeNamesAreReadInEitherLanguage)
{
    testcatalog::TestCatalog catalog({
        {"Keys", "Schl\xc3\xbcssel"},
        {"Phrase", "Wortfolge"},
        {"prefix", "Anfang"},
        {"word", "Wort"},
    });
    ASSERT_EQ(wxGetTranslation("Keys"), wxString::FromUTF8("Schl\xc3\xbcssel"));
    struct Case {
        wxString name;
        int number;
    };
    for (const Case& c : {Case{"Keys", 1}, Case{wxString::FromUTF8("Schl\xc3\xbcssel"), 1}, Case{"Wortfolge", 3},
                          Case{"Phrase", 3}, Case{"collocate", 6}})
        EXPECT_EQ(KeyGroupNumber(c.name), c.number) << c.name;
    EXPECT_EQ(KeyGroupName(wxString::FromUTF8("Schl\xc3\xbcssel")), "Keys");
    EXPECT_EQ(MatchModeNumber("Anfang"), 1);
    EXPECT_EQ(MatchModeNumber("Wort"), 3);
    EXPECT_EQ(MatchModeNumber("prefix"), 1);

    // A run with the translated names finds what the English ones find.
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.Project({"cat catalogue\n"});
    EXPECT_EQ(h.Line(wxString::FromUTF8("Schl\xc3\xbcssel"), "Anfang", "cat"), h.Line("Keys", "prefix", "cat"));
    EXPECT_EQ(h.count, 1);
}

}  // namespace

namespace {

// The item numbers that follow "<B>cat</B> " in the right contexts, in the
// order of the document.
std::vector<int> CitedItems(const std::string& doc)
{
    std::vector<int> items;
    const std::string mark = "<rightc><B>cat</B> ";
    for (size_t p = doc.find(mark); p != std::string::npos; p = doc.find(mark, p + 1))
        items.push_back(std::stoi(doc.substr(p + mark.size(), 4)));
    return items;
}

TEST(DecidedCases, HitsOfMoreThan999ItemsKeepTheOrderOfTheItems)
{
    // Hits "as they occur" sort by a string that holds the item number; the
    // thousandth item and those after it come after the 999th.
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.app.m_options.bold = true;
    h.app.m_options.context = 20;
    std::vector<std::string> texts;
    for (int i = 1; i <= 1002; ++i)
        texts.push_back("cat " + std::string(wxString::Format("%04d", i).utf8_string()) + "\n");
    h.Project(texts);
    h.frame.m_kwicSortChoice = 0;
    const std::vector<int> items = CitedItems(U(h.Kwic("Keys", "word", "cat")));
    ASSERT_EQ(items.size(), texts.size());
    // Where an item number passes to more digits, the items keep their place.
    for (int item : {9, 10, 99, 100, 999, 1000, 1001, 1002})
        EXPECT_EQ(items[item - 1], item) << "place " << item;
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
}

}  // namespace
