// Cases whose behaviour was decided against a fault and that nothing else
// would catch if it came back.

#include "concordance_harness.h"

#include "concordance/key_matching.h"
#include "support/test_catalog.h"

#include <gtest/gtest.h>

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
