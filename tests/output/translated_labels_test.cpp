// Translated labels are written as text, never used as a format: a "%" in a
// translation must come out as it is, and a label outside ASCII must be
// escaped like every other text of the file.

#include "output/concordance_writers.h"
#include "output/html_page.h"
#include "output/statistics_writers.h"
#include "output/writer_test_support.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace {

// A message catalog in the .mo form, made in memory from pairs.
std::string MakeCatalog(std::map<std::string, std::string> pairs)
{
    pairs[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const uint32_t n = static_cast<uint32_t>(pairs.size());
    const uint32_t tables = 28, strings = tables + 16 * n;
    std::string head, originals, translations, data;
    auto put = [](std::string& to, uint32_t v) { to.append(reinterpret_cast<const char*>(&v), 4); };
    for (uint32_t v : {0x950412deu, 0u, n, tables, tables + 8 * n, 0u, strings})
        put(head, v);
    for (const auto& [original, translation] : pairs) {
        put(originals, static_cast<uint32_t>(original.size()));
        put(originals, strings + static_cast<uint32_t>(data.size()));
        data += original + '\0';
    }
    for (const auto& [original, translation] : pairs) {
        put(translations, static_cast<uint32_t>(translation.size()));
        put(translations, strings + static_cast<uint32_t>(data.size()));
        data += translation + '\0';
    }
    return head + originals + translations + data;
}

class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string mo) : mo_(std::move(mo)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (lang != "de")
            return nullptr;
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(mo_.data(), mo_.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "de"); }

private:
    std::string mo_;
};

class TranslatedLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* t = new wxTranslations;
        t->SetLoader(new MemoryLoader(MakeCatalog({
            {"Frequency", "H\xc3\xa4ufigkeit %s %d"},
            {"Collocate", "Kollokat 100%"},
            {"Capital", "Gro\xc3\x9f %n"},
        })));
        t->SetLanguage("de");
        t->AddCatalog("KIV5");
        wxTranslations::Set(t);
    }
    void TearDown() override { wxTranslations::Set(nullptr); }
};

TEST_F(TranslatedLabels, AreWrittenAsTheyStandInEveryFormat)
{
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
    EXPECT_NE(testenv::ReadFile(dir + "/c.rtf").find("\\b H\\u228?ufigkeit %s %d\\intbl\\cell"), std::string::npos);

    ASSERT_TRUE(DoConcordanceXmlSaveText(doc.get(), s, host, false, dir + "/c.txt"));
    EXPECT_EQ(testenv::ReadFile(dir + "/c.txt").substr(0, 40), "H\xc3\xa4ufigkeit %s %d Word      H\xc3\xa4ufigkeit ");

    LetterFrequencies letters;
    ASSERT_TRUE(DoStatisticsLetterGridSaveHtml2(letters, s, dir + "/l.htm"));
    EXPECT_NE(testenv::ReadFile(dir + "/l.htm").find("<tr><th>Gro&#223; %n</th>"), std::string::npos);
}

}  // namespace
