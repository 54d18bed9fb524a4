// The text View > Log shows: its bound, and the latest message kept whole.

#include "app/log_text.h"
#include "scanner/reading_notes.h"

#include <gtest/gtest.h>

namespace {

// Past its bound the log drops its oldest lines, a quarter of the bound at
// a time, but never a line of the latest message: the notes of a command
// that damaged 1,100 texts are all there, heading and names, after a long
// session.
TEST(LogText, KeepsTheLastLinesAndTheLatestMessageWhole)
{
    wxString log;
    long lines = 0;
    for (int i = 1; i <= 1005; ++i)
        AppendLogText(log, lines, wxString::Format("line %d", i), 1000);
    EXPECT_EQ(lines, 754);  // 1001 lines dropped to 750, then four more
    EXPECT_TRUE(log.StartsWith("line 252\n"));
    EXPECT_TRUE(log.EndsWith("line 1005\n"));
    AppendLogText(log, lines, "two\r\nlines", 3);
    EXPECT_EQ(log, "line 1005\ntwo\nlines\n");
    EXPECT_EQ(lines, 3);
    AppendLogText(log, lines, "three\nlong\nlines", 2);
    EXPECT_EQ(log, "three\nlong\nlines\n");
    EXPECT_EQ(lines, 3);

    ReadingNotes notes;
    for (int i = 1; i <= 1100; ++i)
        notes.Add(ReadingNotes::Kind::Damaged, wxString::Format("/texts/t%d.txt", i));
    log.clear();
    lines = 0;
    for (int i = 1; i <= 150000; ++i)
        AppendLogText(log, lines, wxString::Format("%d", i));
    AppendLogText(log, lines, notes.FullText());
    for (int i = 1; i <= 99; ++i)
        AppendLogText(log, lines, wxString::Format("after %d", i));
    EXPECT_LE(lines, kLogTextMaxLines);
    EXPECT_GE(kLogTextMaxLines, 100000);
    const wxString told = notes.FullText() + "\n";
    ASSERT_TRUE(log.Contains(told));
    EXPECT_TRUE(told.StartsWith("These texts are damaged"));
    EXPECT_TRUE(told.Contains("\n/texts/t1.txt\n"));
    EXPECT_TRUE(told.EndsWith("\n/texts/t1100.txt\n"));
    EXPECT_TRUE(log.EndsWith("after 99\n"));
}

// A field shows each line up to its bound and an ellipsis after; the other
// lines, and their ends, as they are.
TEST(LogText, AFieldShowsAVeryLongLineCut)
{
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    const wxString longLine(wxUniChar('a'), 90000);
    const struct {
        wxString text, shown;
    } cases[] = {
        {"", ""},
        {"one\ntwo\n", "one\ntwo\n"},
        {"\n\nx", "\n\nx"},
        {wxString(wxUniChar('b'), 5), "bbbbb"},
        {wxString(wxUniChar('b'), 6) + "\nc", "bbbbb" + ellipsis + "\nc"},
        {"Cannot open location " + longLine + "\nnext\n", "Canno" + ellipsis + "\nnext\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithLongLinesCut(c.text, 5), c.shown) << c.text.Left(40);
    const wxString shown = WithLongLinesCut("x\n" + longLine);
    EXPECT_EQ(shown.length(), 2 + kLongestShownLine + 1);
    EXPECT_TRUE(shown.EndsWith(ellipsis));
}

}  // namespace
