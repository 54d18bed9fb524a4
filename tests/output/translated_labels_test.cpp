// Translated labels are written as text, never used as a format: a "%" in a
// translation must come out as it is, and a label outside ASCII must be
// escaped like every other text of the file.

#include "output/concordance_writers.h"
#include "output/html_page.h"
#include "output/statistics_writers.h"
#include "output/writer_test_support.h"
#include "support/recording_host.h"
#include "support/test_catalog.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace {

class TranslatedLabels : public ::testing::Test {
protected:
    // Made anew with the fixture object of each test. Each translation holds something a printf
    // format would act on: %s and %d in one, a lone percent sign at the end of another, and %n,
    // which in C writes through a pointer argument.
    testcatalog::TestCatalog catalog{{
        {"Frequency", "H\xc3\xa4ufigkeit %s %d"},
        {"Collocate", "Kollokat 100%"},
        {"Capital", "Gro\xc3\x9f %n"},
    }};
};

TEST_F(TranslatedLabels, AreWrittenAsTheyStandInEveryFormat)
{
    // Asserted first: without the catalog in effect the searches below would fail for want of a
    // translation and say nothing about escaping.
    ASSERT_EQ(wxGetTranslation("Collocate"), "Kollokat 100%");
    auto doc = writertest::LoadFixture("collocations.xml");
    const WriterSettings s = writertest::FixtureSettings();
    RecordingHost host;
    const wxString dir = testenv::MakeTempDir("labels");

    StringSink page;
    ASSERT_TRUE(DoConcordanceXmlViewSaveHtmlStream(doc.get(), s, host, false, page, 1.0, "collocate"));
    EXPECT_NE(page.Text().Find("<th align=\"left\">H&#228;ufigkeit %s %d</th>"), wxNOT_FOUND);

    ASSERT_TRUE(DoConcordanceXmlSaveHtml(doc.get(), s, host, false, dir + "/c.htm"));
    EXPECT_NE(testenv::ReadFile(dir + "/c.htm").find("<th align=\"left\">Kollokat 100%</th>"), std::string::npos);

    ASSERT_TRUE(DoConcordanceXmlSaveRtf(doc.get(), s, host, false, dir + "/c.rtf"));
    // RTF writes the letter as its decimal code, U+00E4 being 228, followed by ? for readers
    // without Unicode.
    EXPECT_NE(testenv::ReadFile(dir + "/c.rtf").find("\\b H\\u228?ufigkeit %s %d\\intbl\\cell"), std::string::npos);

    ASSERT_TRUE(DoConcordanceXmlSaveText(doc.get(), s, host, false, dir + "/c.txt"));
    // The 40 are bytes, not characters: the first label takes 17, as its letter outside ASCII is
    // two bytes in UTF-8, the padded word heading 11, and the second label with one blank 12.
    EXPECT_EQ(testenv::ReadFile(dir + "/c.txt").substr(0, 40), "H\xc3\xa4ufigkeit %s %d Word      H\xc3\xa4ufigkeit ");

    LetterFrequencies letters;
    ASSERT_TRUE(DoStatisticsLetterGridSaveHtml2(letters, s, dir + "/l.htm"));
    EXPECT_NE(testenv::ReadFile(dir + "/l.htm").find("<tr><th>Gro&#223; %n</th>"), std::string::npos);
}

}  // namespace
