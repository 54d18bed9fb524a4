/*
 * Checks how the frame turns a layout string into the reference markup of a cited line, one item
 * per layout character, with blanks and special characters escaped. The reference tests share one
 * frame per test and set its fields directly, then build a reference and compare the whole string.
 * Settings stay in the frame between calls, so the order of statements within a test matters. The
 * last two tests build their own frame, for the table of search keys and for the options copied at
 * the start of a run.
 */
#include "app/myframe_core.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// The frame is built from app and host, so it must stay declared after them.
class LineReferences : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};

    // Builds the reference for one line and expects it to pass the filters; passes starts false so
    // that the call itself has to set it. Both absolute and file count from 0, so absolute 11 is
    // cited as 12 and file 0 as 1.
    wxString Make(const wxString& layout, long line, long absolute = 0, int file = 0,
                  const wxString& suffix = "")
    {
        frame.m_referenceLayout = layout;
        wxString ref;
        bool passes = false;
        frame.MakeReference(line, suffix, ref, passes, absolute, file);
        EXPECT_TRUE(passes);
        return ref;
    }
};

TEST_F(LineReferences, LineNumberFormats)
{
    frame.m_lineNumberFormat = "%3ld";
    EXPECT_EQ(Make("L", 7), "<r><s>L</s><v>&nbsp;&nbsp;7</v></r>");
    // The stored value keeps plain blanks; they become "&nbsp;" only in the markup.
    EXPECT_EQ(frame.m_referenceValues['L'], "  7");
    frame.m_optLeadingZero = true;
    frame.m_project.refMaxLength['L'] = 3;
    // The format is rebuilt from the two fields just set: width 3 with leading zeros gives
    // "%03ld".
    frame.BuildLineNumberFormat();
    EXPECT_EQ(frame.m_lineNumberFormat, "%03ld");
    EXPECT_EQ(Make("L", 7), "<r><s>L</s><v>007</v></r>");
    // The suffix follows the padded number and takes no part in the width: 12 becomes "012", then
    // "012a".
    EXPECT_EQ(Make("L", 12, 0, 0, "a"), "<r><s>L</s><v>012a</v></r>");
    // The ":" counter keeps its own width of 6 and its blanks, whatever the leading-zero option
    // says.
    EXPECT_EQ(Make("L:", 5),
              "<r><s>L</s><v>005</v></r><r><s>:</s><v>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;5</v></r>");
}

// Every line read is numbered: a width beyond a line number's digits (a
// damaged project, a long L reference code) is held to those digits.
TEST_F(LineReferences, LineNumberWidthIsHeldToTheDigitsOfALineNumber)
{
    // Both large widths end at 20 characters, 19 blanks and the digit. The negative one gives a
    // bare "7", where a printf width of -4 would have added blanks on the right.
    for (const int width : {2000000000, 21, -4}) {
        SCOPED_TRACE(width);
        frame.m_project.refMaxLength['L'] = width;
        frame.BuildLineNumberFormat();
        Make("L", 7);
        EXPECT_EQ(frame.m_referenceValues['L'], width < 0 ? wxString("7") : wxString(' ', 19) + "7");
    }
}

TEST_F(LineReferences, FileAndLineCounters)
{
    frame.m_project.urllist.Add("a.txt");
    wxString ref = Make("~#", 1, 11, 0);
    EXPECT_EQ(ref, "<r><s>~</s><v>&nbsp;&nbsp;1</v></r><r><s>#</s><v>&nbsp;&nbsp;&nbsp;&nbsp;12</v></r>");
    int length = 0, items = 0;
    frame.lengthofnewreferences(ref, length, items);
    // 3 places for "~" and 6 for "#"; each "&nbsp;" counts as one character.
    EXPECT_EQ(length, 9);
    EXPECT_EQ(items, 2);

    // "#" counts within the item, 11 + 1 - 4 = 8, while "=" leaves the offset out and stays at 12.
    frame.m_fileLineOffset = 4;
    frame.m_markedLineNumber = 6;
    EXPECT_EQ(Make("#", 1, 11, 0), "<r><s>#</s><v>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;8</v></r>");
    EXPECT_EQ(Make("=", 1, 11, 0), "<r><s>=</s><v>&nbsp;&nbsp;&nbsp;&nbsp;12</v></r>");
    // The physical line counts are those of the line the reference is for.
    EXPECT_EQ(Make(";", 1, 11, 0), "<r><s>;</s><v>&nbsp;&nbsp;&nbsp;&nbsp;12</v></r>");
    // The file index is added here: 11 + 1 + 2 = 14.
    EXPECT_EQ(Make("$", 1, 11, 2), "<r><s>$</s><v>&nbsp;&nbsp;&nbsp;&nbsp;14</v></r>");
    EXPECT_EQ(Make("/", 1, 11, 0), "<r><s>/</s><v>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;6</v></r>");
}

TEST_F(LineReferences, LettersAndEmptyValues)
{
    // Before the reset a letter without a value gives no item at all; after it the same letter
    // gives an item with a single blank.
    EXPECT_EQ(Make("A", 1), "");
    frame.ResetReferenceValues();
    EXPECT_EQ(Make("A", 1), "<r><s>A</s><v>&nbsp;</v></r>");
    // Values read from the text are escaped like every other value.
    frame.m_referenceValues['B'] = wxString::FromUTF8("<b> & é");
    EXPECT_EQ(Make("B", 1), "<r><s>B</s><v>&lt;b&gt;&nbsp;&amp;&nbsp;&#233;</v></r>");
    int length = 0, items = 0;
    frame.lengthofnewreferences(Make("B", 1), length, items);
    // The unescaped value has 7 characters, so "&lt;" and "&#233;" count as one each.
    EXPECT_EQ(length, 7);
    EXPECT_EQ(items, 1);
    EXPECT_EQ(Make(wxString(wxUniChar(0x3b1)) + "", 1), "");
    EXPECT_EQ(Make("", 1), "");
    // The variables still hold 7 and 1, so this shows that both are set to 0 when there are no
    // items.
    frame.lengthofnewreferences("no items here", length, items);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(items, 0);
}

TEST_F(LineReferences, ProjectEntries)
{
    wxString dir = testenv::MakeTempDir("refs");
    testenv::WriteFile(dir + "/my text.txt", "x\n");
    frame.m_projectDirectory = dir;
    frame.m_project.urllist.Add("my text.txt");
    frame.m_project.urllist.Add("http://example.org/a b.html");
    frame.m_project.urllist.Add("missing.txt");
    // Names the same file as entry 0, in the form of a file URL with an escaped blank; both are
    // cited by the same short name.
    frame.m_project.urllist.Add("file://" + dir + "/my%20text.txt");
    EXPECT_EQ(Make("%", 1, 0, 0), "<r><s>%</s><v>my&nbsp;text.txt</v></r>");
    EXPECT_EQ(Make("@", 1, 0, 0), "<r><s>@</s><v>my&nbsp;text.txt</v></r>");
    EXPECT_EQ(Make("@", 1, 0, 1), "<r><s>@</s><v>http://example.org/a&nbsp;b.html</v></r>");
    EXPECT_EQ(Make("@", 1, 0, 2), "<r><s>@</s><v>missing.txt</v></r>");
    EXPECT_EQ(Make("@", 1, 0, 3), "<r><s>@</s><v>my&nbsp;text.txt</v></r>");
    EXPECT_EQ(frame.ResolveLocation("file://" + dir + "/my%20text.txt"), dir + "/my text.txt");
    EXPECT_EQ(frame.ResolveLocation("/abs/x.txt"), "/abs/x.txt");
    EXPECT_EQ(frame.ResolveLocation("https://e.org/x"), "https://e.org/x");
}

// A row is distinct by group, mode and word together, and capitals count. A duplicate or an empty
// word is refused and adds no row, which leaves three of the five calls.
TEST(KeyTable, AddKeyKeepsRowsDistinct)
{
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame(app, host);
    EXPECT_TRUE(frame.AddKey("Keys", "prefix", "walk"));
    EXPECT_FALSE(frame.AddKey("Keys", "prefix", "walk"));
    EXPECT_EQ(frame.m_keysText.size(), 1u);
    EXPECT_TRUE(frame.AddKey("Keys", "word", "walk"));
    EXPECT_TRUE(frame.AddKey("Keys", "word", "Walk"));
    EXPECT_FALSE(frame.AddKey("Keys", "word", ""));
    EXPECT_EQ(frame.m_keysText.size(), 3u);
    EXPECT_EQ(frame.m_keysMarks[2], "");
    EXPECT_TRUE(frame.TestKey("Keys", "word", "Walk"));
    frame.ClearKeysTable();
    EXPECT_TRUE(frame.m_keysGroup.empty() && frame.m_keysMode.empty() && frame.m_keysMarks.empty());
}

TEST(RunOptions, CopiedAtTheStartOfARun)
{
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame(app, host);
    app.m_options.repeated = 1;
    app.m_options.citRefs = false;
    app.m_options.context = 44;
    app.m_options.replicates = true;
    app.m_options.defaultReferencesPointsize = 13;
    // The return value is the default point size of the references, while the options themselves
    // land in the frame's fields.
    EXPECT_EQ(frame.gettheoptions(), 13);
    EXPECT_TRUE(frame.m_optRepeated);
    EXPECT_FALSE(frame.m_optCitRefs);
    // The one citRefs option sets both of the frame's fields.
    EXPECT_FALSE(frame.m_optCitRefs2);
    EXPECT_EQ(frame.m_optContext, 44);
    EXPECT_EQ(frame.m_optReplicates, 1);
    app.m_options.context = 10;  // changes reach the next run only
    EXPECT_EQ(frame.m_optContext, 44);
}

}  // namespace
