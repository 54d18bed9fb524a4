// The encoding dialog's preview: the first lines of a file as the scanner
// reads them, from a bounded number of bytes.

#include "projectdialogs/encoding_preview.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

wxString Text(std::initializer_list<int32_t> codes)
{
    wxString text;
    for (int32_t c : codes)
        text += wxUniChar(static_cast<wxUint32>(c));
    return text;
}

wxString Fixture(const char* name)
{
    return testenv::Fixture(wxString("scanner/fixtures/") + name);
}

TEST(EncodingPreview, ShowsTheFirstLineAsTheScannerReadsIt)
{
    struct Case {
        const char* fixture;
        const char* encoding;
        wxString note;  // the line before the text
        wxString line;  // the file's first line
    };
    const wxString vietnamese = wxString::FromUTF8("Tiếng Việt có dấu");
    const wxString latin = wxString::FromUTF8("Grüße café");
    const std::vector<Case> cases = {
        {"cp1251_no_bom.txt", "CP1251", "", wxString::FromUTF8("Привет мир")},
        {"latin1_read_as_utf8.txt", "ISO8859_1", "", latin},
        {"utf8_no_bom.txt", "UTF8", "", wxString::FromUTF8("Grüße")},
        // Shin, qamats, shin dot, lamed, vav and holam joined, final mem ...
        {"cp1255_hebrew_points.txt", "CP1255", "",
         Text({0x5E9, 0x5B8, 0x5C1, 0x5DC, 0xFB4B, 0x5DD, ' ', 0x5E2, 0xFB4B, 0x5DC, 0x5B8, 0x5DD})},
        {"cp1258_vietnamese.txt", "CP1258", "", vietnamese},
        {"cp1258_vietnamese.txt", "VIETNAMESE", "", vietnamese},
        // Bytes the encoding does not read are said so first.
        {"latin1_read_as_utf8.txt", "UTF8", "The file is not valid in UTF8: it is read as ISO8859_1\n", latin},
        {"utf8_no_bom.txt", "CP1255", "Some bytes of the file are not valid in CP1255\n",
         Text({'G', 'r', 0x5B3, 0xBC, 0x5B3, 0x9F, 'e'})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewFileLines(Fixture(c.fixture), c.encoding, 1), c.note + c.line + "\n")
            << c.fixture << " as " << c.encoding;
}

TEST(EncodingPreview, SaysWhenTheSystemCannotConvertAndShowsNothingOfAnUnreadableFile)
{
    EXPECT_EQ(PreviewFileLines(Fixture("cp1258_vietnamese.txt"), "MACGREEK", 4),
              "The system cannot convert text in MACGREEK\n");
    EXPECT_EQ(PreviewFileLines(Fixture("no_such_file.txt"), "CP1258", 4), "");
}

TEST(EncodingPreview, ShowsTheLinesAskedForFromNoMoreThanItsByteLimit)
{
    const wxString folder = testenv::MakeTempDir("preview");
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += "line " + std::to_string(i) + "\n";
    testenv::WriteFile(folder + "/many.txt", many);
    const wxString shown = PreviewFileLines(folder + "/many.txt", "CP1258", 100);
    EXPECT_EQ(shown.Freq('\n'), 100u);
    EXPECT_TRUE(shown.EndsWith("\nline 99\n")) << shown.Right(20);

    // A first line longer than the limit shows as much of it as the limit holds.
    testenv::WriteFile(folder + "/long.txt", std::string(3 * kPreviewByteLimit, 'B') + "\nnext\n");
    for (const char* encoding : {"CP1258", "CP1255", "UTF8", "CP932", "UTF16LE"}) {
        const wxString line = PreviewFileLines(folder + "/long.txt", encoding, 4);
        EXPECT_LE(line.length(), kPreviewByteLimit + 1) << encoding;
        EXPECT_GE(line.length(), kPreviewByteLimit / 2) << encoding;
        EXPECT_EQ(line.Freq('\n'), 1u) << encoding;
    }
}

}  // namespace
