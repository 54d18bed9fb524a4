/*
 * Checks the encoding table and the functions that look things up in it: name to index or value,
 * value back to name, and charset numbers, along with the symbol type characters and the lists the
 * application core holds. An index is a position in the table and a value is the toolkit's
 * constant, and the two differ for the same name.
 */
#include "app/encodings.h"
#include "app/kiv5_core.h"

#include <gtest/gtest.h>
#include <wx/fontenc.h>

namespace {

// Each name must be in the table: an unknown one gives index -1, which would read before the start
// of arrayenc.
TEST(Encodings, TableMatchesTheToolkitConstants)
{
    // Entries 0..91 carry the toolkit's own value of the constant of their name.
    EXPECT_EQ(arrayenc[EncodingIndexByName("SYSTEM")], wxFONTENCODING_SYSTEM);
    EXPECT_EQ(arrayenc[EncodingIndexByName("ISO8859_1")], wxFONTENCODING_ISO8859_1);
    EXPECT_EQ(arrayenc[EncodingIndexByName("CP1251")], wxFONTENCODING_CP1251);
    EXPECT_EQ(arrayenc[EncodingIndexByName("UTF8")], wxFONTENCODING_UTF8);
    EXPECT_EQ(arrayenc[EncodingIndexByName("MACROMAN")], wxFONTENCODING_MACROMAN);
    EXPECT_EQ(arrayenc[EncodingIndexByName("MACKEYBOARD")], wxFONTENCODING_MACKEYBOARD);
    EXPECT_EQ(arrayenc[EncodingIndexByName("ISO2022_JP")], wxFONTENCODING_ISO2022_JP);
    EXPECT_EQ(arrayenc[EncodingIndexByName("GB2312")], wxFONTENCODING_GB2312);
    EXPECT_EQ(arrayenc[EncodingIndexByName("BIG5")], wxFONTENCODING_BIG5);
    EXPECT_EQ(arrayenc[EncodingIndexByName("SHIFT_JIS")], wxFONTENCODING_SHIFT_JIS);
    EXPECT_EQ(arrayenc[EncodingIndexByName("EUC_KR")], wxFONTENCODING_EUC_KR);
    EXPECT_EQ(arrayenc[EncodingIndexByName("JOHAB")], wxFONTENCODING_JOHAB);
    EXPECT_EQ(arrayenc[EncodingIndexByName("VIETNAMESE")], wxFONTENCODING_VIETNAMESE);
}

TEST(Encodings, LookupsTakeTheFirstEntry)
{
    struct {
        const char* name;
        int index;
        int value;
    } byName[] = {
        {"MACVIATNAMESE", 79, 78}, {"VIETNAMESE", 99, 39}, {"UTF8", 44, 43},
        {"MACMIN", 92, 49},        {"NOSUCH", -1, -7},
    };
    for (const auto& c : byName) {
        // UTF8 sits at index 44 with value 43. For a missing name the index is -1, while the value
        // lookup hands back the caller's fallback, here -7.
        EXPECT_EQ(EncodingIndexByName(c.name), c.index) << c.name;
        EXPECT_EQ(EncodingValueByName(c.name, -7), c.value) << c.name;
    }
    EXPECT_EQ(EncodingNameByValue(49), "MACROMAN");  // not its alias MACMIN
    EXPECT_EQ(EncodingNameByValue(28), "CP936");
}

TEST(Encodings, CharsetNumbers)
{
    struct {
        int value;
        int charset;
    } byValue[] = {{28, 134}, {30, 136}, {33, 0}, {32, 204}, {-1, 0}, {1000, 0}, {55, 161}};
    for (const auto& c : byValue)
        EXPECT_EQ(GetCharsetNumber(c.value), c.charset) << c.value;
    // Zero is the answer for an unknown value such as 1000 but also for 33, so it does not by
    // itself mean "not found".
    EXPECT_EQ(charsetnum(95), 136);
    EXPECT_EQ(charsetnum(0), 0);
    EXPECT_EQ(charsetnum(22), 255);
    EXPECT_EQ(charsetnum(100), 0);
    // The count covers entries not looked up above, so one lost or wrongly filled in still shows.
    int nonZero = 0;
    for (int n : charsetnumber)
        nonZero += n != 0;
    EXPECT_EQ(nonZero, 22);
}

TEST(Encodings, SymbolTypeCharacters)
{
    const wxString expected = "=.1/63450+-#()<>:`!?;,";
    for (int code = 0; code < 22; ++code)
        EXPECT_EQ(Code2SYMB(code), wxString(expected[code])) << code;
    // Codes 0 to 21 have a character each; codes outside that range give "_", which is not one of
    // the 22.
    EXPECT_EQ(Code2SYMB(17), "`");
    EXPECT_EQ(Code2SYMB(22), "_");
    EXPECT_EQ(Code2SYMB(-1), "_");
}

TEST(Encodings, ApplicationListsFollowTheTable)
{
    Kiv5AppCore app;
    app.InitCore();
    // ASSERT, because index 44 is read below and a short list must stop the test first.
    ASSERT_EQ(app.m_encodingNames.size(), 100u);
    ASSERT_EQ(app.m_encodingDescriptions.size(), 100u);
    EXPECT_EQ(app.m_encodingNames[44].Upper(), "UTF-8");
    EXPECT_EQ(app.m_frameTitle, "Tarvelo 5.0");
}

}  // namespace
