// Reading script files: commands with their texts, attributes and lines;
// one clear refusal for every kind of bad file; no input crashes the reader.

#include "commands/script_file.h"
#include "files/xml_load.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <iterator>
#include <random>

namespace {

// Each call also checks that ParseScript's result and its message agree: success leaves the
// message empty, a refusal fills it. A test that does not ask for the error still gets that check.
std::vector<ScriptNode> Parse(const std::string& text, wxString* error = nullptr)
{
    std::vector<ScriptNode> commands;
    wxString message;
    const bool ok = ParseScript(text, "test.kvx", commands, message);
    EXPECT_EQ(ok, message.empty()) << message.utf8_string();
    if (error)
        *error = message;
    return commands;
}

TEST(ScriptReader, CommandsKeepOrderTextAttributesAndLines)
{
    const auto commands = Parse("<kvx>\n"
                                "  <echo>hello world</echo>\n"
                                "  <!-- a note -->\n"
                                "  <line style=\"index\" keyslist='a b'/>\n"
                                "  <new project=\"p.kiv\">\n"
                                "    <filepath enc=\"CP1252\">a.txt</filepath>\n"
                                "    <row><symbol>A</symbol><value>Book</value></row>\n"
                                "  </new>\n"
                                "  loose text\n"
                                "</kvx>\n");
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].name, "echo");
    EXPECT_EQ(commands[0].text, "hello world");
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].name, "comment");
    EXPECT_EQ(commands[1].text, " a note ");
    EXPECT_EQ(commands[2].name, "line");
    EXPECT_EQ(commands[2].Attribute("style"), "index");
    EXPECT_EQ(commands[2].Attribute("keyslist"), "a b");
    EXPECT_FALSE(commands[2].HasAttribute("scope"));
    EXPECT_EQ(commands[2].Attribute("scope", "none"), "none");
    EXPECT_EQ(commands[2].line, 4);
    const ScriptNode& created = commands[3];
    ASSERT_EQ(created.children.size(), 2u);
    EXPECT_EQ(created.children[0].text, "a.txt");
    EXPECT_EQ(created.children[0].Attribute("enc"), "CP1252");
    ASSERT_EQ(created.children[1].children.size(), 2u);
    EXPECT_EQ(created.children[1].children[1].text, "Book");
    EXPECT_EQ(commands[4].name, "text");
}

TEST(ScriptReader, WhitespaceOnlyTextIsNoCommandAndEntitiesAreRead)
{
    // The text opens with a UTF-8 byte order mark and uses CRLF and a tab, none of which may
    // become a command. The hexadecimal reference 3b1 has to give the bytes CE B1, as if the
    // letter had been typed.
    const auto commands = Parse("\xEF\xBB\xBF<kvx>\r\n\t<echo>&lt;&#x3b1;&gt; caf\xC3\xA9</echo>\r\n</kvx>");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, wxString::FromUTF8("<\xCE\xB1> caf\xC3\xA9"));
}

TEST(ScriptReader, BadScriptsAreRefusedWithOneMessageNamingTheFile)
{
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "Script test.kvx is empty"},
        {"<kvx>\n<echo>a</echo>\n\n\n\n<line>\n</kvx>\n", "Script test.kvx, line 7: mismatched tag"},
        {"<kvx><echo>a</echo>", "Script test.kvx, line 1: no element found"},
        {"   \n", "Script test.kvx, line 2: no element found"},
        {"<Kvx><echo>a</echo></Kvx>", "Script test.kvx is not a script: its root element is \"Kvx\", not \"kvx\""},
        {"<kiv5/>", "Script test.kvx is not a script: its root element is \"kiv5\", not \"kvx\""},
        {"<kvx>\xff\xfe</kvx>", "Script test.kvx, line 1: not well-formed (invalid token)"},
    };
    for (const Case& c : cases) {
        wxString error;
        // Two of the texts hold a complete echo before the error; it must not come back either.
        EXPECT_TRUE(Parse(c.text, &error).empty()) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(ScriptReader, FilesMissingOrEmptyAreRefused)
{
    const wxString dir = testenv::MakeTempDir("scripts");
    std::vector<ScriptNode> commands;
    wxString error;
    EXPECT_FALSE(ReadScriptFile(dir + "/absent.kvx", commands, error));
    EXPECT_EQ(error, "Script absent.kvx not found");
    // A folder exists but is no file to read, so it gets the same answer as an absent script. The
    // message gives the last part of the path alone.
    EXPECT_FALSE(ReadScriptFile(dir, commands, error));  // a folder
    EXPECT_EQ(error, wxString("Script ") + wxFileName(dir).GetFullName() + " not found");
    testenv::WriteFile(dir + "/empty.kvx", "");
    EXPECT_FALSE(ReadScriptFile(dir + "/empty.kvx", commands, error));
    EXPECT_EQ(error, "Script empty.kvx is empty");
    testenv::WriteFile(dir + "/good.kvx", "<kvx><time/></kvx>");
    EXPECT_TRUE(ReadScriptFile(dir + "/good.kvx", commands, error));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "time");
}

// Markup in comments, CDATA and quoted values nests nothing; the line named
// is the one where the elements went too deep.
TEST(ScriptReader, NestingDepthIsTheParsersOwn)
{
    std::string nested = "<kvx><b/><c x='>'><!-- <d> --><![CDATA[<e>]]></c>\n", closed;
    for (int i = 0; i < kScriptMaxDepth; ++i) {
        nested += "<a>";
        closed += "</a>";
    }
    wxString error;
    Parse(nested + closed + "</kvx>", &error);
    EXPECT_EQ(error, "");
    Parse(nested + "\n<a>", &error);
    EXPECT_EQ(error, "Script test.kvx, line 3: elements nested too deeply");
}

// The Latin-1 characters by name, U+00A0 to U+00FF, as scripts declare
// them.
constexpr const char* kLatin1Names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// A script's elements nest 65 deep, but it declares as many entities as any
// file: the Latin-1 characters by name, one a line, are read, in values and
// in text. Past the limit the script is refused for its entities, on the
// line of the first one too many.
TEST(ScriptReader, EntitiesAreCountedApartFromTheDepth)
{
    // Entry i has to stand for U+00A0 plus i, since the character numbers below are worked out
    // from the index; a name left out would shift the ones after it.
    static_assert(std::size(kLatin1Names) == 96);
    const auto declaring = [](int count) {
        std::string text = "<!DOCTYPE kvx [\n";
        for (int i = 0; i < count; ++i) {
            const std::string name = i < 96 ? kLatin1Names[i] : "x" + std::to_string(i);
            text += "<!ENTITY " + name + " \"&#" + std::to_string(0xA0 + i % 96) + ";\">\n";
        }
        return text +
               "]>\n<kvx>\n<new project=\"caf&eacute;&nbsp;&yuml;.kiv\"><filepath>&Eacute;t&eacute;.txt</filepath>"
               "</new>\n<echo>caf&eacute; &amp; th&eacute;</echo>\n</kvx>\n";
    };
    const auto commands = Parse(declaring(96));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].Attribute("project"), wxString::FromUTF8("caf\xC3\xA9\xC2\xA0\xC3\xBF.kiv"));
    ASSERT_EQ(commands[0].children.size(), 1u);
    EXPECT_EQ(commands[0].children[0].text, wxString::FromUTF8("\xC3\x89t\xC3\xA9.txt"));
    EXPECT_EQ(commands[1].text, wxString::FromUTF8("caf\xC3\xA9 & th\xC3\xA9"));
    // Exactly the limit is still read. Below, 100000 entities give the same line as 1001, since
    // the first one too many is what is named.
    EXPECT_EQ(Parse(declaring(kXmlFileMaxEntities)).size(), 2u);
    for (const int count : {kXmlFileMaxEntities + 1, 100000}) {
        wxString error;
        EXPECT_TRUE(Parse(declaring(count), &error).empty());
        EXPECT_EQ(error, "Script test.kvx, line 1002: more than 1000 entities declared: the file is not read");
    }
}

TEST(ScriptReader, TruncatedBinaryDeepAndHugeInputNeverCrash)
{
    const std::string good = "<kvx><new project=\"x.kiv\"><filepath>a.txt</filepath><row><symbol>A</symbol>"
                             "</row></new><echo>&amp;</echo><!-- c --></kvx>";
    // Each cut leaves at least the root's closing tag unfinished, so each shorter text has to be
    // refused with a message, the empty one included.
    for (size_t n = 0; n < good.size(); ++n) {
        wxString error;
        Parse(good.substr(0, n), &error);
        EXPECT_FALSE(error.empty()) << n;
    }
    std::string deep = "<kvx>";
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    wxString error;
    EXPECT_TRUE(Parse(deep, &error).empty());
    EXPECT_EQ(error, "Script test.kvx, line 1: elements nested too deeply");

    // The fixed seed gives the same damaged texts on each run, so a crash can be repeated. Up to
    // four bytes change per round, and the result may still be well-formed, so nothing is expected
    // of it.
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        std::vector<ScriptNode> commands;
        ParseScript(bytes, "fuzz.kvx", commands, error);  // any outcome but a crash
    }

    // Breadth is not held to the limit on depth: 100000 elements side by side are read, and the
    // exact count shows that the line breaks between them add no commands.
    std::string huge = "<kvx>";
    for (int i = 0; i < 100000; ++i)
        huge += "<echo a=\"1\">some text</echo>\n";
    huge += "</kvx>";
    EXPECT_EQ(Parse(huge).size(), 100000u);
}

}  // namespace
