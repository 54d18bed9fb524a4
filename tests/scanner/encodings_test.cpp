// Every encoding of the program's table against the system's converter:
// single-byte tables built byte by byte, code pages that join a letter and
// its mark, and every name of the table read through the machine.

#include "scanner_harness.h"

#include "app/encodings.h"
#include "scanner/text_decoder.h"
#include "support/iconv_reference.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using testenv::IconvRead;
using testenv::TextOf;

enum class Kind { SingleByte, MultiByte, Unicode };

struct Row {
    const char* name;   // the program's name
    const char* iconv;  // the system's name; null when it has no converter
    Kind kind;
    const char* sample;  // two lines of the encoding's script
};

const char* const kAscii = "plain ASCII text\nsecond line\n";
const char* const kWestern = "Grüße, café\nçà et là\n";
const char* const kCyrillic = "Привет мир\nвторая строка\n";
const char* const kJapanese = "日本語のテキスト\n二行目\n";
const char* const kKorean = "한국어 텍스트\n두 번째 줄\n";
const char* const kVietnamese = "Tiếng Việt có dấu\nViệt Nam\n";
const char* const kEverything = "Grüße κόσμε\n日本語 😀\n";

// Every name of the encoding table, in its order. SYSTEM and DEFAULT read
// automatically (UTF-8 here); the dialog does not list them, nor the code
// pages after CP437 that the toolkit has no name for.
const Row kRows[] = {
    {"SYSTEM", "UTF-8", Kind::Unicode, kEverything},
    {"DEFAULT", "UTF-8", Kind::Unicode, kEverything},
    {"ISO8859_1", "ISO-8859-1", Kind::SingleByte, kWestern},
    {"ISO8859_2", "ISO-8859-2", Kind::SingleByte, "Příliš žluťoučký kůň\nŁódź\n"},
    {"ISO8859_3", "ISO-8859-3", Kind::SingleByte, "Ĉu ĝi ŝanĝiĝas\nĥoro\n"},
    {"ISO8859_4", "ISO-8859-4", Kind::SingleByte, "Lietuvių kalba\nąčęėįšųūž\n"},
    {"ISO8859_5", "ISO-8859-5", Kind::SingleByte, kCyrillic},
    {"ISO8859_6", "ISO-8859-6", Kind::SingleByte, "مرحبا بالعالم\nسطر\n"},
    {"ISO8859_7", "ISO-8859-7", Kind::SingleByte, "Καλημέρα κόσμε\nδεύτερη γραμμή\n"},
    {"ISO8859_8", "ISO-8859-8", Kind::SingleByte, "שלום עולם\nשורה שנייה\n"},
    {"ISO8859_9", "ISO-8859-9", Kind::SingleByte, "Günaydın dünya\nışık ğş\n"},
    {"ISO8859_10", "ISO-8859-10", Kind::SingleByte, "Sámegiella\nŋ ŧ đ\n"},
    {"ISO8859_11", "ISO-8859-11", Kind::SingleByte, "สวัสดีชาวโลก\nบรรทัด\n"},
    {"ISO8859_12", nullptr, Kind::SingleByte, kAscii},
    {"ISO8859_13", "ISO-8859-13", Kind::SingleByte, "Lietuvių kalba\nąčęėįšųūž\n"},
    {"ISO8859_14", "ISO-8859-14", Kind::SingleByte, "Cymraeg ŵ ŷ\nẁ ẃ\n"},
    {"ISO8859_15", "ISO-8859-15", Kind::SingleByte, "Grüße 5 €\nœuvre\n"},
    {"ISO8859_MAX", nullptr, Kind::SingleByte, kAscii},
    {"KOI8", "KOI8-R", Kind::SingleByte, kCyrillic},
    {"KOI8_U", "KOI8-U", Kind::SingleByte, "Привіт світ\nїжак ґанок\n"},
    {"ALTERNATIVE", "CP866", Kind::SingleByte, kCyrillic},
    {"BULGARIAN", nullptr, Kind::SingleByte, kAscii},
    {"CP437", "CP437", Kind::SingleByte, "Grüße café\n░▒▓\n"},
    {"CP850", "CP850", Kind::SingleByte, kWestern},
    {"CP852", "CP852", Kind::SingleByte, "Zażółć gęślą jaźń\nŁódź\n"},
    {"CP855", "CP855", Kind::SingleByte, kCyrillic},
    {"CP866", "CP866", Kind::SingleByte, kCyrillic},
    {"CP874", "CP874", Kind::SingleByte, "สวัสดีชาวโลก\nบรรทัด\n"},
    {"CP932", "CP932", Kind::MultiByte, kJapanese},
    {"CP936", "CP936", Kind::MultiByte, "中文文本\n第二行\n"},
    {"CP949", "CP949", Kind::MultiByte, kKorean},
    {"CP950", "CP950", Kind::MultiByte, "繁體中文\n第二行\n"},
    {"CP1250", "CP1250", Kind::SingleByte, "Příliš žluťoučký kůň\nŁódź\n"},
    {"CP1251", "CP1251", Kind::SingleByte, kCyrillic},
    {"CP1252", "CP1252", Kind::SingleByte, "Grüße, café €\n“quoted”\n"},
    {"CP1253", "CP1253", Kind::SingleByte, "Καλημέρα κόσμε\nδεύτερη γραμμή\n"},
    {"CP1254", "CP1254", Kind::SingleByte, "Günaydın dünya\nışık ğş\n"},
    {"CP1255", "CP1255", Kind::SingleByte, "שָׁלוֹם עוֹלָם\nשורה שנייה\n"},
    {"CP1256", "CP1256", Kind::SingleByte, "مرحبا بالعالم\nسطر\n"},
    {"CP1257", "CP1257", Kind::SingleByte, "Lietuvių kalba\nąčęėįšųūž\n"},
    {"CP1258", "CP1258", Kind::SingleByte, kVietnamese},
    {"CP1361", "JOHAB", Kind::MultiByte, kKorean},
    {"CP12_MAX", nullptr, Kind::SingleByte, kAscii},
    {"UTF7", "UTF-7", Kind::MultiByte, kEverything},
    {"UTF8", "UTF-8", Kind::Unicode, kEverything},
    {"EUC_JP", "EUC-JP", Kind::MultiByte, kJapanese},
    {"UTF16BE", "UTF-16BE", Kind::Unicode, kEverything},
    {"UTF16LE", "UTF-16LE", Kind::Unicode, kEverything},
    {"UTF32BE", "UTF-32BE", Kind::Unicode, kEverything},
    {"UTF32LE", "UTF-32LE", Kind::Unicode, kEverything},
    {"MACROMAN", "MACINTOSH", Kind::SingleByte, kWestern},
    {"MACJAPANESE", nullptr, Kind::MultiByte, kAscii},
    {"MACCHINESETRAD", nullptr, Kind::MultiByte, kAscii},
    {"MACKOREAN", nullptr, Kind::MultiByte, kAscii},
    {"MACARABIC", nullptr, Kind::SingleByte, kAscii},
    {"MACHEBREW", nullptr, Kind::SingleByte, kAscii},
    {"MACGREEK", nullptr, Kind::SingleByte, kAscii},
    {"MACCYRILLIC", "MAC-CYRILLIC", Kind::SingleByte, kCyrillic},
    {"MACDEVANAGARI", nullptr, Kind::SingleByte, kAscii},
    {"MACGURMUKHI", nullptr, Kind::SingleByte, kAscii},
    {"MACGUJARATI", nullptr, Kind::SingleByte, kAscii},
    {"MACORIYA", nullptr, Kind::SingleByte, kAscii},
    {"MACBENGALI", nullptr, Kind::SingleByte, kAscii},
    {"MACTAMIL", nullptr, Kind::SingleByte, kAscii},
    {"MACTELUGU", nullptr, Kind::SingleByte, kAscii},
    {"MACKANNADA", nullptr, Kind::SingleByte, kAscii},
    {"MACMALAJALAM", nullptr, Kind::SingleByte, kAscii},
    {"MACSINHALESE", nullptr, Kind::SingleByte, kAscii},
    {"MACBURMESE", nullptr, Kind::SingleByte, kAscii},
    {"MACKHMER", nullptr, Kind::SingleByte, kAscii},
    {"MACTHAI", nullptr, Kind::SingleByte, kAscii},
    {"MACLAOTIAN", nullptr, Kind::SingleByte, kAscii},
    {"MACGEORGIAN", nullptr, Kind::SingleByte, kAscii},
    {"MACARMENIAN", nullptr, Kind::SingleByte, kAscii},
    {"MACCHINESESIMP", nullptr, Kind::MultiByte, kAscii},
    {"MACTIBETAN", nullptr, Kind::SingleByte, kAscii},
    {"MACMONGOLIAN", nullptr, Kind::SingleByte, kAscii},
    {"MACETHIOPIC", nullptr, Kind::SingleByte, kAscii},
    {"MACCENTRALEUR", "MAC-CENTRALEUROPE", Kind::SingleByte, "Příliš žluťoučký kůň\nŁódź\n"},
    {"MACVIATNAMESE", nullptr, Kind::SingleByte, kAscii},
    {"MACARABICEXT", nullptr, Kind::SingleByte, kAscii},
    {"MACSYMBOL", nullptr, Kind::SingleByte, kAscii},
    {"MACDINGBATS", nullptr, Kind::SingleByte, kAscii},
    {"MACTURKISH", nullptr, Kind::SingleByte, kAscii},
    {"MACCROATIAN", nullptr, Kind::SingleByte, kAscii},
    {"MACICELANDIC", nullptr, Kind::SingleByte, kAscii},
    {"MACROMANIAN", nullptr, Kind::SingleByte, kAscii},
    {"MACCELTIC", nullptr, Kind::SingleByte, kAscii},
    {"MACGAELIC", nullptr, Kind::SingleByte, kAscii},
    {"MACKEYBOARD", nullptr, Kind::SingleByte, kAscii},
    {"ISO2022_JP", "ISO-2022-JP", Kind::MultiByte, kJapanese},
    {"MAX", nullptr, Kind::SingleByte, kAscii},
    {"MACMIN", "MACINTOSH", Kind::SingleByte, kWestern},
    {"MACMAX", nullptr, Kind::SingleByte, kAscii},
    {"GB2312", "CP936", Kind::MultiByte, "中文文本\n第二行\n"},
    {"BIG5", "CP950", Kind::MultiByte, "繁體中文\n第二行\n"},
    {"SHIFT_JIS", "CP932", Kind::MultiByte, kJapanese},
    {"EUC_KR", "CP949", Kind::MultiByte, kKorean},
    {"JOHAB", "JOHAB", Kind::MultiByte, kKorean},
    {"VIETNAMESE", "CP1258", Kind::SingleByte, kVietnamese},
};

// The single-byte encodings the system converts.
std::vector<const Row*> SingleByteRows()
{
    std::vector<const Row*> rows;
    for (const Row& row : kRows)
        if (row.kind == Kind::SingleByte && row.iconv)
            rows.push_back(&row);
    return rows;
}

std::vector<int32_t> Codes(std::initializer_list<int32_t> codes)
{
    return codes;
}

// The code point the system gives for one byte alone; an undefined byte
// keeps its Latin-1 value.
int32_t ByteAlone(uint8_t byte, const char* iconvName)
{
    const auto codes = IconvRead(std::string(1, static_cast<char>(byte)), iconvName);
    return codes && codes->size() == 1 ? (*codes)[0] : byte;
}

// Decodes `bytes` as the machine does, in reads of the given sizes (the
// last read takes what is left): bytes a read leaves are given again with
// the next one, and only the last read is told that the bytes end.
std::vector<int32_t> DecodeInReads(const std::string& bytes, const std::vector<size_t>& sizes, const wxString& encoding)
{
    TextDecoder decoder;
    decoder.Begin(encoding);
    std::vector<int32_t> all;
    std::string pending;
    size_t next = 0;
    for (size_t read = 0; read < sizes.size(); ++read) {
        const bool final = read + 1 == sizes.size();
        const size_t size = final ? bytes.size() - next : std::min(sizes[read], bytes.size() - next);
        pending.append(bytes, next, size);
        next += size;
        std::vector<int32_t> codes(pending.size());
        size_t produced = 0;
        const size_t used = decoder.Decode(reinterpret_cast<const uint8_t*>(pending.data()), pending.size(), final,
                                           codes.data(), produced);
        EXPECT_LE(produced, pending.size());
        EXPECT_TRUE(!final || used == pending.size());
        all.insert(all.end(), codes.begin(), codes.begin() + produced);
        pending.erase(0, used);
    }
    return all;
}

TEST(EncodedInput, EachByteReadsAsItsOwnCharacterAloneAndInsideAString)
{
    for (const Row* row : SingleByteRows()) {
        std::string spaced;
        std::vector<int32_t> expected;
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<uint8_t>(b);
            const int32_t alone = ByteAlone(byte, row->iconv);
            EXPECT_EQ(TextDecoder::DecodeAll(std::string(1, static_cast<char>(b)), row->name), Codes({alone}))
                << row->name << " byte " << b;
            spaced += static_cast<char>(b);
            spaced += ' ';
            expected.insert(expected.end(), {alone, ' '});
        }
        EXPECT_EQ(TextDecoder::DecodeAll(spaced, row->name), expected) << row->name;
    }
}

TEST(EncodedInput, CodePagesReadLettersRight)
{
    struct Case {
        const char* encoding;
        std::string bytes;
        std::vector<int32_t> codes;
    };
    const std::vector<Case> cases = {
        {"CP1258", "B", Codes({'B'})},
        {"CP1258", "the zebra", Codes({'t', 'h', 'e', ' ', 'z', 'e', 'b', 'r', 'a'})},
        {"VIETNAMESE", "Viet Nam", Codes({'V', 'i', 'e', 't', ' ', 'N', 'a', 'm'})},
        {"CP1258", "Vi\xEA\xF2t", Codes({'V', 'i', 0x1EC7, 't'})},  // e-circumflex and dot below join
        {"CP1258", "a\xEC", Codes({0xE1})},
        {"CP1255", "\xE0", Codes({0x5D0})},
        {"CP1255", "\xF9\xFA", Codes({0x5E9, 0x5EA})},
        {"CP1255", "\xE5\xC9", Codes({0xFB4B})},  // vav and holam join
        // A byte not valid in the Kanji between the shifts is one letter
        // that is not valid, and the Kanji after it are Kanji still.
        {"ISO2022_JP", "\x1B$B0!\x80\x30!\x1B(Ba", Codes({0x4E9C, 0xFFFD, 0x4E9C, 'a'})},
        // A byte not valid inside a UTF-7 "+" run ends the run: the text
        // after it is plain text again.
        {"UTF7", "r+AO\x80sum+AOk- of the day",
         Codes({'r', 0xFFFD, 's', 'u', 'm', 0xE9, ' ', 'o', 'f', ' ', 't', 'h', 'e', ' ', 'd', 'a', 'y'})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextDecoder::DecodeAll(c.bytes, c.encoding), c.codes) << c.encoding << " " << c.bytes;
}

std::string ReadSizes(const std::vector<size_t>& sizes)
{
    std::string text;
    for (size_t size : sizes)
        text += " " + std::to_string(size);
    return text;
}

// Reads `bytes` cut at every byte into two reads, then in 500 random reads
// of one to four bytes, as a slow stream may give them: each reading must
// give `expected`.
void ExpectTheSameWhereverTheReadsEnd(const std::string& bytes, const char* encoding,
                                      const std::vector<int32_t>& expected, std::mt19937& random)
{
    for (size_t cut = 1; cut < bytes.size(); ++cut)
        EXPECT_EQ(DecodeInReads(bytes, {cut, 0}, encoding), expected) << bytes << " cut at " << cut;
    for (int chunking = 0; chunking < 500; ++chunking) {
        std::vector<size_t> sizes;
        for (size_t total = 0; total < bytes.size(); total += sizes.back())
            sizes.push_back(random() % 4 + 1);
        sizes.push_back(0);
        EXPECT_EQ(DecodeInReads(bytes, sizes, encoding), expected) << bytes << " read as" << ReadSizes(sizes);
    }
}

TEST(EncodedInput, LetterAndMarkJoinAsTheSystemJoinsThemWhereverTheReadsEnd)
{
    const auto fixture = [](const char* name) {
        return testenv::ReadFile(testenv::Fixture(wxString("scanner/fixtures/") + name));
    };
    struct Case {
        std::string bytes;
        const char* encoding;
        const char* iconv;
    };
    const std::vector<Case> cases = {
        {fixture("cp1258_vietnamese.txt"), "CP1258", "CP1258"},
        {fixture("cp1255_hebrew_points.txt"), "CP1255", "CP1255"},
        // A shin holds its dot or dagesh back for the other one.
        {"\xF9\xCC\xD1 \xF9\xD1\xCC \xF9\xD2\xCC\xE5\xF9\xD1", "CP1255", "CP1255"},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        const auto expected = IconvRead(c.bytes, c.iconv);
        ASSERT_TRUE(expected) << c.bytes;
        EXPECT_EQ(TextDecoder::DecodeAll(c.bytes, c.encoding), *expected) << c.bytes;
        ExpectTheSameWhereverTheReadsEnd(c.bytes, c.encoding, *expected, random);
    }
}

TEST(EncodedInput, Utf7WithBadBytesReadsTheSameWhereverTheReadsEnd)
{
    // Bad bytes inside and after "+" runs, and a run that ends with bits
    // left over: the reads give what the whole text gives.
    const std::string texts[] = {
        "r+AO\x80sum+AOk- of the day",
        "GrA+PwA3w -e+A3oD7A-x\x80\xA7+ZeVnLIqe-",
        "a+AOkA6QDp\xFF"
        "b+AOkA6QDp-c+AOk\x80+AOk-\x80.",
    };
    std::mt19937 random(11);
    for (const std::string& text : texts) {
        const std::vector<int32_t> whole = TextDecoder::DecodeAll(text, "UTF7");
        ExpectTheSameWhereverTheReadsEnd(text, "UTF7", whole, random);
    }
}

// A byte the system's converter does not take at the start of a text, or
// -1 when it takes every byte.
int InvalidByte(const char* iconvName)
{
    for (int b = 0x80; b < 0x100; ++b)
        if (!IconvRead(std::string(1, static_cast<char>(b)) + " ", iconvName))
            return b;
    return -1;
}

TEST(EncodedInput, ABadByteCostsOnlyItselfWhereverItFallsInEveryEncoding)
{
    // Each encoding's sample cut at every byte, then a byte not valid in the
    // encoding, then plain text: whatever state the cut leaves the converter
    // in (inside a UTF-7 "+" run, a letter held for its mark, half a
    // character), the plain text reads as plain text. Not ISO-2022-JP, whose
    // Kanji shift outlasts a bad byte (see CodePagesReadLettersRight).
    const std::string plain = " plain text";
    const std::vector<int32_t> plainCodes(plain.begin(), plain.end());
    for (const Row& row : kRows) {
        if (!row.iconv || row.kind == Kind::Unicode || row.name == std::string("ISO2022_JP"))
            continue;
        const int bad = InvalidByte(row.iconv);
        if (bad < 0)
            continue;  // every byte is a character
        const auto sample = testenv::IconvWrite(row.sample, row.iconv);
        ASSERT_TRUE(sample) << row.name;
        TextDecoder decoder;
        for (size_t cut = 0; cut <= sample->size(); ++cut) {
            decoder.Begin(row.name);
            const auto codes = decoder.DecodeWhole(sample->substr(0, cut) + static_cast<char>(bad) + plain);
            ASSERT_GE(codes.size(), plainCodes.size()) << row.name << " cut at " << cut;
            EXPECT_EQ(std::vector<int32_t>(codes.end() - plainCodes.size(), codes.end()), plainCodes)
                << row.name << " cut at " << cut;
        }
    }
}

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        lines.push_back(line);
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

TEST(EncodedInput, EveryEncodingOfTheTableReadsAsTheSystemReadsIt)
{
    std::map<wxString, const Row*> rows;
    for (const Row& row : kRows)
        rows[row.name] = &row;
    scantest::Harness h;
    ASSERT_TRUE(h.Compile("A", "a", "1"));
    EXPECT_EQ(std::size(kRows), static_cast<size_t>(kEncodingCount));
    for (const char* const encoding : sarrayenc) {
        const wxString name = encoding;
        const auto found = rows.find(name);
        ASSERT_NE(found, rows.end()) << "no row for " << name;
        const Row& row = *found->second;
        EXPECT_EQ(TextDecoder::CanRead(name), row.iconv != nullptr) << name;
        if (!row.iconv)
            continue;
        const auto bytes = testenv::IconvWrite(row.sample, row.iconv);
        ASSERT_TRUE(bytes) << name << " cannot hold its sample";
        const auto codes = IconvRead(*bytes, row.iconv);
        ASSERT_TRUE(codes) << name;
        const wxString path = scantest::WriteTemp(name + ".txt", *bytes);
        EXPECT_EQ(h.ReadLines(path, name), SplitLines(TextOf(*codes))) << name;
    }
}

}  // namespace
