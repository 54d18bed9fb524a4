// Every writer on every fixture document, compared whole with the expected
// file of tests/output/fixtures/expected/. After a deliberate change of a
// form, run the suite with TARVELO_UPDATE_EXPECTED=1 to rewrite the expected
// files, and read the differences before committing them.

#include "output/concordance_writers.h"
#include "output/html_page.h"
#include "output/statistics_writers.h"
#include "output/wordlist_writers.h"
#include "output/writer_test_support.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <functional>

namespace {

using Writer = std::function<bool(const wxXmlDocument*, const WriterSettings&, CoreHost&, const wxString&)>;

// One comparison: write runs on the fixture and its bytes must equal the expected file. The
// expected name also names the output in the temporary directory, and its suffix picks the format
// checks, so keep it unique and ending in the real format.
struct Case {
    std::string fixture;   // document under fixtures/, or "" for none
    std::string expected;  // file under fixtures/expected/
    Writer write;
};

// The functions from here to ViaText wrap writers with differing parameter lists in the one Writer
// signature, so the test can call them all alike. This lambda keeps the bare keyGroup pointer,
// which must outlive the returned Writer; the string literals used in Cases() do.
Writer Page(const char* keyGroup)
{
    return [keyGroup](const wxXmlDocument* d, const WriterSettings& s, CoreHost& h, const wxString& p) {
        return DoConcordanceXmlViewSaveHtml(d, s, h, true, p, 1.0, keyGroup);
    };
}

// Four concordance writers share this exact signature, so a function pointer is enough to tell
// them apart. The page writer takes two more arguments and has its own wrapper.
Writer Concordance(bool (*writer)(const wxXmlDocument*, const WriterSettings&, CoreHost&, bool, const wxString&))
{
    return [writer](const wxXmlDocument* d, const WriterSettings& s, CoreHost& h, const wxString& p) {
        return writer(d, s, h, true, p);
    };
}

// The format picks the writer when the case runs, and any format other than htm, rtf or txt falls
// through to XML. The XML writer receives neither layout nor frequencies, and forFile reaches only
// the HTML writer.
Writer WordList(const char* format, const char* layout, bool frequencies = true, bool forFile = true)
{
    wxString f = format, l = layout;
    return [=](const wxXmlDocument* d, const WriterSettings& s, CoreHost&, const wxString& p) {
        if (f == "htm")
            return DoWordListXmlSaveHtml(d, s, l, frequencies, p, forFile);
        if (f == "rtf")
            return DoWordListXmlSaveRtf(d, s, l, frequencies, p);
        if (f == "txt")
            return DoWordListXmlSaveText(d, s, l, frequencies, p);
        return DoWordListXmlSaveXml(d, s, p);
    };
}

Writer Section(bool project, const char* kind)
{
    wxString k = kind;
    return [=](const wxXmlDocument* d, const WriterSettings& s, CoreHost&, const wxString& p) {
        return project ? DoStatisticsProjectSave(d, s, k, p) : DoStatisticsProfileSave(d, s, k, p);
    };
}

// The project's census: an alphabet with a two-letter entry and a letter
// above U+FFFF, one letter never met, and three other symbols.
LetterFrequencies Letters()
{
    // The letter counts are six numbers for five entries, with a leading 0, while the other
    // symbols have three counts for three texts. Keep these lengths in step when adding an entry.
    LetterFrequencies l;
    // FromUTF8 is needed because building a wxString straight from a char pointer converts by the
    // current locale, which could garble these letters. The last letter has no case, so it stands
    // in both lists.
    for (const char* c : {"Α", "Β", "Ch", "Ж", "𐌰"})
        l.capitalEntries.push_back(wxString::FromUTF8(c));
    for (const char* c : {"α", "β", "ch", "ж", "𐌰"})
        l.smallEntries.push_back(wxString::FromUTF8(c));
    l.capitalFreqs = {0, 3, 0, 2, 7, 1};
    l.smallFreqs = {0, 40, 12, 5, 9, 0};
    for (const char* c : {",", "&", "·"})
        l.otherTexts.push_back(wxString::FromUTF8(c));
    l.otherFreqs = {17, 1, 4};
    return l;
}

Writer LettersHtml()
{
    // The census comes from Letters(), so the document is ignored and may be null, as it is for
    // cases without a fixture.
    return [](const wxXmlDocument*, const WriterSettings& s, CoreHost&, const wxString& p) {
        return DoStatisticsLetterGridSaveHtml2(Letters(), s, p);
    };
}

Writer LettersText()
{
    return [](const wxXmlDocument*, const WriterSettings&, CoreHost&, const wxString& p) {
        return DoStatisticsLetterGridSave2(Letters(), "text", p);
    };
}

// The text form converted to RTF, as the Statistics page saves RTF.
Writer ViaText(Writer text, bool projectFont)
{
    return [=](const wxXmlDocument* d, const WriterSettings& s, CoreHost& h, const wxString& p) {
        // The suffix is added to the whole name: statistics.letters.rtf goes through
        // statistics.letters.rtf.txt, which cannot overwrite the statistics.letters.txt made by
        // the plain text case.
        wxString temp = p + ".txt";
        if (!text(d, s, h, temp))
            return false;
        // The flag changes only the face and the character set; the point size is the project
        // font's either way, 11 with the fixture settings.
        RtfFont font{projectFont ? s.projectFont.face : wxString("Courier New"), projectFont ? s.charset : 0};
        bool ok = TextFile2RtfFile(p, temp, font, s.page, s.projectFont.points);
        // The intermediate text is removed whether or not the conversion worked, so ok is kept
        // first and returned afterwards.
        wxRemoveFile(temp);
        return ok;
    };
}

std::vector<Case> Cases()
{
    // The list comes to 56 cases: 6 concordance fixtures in 5 forms, 4 word list layouts in 3
    // formats, 5 further word lists and 9 statistics files.
    std::vector<Case> cases;
    const struct {
        const char* stem;
        const char* keyGroup;
    } concordances[] = {{"line_concordance", "Keys"}, {"line_index", "Keys"}, {"kwic_concordance", "Keys"},
                        {"kwic_index", "Keys"},       {"cooccurrence", "collocate"}, {"collocations", "collocate"}};
    for (const auto& c : concordances) {
        const std::string stem = c.stem;
        const std::string fixture = stem + ".xml";
        // The page view and the saved HTML are both .htm, so the extra ".page" keeps
        // line_index.page.htm apart from line_index.htm.
        cases.push_back({fixture, stem + ".page.htm", Page(c.keyGroup)});
        cases.push_back({fixture, stem + ".htm", Concordance(DoConcordanceXmlSaveHtml)});
        cases.push_back({fixture, stem + ".rtf", Concordance(DoConcordanceXmlSaveRtf)});
        cases.push_back({fixture, stem + ".txt", Concordance(DoConcordanceXmlSaveText)});
        cases.push_back({fixture, stem + ".xml", Concordance(DoConcordanceXmlSaveXml)});
    }
    const struct {
        const char* stem;
        const char* layout;
    } layouts[] = {{"left", "Columns Left Aligned"}, {"right", "Columns Right Aligned"},
                   {"packed", "Packed"},             {"onecolumn", "One Column"}};
    for (const auto& l : layouts)
        for (const char* format : {"htm", "rtf", "txt"})
            cases.push_back({"wordlist.xml", std::string("wordlist.") + l.stem + "." + format,
                             WordList(format, l.layout)});
    cases.push_back({"wordlist.xml", "wordlist.xml", WordList("xml", "")});
    // The last argument turns forFile off, giving the one word list here that is written as a view
    // rather than as a file.
    cases.push_back({"wordlist.xml", "wordlist.right.view.htm", WordList("htm", "Columns Right Aligned", true, false)});
    cases.push_back({"wordlist.xml", "wordlist.left.nofreq.htm", WordList("htm", "Columns Left Aligned", false)});
    cases.push_back({"wordlist.xml", "wordlist.left.nofreq.rtf", WordList("rtf", "Columns Left Aligned", false)});
    cases.push_back({"wordlist.xml", "wordlist.right.nofreq.txt", WordList("txt", "Columns Right Aligned", false)});

    cases.push_back({"statistics.xml", "statistics.profile.htm", Section(false, "html")});
    cases.push_back({"statistics.xml", "statistics.profile.txt", Section(false, "text")});
    cases.push_back({"statistics.xml", "statistics.profile.rtf", ViaText(Section(false, "text"), false)});
    cases.push_back({"statistics.xml", "statistics.project.htm", Section(true, "html")});
    cases.push_back({"statistics.xml", "statistics.project.txt", Section(true, "text")});
    cases.push_back({"statistics.xml", "statistics.project.rtf", ViaText(Section(true, "text"), false)});
    cases.push_back({"", "statistics.letters.htm", LettersHtml()});
    cases.push_back({"", "statistics.letters.txt", LettersText()});
    cases.push_back({"", "statistics.letters.rtf", ViaText(LettersText(), true)});
    return cases;
}

bool EndsWith(const wxString& s, const char* suffix)
{
    return s.EndsWith(suffix);
}

TEST(WritersGolden, EveryWriterOnEveryFixtureGivesTheExpectedFile)
{
    // Only the presence of the variable counts, so even a value of 0 switches updating on.
    const bool update = std::getenv("TARVELO_UPDATE_EXPECTED") != nullptr;
    const wxString dir = testenv::MakeTempDir("golden");
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.expected);
        std::unique_ptr<wxXmlDocument> doc;
        if (!c.fixture.empty()) {
            doc = writertest::LoadFixture(c.fixture);
            // A failed ASSERT leaves the whole test, so the remaining cases do not run; a failed
            // EXPECT lets the loop go on.
            ASSERT_TRUE(doc->IsOk()) << c.fixture;
        }
        // A fresh host for each case means that any recorded message belongs to this writer alone.
        RecordingHost host;
        const wxString out = dir + "/" + wxString(c.expected);
        ASSERT_TRUE(c.write(doc.get(), writertest::FixtureSettings(), host, out));
        EXPECT_TRUE(host.messages.empty());
        const std::string bytes = testenv::ReadFile(out);
        const wxString expectedPath = testenv::Fixture("output/fixtures/expected/" + wxString(c.expected));
        // Rewriting comes before the comparison, which then reads back the new file. The format
        // checks below still run on the new bytes, so an update run can fail, with the expected
        // file already replaced.
        if (update)
            testenv::WriteFile(expectedPath, bytes);
        EXPECT_EQ(bytes, testenv::ReadFile(expectedPath));

        const wxString name(c.expected);
        if (EndsWith(name, ".xml")) {
            EXPECT_TRUE(writertest::ParsesAsXml(bytes));
        }
        // HTML is checked for its characters but not parsed as XML, and text files get no check
        // beyond the comparison.
        if (EndsWith(name, ".xml") || EndsWith(name, ".htm")) {
            EXPECT_TRUE(writertest::OnlyXmlCharacters(bytes));
        }
        if (EndsWith(name, ".rtf")) {
            EXPECT_TRUE(writertest::LooksLikeRtf(bytes));
        }
    }
}

}  // namespace
