// What the text view shows: the scanned text with codes and values, the
// locations read, the vocabulary with keys, the encodings and the config
// entries.

#include "app/encodings.h"
#include "concordance/concordance_harness.h"

#include <gtest/gtest.h>
#include <wx/fontmap.h>

#include <climits>

namespace {

using conctest::Harness;

// The last number passed to fillviewtextOLD before the layout picks what follows each character: 0
// nothing, 1 its code in red, 2 the code and then its value in green.
TEST(TextView, ThreeCodeModesShowTextCodesAndValues)
{
    Harness h;
    h.Project({"Ab c\n"});
    wxString html, text;
    ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 0, "L"));
    EXPECT_TRUE(html.Contains("A</font>")) << conctest::U(html);
    EXPECT_FALSE(html.Contains("color=\"red\""));
    EXPECT_EQ(text, wxString::Format("%3d: %s\n", 1, "item1.txt"));
    ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 1, "L"));
    EXPECT_TRUE(html.Contains("b</font><font face=\"Courier New\" color=\"red\">1</font>")) << conctest::U(html);
    EXPECT_TRUE(html.Contains("&#32;</font><font face=\"Courier New\" color=\"red\">=</font>"))
        << conctest::U(html);  // the space breaks the word
    EXPECT_TRUE(html.Contains("color=\"red\">?</font><br/>"));  // the line end
    EXPECT_FALSE(html.Contains("color=\"green\""));
    ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 2, "L"));
    // "b" is the second letter in its small form: 21.
    EXPECT_TRUE(html.Contains("b</font><font face=\"Courier New\" color=\"red\">1</font>"
                              "<font face=\"Courier New\" color=\"green\">21</font>"))
        << conctest::U(html);
    // Each busy state begun in the three readings has been ended.
    EXPECT_EQ(h.host.busyDepth, 0);
}

TEST(TextView, ReferenceCodesAndTheirSymbolsAreEscaped)
{
    Harness h;
    h.Project({"<B 1>a\n"});
    wxString html, text;
    ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 1, "LB"));
    EXPECT_TRUE(html.StartsWith("<font face=")) << conctest::U(html);
    // The heading names the layout's letters, padded with non-breaking spaces because HTML would
    // collapse plain ones.
    EXPECT_TRUE(html.Contains("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;L&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;B&nbsp;<br/>"));
    // A symbol stands right between the > of its opening tag and </font>, so an unescaped > would
    // show up as >></font>. The next two checks look for a raw < in the same way, as a symbol and
    // as a red code.
    EXPECT_FALSE(html.Contains(">></font>")) << conctest::U(html);
    EXPECT_FALSE(html.Contains("><</font>"));
    EXPECT_FALSE(html.Contains("color=\"red\"><"));
}

TEST(TextView, ALongTextIsShownToItsEnd)
{
    Harness h;
    std::string big;
    for (int i = 0; i < 9000; ++i)
        big += "ab cd\n";
    // The letter z occurs nowhere else in the 54,000 characters before it, so finding it shows
    // that the first item was read to its last line.
    big += "zz\n";
    h.Project({big, "last\n"});
    h.frame.m_textViewPageLimit = LONG_MAX;  // the ring's wrap, not the page's bound
    wxString html, text;
    ASSERT_TRUE(h.frame.fillviewtextOLD(html, text, 0, "L"));
    EXPECT_TRUE(html.Contains("z</font><font face=\"Courier New\">z</font>") ||
                html.Contains(">z</font>"));
    EXPECT_TRUE(html.Contains(">t</font>"));  // the second item's last word
    EXPECT_EQ(text, wxString("  1: item1.txt\n  2: item2.txt\n"));
}

TEST(TextView, AStopRequestEndsTheReadingAndNoItemShowsNothing)
{
    Harness h;
    h.Project({"ab cd\nef\n"});
    // Raises the stop flag from inside the reading, once more than three yields have passed, as a
    // user's request would come. The call must then return false and leave the list of texts
    // empty.
    h.host.onYield = [&](long n) {
        if (n > 3)
            h.frame.m_stopRequested = true;
    };
    wxString html, text;
    EXPECT_FALSE(h.frame.fillviewtextOLD(html, text, 0, "L"));
    EXPECT_TRUE(text.empty());
    // The hook goes first, so that no yield raises the flag again in the case without items.
    h.host.onYield = nullptr;
    h.Project({});
    EXPECT_FALSE(h.frame.fillviewtextOLD(html, text, 0, "L"));
    EXPECT_TRUE(html.empty());
    EXPECT_TRUE(h.host.messages.empty());
}

TEST(TextView, VocabularyEncodingsAndConfigLists)
{
    Harness h;
    h.Project({"x\n"});
    for (int value : arrayenc)
        h.app.m_encodingDescriptions.Add(wxFontMapperBase::GetEncodingDescription(static_cast<wxFontEncoding>(value)));
    h.frame.m_project.vocabWords.Add("Ab");
    // The word is escaped in the list, while the key in parentheses ends before the <.
    h.frame.m_project.vocabWords.Add("a<b");
    const wxString html = h.frame.VocabularyViewHtml();
    EXPECT_TRUE(html.StartsWith("Ab(Ab) : ")) << conctest::U(html);
    EXPECT_TRUE(html.Contains("a&lt;b(a) : ")) << conctest::U(html);
    // Keys are cut into groups of five, each followed by a space.
    const wxString firstLine = html.BeforeFirst('<');
    // Both sides count the groups. Three full groups, trimmed, are 17 characters with 2 spaces: 2
    // + 1 = 3 and 17 / 6 + 1 = 3.
    EXPECT_EQ(firstLine.AfterFirst(':').Trim(true).Trim(false).Freq(' ') + 1,
              firstLine.AfterFirst(':').Trim(true).Trim(false).length() / 6 + 1);
    const wxString encodings = h.frame.FontEncodingsText();
    EXPECT_TRUE(encodings.Contains("ISO8859_1\t")) << conctest::U(encodings);
    // Compared in lower case, so that a capital letter in a description cannot hide an unwanted
    // entry.
    EXPECT_FALSE(encodings.Lower().Contains("\tunknown"));
    EXPECT_FALSE(encodings.Lower().Contains("\tdefault"));
    wxArrayString names;
    names.Add("options");
    names.Add("FileHistory");
    // The names keep the order given, without sorting, under a line with their count.
    EXPECT_EQ(MyFrameCore::ConfigViewText(names), "2 Config entries found\noptions\nFileHistory\n");
    EXPECT_EQ(MyFrameCore::ConfigViewText(wxArrayString()), "0 Config entries found\n");
}

}  // namespace
