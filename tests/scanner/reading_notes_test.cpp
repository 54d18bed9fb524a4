// The one message that tells what a command's reading found wrong with its
// inputs.

#include "scanner/reading_notes.h"

#include <gtest/gtest.h>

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
    // a1's two problems, then a2 .. a12: ten named, three more.
    const wxString head = "a1 is damaged or could not be read to its end: its text may be cut short or wrong.\n\n"
                          "Problems were met in these texts; each text was read on past them:\n"
                          "a1: Missing End Reference > found near line 3\na1: Line exceeds MSIZE=9";
    wxString text = head, full = head;
    for (int i = 2; i <= 12; ++i) {
        const wxString line = wxString::Format("\na%d: Missing End Reference > found near line 3", i);
        if (i <= 9)
            text << line;
        full << line;
    }
    text << "\nand 3 more";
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

}  // namespace
