/*
 * Pins the exact output of the escapers: text to XML with three treatments of the space, text or
 * XML to RTF, and XML back to text. The tests share only the helper U, and as they compare whole
 * strings, a change of number base or letter case fails. The round trip ties escaping and decoding
 * together.
 */
#include "output/escapers.h"

#include <gtest/gtest.h>

namespace {

wxString U(unsigned long code)
{
    return wxString(wxUniChar(code));
}

// The three results differ only in the first row, where the space becomes a reference, becomes
// &nbsp; or stays. Code 233 is written in decimal, and the codes from 0x3B1 to 0x20000 in
// lower-case hexadecimal.
TEST(Escapers, XmlEscapersTable)
{
    struct Case {
        wxString in, xml, nbsp, space;
    } cases[] = {
        {"a b", "a&#32;b", "a&nbsp;b", "a b"},
        {"\t\n\r", "&#9;&#10;&#13;", "&#9;&#10;&#13;", "&#9;&#10;&#13;"},
        {"&<>", "&amp;&lt;&gt;", "&amp;&lt;&gt;", "&amp;&lt;&gt;"},
        {"\"'", "&#34;&#39;", "&#34;&#39;", "&#34;&#39;"},
        {U(233), "&#233;", "&#233;", "&#233;"},                 // Latin-1
        {U(0x3B1), "&#x3b1;", "&#x3b1;", "&#x3b1;"},            // Greek alpha
        {U(0x4E2D), "&#x4e2d;", "&#x4e2d;", "&#x4e2d;"},
        {U(0x1D11E), "&#x1d11e;", "&#x1d11e;", "&#x1d11e;"},    // above U+FFFF
        {U(0x20000), "&#x20000;", "&#x20000;", "&#x20000;"},    // above U+1FFFF: the full code
        {U(127), U(127), U(127), U(127)},
        {U(1) + "x" + U(0xFFFE) + U(0x1F), "x", "x", "x"},      // controls XML cannot carry
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringToXML(c.in), c.xml) << c.in;
        EXPECT_EQ(StringToXMLwithNBSP(c.in), c.nbsp) << c.in;
        EXPECT_EQ(StringToXMLwithSpace(c.in), c.space) << c.in;
    }
}

TEST(Escapers, SingleCharacter)
{
    EXPECT_EQ(StringToXML(0), "");
    EXPECT_EQ(StringToXML(65), "A");
    EXPECT_EQ(StringToXML(32), "&#32;");
    // Upper-case digits here, where the string form gives &#x4e2d;.
    EXPECT_EQ(StringToXML(0x4E2D), "&#x4E2D;");
    EXPECT_EQ(StringToXML(233), "&#233;");
    EXPECT_EQ(StringToXML('&'), "&amp;");
}

TEST(Escapers, Rtf)
{
    EXPECT_EQ(StringToRtf(U(233)), "\\u233?");
    EXPECT_EQ(StringToRtf("\t"), "\t");
    EXPECT_EQ(StringToRtf("\\{}"), "\\\\\\{\\}");
    EXPECT_EQ(StringToRtf(U(0xAC00)), "\\u44032?");
    // U+1D11E is the pair D834 DD1E, each half signed
    EXPECT_EQ(StringToRtf(U(0x1D11E)), "\\u-10188?\\u-8930?");

    EXPECT_EQ(XMLToRtfString("<B>key</B>"), "{\\b key\\b0}");
    EXPECT_EQ(XMLToRtfString("&#233;"), "\\u233?");
    // A < decoded from a reference stays as text, while the raw one in the next case is dropped.
    EXPECT_EQ(XMLToRtfString("&lt;&#32;&amp;"), "< &");
    EXPECT_EQ(XMLToRtfString("<b>"), "b>");
    EXPECT_EQ(XMLToRtfString("{x}\\"), "\\{x\\}\\\\");
    EXPECT_EQ(XMLToRtfString(U(0x3B1)), "\\u945?");
    EXPECT_EQ(XMLToRtfString("&#x1d11e;"), "\\u-10188?\\u-8930?");
}

TEST(Escapers, BackToText)
{
    struct {
        wxString in, out;
    } cases[] = {
        {"&#65;&#x41;&#X41;", "AAA"},
        {"&nbsp;", " "},
        {"&AMP;", "&"},
        {"a&copy;b", "ab"},
        {"<B>key</B>", "<B>key</B>"},
        {"&#x20000;", U(0x20000)},
        {"fish & chips", "fish & chips"},  // no terminator: literal
        {"&#;x", "x"},
        {"&#0;", ""},
        {"&#99999999999999;", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XMLToTextString(c.in), c.out) << c.in;
}

TEST(Escapers, RoundTripThroughText)
{
    // Holds only characters that XML can carry, since dropped ones could not come back. Its plain
    // spaces show that &nbsp; decodes to an ordinary space.
    wxString text = "Ζεύς & \"Hera\" <ok> " + U(0x1D11E) + U(0x20000) + "\t" + U(255);
    EXPECT_EQ(XMLToTextString(StringToXML(text)), text);
    EXPECT_EQ(XMLToTextString(StringToXMLwithNBSP(text)), text);
    EXPECT_EQ(XMLToTextString(StringToXMLwithSpace(text)), text);
}

TEST(Escapers, DropNonXmlChars)
{
    EXPECT_EQ(DropNonXmlChars("a" + U(1) + "b\t" + U(0xFFFF) + U(0x1D11E)), "ab\t" + U(0x1D11E));
    EXPECT_EQ(DropNonXmlChars(""), "");
}

}  // namespace

namespace {

// Escaping must follow decoding: the backslash from &#92; would otherwise form the control word
// \par.
TEST(Escapers, RtfFromReferencesHoldsNoNulAndNoRawSpecials)
{
    const wxString rtf = XMLToRtfString("a&#0;b&#x0;c");
    EXPECT_EQ(rtf, "abc");
    EXPECT_EQ(rtf.find(wxUniChar(0)), wxString::npos);
    // A brace or backslash written as a reference is still text.
    EXPECT_EQ(XMLToRtfString("&#123;&#92;par&#125;"), "\\{\\\\par\\}");
}

}  // namespace
