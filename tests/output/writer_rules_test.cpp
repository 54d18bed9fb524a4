// Rules of the writers that the fixture files do not show: failures that
// must leave nothing behind, refusals, options that change the layout, and
// text that real readers could not take.

#include "output/concordance_writers.h"
#include "output/html_page.h"
#include "files/output_file.h"
#include "output/references.h"
#include "output/statistics_writers.h"
#include "output/wordlist_writers.h"
#include "output/writer_test_support.h"
#include "project/project_limits.h"
#include "support/array_literals.h"
#include "support/recording_host.h"
#include "support/test_env.h"
#include "vocabulary/wordlist.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <climits>
#include <functional>

namespace {

using writertest::FixtureSettings;
using writertest::LoadFixture;

using Writer = std::function<bool(const wxXmlDocument*, CoreHost&, const wxString&)>;

// A writer under a name that serves three purposes: it appears in the trace of a failure, it
// selects the fixture in FixtureFor, and it is the key of the expected messages in the refusal
// test. Renaming one means changing those places too.
struct NamedWriter {
    const char* name;
    Writer write;
};

// Every writer that takes a document, with the fixture settings.
std::vector<NamedWriter> DocumentWriters()
{
    // Each lambda captures its own copy of the settings, so the list stays usable after this
    // function has returned. The lambdas give writers with different parameters one signature;
    // those for word lists and statistics leave the host unused.
    const WriterSettings s = FixtureSettings();
    return {
        {"page", [s](auto d, auto& h, auto& p) { return DoConcordanceXmlViewSaveHtml(d, s, h, true, p, 1.0, "Keys"); }},
        {"html", [s](auto d, auto& h, auto& p) { return DoConcordanceXmlSaveHtml(d, s, h, true, p); }},
        {"rtf", [s](auto d, auto& h, auto& p) { return DoConcordanceXmlSaveRtf(d, s, h, true, p); }},
        {"text", [s](auto d, auto& h, auto& p) { return DoConcordanceXmlSaveText(d, s, h, true, p); }},
        {"xml", [s](auto d, auto& h, auto& p) { return DoConcordanceXmlSaveXml(d, s, h, true, p); }},
        {"wordlist html", [s](auto d, auto&, auto& p) { return DoWordListXmlSaveHtml(d, s, "Packed", true, p, true); }},
        {"wordlist rtf", [s](auto d, auto&, auto& p) { return DoWordListXmlSaveRtf(d, s, "Packed", true, p); }},
        {"wordlist text", [s](auto d, auto&, auto& p) { return DoWordListXmlSaveText(d, s, "Packed", true, p); }},
        {"wordlist xml", [s](auto d, auto&, auto& p) { return DoWordListXmlSaveXml(d, s, p); }},
        {"profile", [s](auto d, auto&, auto& p) { return DoStatisticsProfileSave(d, s, "html", p); }},
        {"project", [s](auto d, auto&, auto& p) { return DoStatisticsProjectSave(d, s, "text", p); }},
    };
}

// The fixture each writer accepts.
const char* FixtureFor(const wxString& writer)
{
    // The word list writers share a prefix and are matched by it; a name that fits neither test
    // falls through to the concordance fixture.
    if (writer.StartsWith("wordlist"))
        return "wordlist.xml";
    if (writer == "profile" || writer == "project")
        return "statistics.xml";
    return "kwic_concordance.xml";
}

// Lists the files lying directly in a folder. Hidden ones are included so that a temporary file
// left by a failed writer is seen. Without wxDIR_DIRS the search does not go down into subfolders.
wxArrayString FilesIn(const wxString& dir)
{
    wxArrayString files;
    wxDir::GetAllFiles(dir, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files;
}

// Runs a writer on a path in a temporary folder and returns the file it made, read as UTF-8. The
// writer's own result is passed on through ok when given; a test that expects an empty file needs
// it, since the text alone would not tell success from failure.
wxString Write(const std::function<bool(const wxString&)>& writer, bool* ok = nullptr)
{
    const wxString path = testenv::MakeTempDir("rules") + "/out";
    bool result = writer(path);
    if (ok)
        *ok = result;
    return wxString::FromUTF8(testenv::ReadFile(path));
}

// Unlike the fixtures, these documents are written inside the tests. Blank text nodes are kept, so
// spaces or line breaks put between the tags of such a literal would become nodes of their own.
std::unique_ptr<wxXmlDocument> Parse(const char* xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxMemoryInputStream in(xml, strlen(xml));
    doc->Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
    return doc;
}

// ---------------------------------------------------------------- references

TEST(PackedReferences, PackedStringsAreSplitAndJoined)
{
    auto doc = Parse("<r><theRef><![CDATA[<r><s>~</s><v>&nbsp;&nbsp;3</v></r><r><s>L</s><v>12</v></r>]]></theRef>"
                     "<theRef></theRef></r>");
    // The two references are reached as first child and next sibling, which holds because nothing
    // stands between their tags.
    const wxXmlNode* two = doc->GetRoot()->GetChildren();
    const wxXmlNode* none = two->GetNext();
    wxString text;
    F2(two, text);
    EXPECT_EQ(text, "&nbsp;&nbsp;3&nbsp;12&nbsp;");
    F3(two, text);
    EXPECT_EQ(text, "&nbsp;&nbsp;3 12");
    F3A(two, text);
    EXPECT_EQ(text, "&nbsp;&nbsp;3&nbsp;12");
    // The file and the line in it are read from the "~" and "#" items
    // wherever they stand; "L" is no line of the file.
    long first = -1, second = -1;
    F4(two, text, first, second);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, -1);
    auto lineFirst = Parse("<theRef><![CDATA[<r><s>#</s><v>&nbsp;&nbsp;5</v></r><r><s>L</s><v>9</v></r>"
                           "<r><s>~</s><v>&nbsp;&nbsp;2</v></r>]]></theRef>");
    F4(lineFirst->GetRoot(), text, first, second);
    EXPECT_EQ(text, "&nbsp;&nbsp;5&nbsp;9&nbsp;&nbsp;&nbsp;2&nbsp;");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
    for (auto f : {F2, F3, F3A}) {
        f(none, text);
        EXPECT_EQ(text, "");
    }
    first = second = 7;
    F4(none, text, first, second);  // fewer than two items: left as they were
    EXPECT_EQ(first + second, 14);

    wxArrayString symbols, values;
    // What follows the last complete item is dropped, and a blank inside a value is kept. Symbols
    // and values come back as parallel arrays, one element each here.
    unpacknewreferences("<r><s>#</s><v>a b</v></r>junk", symbols, values);
    EXPECT_EQ(symbols, wxArrayString(1, "#"));
    EXPECT_EQ(values, wxArrayString(1, "a b"));
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit: "-7x" gives -7. Without a digit, or with a number too large for a long, the call fails.
// The last row needs a long of 64 bits, where that number is LONG_MIN.
TEST(PackedReferences, DecimalNumbersAreReadAsFarAsTheyGo)
{
    struct Case {
        const char* text;
        bool ok;
        long value;
    } cases[] = {
        {"  12", true, 12},  {"-7x", true, -7},         {"+3", true, 3},
        {"7stopping...", true, 7}, {"x7", false, 99},   {"", false, 99},
        {"99999999999999999999", false, 99},            {"-9223372036854775808", true, LONG_MIN},
    };
    for (const Case& c : cases) {
        // Set anew for each row: a failed call must leave the caller's value alone, so the failing
        // rows expect 99.
        long value = 99;
        EXPECT_EQ(ReadDecimal(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// ---------------------------------------------------------------- files

TEST(OutputFile, CommitPutsTheWholeTextInPlaceAndLeavesNoTemporaryFile)
{
    const wxString dir = testenv::MakeTempDir("outfile");
    testenv::WriteFile(dir + "/a.txt", "old");
    // Opened on a path that already has a file, to show that opening and writing do not touch it;
    // the new text replaces the old at Commit.
    OutputFile out(dir + "/a.txt");
    ASSERT_TRUE(out.IsOpen());
    out << "new " << wxString::FromUTF8("λόγος");
    EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "old");  // not yet in place
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "new λόγος");
    // One file means that the temporary one is gone and the target stands alone.
    EXPECT_EQ(FilesIn(dir).size(), 1u);
}

TEST(OutputFile, UncommittedFileLeavesTheTargetAsItWas)
{
    const wxString dir = testenv::MakeTempDir("outfile");
    testenv::WriteFile(dir + "/a.txt", "old");
    {
        // The inner block ends the object's life before the checks: the destructor, without a
        // Commit before it, has to discard what was written.
        OutputFile out(dir + "/a.txt");
        out << "half";
    }
    EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "old");
    EXPECT_EQ(FilesIn(dir).size(), 1u);
}

TEST(OutputFile, XmlSafeFileLeavesOutWhatXmlCannotCarry)
{
    const wxString dir = testenv::MakeTempDir("outfile");
    // The second argument turns on the filter for XML. U+0001 and U+FFFE are outside the
    // characters XML 1.0 allows and vanish without a substitute, while the tab, which it allows,
    // stays.
    OutputFile out(dir + "/a.xml", true);
    out << "<a>x" << wxString(wxUniChar(1)) << wxString(wxUniChar(0xFFFE)) << "y\t</a>";
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(testenv::ReadFile(dir + "/a.xml"), "<a>xy\t</a>");
}

TEST(Writers, WriteIntoAMissingFolderFailsAndLeavesNothing)
{
    const wxString dir = testenv::MakeTempDir("missing");
    // Several levels are missing, so a writer that created just the last folder would fail as
    // well. The check after the loop makes sure that none of them was created.
    const wxString path = dir + "/no/such/folder/out.file";
    for (const NamedWriter& w : DocumentWriters()) {
        SCOPED_TRACE(w.name);
        auto doc = LoadFixture(FixtureFor(w.name));
        RecordingHost host;
        EXPECT_FALSE(w.write(doc.get(), host, path));
        // A path that cannot be written is reported by the return value alone; the host receives
        // no message, so telling the user is left to the caller.
        EXPECT_TRUE(host.messages.empty());
    }
    const WriterSettings s = FixtureSettings();
    // These functions take other arguments than a document and a host and so are not in the list
    // above.
    EXPECT_FALSE(DoStatisticsLetterGridSaveHtml2(LetterFrequencies(), s, path));
    EXPECT_FALSE(DoStatisticsLetterGridSave2(LetterFrequencies(), "text", path));
    // The input exists, so the conversion below can fail only because of its output path.
    testenv::WriteFile(dir + "/in.txt", "a\n");
    EXPECT_FALSE(TextFile2RtfFile(path, dir + "/in.txt", RtfFont{"Courier New", 0}, s.page, 10));
    EXPECT_FALSE(wxFileName::DirExists(dir + "/no"));
    EXPECT_EQ(FilesIn(dir).size(), 1u);  // in.txt alone
}

TEST(Writers, NoDocumentOrARootlessOneWritesNothingAndSaysNothing)
{
    wxXmlDocument rootless;  // the collocations document of the "Citations" style
    for (const NamedWriter& w : DocumentWriters()) {
        SCOPED_TRACE(w.name);
        // A new folder for each writer, so that a file found at the end belongs to the writer
        // named in the trace.
        const wxString dir = testenv::MakeTempDir("nodoc");
        RecordingHost host;
        EXPECT_FALSE(w.write(nullptr, host, dir + "/a"));
        // A document object without a root element is a different state from a null pointer, and a
        // writer has to test for both before it opens its file.
        EXPECT_FALSE(w.write(&rootless, host, dir + "/b"));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(FilesIn(dir).empty());
    }
}

TEST(Writers, DocumentOfAnotherKindIsRefusedAndAnExistingFileKept)
{
    // A word list handed to the concordance writers, a concordance to the
    // word list and statistics writers.
    const std::map<wxString, wxString> messages = {
        {"page", "wordlist not known"},
        {"html", "unknown typeofconcordance wordlist"},
        {"rtf", "unknown type of concordance wordlist"},
        {"text", "unknown type of concordance wordlist"},
        {"xml", "Unknown typeofconcordance wordlist"},
    };
    for (const NamedWriter& w : DocumentWriters()) {
        SCOPED_TRACE(w.name);
        // The table of messages also tells the two groups apart: a writer listed there is a
        // concordance writer, gets a word list and must report it; the others get a line index and
        // must refuse it silently.
        const bool concordance = messages.count(w.name) > 0;
        auto doc = LoadFixture(concordance ? "wordlist.xml" : "line_index.xml");
        const wxString path = testenv::MakeTempDir("refused") + "/kept";
        // Content that must outlive the refusal: a writer may not replace the file before it has
        // found the document to be of its kind.
        testenv::WriteFile(path, "good");
        RecordingHost host;
        EXPECT_FALSE(w.write(doc.get(), host, path));
        EXPECT_EQ(testenv::ReadFile(path), "good");
        if (concordance) {
            // Asserted rather than expected, as the next line reads element 0.
            ASSERT_EQ(host.messages.size(), 1u);
            // Compared as they are, with the differences in capitals and spacing between the
            // writers.
            EXPECT_EQ(host.messages[0], messages.at(w.name));
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

// ---------------------------------------------------------------- options

TEST(ConcordanceWriters, CitationsOffKeepTheRowsEmpty)
{
    auto line = LoadFixture("line_concordance.xml");
    auto kwic = LoadFixture("kwic_concordance.xml");
    auto index = LoadFixture("line_index.xml");
    WriterSettings s = FixtureSettings();
    // With this option off the writers still go through the citations and leave their cells empty,
    // so the number of rows is unchanged. The checks below follow that through the page, HTML,
    // RTF, text and XML forms.
    s.citRefs = false;
    RecordingHost host;

    StringSink page;
    ASSERT_TRUE(DoConcordanceXmlViewSaveHtmlStream(line.get(), s, host, false, page, 1.0, "Keys"));
    EXPECT_NE(page.Text().Find("<tr>\n<td align=\"right\" style=\"width:20%;\"></td><td style=\"width:80%;\"></td></tr>\n"),
              wxNOT_FOUND);
    StringSink kwicPage;
    ASSERT_TRUE(DoConcordanceXmlViewSaveHtmlStream(kwic.get(), s, host, false, kwicPage, 1.0, "Keys"));
    EXPECT_NE(kwicPage.Text().Find("<tr>\n<td align=\"left\" style=\"width:20%;\"></td><td style=\"width:20%;\">"
                                   "</td><td style=\"width:20%;\"></td></tr>\n"),
              wxNOT_FOUND);

    bool ok = false;
    wxString html = Write([&](auto& p) { return DoConcordanceXmlSaveHtml(kwic.get(), s, host, false, p); }, &ok);
    EXPECT_TRUE(ok);
    // The same document with citations on has the same number of line ends, which shows that no
    // row was left out.
    EXPECT_EQ(html.Freq('\n'), Write([&](auto& p) {
                                   return DoConcordanceXmlSaveHtml(kwic.get(), FixtureSettings(), host, false, p);
                               }).Freq('\n'));
    EXPECT_NE(html.Find("<tr>\n<td></td><td></td><td></td></tr>\n"), wxNOT_FOUND);

    wxString rtf = Write([&](auto& p) { return DoConcordanceXmlSaveRtf(kwic.get(), s, host, false, p); });
    // The cell edges are still declared. The text width is 11906 - 2 * 1417 = 9072 twips; the
    // reference column ends at 1200, and the two contexts share the remaining 7872, 3936 each,
    // which puts the middle edge at 5136.
    EXPECT_NE(rtf.Find("\\trowd\n\\cellx1200\n\\cellx5136\n\\cellx9072\n\\row\n"), wxNOT_FOUND);
    EXPECT_EQ(rtf.Find("\\intbl\\cell"), wxNOT_FOUND);

    wxString text = Write([&](auto& p) { return DoConcordanceXmlSaveText(line.get(), s, host, false, p); });
    EXPECT_EQ(text, wxString::FromUTF8("λόγος\n\n\n\nслово\n\n\n\n"));

    wxString xml = Write([&](auto& p) { return DoConcordanceXmlSaveXml(kwic.get(), s, host, false, p); });
    // The frequency element is empty because the frequencies argument is false, not because of the
    // citations option.
    EXPECT_NE(xml.Find("<word><f></f><w><B>"), wxNOT_FOUND);
    EXPECT_EQ(xml.Find("<ref>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<citations>\n<cite>\n</cite>\n<cite>\n</cite>\n"), wxNOT_FOUND);

    // Indexes list their references whatever the option says.
    wxString indexText = Write([&](auto& p) { return DoConcordanceXmlSaveText(index.get(), s, host, false, p); });
    EXPECT_NE(indexText.Find(wxString::FromUTF8("  1 1 Ἰω,   1 2 Ἰω, \n")), wxNOT_FOUND);
}

TEST(ConcordanceWriters, HeadingsFollowBoldAndFrequencies)
{
    // The first word has both attributes and a blank inside it, the second has neither. Neither
    // has references, so the output comes down to the headings.
    auto doc = Parse("<LineIndex><word w=\"a b\" f=\"12\"/><word/></LineIndex>");
    // Both options are switched together. The page and the XML export write the blank of "a b" as
    // a character reference, while RTF keeps it plain; with frequencies off the XML element stays
    // in place but empty, and the page and RTF drop the number.
    struct Case {
        bool bold, frequencies;
        const char* page;  // first heading cell of the page
        const char* xml;   // first word line of the export
        const char* rtf;   // first heading of the RTF file
    } cases[] = {
        {true, true, "<td><tt>12&nbsp;</tt><B>a&#32;b</B></td>", "<word><f>12</f><w><B>a&#32;b</B></w></word>",
         "12 {\\b a b\\b0}\\par \n"},
        {false, false, "<td>a&#32;b</td>", "<word><f></f><w>a&#32;b</w></word>", "a b\\par \n"},
    };
    for (const Case& c : cases) {
        WriterSettings s = FixtureSettings();
        s.bold = c.bold;
        RecordingHost host;
        StringSink page;
        DoConcordanceXmlViewSaveHtmlStream(doc.get(), s, host, c.frequencies, page, 1.0, "Keys");
        EXPECT_NE(page.Text().Find(c.page), wxNOT_FOUND) << c.page;
        wxString xml = Write([&](auto& p) { return DoConcordanceXmlSaveXml(doc.get(), s, host, c.frequencies, p); });
        EXPECT_NE(xml.Find(c.xml), wxNOT_FOUND) << c.xml;
        wxString rtf = Write([&](auto& p) { return DoConcordanceXmlSaveRtf(doc.get(), s, host, c.frequencies, p); });
        EXPECT_NE(rtf.Find(c.rtf), wxNOT_FOUND) << c.rtf;
    }
    // A word without `w` is headed "junk", one without `f` has an empty frequency.
    WriterSettings s = FixtureSettings();
    RecordingHost host;
    StringSink page;
    DoConcordanceXmlViewSaveHtmlStream(doc.get(), s, host, true, page, 1.0, "Keys");
    EXPECT_NE(page.Text().Find("<td><tt>&nbsp;</tt><B>junk</B></td>"), wxNOT_FOUND);
}

// For "collocate" the number is written as a range from 0, so 3 becomes 0:3. The equality and word
// number groups keep the number but lose extra and trailing blanks. "Keys" passes the text through
// with its trailing blank. A heading with too few parts gives empty ones instead of failing:
// "love" becomes "love 0: ".
TEST(HtmlPage, KwicHeadingsAreReshapedByTheKeyGroup)
{
    struct Case {
        const char* w;
        const char* group;
        const char* heading;
    } cases[] = {
        {"love 3 hate ", "collocate", "love 0:3 hate"},
        {"love 3 hate ", "collocateequality", "love 3 hate"},
        {"love  3 hate", "collocateequality", "love 3 hate"},
        {"love 3 hate ", "wordnumber", "love 3 hate"},
        {"love 3 hate ", "Keys", "love 3 hate "},
        {"love", "collocate", "love 0: "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KwicHeading(c.w, c.group), c.heading) << c.w << " / " << c.group;
}

TEST(HtmlPage, WidthsFollowContextScaleAndWidestReference)
{
    auto doc = LoadFixture("kwic_concordance.xml");
    WriterSettings s = FixtureSettings();
    s.context = 60;
    // With a widest reference of 0 no reference is narrower than the widest, so the output holds
    // no padding blanks after the reference.
    s.maxReferenceWidth = 0;
    RecordingHost host;  // 6 pixels per "M" at 10 and 11 points
    // The scale acts on the pixel widths of the cells, 240 * 1.2 = 288, but not on the point
    // widths of the columns, which are expected to be the same in both rounds. At scale 1 the two
    // agree: 180 points are 240 CSS pixels.
    for (double scale : {1.0, 1.2}) {
        StringSink page;
        ASSERT_TRUE(DoConcordanceXmlViewSaveHtmlStream(doc.get(), s, host, false, page, scale, "Keys"));
        EXPECT_NE(page.Text().Find("<col style=\"width:6pt;\"><col style=\"width:180pt;\"><col></colgroup>"),
                  wxNOT_FOUND);
        // Comparing a double for equality works here because scale is a copy of the literal in the
        // list.
        const char* cell = scale == 1.0 ? "width:240px;" : "width:288px;";
        EXPECT_NE(page.Text().Find(cell), wxNOT_FOUND) << scale;
        // no padding when every reference is at least as wide as the widest
        EXPECT_NE(page.Text().Find("&#x3c9;&nbsp;</font></td>"), wxNOT_FOUND);
    }
}

TEST(CollocationWriters, TheLowestPairFrequencyIsReadAtTheTimeOfWriting)
{
    auto doc = LoadFixture("collocations.xml");
    WriterSettings s = FixtureSettings();
    RecordingHost host;
    for (int lowest : {3, 4, 8}) {
        // The same settings object is changed between rounds with the document untouched, so the
        // limit has to be applied when the file is written. A row whose frequency equals the limit
        // is kept: a limit of 4 leaves four of the five rows.
        s.lowestPairFrequency = lowest;
        wxString xml = Write([&](auto& p) { return DoConcordanceXmlSaveXml(doc.get(), s, host, false, p); });
        // rows of pair frequency 3, 4, 5, 6 and 7 (the stopped one)
        EXPECT_EQ(xml.Freq('\n') / 2, static_cast<size_t>(lowest == 3 ? 5 : lowest == 4 ? 4 : 0)) << lowest;
        wxString text = Write([&](auto& p) { return DoConcordanceXmlSaveText(doc.get(), s, host, false, p); });
        // One more than the number of rows, for the heading line. It is written even when a limit
        // of 8 leaves no row.
        EXPECT_EQ(text.Freq('\n'), static_cast<size_t>(lowest == 3 ? 6 : lowest == 4 ? 5 : 1)) << lowest;
    }
}

// A long table is written as tables of at most 200 rows, kept apart by an
// empty paragraph (a word processor reads one table in a time that grows as
// the square of its rows); a shorter one stays one table.
TEST(RtfWriters, LongTablesAreWrittenAsTablesOfTwoHundredRows)
{
    const WriterSettings s = FixtureSettings();
    RecordingHost host;
    // Builds a concordance with the given number of citations under the word "a" and one more
    // under "b", which is why the expected row counts are one above the argument.
    const auto citations = [](const char* root, int rows, const char* parts) {
        std::string xml = std::string("<") + root + "><word w=\"a\" f=\"1\">";
        for (int i = 0; i < rows; ++i)
            xml += "<theRef><![CDATA[<r><s>L</s><v>" + std::to_string(i) + "</v></r>]]></theRef>" + parts;
        return xml + "</word><word w=\"b\" f=\"1\">" + "<theRef>x</theRef>" + parts + "</word></" + root + ">";
    };
    // The pair frequency of 9 must not be below the lowest one in the fixture settings, or the
    // rows would be left out and the counts come to nothing.
    const auto collocations = [](int rows) {
        std::string xml = "<KwicCollocationsCondensed>";
        for (int i = 0; i < rows; ++i)
            xml += "<row><vocabfreqnode>1</vocabfreqnode><vocabwordnode>a</vocabwordnode><vocabfreqcollocate>1"
                   "</vocabfreqcollocate><vocabwordcollocate>b</vocabwordcollocate><pairfreq>9</pairfreq></row>";
        return xml + "</KwicCollocationsCondensed>";
    };
    // Makes a list whose counts agree with its words. The words have short and nearly equal
    // lengths, so the columns depend on the stated width of 8.
    const auto wordList = [](int words) {
        std::string xml = "<wordlist><maxcount>" + std::to_string(words) +
                          "</maxcount><maxwidth>8</maxwidth><maxfreq>1</maxfreq><count>" + std::to_string(words) +
                          "</count>";
        for (int i = 0; i < words; ++i)
            xml += "<w f=\"1\">w" + std::to_string(i) + "</w>";
        return xml + "</wordlist>";
    };
    const auto concordance = [&](const std::string& xml) {
        auto doc = Parse(xml.c_str());
        return Write([&](auto& p) { return DoConcordanceXmlSaveRtf(doc.get(), s, host, false, p); });
    };
    const auto columns = [&](const std::string& xml) {
        auto doc = Parse(xml.c_str());
        return Write([&](auto& p) { return DoWordListXmlSaveRtf(doc.get(), s, "Columns Left Aligned", false, p); });
    };
    // The exact text the writer puts between two tables. The loop below cuts the file at it, so a
    // change to the separator in the writer has to be made here too.
    const wxString apart = "{\\pard\\plain\\fs2\\sl-1\\slmult0\\par}\n";
    struct Case {
        const char* what;
        wxString rtf;
        size_t rows;                 // \row in the file
        std::vector<size_t> tables;  // rows of each table apart
    };
    // The number 200 counts rows of the file, headings included: 599 collocations and the heading
    // make 600, three full tables and no empty fourth, while one more row opens a table of its
    // own. In the line case the last table holds the remaining 50 citations of "a" and the one of
    // "b".
    const Case cases[] = {
        {"line", concordance(citations("LineConcordance", 450, "<line>l</line>")), 451, {200, 200, 51}},
        {"kwic",
         concordance(citations("KwicConcordance", 400, "<leftc>l</leftc><rightc>r</rightc>")),
         401,
         {200, 201}},  // the second word's table stands apart under its heading
        {"kwic 199", concordance(citations("KwicConcordance", 199, "<leftc>l</leftc><rightc>r</rightc>")), 200, {200}},
        {"collocations", concordance(collocations(599)), 600, {200, 200, 200}},  // a heading row and 599
        {"collocations 601", concordance(collocations(600)), 601, {200, 200, 200, 1}},
        {"word list", columns(wordList(5 * 450)), 451, {200, 200, 51}},  // five columns, an empty last row
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(writertest::LooksLikeRtf(c.rtf.ToStdString())) << c.what;
        std::vector<size_t> tables;
        size_t rows = 0;
        // Cuts the file at each separator and counts the rows in between. The piece after the last
        // separator runs to the end of the file and is counted before the loop stops, so a file
        // without a separator gives one piece.
        for (size_t from = 0;;) {
            const size_t to = c.rtf.find(apart, from);
            const wxString piece = c.rtf.substr(from, to == wxString::npos ? wxString::npos : to - from);
            size_t n = 0;
            // The search text begins with the backslash, so \trowd, which opens a row, is not
            // taken for the \row that ends it.
            for (size_t at = piece.find("\\row"); at != wxString::npos; at = piece.find("\\row", at + 1))
                ++n;
            tables.push_back(n);
            rows += n;
            if (to == wxString::npos)
                break;
            from = to + apart.length();
        }
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(tables, c.tables) << c.what;
    }
}

// ---------------------------------------------------------------- readers

TEST(XmlExport, ReferencesAndContextsAlwaysParse)
{
    // A reference value written raw (a letter value with "&" and "<"), a
    // named reference XML does not know, a control character, a bold tag
    // left open, and a line ending in blanks.
    const wxString packed = "<r><s>A</s><v>AT&T <1></v></r><r><s>&</s><v>&nbsp;&copy;&#1;&#x1d11e;</v></r>";
    // The tree is put together in code because a parser would refuse the control characters in it.
    // The document owns its root, and through it the other nodes, so none of them is deleted here.
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "LineConcordance"));
    wxXmlNode* word = new wxXmlNode(doc.GetRoot(), wxXML_ELEMENT_NODE, "word");
    word->AddAttribute("w", wxString("x") + wxUniChar(2) + "y");
    word->AddAttribute("f", "1");
    wxXmlNode* ref = new wxXmlNode(word, wxXML_ELEMENT_NODE, "theRef");
    new wxXmlNode(ref, wxXML_TEXT_NODE, "theRef", packed);
    wxXmlNode* line = new wxXmlNode(wxXML_ELEMENT_NODE, "line");
    // Links the line behind its reference explicitly, so the order of the two does not depend on
    // where a constructor given a parent inserts a node. SetNext sets the sibling link alone; the
    // parent is set on the next line.
    ref->SetNext(line);
    line->SetParent(word);
    new wxXmlNode(line, wxXML_TEXT_NODE, "line", wxString("a <B>b ") + wxUniChar(3) + "  ");

    RecordingHost host;
    wxString xml = Write([&](auto& p) { return DoConcordanceXmlSaveXml(&doc, FixtureSettings(), host, true, p); });
    EXPECT_TRUE(writertest::ParsesAsXml(std::string(xml.utf8_str())));
    // Raw & and < in a value are escaped, and the known name nbsp becomes its number 160. The
    // unknown name copy has its & escaped and so reads as plain text. The reference to character 1
    // is dropped, and the one to U+1D11E, which XML allows, is kept.
    EXPECT_NE(xml.Find("<ref><r><s>A</s><v>AT&amp;T &lt;1&gt;</v></r><r><s>&amp;</s><v>&#160;&amp;copy;&#x1d11e;</v></r></ref>"),
              wxNOT_FOUND);
    // The open tag is written as text, since as markup it would break the nesting. The two blanks
    // at the very end become references; the one before the removed control character stays a
    // plain blank.
    EXPECT_NE(xml.Find("<line>a &lt;B&gt;b &#32;&#32;</line>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<w><B>xy</B></w>"), wxNOT_FOUND);

    wxString html = Write([&](auto& p) { return DoConcordanceXmlSaveHtml(&doc, FixtureSettings(), host, true, p); });
    // The HTML export of the same document is held to the character rule as well, though not to
    // parsing as XML.
    EXPECT_TRUE(writertest::OnlyXmlCharacters(std::string(html.utf8_str())));
}

TEST(TextToRtf, ReadsToTheEndAndKeepsEmptyLines)
{
    const wxString dir = testenv::MakeTempDir("t2r");
    // A line may end in LF or CRLF, and a last line without an end still becomes a paragraph.
    // Braces and the backslash are escaped because they are RTF syntax. RTF takes signed 16-bit
    // numbers, so U+1D11E is written as its surrogates D834 and DD1E: 55348 - 65536 = -10188 and
    // 56606 - 65536 = -8930.
    struct Case {
        std::string text;
        const char* body;
    } cases[] = {
        {"one\ntwo\n\nfour\n", "one\\par \ntwo\\par \n\\par \nfour\\par \n"},
        {"crlf\r\nlast", "crlf\\par \nlast\\par \n"},
        {"", ""},
        {"\xd0\x96 {\\} \xf0\x9d\x84\x9e\n", "\\u1046? \\{\\\\\\} \\u-10188?\\u-8930?\\par \n"},
    };
    PageTwips page = FixtureSettings().page;
    // Orientation and paper size are separate values that the writer puts out as given, so turning
    // the page takes both this line and the swap below it.
    page.orientation = 2;
    std::swap(page.paperWidth, page.paperHeight);
    for (const Case& c : cases) {
        testenv::WriteFile(dir + "/in.txt", c.text);
        ASSERT_TRUE(TextFile2RtfFile(dir + "/out.rtf", dir + "/in.txt", RtfFont{"Courier New", 204}, page, 12));
        const std::string rtf = testenv::ReadFile(dir + "/out.rtf");
        // The size of 12 points appears as \fs24, since RTF counts fonts in half points. This text
        // ends the header, so what follows it in the file is the converted body.
        const std::string head = "\\landscape\\paperw16838\\paperh11906\n\\margl1417\\margr1417\\margt1417\\margb1417\n"
                                 "\\pard\\plain\\f11\\fs24 \n";
        const size_t at = rtf.find(head);
        ASSERT_NE(at, std::string::npos);
        // Compares everything up to the end of the file, closing brace included, so text lost or
        // added at the end would show. The empty input gives the brace alone.
        EXPECT_EQ(rtf.substr(at + head.size()), std::string(c.body) + "}\n") << c.text;
        EXPECT_NE(rtf.find("{\\f11\\fmodern\\fcharset204\\fprq1 Courier New;}\n}\n"), std::string::npos);
        EXPECT_TRUE(writertest::LooksLikeRtf(rtf));
    }
    // A missing input has to be noticed before an output file is put in place.
    EXPECT_FALSE(TextFile2RtfFile(dir + "/none.rtf", dir + "/missing.txt", RtfFont{}, page, 12));
    EXPECT_FALSE(wxFileExists(dir + "/none.rtf"));
}

// ---------------------------------------------------------------- word lists

TEST(WordListWriters, EmptyListsAndOddSettings)
{
    auto empty = Parse("<wordlist><maxcount>0</maxcount><maxwidth>3</maxwidth><maxfreq>0</maxfreq><count>0</count></wordlist>");
    WriterSettings s = FixtureSettings();
    // Returns the text from a marker to its end, so that the frame before the body does not have
    // to be repeated here.
    auto body = [](const wxString& text, const char* from) { return text.Mid(text.Find(from)); };
    wxString html = Write([&](auto& p) { return DoWordListXmlSaveHtml(empty.get(), s, "Columns Left Aligned", true, p, true); });
    EXPECT_EQ(body(html, "<BODY>"), "<BODY>\n<TABLE>\n<tr>\n</tr>\n</TABLE>\n</BODY></HTML>\n");
    wxString rtf = Write([&](auto& p) { return DoWordListXmlSaveRtf(empty.get(), s, "Columns Left Aligned", true, p); });
    // Even an empty list gets one row of five empty cells. Each is 9072 / 5 twips wide with the
    // fraction dropped, 1814, so the last edge is 9070 and not 9072.
    EXPECT_NE(rtf.Find("\\trowd\n\\cellx1814\n\\cellx3628\n\\cellx5442\n\\cellx7256\n\\cellx9070\n"
                       " \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n \\intbl\\cell\n\\row\n}\n"),
              wxNOT_FOUND);
    EXPECT_EQ(Write([&](auto& p) { return DoWordListXmlSaveXml(empty.get(), s, p); }), "<wordlist>\n</wordlist>\n");
    bool ok = false;
    // An empty file and a failed write would both read as an empty string; the flag below tells
    // them apart.
    EXPECT_EQ(Write([&](auto& p) { return DoWordListXmlSaveText(empty.get(), s, "Packed", true, p); }, &ok), "");
    EXPECT_TRUE(ok);

    // A layout the box does not offer: the frame without a body.
    auto doc = LoadFixture("wordlist.xml");
    html = Write([&](auto& p) { return DoWordListXmlSaveHtml(doc.get(), s, "Spiral", true, p, true); });
    EXPECT_EQ(body(html, "<BODY>"), "<BODY>\n</BODY></HTML>\n");

    // Width 0 or below reads as 80.
    s.wordlistWidth = -5;
    wxString text = Write([&](auto& p) { return DoWordListXmlSaveText(doc.get(), s, "Columns Left Aligned", true, p); });
    EXPECT_EQ(text.Freq('\n'), 2u);  // 9 items of 11 characters: 88 > 80 after the 8th

    // A longest word wider than the line (200 letters beside the list's
    // words of 2 to 5, stated by the document and the settings) widens no
    // item: every file is the one written without it.
    const WriterSettings without = s;
    s.maxWordWidth = 200;
    s.wordWidths = {2, 3, 5, 200};
    std::string fixture = testenv::ReadFile(testenv::Fixture("output/fixtures/wordlist.xml"));
    // The 12 is the length of the text searched for, from <maxwidth> to the < of the closing tag.
    // The fixture states 8 for a longest word of 5, so a word of 200 is stated as 203.
    fixture.replace(fixture.find("<maxwidth>8<"), 12, "<maxwidth>203<");
    auto wide = Parse(fixture.c_str());
    // Writes a list in the four formats and returns the files together, so that one comparison
    // covers them. The XML form takes no layout and repeats for each.
    auto files = [](const wxXmlDocument* list, const WriterSettings& w, const char* layout) {
        return std::vector<wxString>{
            Write([&](auto& p) { return DoWordListXmlSaveText(list, w, layout, true, p); }),
            Write([&](auto& p) { return DoWordListXmlSaveHtml(list, w, layout, true, p, true); }),
            Write([&](auto& p) { return DoWordListXmlSaveRtf(list, w, layout, false, p); }),
            Write([&](auto& p) { return DoWordListXmlSaveXml(list, w, p); }),
        };
    };
    for (const char* layout : {"Columns Left Aligned", "Columns Right Aligned", "Packed", "One Column"})
        EXPECT_EQ(files(wide.get(), s, layout), files(doc.get(), without, layout)) << layout;

    // A line narrower than any item has no column: one row of everything
    // (and RTF cells of 1500 twips).
    s.wordlistWidth = 2;
    wxString xml = Write([&](auto& p) { return DoWordListXmlSaveXml(doc.get(), s, p); });
    // One line for the opening tag, one for the single row and one for the closing tag.
    EXPECT_EQ(xml.Freq('\n'), 3u);
    rtf = Write([&](auto& p) { return DoWordListXmlSaveRtf(doc.get(), s, "Columns Right Aligned", false, p); });
    // With no column there is no cell edge to declare; the cells themselves are still written, one
    // for each of the nine words, as counted below.
    EXPECT_EQ(rtf.Find("\\cellx"), wxNOT_FOUND);
    EXPECT_NE(rtf.Find("\\pard\\plain\\f11\\fs22 \n\\trowd\n\\qr "), wxNOT_FOUND);
    EXPECT_TRUE(rtf.EndsWith("\\intbl\\cell\n\\row\n}\n"));
    size_t cells = 0;
    for (size_t at = rtf.find("\\intbl\\cell"); at != wxString::npos; at = rtf.find("\\intbl\\cell", at + 1))
        ++cells;
    EXPECT_EQ(cells, 9u);
}

// Widths that reach the writers otherwise than through a project file (a
// document made elsewhere, the settings, neither knowing the widths of the
// other words): every pad stays within the line, and the file is written
// whole.
TEST(WordListWriters, PaddingWiderThanAnyWordIsHeld)
{
    WriterSettings s = FixtureSettings();
    // Fits an int, but nearly fills it: adding to it more than slightly or multiplying it would
    // overflow, and padding to it would give a line of two billion blanks.
    s.maxWordWidth = 2000000000;
    s.maxDigits = 2000000000;
    // The padding expected for "ab": the line width less its two letters. The frequency stands
    // outside this width, as "7 " before the word in the first check.
    const wxString pad(' ', s.wordlistWidth - 2);
    auto wide = Parse("<wordlist><maxcount>1</maxcount><maxwidth>2000000000</maxwidth><maxfreq>7</maxfreq>"
                      "<count>1</count><w f=\"7\">ab</w></wordlist>");
    bool ok = false;
    EXPECT_EQ(
        Write([&](auto& p) { return DoWordListXmlSaveText(wide.get(), s, "Columns Left Aligned", true, p); }, &ok),
        "7 ab" + pad + "\n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Write([&](auto& p) { return DoWordListXmlSaveText(wide.get(), s, "Columns Right Aligned", false, p); }),
              pad + "ab\n");
    // The word list run states the same width for the longest word possible.
    std::unique_ptr<wxXmlDocument> made(MakeWordListDocument(Strings({"ab"}), Longs({7}), 1, LONG_MAX));
    // The second child is maxwidth. From LONG_MAX the document gets 200003, so the limit is
    // applied before the 3 is added, which would overflow otherwise.
    EXPECT_EQ(made->GetRoot()->GetChildren()->GetNext()->GetNodeContent(), "200003");

    // Collocations as text pad words and frequencies.
    auto collocations = LoadFixture("collocations.xml");
    RecordingHost host;
    const wxString text =
        Write([&](auto& p) { return DoConcordanceXmlSaveText(collocations.get(), s, host, true, p); });
    // Each row: three numbers in a line number's digits, two words in cells
    // of 80 characters, the most a word's cell grows.
    const size_t word = 80;
    // Looks at the first row after the heading. Its length follows from the limits on the cells,
    // not from the two billion in the settings.
    EXPECT_EQ(text.AfterFirst('\n').BeforeFirst('\n').length(), 3 * kLineNumberDigits + 2 * word);
    EXPECT_EQ(text.BeforeFirst('\n').length(), 2 * word + 34);  // the heading
}

// ---------------------------------------------------------------- statistics

TEST(StatisticsWriters, KindsAreExact)
{
    auto doc = LoadFixture("statistics.xml");
    const WriterSettings s = FixtureSettings();
    // The kind is compared with its case: "HTML" is not "html", and the profile writer falls back
    // to text for it.
    wxString upper = Write([&](auto& p) { return DoStatisticsProfileSave(doc.get(), s, "HTML", p); });
    EXPECT_TRUE(upper.StartsWith("     Word"));  // the text form
    const wxString dir = testenv::MakeTempDir("letters");
    // The letter grid writer has no such fallback. It refuses a kind it does not know, here "txt"
    // instead of "text", and makes no file.
    EXPECT_FALSE(DoStatisticsLetterGridSave2(LetterFrequencies(), "txt", dir + "/l.txt"));
    EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(StatisticsWriters, LinesAreEscapedInThePage)
{
    // The parser turns the entities into plain characters. The page therefore has to escape them
    // again, while the text form writes them as they are.
    auto doc = Parse("<statistics><profile><line>a &lt; b &amp; c</line></profile></statistics>");
    wxString page = Write([&](auto& p) { return DoStatisticsProfileSave(doc.get(), FixtureSettings(), "html", p); });
    EXPECT_NE(page.Find("<pre class=\"fixed\">\na &lt; b &amp; c\n</pre></body></html>\n"), wxNOT_FOUND);
    wxString text = Write([&](auto& p) { return DoStatisticsProfileSave(doc.get(), FixtureSettings(), "text", p); });
    EXPECT_EQ(text, "a < b & c\n");
}

TEST(StatisticsWriters, LetterArraysShorterThanTheAlphabetReadAsZero)
{
    // One capital and one small letter are given, but no counts for them. The writer must not
    // index past the end of the shorter arrays; it writes 0 for a missing count, and with no other
    // characters given the second section is its heading alone.
    LetterFrequencies l;
    l.capitalEntries.push_back("A");
    l.smallEntries.push_back("a");
    wxString text = Write([&](auto& p) { return DoStatisticsLetterGridSave2(l, "text", p); });
    EXPECT_EQ(text, "LETTERS\nA\t0\ta\t0\t\nNON-LETTERS\n");
}

}  // namespace
