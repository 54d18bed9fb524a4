// The script writer: the text of a project with every setting at its
// default, the settings written when they differ, web and encoded items,
// and a failed write that leaves the target alone.

#include "commands/script_writer.h"
#include "project/project_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

// A project as the project dialog leaves it with every setting at its
// default: vocabulary on, letters merged, references off, line numbers in use.
// Its letters are written all the same: the script reader's default letters
// are those of the alphabet list the script is run with.
project DefaultProject()
{
    project p;
    // The record is cleared before any field is set; an assignment moved above this call could be
    // lost.
    ClearProjectRecord(p);
    p.title = "T";
    p.buildvocabcheck = true;
    p.capitaloption = true;
    p.alphabet = "English";
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'";
    p.smaller = "abcdefghijklmnopqrstuvwxyz-'";
    // The three strings run in step, one place for each letter: the closing 33 belongs to the
    // hyphen and the apostrophe, which are the same in both letter strings.
    p.codings = "1111111111111111111111111133";
    p.referoption = true;
    p.begin = "<";
    p.end = ">";
    p.eol = "/";
    p.join = p.endhyphen = p.rmcontext = "";
    p.begincomment = "((";
    p.endcomment = "))";
    p.maxdigits = 3;
    // The reference arrays are indexed by the character code of the symbol. The width of L stays
    // at 0 while maxdigits is 3, which lets a test see the writer replace it.
    p.refInUse[int('L')] = 1;
    p.refMaxLength[int('L')] = 0;
    p.refMeaning[int('L')] = "Line";
    // Each item has its encoding at the same place in enc, so the two lists must grow and be
    // emptied together.
    p.urllist.Add("a.txt");
    p.urllist.Add("b.txt");
    p.enc.Add("UTF8");
    p.enc.Add("UTF8");
    return p;
}

wxString Lines(std::initializer_list<const char*> lines)
{
    // Every line given ends in CR LF, the last one too, so a closing empty string in the list asks
    // for one blank line at the end of the text.
    wxString text;
    for (const char* line : lines)
        text << wxString::FromUTF8(line) << "\r\n";
    return text;
}

TEST(ScriptWriter, DefaultProjectMatchesTheGoldenFile)
{
    // The project is not const because writing changes it: the width of L goes in as 0 and comes
    // back as 3.
    project p = DefaultProject();
    const wxString dir = testenv::MakeTempDir("script_golden");
    const wxString path = dir + "/T.kvx";
    // A failure here ends the test, since the comparison below needs the written file.
    ASSERT_TRUE(WriteProjectScript(path, p, ScriptWriterFont()));
    EXPECT_EQ(testenv::ReadFile(path), testenv::ReadFile(testenv::Fixture("commands/fixtures/script_all_defaults.kvx")));
    EXPECT_EQ(p.refMaxLength[int('L')], 3) << "the line-number width is taken from maxdigits";
}

TEST(ScriptWriter, SettingsThatDifferAreWrittenInOrder)
{
    project p = DefaultProject();
    p.title = "My Bible";
    // With both lists empty the expected text has no item lines and passes from the title straight
    // to the charset.
    p.urllist.Clear();
    p.enc.Clear();
    p.charset = 204;
    p.buildvocabcheck = false;
    p.capitaloption = false;
    p.alphabet = "Russian";
    // Letters outside ASCII are expected as hexadecimal character references, so the first
    // capital, U+0410, appears by its code 410.
    p.capital = wxString::FromUTF8("АБ");
    p.smaller = wxString::FromUTF8("аб");
    p.codings = "11";
    p.referoption = false;
    p.begin = "{";
    p.end = "}";
    p.eol = "|";
    p.join = "+";
    p.endhyphen = "-";
    p.rmcontext = "1";
    p.begincomment = "[[";
    p.endcomment = "]]";
    // B is set after L, yet its row comes first: rows follow the symbols, not the order of
    // setting. B keeps its own width of 7, while L again gets 3 from maxdigits.
    p.refInUse[int('B')] = 1;
    p.refMaxLength[int('B')] = 7;
    p.refValue[int('B')] = "Gen & Ex";
    p.refMeaning[int('B')] = "Book";
    ScriptWriterFont font;
    font.face = "DejaVu Sans";
    font.pointSize = 10;
    font.bold = font.italic = font.strikethrough = font.underline = true;
    EXPECT_EQ(std::string(ProjectScriptText(p, font).utf8_str()),
              Lines({"<kvx>", "<new project=\"My&#32;Bible.kiv\">", "<charset>204</charset>",
                     "<fontname>DejaVu&#32;Sans</fontname>", "<size>10</size>", "<bold>True</bold>",
                     "<italic>True</italic>", "<strikethru>True</strikethru>",
                     "<underline>True</underline>", "<buildvocabcheck>0</buildvocabcheck>",
                     "<capitaloption>separate</capitaloption>", "<alphabet>Russian</alphabet>",
                     "<capital>&#x410;&#x411;</capital>", "<smaller>&#x430;&#x431;</smaller>",
                     "<codings>11</codings>", "<referoption>type1</referoption>", "<begin>{</begin>",
                     "<end>}</end>", "<eol>|</eol>", "<join>+</join>", "<endhyphen>-</endhyphen>",
                     "<rmcontext>1</rmcontext>", "<begincomment>[[</begincomment>",
                     "<endcomment>]]</endcomment>",
                     "<row><symbol>B</symbol><maxlength>7</maxlength><value>Gen&#32;&amp;&#32;Ex</value>"
                     "<meaning>Book</meaning></row>",
                     "<row><symbol>L</symbol><maxlength>3</maxlength><value></value><meaning>Line</meaning></row>",
                     "</new>", "</kvx>", ""}).utf8_str().data());
}

TEST(ScriptWriter, NamesComparedInAnyCaseLettersExactly)
{
    // The alphabet and font names differ from the defaults in case alone, so neither gets a line.
    // The capitals lack just the apostrophe, and that one character is enough to have them
    // written.
    project p = DefaultProject();
    p.alphabet = "english";
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
    ScriptWriterFont font;
    font.face = "courier new";
    const wxString text = ProjectScriptText(p, font);
    EXPECT_EQ(text.Find("<fontname>"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("<alphabet>"), wxNOT_FOUND);
    EXPECT_NE(text.Find("<capital>ABCDEFGHIJKLMNOPQRSTUVWXYZ-</capital>"), wxNOT_FOUND);
}

TEST(ScriptWriter, WebAndEncodedItems)
{
    struct Case {
        const char* item;
        const char* enc;
        const char* line;
    };
    // The start of the item picks the element: http and https give url, a plain path or a file:
    // address gives filepath. The enc attribute appears when the encoding is not UTF8. In the last
    // case file: is dropped and %20 becomes a space, which is then escaped.
    const Case cases[] = {
        {"https://example.org/a.html", "UTF8", "<url>https://example.org/a.html</url>"},
        {"http://example.org/b.html", "CP1252", "<url enc=\"CP1252\">http://example.org/b.html</url>"},
        {"/texts/ru.txt", "CP1251", "<filepath enc=\"CP1251\">/texts/ru.txt</filepath>"},
        {"file:/texts/my%20a.txt", "UTF8", "<filepath>/texts/my&#32;a.txt</filepath>"},
    };
    for (const Case& c : cases) {
        project p = DefaultProject();
        p.urllist.Clear();
        p.enc.Clear();
        p.urllist.Add(c.item);
        p.enc.Add(c.enc);
        const wxString text = ProjectScriptText(p, ScriptWriterFont());
        // The line end is part of the search, so anything written after the closing tag would fail
        // the case.
        EXPECT_NE(text.Find(wxString(c.line) + "\r\n"), wxNOT_FOUND) << c.item << "\n" << text;
    }
}

TEST(ScriptWriter, FailedWriteLeavesNothing)
{
    project p = DefaultProject();
    const wxString dir = testenv::MakeTempDir("script_fail");
    // The folder "missing" is never made, so the file cannot be created; the next check shows that
    // the writer does not make the folder either.
    EXPECT_FALSE(WriteProjectScript(dir + "/missing/T.kvx", p, ScriptWriterFont()));
    EXPECT_FALSE(wxFileName::Exists(dir + "/missing"));
}

}  // namespace
