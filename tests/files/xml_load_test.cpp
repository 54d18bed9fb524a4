// The nesting every XML file a user gives is measured by before the
// toolkit builds its tree: nothing the parser reads as elements is hidden
// from the measure, and a file nested too deeply is refused, never built.

#include "files/xml_load.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The text as UTF-16 with a byte-order mark, in either byte order.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

// The depth the parser builds, where the toolkit can hold it.
int BuiltDepth(const wxXmlNode* node)
{
    int deepest = 0;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            deepest = std::max(deepest, BuiltDepth(c));
    return deepest + 1;
}

TEST(XmlLoad, TheMeasureSeesEveryElementTheParserBuilds)
{
    const std::string deep = Repeat("<a>", 50) + "-->?>" + Repeat("</a>", 50);
    struct Case {
        const char* name;
        std::string text;
        int depth;
    } cases[] = {
        {"plain", "<r>" + deep + "</r>", 51},
        {"a literal of the internal subset holds \"<!--\"", "<!DOCTYPE r [<!ENTITY e \"a>b<!--\">]><r>" + deep + "</r>",
         51},
        {"a literal holds \"<?\"", "<!DOCTYPE r [<!ENTITY f 'x><?'>]><r>" + deep + "</r>", 51},
        {"the system literal holds \"<!--\"", "<!DOCTYPE r SYSTEM \"a><!--\"><r>" + deep + "</r>", 51},
        {"a comment of the subset holds a quote", "<!DOCTYPE r [<!-- it's -->]><r>" + deep + "</r>", 51},
        {"a processing instruction of the subset holds \"]>\"", "<!DOCTYPE r [<?p ]> ?>]><r>" + deep + "</r>", 51},
        {"markup in comments, sections and values is not counted",
         "<r><b x='>' y=\"'>\"></b><!-- <d> --><![CDATA[<e>]]><?p <f>?></r>", 2},
    };
    for (const Case& c : cases) {
        int line = 0;
        EXPECT_EQ(ScanNestingDepth(c.text, 1000, line), c.depth) << c.name;
        wxXmlDocument doc;
        ASSERT_EQ(LoadXmlDocument(c.text, 1000, wxXMLDOC_NONE, doc, line), XmlLoad::Loaded) << c.name;
        EXPECT_EQ(BuiltDepth(doc.GetRoot()), c.depth) << c.name;
    }
}

TEST(XmlLoad, UnicodeTextIsMeasuredAsTheParserReadsIt)
{
    const std::string flat = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>" + Repeat("<a>x</a>", 3000) + "</r>";
    const std::string nested = "<r>" + Repeat("<a>", 40) + Repeat("</a>", 40) + "</r>";
    for (bool bigEndian : {false, true}) {
        int line = 0;
        EXPECT_EQ(ScanNestingDepth(Utf16(flat, bigEndian), 1000, line), 2) << bigEndian;
        EXPECT_EQ(ScanNestingDepth(Utf16(nested, bigEndian), 1000, line), 41) << bigEndian;
        // Without a byte-order mark the parser takes it from the first "<".
        EXPECT_EQ(ScanNestingDepth(Utf16(nested, bigEndian).substr(2), 1000, line), 41) << bigEndian;
        wxXmlDocument doc;
        EXPECT_EQ(LoadXmlDocument(Utf16(flat, bigEndian), 1000, wxXMLDOC_NONE, doc, line), XmlLoad::Loaded);
    }
}

TEST(XmlLoad, PastTheLimitNoTreeIsMade)
{
    int line = 0;
    wxXmlDocument doc;
    const std::string atLimit = Repeat("<a>", 1000) + Repeat("</a>", 1000);
    EXPECT_EQ(LoadXmlDocument(atLimit, 1000, wxXMLDOC_NONE, doc, line), XmlLoad::Loaded);
    EXPECT_EQ(line, 0);

    // A million levels, unclosed or closed, on the third line: the toolkit
    // would end the program freeing their tree.
    const std::string opened = "<?xml version=\"1.0\"?>\n<r>\n" + Repeat("<a>", 1000000);
    for (const std::string& text : {opened, opened + Repeat("</a>", 1000000) + "</r>"}) {
        wxXmlDocument deep;
        EXPECT_EQ(LoadXmlDocument(text, 1000, wxXMLDOC_NONE, deep, line), XmlLoad::TooDeep);
        EXPECT_EQ(line, 3);
        EXPECT_FALSE(deep.IsOk());
    }
    wxLogNull quiet;  // the parser's complaint
    EXPECT_EQ(LoadXmlDocument("<r><a></r>", 1000, wxXMLDOC_NONE, doc, line), XmlLoad::NotLoaded);
}

}  // namespace
