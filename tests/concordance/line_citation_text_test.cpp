// A cited line of another script is written as references from end to end,
// however long it is, with its keys marked.

#include "concordance_harness.h"

#include "output/escapers.h"

#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

TEST(LineCitationText, ALongLineOfAnotherScriptIsWrittenWhole)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.Alphabet(wxString::FromUTF8("ΑΒΓΔ"), wxString::FromUTF8("αβγδ"), "1111");
    const wxString words[] = {wxString::FromUTF8("αβ"), wxString::FromUTF8("Γδ"), wxString::FromUTF8("δα&")};
    const wxString key = wxString::FromUTF8("βγ");
    for (bool bold : {true, false}) {
        wxString line, cited;
        for (int i = 0; i < 600; ++i) {
            const bool hit = i == 300 || i == 599;
            const wxString word = hit ? wxString::FromUTF8("ΒΓ") : words[i % 3];
            line += (i ? " " : "") + word;
            const wxString escaped = StringToXMLwithSpace(word);
            cited += (i ? " " : "") + (hit && bold ? "<B>" + escaped + "</B>" : escaped);
        }
        h.Project({U(line) + "\n"});
        h.app.m_options.bold = bold;
        EXPECT_EQ(U(h.Line("Keys", "word", key)),
                  U("<LineConcordance><word f=\"0\" w=\"" + key + "\">" + R(1) + "<line>" + cited
                    + "</line></word></LineConcordance>"))
            << (bold ? "bold" : "plain");
    }
}

}  // namespace

namespace {

// Words longer than every key, and prefixes, are marked as the key matcher
// decides whatever their length.
TEST(LineCitationText, KeysOfSeveralLengthsMarkTheirWordsOnly)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.app.m_options.bold = true;
    h.Project({"a ab abc abcd abcdefghij x\n"});
    struct Case {
        const char* group;
        const char* mode;
        const char* keys;
        const char* heading;
        const char* line;
    };
    const Case cases[] = {
        {"anyKey", "word", "ab abcd", "ab abcd ", "a <B>ab</B> abc <B>abcd</B> abcdefghij x"},
        {"anyKey", "word", "a abcdefghij", "a abcdefghij ", "<B>a</B> ab abc abcd <B>abcdefghij</B> x"},
        {"anyKey", "prefix", "abc", "abc ", "a ab <B>abc</B> <B>abc</B>d <B>abc</B>defghij x"},
        {"anyKey", "prefix", "ab abcde", "ab abcde ", "a <B>ab</B> <B>ab</B>c <B>ab</B>cd <B>ab</B>cdefghij x"},
        {"anyKey", "suffix", "j", "j ", "a ab abc abcd abcdefghi<B>j</B> x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(h.Line(c.group, c.mode, c.keys)),
                  U(wxString("<LineConcordance><word f=\"0\" w=\"") + c.heading + "\">" + R(1) + "<line>" + c.line
                    + "</line></word></LineConcordance>"))
            << c.mode << " " << c.keys;
}

}  // namespace

namespace {

// A cited line, and a KWIC context, read as the text: the mark the scanner
// adds before a line end inside a comment is no part of them, a mark the
// text holds is, and a word an end hyphen breaks reads whole. A word that
// goes on past a comment or a stray end symbol is cited whole, and what it
// goes on past stands in it as written.
TEST(LineCitationText, CitationsReadAsTheTextWhereLinesEnd)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.app.m_options.context = 40;
    h.app.m_options.bold = true;
    conctest::Rules rules;
    rules.eol = "/";
    rules.endhyphen = "-";
    rules.begincomment = "((";
    rules.endcomment = "))";
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        const char* line;
        const char* right;
    };
    const Case cases[] = {
        {"line end inside a comment", "x ((b\nc)) d\ne f\n", "x", "<B>x</B> ((b", "<B>x</B> ((b c)) d/e f/"},
        {"the line after it", "x ((b\nc)) d\ne f\n", "d", "c)) <B>d</B>", "<B>d</B>/e f/"},
        {"comment over three lines", "a ((b\nc\nd)) e\n", "a", "<B>a</B> ((b", "<B>a</B> ((b c d)) e/"},
        {"a mark of the text inside a comment", "x ((b/\nc))\n", "x", "<B>x</B> ((b/", "<B>x</B> ((b/ c))/"},
        {"comment closed on its line", "x ((b))\ny\n", "x", "<B>x</B> ((b))", "<B>x</B> ((b))/y/"},
        {"end hyphen before a mark", "the exam-/\nple word\n", "word", "the example <B>word</B>", "<B>word</B>/"},
        {"comment inside a word", "the exa((c))mple word\n", "example", "the <B>exa((c))mple</B> word",
         "<B>exa((c))mple</B> word/"},
        {"comment and end hyphen", "the exam((c))-/\nple word\n", "example", "the <B>exam((c))ple</B> word",
         "<B>exam((c))ple</B> word/"},
        {"stray end symbols inside a word", "the e))xa>mple word\n", "example", "the <B>e))xa&gt;mple</B> word",
         "<B>e))xa&gt;mple</B> word/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Project({c.text}, rules);
        const std::string line = U(h.Line("Keys", "word", c.key));
        EXPECT_NE(line.find(std::string("<line>") + c.line + "</line>"), std::string::npos) << line;
        const std::string kwic = U(h.Kwic("Keys", "word", c.key));
        EXPECT_NE(kwic.find(std::string("<rightc>") + c.right + "</rightc>"), std::string::npos) << kwic;
    }
}

}  // namespace
