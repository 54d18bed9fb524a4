// The labels of web encodings: each read as browsers read it, and each
// encoding read by one of the program's.

#include "scanner/text_decoder.h"
#include "scanner/web_encoding_labels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(WebEncodingLabels, ALabelIsReadInAnyLetterCaseAndWithSpaceAroundIt)
{
    const struct {
        const char* label;
        const char* encoding;
    } rows[] = {
        {"latin1", "windows-1252"},
        {" ISO-8859-1\t", "windows-1252"},
        {"US-ASCII", "windows-1252"},
        {"KS_C_5601-1987", "euc-kr"},
        {"ms932", "shift_jis"},
        {"x-sjis", "shift_jis"},
        {"koi8-ru", "koi8-u"},
        {"866", "ibm866"},
        {"unicode-1-1-utf-8", "utf-8"},
        {"utf-16", "utf-16le"},
        {"hz-gb-2312", "replacement"},
        {"iso-2022-kr", "replacement"},
        {"latin1 x", ""},
        {"lat in1", ""},
        {"lat\xC4\xB1n1", ""},  // a dotless i is no ASCII letter
        {"utf-32", ""},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WebEncodingOfLabel(wxString::FromUTF8(row.label)), row.encoding) << row.label;
}

// Every encoding a label names is read by the program through a converter
// of this system (or the program's own reading), none automatically instead.
TEST(WebEncodingLabels, EveryEncodingIsReadByOneOfTheProgram)
{
    std::set<std::string_view> encodings;
    for (const WebEncodingLabel& label : WebEncodingLabels()) {
        EXPECT_EQ(WebEncodingOfLabel(wxString(label.label.data(), label.label.size())), label.encoding);
        encodings.insert(label.encoding);
    }
    EXPECT_EQ(WebEncodingLabels().size(), 228u);
    EXPECT_EQ(encodings.size(), 40u);
    for (std::string_view encoding : encodings) {
        const wxString name = EncodingNameOfWebEncoding(encoding);
        const std::string shown(encoding);
        ASSERT_FALSE(name.empty()) << shown;
        if (name == kUnreadPageEncoding)
            continue;
        TextDecoder decoder;
        decoder.Begin(name);
        decoder.DecodeWhole("a");
        EXPECT_FALSE(decoder.UnknownName()) << shown << " " << name;
        EXPECT_FALSE(decoder.MissingConverter()) << shown << " " << name;
    }
}

TEST(WebEncodingLabels, XUserDefinedReadsTheHighBytesAsPrivateCharacters)
{
    EXPECT_EQ(TextDecoder::DecodeAll("a\x80\xFF", "X_USER_DEFINED"), (std::vector<int32_t>{'a', 0xF780, 0xF7FF}));
}

}  // namespace
