// The text view and the vocabulary list hold a bounded page: a small project
// is shown whole as it always was, a large one in its first whole lines with
// a note above them, and the reading stops where the page is full.

#include "concordance/concordance_harness.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using conctest::Harness;

// Two items with references, an empty line, symbols that are escaped and a
// last line without its end.
void SmallProject(Harness& h)
{
    h.Project({"<B 1>Ab c, d.\n<B 2>Ef g&h \"i\"\n\nend.\n", "x y\nno end"});
}

TEST(TextViewBound, ASmallProjectIsShownWholeAsBeforeInEveryMode)
{
    // The expected pages were written by the text view before it had a
    // bound; TARVELO_UPDATE_EXPECTED=1 rewrites them.
    const bool update = std::getenv("TARVELO_UPDATE_EXPECTED") != nullptr;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Harness h;
        SmallProject(h);
        wxString html, text;
        ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, mode, "LB"));
        EXPECT_EQ(text, "  1: item1.txt\n  2: item2.txt\n");
        const wxString path = testenv::Fixture(wxString::Format("output/fixtures/expected/text_view.mode%d.htm", mode));
        const std::string bytes = html.utf8_string();
        if (update)
            testenv::WriteFile(path, bytes);
        EXPECT_EQ(bytes, testenv::ReadFile(path));
    }
}

// A text of `lines` numbered verses, each a line.
std::string Verses(int lines)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "<B " + std::to_string(i) + ">In the beginning God created the heaven and the earth.\n";
    return text;
}

// The number n of the note "The view shows the text up to line n", or -1.
long NoteLines(const wxString& html)
{
    const wxString lead = "<p><i>The view shows the text up to line ";
    long n = -1;
    if (!html.StartsWith(lead) || !html.Mid(lead.length()).BeforeFirst(';').ToLong(&n))
        return -1;
    return html.StartsWith(wxString::Format("%s%ld; the rest is not shown.</i><br/></p>\n", lead, n)) ? n : -1;
}

size_t Count(const wxString& text, const wxString& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(TextViewBound, ALargeTextShowsItsFirstWholeLinesAndIsReadNoFurther)
{
    // Some 3 MB: read whole, it would take minutes in every mode.
    const int verses = 50000;
    const std::string big = Verses(verses);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Harness h;
        h.Project({big, "second item\n"});
        wxString html, text;
        ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, mode, "LB"));
        const long lines = NoteLines(html);
        ASSERT_GT(lines, 10) << conctest::U(html.Left(300));
        const wxString page = html.AfterFirst('\n');  // after the note
        EXPECT_LE(page.length(), static_cast<size_t>(kTextViewPageLimit));
        EXPECT_EQ(Count(page, "<br/>\n"), static_cast<size_t>(lines) + 1);  // and the heading
        EXPECT_TRUE(page.EndsWith("<br/>\n</font>"));
        // Each line led by its number and the verse's (read at the line
        // before's end): the last line shown is line n.
        EXPECT_TRUE(page.Contains(wxString::Format("\n%ld %ld <font", lines, lines - 1)));
        EXPECT_FALSE(page.Contains(wxString::Format("\n%ld %ld <font", lines + 1, lines)));
        // Both texts are listed, though neither was read to its end.
        EXPECT_EQ(text, "  1: item1.txt\n  2: item2.txt\n");
        // Each character is a symbol, some 3 million: the reading stopped
        // after a page's worth of them and the ring's look-ahead.
        EXPECT_LT(h.host.yields, 200000);
        EXPECT_EQ(h.host.busyDepth, 0);
    }
}

TEST(TextViewBound, TheLinesShownAreThoseOfTheWholeView)
{
    const std::string text = Verses(300);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Harness h;
        h.Project({text});
        h.frame.m_textViewPageLimit = LONG_MAX;
        wxString whole, cut, list;
        ASSERT_TRUE(h.frame.fillviewtextOLD(whole, list, mode, "LB"));
        EXPECT_EQ(NoteLines(whole), -1);
        h.frame.m_textViewPageLimit = 20000;
        ASSERT_TRUE(h.frame.fillviewtextOLD(cut, list, mode, "LB"));
        const long lines = NoteLines(cut);
        ASSERT_GT(lines, 0);
        ASSERT_LT(lines, 300);
        // The page up to the end of its last line, as the whole view has it.
        size_t end = 0;
        for (long i = 0; i <= lines; ++i)
            end = whole.find("<br/>\n", end) + 6;
        EXPECT_EQ(cut.AfterFirst('\n'), whole.Left(end) + "</font>");
        EXPECT_LE(whole.Left(end).length(), 20000u);
        EXPECT_GT(whole.find("<br/>\n", end) + 6, 20000u);  // the next line would not have fitted
    }
}

// The note names the line as the view numbers it, where the layout shows
// line numbers; empty lines before the first line are not shown without it.
TEST(TextViewBound, AFirstLineLongerThanThePageIsShownInPart)
{
    std::string line;
    for (int i = 0; i < 20000; ++i)
        line += "word ";
    const struct {
        const char* layout;
        const char* note;
    } cases[] = {
        {"L", "The view shows the beginning of line 1; the rest is not shown."},
        {"BL", "The view shows the beginning of line 1; the rest is not shown."},
        {"", "The view shows the beginning of the first line of the text; the rest is not shown."},
    };
    for (const auto& c : cases) {
        for (const char* before : {"", "\n\n"}) {
            SCOPED_TRACE(wxString::Format("layout '%s', %zu empty lines", c.layout, strlen(before)));
            Harness h;
            h.Project({before + line + "\nnext\n", "second text\n"});
            h.frame.m_textViewPageLimit = 10000;
            wxString html, text;
            ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 0, c.layout));
            if (!*c.layout && *before)
                continue;  // the empty lines are shown, under the note of lines
            EXPECT_TRUE(html.StartsWith(wxString("<p><i>") + c.note + "</i><br/></p>\n<font face="))
                << conctest::U(html.Left(200));
            EXPECT_LE(html.length(), 10200u);
            EXPECT_GT(html.length(), 9000u);
            EXPECT_TRUE(html.EndsWith("</font></font>"));
            EXPECT_TRUE(html.Contains(">w</font>"));
            EXPECT_FALSE(html.Contains("next"));
            EXPECT_LT(h.host.yields, 20000);
            EXPECT_EQ(text, "  1: item1.txt\n  2: item2.txt\n");
        }
    }
}

// Chapters of verses, as an edition of the Bible has them: a heading after
// an empty line, an empty line, then verses that go on over a second line.
std::string Chapters(int chapters, int verses)
{
    std::string text;
    for (int c = 1; c <= chapters; ++c) {
        text += "\nBook " + std::to_string(c) + "\n\n";
        for (int v = 1; v <= verses; ++v)
            text += "  " + std::to_string(v) + " In the beginning God created\nthe heaven and the earth.\n";
    }
    return text;
}

// A page's display lines: its heading line first, then each line as the
// view shows it, without its end.
std::vector<wxString> DisplayLines(const wxString& page)
{
    std::vector<wxString> lines;
    size_t from = 0;
    for (size_t end = page.find("<br/>\n"); end != wxString::npos; end = page.find("<br/>\n", from)) {
        lines.push_back(page.substr(from, end - from));
        from = end + 6;
    }
    return lines;
}

// Empty lines are not numbered: each shows the number of the line after it.
// The note names the last line number the view shows, and that line is
// shown whole: the empty lines before the first line the page leaves out
// are left out with it. Every text of the project is listed as the whole
// view lists them.
TEST(TextViewBound, TheNoteNamesTheLastLineNumberShownAndTheTextsAreListed)
{
    const std::string chapters = Chapters(40, 12);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Harness h;
        h.Project({"Preface\n\nto the reader\n", chapters, "the last text\n"});
        h.frame.m_textViewPageLimit = LONG_MAX;
        wxString whole, wholeList;
        ASSERT_TRUE(h.frame.fillviewtextOLD(whole, wholeList, mode, "L"));
        ASSERT_EQ(NoteLines(whole), -1);
        EXPECT_EQ(wholeList, "  1: item1.txt\n  2: item2.txt\n  3: item3.txt\n");
        const std::vector<wxString> wholeLines = DisplayLines(whole);
        const auto number = [](const wxString& line) { return line.BeforeFirst(' '); };
        int leftOut = 0;
        // Some 10 to 100 lines of some 40 characters, whatever the mode.
        const long perCharacter = 40 + 45 * mode;
        for (long characters = 500; characters < 4500; characters += 97) {
            SCOPED_TRACE(characters);
            h.frame.m_textViewPageLimit = perCharacter * characters;
            wxString cut, list;
            ASSERT_TRUE(h.frame.fillviewtextOLD(cut, list, mode, "L"));
            EXPECT_EQ(list, wholeList);
            const long shown = NoteLines(cut);
            ASSERT_GT(shown, 0) << conctest::U(cut.Left(200));
            const wxString page = cut.AfterFirst('\n');
            ASSERT_TRUE(page.EndsWith("<br/>\n</font>"));
            EXPECT_TRUE(whole.StartsWith(page.Left(page.length() - 7)));
            const std::vector<wxString> lines = DisplayLines(page);
            ASSERT_GT(lines.size(), 1u);
            ASSERT_LT(lines.size(), wholeLines.size());
            EXPECT_EQ(number(lines.back()), wxString::Format("%ld", shown));
            const wxString next = wholeLines[lines.size()];
            EXPECT_NE(number(next), number(lines.back())) << conctest::U(next.Left(100));
            leftOut += page.length() + next.length() + 6 <= static_cast<size_t>(h.frame.m_textViewPageLimit);
        }
        // Some pages would have held an empty line more.
        EXPECT_GT(leftOut, 0);
    }
    // Without line numbers shown, the note counts the lines the view shows.
    Harness h;
    h.Project({chapters});
    h.frame.m_textViewPageLimit = 40000;
    wxString cut, list;
    ASSERT_TRUE(h.frame.fillviewtextOLD(cut, list, 0, "B"));
    const size_t shown = DisplayLines(cut.AfterFirst('\n')).size() - 1;
    EXPECT_TRUE(cut.StartsWith(wxString::Format(
        "<p><i>The view shows the first %zu lines of the text; the rest is not shown.</i><br/></p>\n", shown)))
        << conctest::U(cut.Left(200));
    EXPECT_EQ(list, "  1: item1.txt\n");
}

TEST(TextViewBound, TheVocabularyListShowsItsFirstWordsWithANote)
{
    Harness h;
    h.Project({"x\n"});
    // 150,000 words of five letters.
    const long words = 150000;
    for (long i = 0; i < words; ++i) {
        wxString w;
        for (long n = i, k = 0; k < 5; ++k, n /= 26)
            w << wxUniChar('a' + n % 26);
        h.frame.m_project.vocabWords.Add(w);
    }
    const wxString html = h.frame.VocabularyViewHtml();
    const wxString lead = "<p><i>The view shows the first ";
    ASSERT_TRUE(html.StartsWith(lead)) << conctest::U(html.Left(200));
    long n = 0;
    ASSERT_TRUE(html.Mid(lead.length()).BeforeFirst(' ').ToLong(&n));
    EXPECT_TRUE(
        html.StartsWith(wxString::Format("%s%ld of 150000 words; the rest is not shown.</i><br/></p>\n", lead, n)));
    EXPECT_GT(n, 1000);
    EXPECT_LT(n, words);
    const wxString list = html.AfterFirst('\n');
    EXPECT_EQ(Count(list, "<br/>\n"), static_cast<size_t>(n));
    EXPECT_TRUE(list.StartsWith("aaaaa(aaaaa) : "));
    EXPECT_LE(list.length(), static_cast<size_t>(kTextViewPageLimit));
    EXPECT_TRUE(list.EndsWith("<br/>\n"));

    // A list that fits is shown whole, without the note.
    h.frame.m_project.vocabWords.RemoveAt(n, words - n);
    EXPECT_EQ(h.frame.VocabularyViewHtml(), list);
}

}  // namespace

// The list of texts names the first texts up to its bound and counts the
// others on a last line, whether they were read (the page held them) or
// only named (the page was full before them).
TEST(TextViewBound, TheListOfTextsNamesItsFirstTextsAndCountsTheOthers)
{
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += "in the beginning was the word\n";
    const struct {
        const char* what;
        std::vector<std::string> texts;
        long listLimit;
        const char* list;
    } cases[] = {
        {"read, as many as the bound", {"a\n", "b\n", "c\n"}, 3, "  1: item1.txt\n  2: item2.txt\n  3: item3.txt\n"},
        {"read, one past the bound", {"a\n", "b\n", "c\n"}, 2, "  1: item1.txt\n  2: item2.txt\n... and 1 more text\n"},
        {"read, two past the bound",
         {"a\n", "b\n", "c\n", "d\n"},
         2,
         "  1: item1.txt\n  2: item2.txt\n... and 2 more texts\n"},
        {"past the page", {longText, "b\n", "c\n", "d\n"}, 2, "  1: item1.txt\n  2: item2.txt\n... and 2 more texts\n"},
        {"past the page, within the bound",
         {longText, "b\n", "c\n"},
         3,
         "  1: item1.txt\n  2: item2.txt\n  3: item3.txt\n"},
        {"read and past the page",
         {"a\n", "b\n", longText, "d\n", "e\n"},
         3,
         "  1: item1.txt\n  2: item2.txt\n  3: item3.txt\n... and 2 more texts\n"},
        {"no list", {"a\n", "b\n"}, 0, "... and 2 more texts\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.Project(c.texts);
        h.frame.m_textViewPageLimit = 20000;
        h.frame.m_textViewListLimit = c.listLimit;
        wxString html, text;
        ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 0, "L"));
        EXPECT_EQ(text, c.list);
    }
}
