// Whether a file's first bytes read as text in its encoding, and whether
// the encoding is read as named.

#include "scanner/text_sniff.h"

#include <gtest/gtest.h>

TEST(TextSniff, TextsAndThingsThatAreNoTexts)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* encoding;
        bool text;
    };
    // The bytes cycle through 0x01 to 0x08, so tab (0x09) and line feed (0x0A), which ordinary
    // text holds, never occur.
    std::string controls;
    for (int i = 0; i < 300; ++i)
        controls += static_cast<char>(0x01 + i % 8);
    // Texts with NUL bytes are given an explicit length, since a plain literal would end at the
    // first NUL: the UTF-16 row is 2 mark bytes and 3 two-byte units, 8 in all. The amount of
    // control bytes matters too: 300 of 302 bytes make no text, while 3 of 20 still pass.
    const Case cases[] = {
        {"empty", "", "UTF8", true},
        {"English", "In the beginning\r\n\tGod created\f\n", "UTF8", true},
        {"Greek in UTF-8", "\xce\x95\xce\xbd \xe1\xbc\x80\xcf\x81\xcf\x87\xe1\xbf\x87\n", "UTF8", true},
        {"Latin-1", "caf\xe9 na\xefve\n", "ISO8859_1", true},
        {"UTF-16 with its mark", std::string("\xff\xfe" "a\0b\0\n\0", 8), "UTF16", true},
        {"a NUL byte", std::string("text\0more text", 14), "UTF8", false},
        {"control characters", "ab" + controls, "UTF8", false},
        {"a few control characters", "plain words here " + controls.substr(0, 3), "ISO8859_1", true},
        {"C1 bytes read as Latin-1", std::string(40, '\x85') + "ab", "ISO8859_1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckFirstBytes(c.bytes, c.encoding).text, c.text) << c.what;
}

TEST(TextSniff, EncodingsThatAreReadAutomaticallyInstead)
{
    struct Case {
        const char* encoding;
        std::string bytes;
        bool unknownName;
        bool missingConverter;
    };
    // These bytes are not valid UTF-8: 0xCF opens a two-byte sequence, but 0xF0 cannot continue
    // it.
    const std::string russian = "\xcf\xf0\xe8\xe2\xe5\xf2\n";  // "Привет" in CP1251
    // Names are matched in exact letter case: CP1251 is known, cp1251 is not. The two flags are
    // separate, as MACGREEK is a known name that lacks a converter. A byte-order mark clears
    // either flag, and empty bytes still get the name checked.
    const Case cases[] = {
        {"CP1251", russian, false, false},
        {"cp1251", russian, true, false},
        {"windows-1251", russian, true, false},
        {"MACGREEK", "plain", false, true},
        {"MACTHAI", "", false, true},  // a web item: no bytes yet
        {"cp1251", "", true, false},
        {"cp1251",
         std::string("\xff\xfe"
                     "a\0",
                     4),
         false, false},  // the byte-order mark decides
        {"MACGREEK",
         "\xef\xbb\xbf"
         "plain",
         false, false},
        {"UTF8", russian, false, false},
        {"", "plain", false, false},
        {"UTF16LE", "a\0", false, false},
    };
    for (const Case& c : cases) {
        const FirstBytesCheck check = CheckFirstBytes(c.bytes, c.encoding);
        // The byte count is printed because rows share an encoding name and differ only in their
        // bytes.
        EXPECT_EQ(check.unknownName, c.unknownName) << c.encoding << " " << c.bytes.size();
        EXPECT_EQ(check.missingConverter, c.missingConverter) << c.encoding << " " << c.bytes.size();
    }
}
