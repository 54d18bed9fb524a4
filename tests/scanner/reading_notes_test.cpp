// The one message that tells what a command's reading found wrong with its
// inputs.

#include "scanner/reading_notes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kind = ReadingNotes::Kind;

// "a1" .. "aN".
std::vector<wxString> Names(int n)
{
    std::vector<wxString> names;
    for (int i = 1; i <= n; ++i)
        names.push_back(wxString::Format("a%d", i));
    return names;
}

TEST(ReadingNotes, OneMessageNamesTheFirstTenOfEachKindAndHowManyMore)
{
    const wxString damagedHead =
        "These texts are damaged or could not be read to their end: their text may be cut short or wrong.";
    const wxString notTextHead = "These locations cannot be opened: they are not text.";
    const wxString refusedOne =
        "'a1' is refused: members of this zip archive share their data, as only a damaged or hostile archive has them.";
    const wxString refusedHead =
        "These zip archives are refused: members of each share their data, as only a damaged or hostile archive has "
        "them.";
    struct Case {
        int damaged, notText;
        wxString expected;
        int refused = 0;
    };
    const Case cases[] = {
        {0, 0, ""},
        {1, 0, "a1 is damaged or could not be read to its end: its text may be cut short or wrong."},
        {0, 1, "Cannot open location a1\nIt is of the type image/png, which is not text."},
        {2, 0, damagedHead + "\na1\na2"},
        {10, 0, damagedHead + "\na1\na2\na3\na4\na5\na6\na7\na8\na9\na10"},
        {11, 0, damagedHead + "\na1\na2\na3\na4\na5\na6\na7\na8\na9\na10\nand 1 more"},
        {50, 0, damagedHead + "\na1\na2\na3\na4\na5\na6\na7\na8\na9\na10\nand 40 more"},
        {0, 2, notTextHead + "\na1 (of the type image/png)\na2 (of the type image/png)"},
        {1, 1,
         "a1 is damaged or could not be read to its end: its text may be cut short or wrong.\n\n"
         "Cannot open location a1\nIt is of the type image/png, which is not text."},
        {12, 2,
         damagedHead + "\na1\na2\na3\na4\na5\na6\na7\na8\na9\na10\nand 2 more\n\n" + notTextHead +
             "\na1 (of the type image/png)\na2 (of the type image/png)"},
        {0, 0, refusedOne, 1},
        {0, 0, refusedHead + "\na1\na2\na3\na4\na5\na6\na7\na8\na9\na10\nand 2 more", 12},
        {1, 1,
         "a1 is damaged or could not be read to its end: its text may be cut short or wrong.\n\n"
         "Cannot open location a1\nIt is of the type image/png, which is not text.\n\n" +
             refusedOne,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damaged << " damaged, " << c.notText << " not text, " << c.refused
                                        << " archives refused");
        ReadingNotes notes;
        // Each location noted twice: it is named once.
        for (int pass = 0; pass < 2; ++pass) {
            for (const wxString& name : Names(c.damaged))
                notes.Add(Kind::Damaged, name);
            for (const wxString& name : Names(c.notText))
                notes.Add(Kind::NotText, name, "image/png");
            for (const wxString& name : Names(c.refused))
                notes.Add(Kind::RefusedArchive, name);
        }
        EXPECT_EQ(notes.Empty(), c.expected.empty());
        EXPECT_EQ(notes.Text().utf8_string(), c.expected.utf8_string());
        notes.Clear();
        EXPECT_TRUE(notes.Empty());
        EXPECT_EQ(notes.Text(), "");
        notes.Add(Kind::Damaged, "again");  // noted anew after a clear
        EXPECT_TRUE(notes.Text().StartsWith("again is damaged"));
    }
}

}  // namespace

namespace {

// Problems met in texts: each with what was found, once however often it is
// noted, two problems of one text both; the log's account names them all.
TEST(ReadingNotes, ProblemsNameTheirTextAndWhatWasFoundAndTheLogNamesAll)
{
    ReadingNotes notes;
    notes.Add(Kind::Problem, "a1", "Missing End Reference > found near line 3");
    notes.Add(Kind::Problem, "a1", "Missing End Reference > found near line 3");
    EXPECT_EQ(notes.Text(), "a1: Missing End Reference > found near line 3");
    EXPECT_EQ(notes.FullText(), notes.Text());

    notes.Add(Kind::Problem, "a1", "Line exceeds MSIZE=9");
    for (int pass = 0; pass < 2; ++pass)
        for (const wxString& name : Names(12))
            notes.Add(Kind::Problem, name, "Missing End Reference > found near line 3");
    notes.Add(Kind::Damaged, "a1");
    // a1's two problems, then a2 .. a12: ten texts named, two more.
    const wxString head = "a1 is damaged or could not be read to its end: its text may be cut short or wrong.\n\n"
                          "Problems were met in these texts; each text was read on past them:\n"
                          "a1: Missing End Reference > found near line 3\na1: Line exceeds MSIZE=9";
    wxString text = head, full = head;
    for (int i = 2; i <= 12; ++i) {
        const wxString line = wxString::Format("\na%d: Missing End Reference > found near line 3", i);
        if (i <= 10)
            text << line;
        full << line;
    }
    text << "\nand 2 more";
    EXPECT_EQ(notes.Text().utf8_string(), text.utf8_string());
    EXPECT_EQ(notes.FullText().utf8_string(), full.utf8_string());
}

// A text that cannot be opened, a web address that cannot be fetched and a
// text that may not read as it should: one in its own sentence, several
// under their heading, each once however many passes note it.
TEST(ReadingNotes, UnopenedUnreachableAndWarnedTextsShareTheMessage)
{
    struct Case {
        int unopened, unreachable, warned;
        const char* expected;
    };
    const Case cases[] = {
        {1, 0, 0, "a1 cannot be opened, trying the next file"},
        {2, 0, 0, "These texts cannot be opened; they were passed over:\na1\na2"},
        {0, 1, 0, "Cannot open location a1\nCouldn't connect to server"},
        {0, 2, 0,
         "These locations cannot be opened:\na1 (Couldn't connect to server)\na2 (Couldn't connect to server)"},
        {0, 0, 1, "a1 is not text."},
        {0, 0, 2, "These texts may not read as they should:\na1 is not text.\na2 is not text."},
        {1, 1, 1,
         "Cannot open location a1\nCouldn't connect to server\n\na1 cannot be opened, trying the next file\n\n"
         "a1 is not text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ReadingNotes notes;
        for (int pass = 0; pass < 2; ++pass) {
            for (const wxString& name : Names(c.unopened))
                notes.Add(Kind::Unopened, name, " cannot be opened, trying the next file");
            for (const wxString& name : Names(c.unreachable))
                notes.Add(Kind::Unreachable, name, "Couldn't connect to server");
            for (const wxString& name : Names(c.warned))
                notes.Add(Kind::Warning, name, name + " is not text.");
        }
        EXPECT_EQ(notes.Text().utf8_string(), c.expected);
    }
}

// "and N more" counts texts: the problems (or warnings) of one text stand
// together, named with their text or not at all; when several kinds meet,
// each keeps its heading, its ten texts and its count.
TEST(ReadingNotes, TheNamedAndTheMoreAreTexts)
{
    const auto problems = [](int i) {
        return wxString::Format("a%d: Missing End Reference > found near line 1\n"
                                "a%d: Unexpected End Reference symbol > found near line 2",
                                i, i);
    };
    const auto warning = [](int i) { return wxString::Format("The encoding x-none of b%d is not known.", i); };
    const wxString problemHead = "Problems were met in these texts; each text was read on past them:";
    const wxString warningHead = "These texts may not read as they should:";
    const wxString unopenedHead = "These texts cannot be opened; they were passed over:";
    struct Case {
        int unopened, problemTexts, warnedTexts;
        wxString expected;
    };
    wxString twelveProblems = problemHead, twelveWarnings = warningHead, seventyTwo = unopenedHead;
    for (int i = 1; i <= 10; ++i) {
        twelveProblems << "\n" << problems(i);
        twelveWarnings << "\n" << warning(i) << "\n" << warning(i).Upper();
        seventyTwo << wxString::Format("\nc%d", i);
    }
    twelveProblems << "\nand 2 more";
    twelveWarnings << "\nand 2 more";
    seventyTwo << "\nand 62 more";
    const Case cases[] = {
        {0, 1, 0, problemHead + "\n" + problems(1)},
        {0, 10, 0, twelveProblems.BeforeLast('\n')},
        {0, 12, 0, twelveProblems},
        {0, 0, 12, twelveWarnings},
        // The script's new over 72 missing texts, 12 in an unknown encoding
        // and 12 with references left open.
        {72, 12, 12, seventyTwo + "\n\n" + twelveProblems + "\n\n" + twelveWarnings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unopened << " unopened, " << c.problemTexts << " with problems, "
                                        << c.warnedTexts << " warned");
        ReadingNotes notes;
        // The kinds and texts interleaved as a reading meets them.
        for (int i = 1; i <= std::max({c.unopened, c.problemTexts, c.warnedTexts}); ++i) {
            if (i <= c.unopened)
                notes.Add(Kind::Unopened, wxString::Format("c%d", i), " cannot be opened, trying the next file");
            if (i <= c.warnedTexts)
                notes.Add(Kind::Warning, wxString::Format("b%d", i), warning(i));
            if (i <= c.problemTexts)
                notes.Add(Kind::Problem, wxString::Format("a%d", i), "Missing End Reference > found near line 1");
        }
        for (int i = 1; i <= c.warnedTexts; ++i)
            notes.Add(Kind::Warning, wxString::Format("b%d", i), warning(i).Upper());
        for (int i = 1; i <= c.problemTexts; ++i)
            notes.Add(Kind::Problem, wxString::Format("a%d", i), "Unexpected End Reference symbol > found near line 2");
        EXPECT_EQ(notes.Text().utf8_string(), c.expected.utf8_string());
        // The log's account names every note.
        const wxString full = notes.FullText();
        EXPECT_FALSE(full.Contains(" more"));
        for (int i = 1; i <= c.problemTexts; ++i)
            EXPECT_TRUE(full.Contains(problems(i) + (i < c.problemTexts ? "\n" : ""))) << i;
        for (int i = 1; i <= c.warnedTexts; ++i)
            EXPECT_TRUE(full.Contains(warning(i).Upper())) << i;
        for (int i = 1; i <= c.unopened; ++i)
            EXPECT_TRUE(full.Contains(wxString::Format("c%d", i))) << i;
    }
}

// A web address is quoted in the message as a server's text is, cut to 100
// characters with an ellipsis, however long the link a page held; a local
// path is quoted whole; the log names both whole.
TEST(ReadingNotes, AWebAddressIsQuotedCutShort)
{
    const wxString link = "http://127.0.0.1/" + wxString('a', 90000);
    const wxString cut = link.Left(100) + wxString::FromUTF8("\u2026");
    const wxString path = "/texts/" + wxString('b', 300);
    struct Case {
        Kind kind;
        wxString location, detail, expected;
    };
    const Case cases[] = {
        {Kind::Unreachable, link, "HTTP 404", "Cannot open location " + cut + "\nHTTP 404"},
        {Kind::Damaged, link, "",
         cut + " is damaged or could not be read to its end: its text may be cut short or wrong."},
        {Kind::Warning, link, "The encoding x of " + link + " is not known.",
         "The encoding x of " + cut + " is not known."},
        {Kind::Problem, link, "Missing End Reference", cut + ": Missing End Reference"},
        {Kind::Damaged, path, "",
         path + " is damaged or could not be read to its end: its text may be cut short or wrong."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.Left(150).utf8_string());
        ReadingNotes notes;
        notes.Add(c.kind, c.location, c.detail);
        EXPECT_EQ(notes.Text().utf8_string(), c.expected.utf8_string());
        EXPECT_TRUE(notes.FullText().Contains(c.location));
    }
    // Two links alike in their first 100 characters are two texts.
    ReadingNotes two;
    two.Add(Kind::Unreachable, link + "1", "HTTP 404");
    two.Add(Kind::Unreachable, link + "2", "HTTP 404");
    EXPECT_EQ(two.Text(), "These locations cannot be opened:\n" + cut + " (HTTP 404)\n" + cut + " (HTTP 404)");
}

}  // namespace
