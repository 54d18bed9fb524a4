#include "files/xml_encoding.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <cstring>

namespace {

// The system's names of the parser's own encodings.
struct OwnName {
    const char* system;
    const char* parsers;
};
constexpr OwnName kParsersOwn[] = {
    {"UTF8", "UTF-8"}, {"UTF16", "UTF-16"}, {"UTF16BE", "UTF-16BE"}, {"UTF16LE", "UTF-16LE"}};

// The encodings whose characters' lengths are told by their first byte, by
// the lead bytes of their tables. A table may mark a byte that one member
// of its family leaves undefined: the converter refuses what it opens.
enum Leads { kNoTable, kShiftJis, kEucJp, kEuc, kDoubleByte };

struct Family {
    Leads leads;
    const char* names[15];  // as the system knows them, upper case
};
constexpr Family kFamilies[] = {
    // 0x81-0x9F and 0xE0-0xFC open two bytes (0xF0-0xFC the user's own in
    // CP932); 0xA1-0xDF are half-width katakana alone.
    {kShiftJis,
     {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "MS_KANJI", "CSSHIFTJIS", "CP932", "MS932", "WINDOWS-31J", "CSWINDOWS31J"}},
    // 0x8E opens a half-width katakana of two bytes, 0x8F a character of
    // JIS X 0212 of three, 0xA1-0xFE one of JIS X 0208 of two.
    {kEucJp, {"EUC-JP", "EUCJP", "CSEUCPKDFMTJAPANESE", "UJIS", "EUC-JP-MS", "EUCJP-MS", "EUCJP-OPEN", "EUCJP-WIN"}},
    // 0xA1-0xFE open two bytes.
    {kEuc, {"EUC-KR", "EUCKR", "CSEUCKR", "GB2312", "CSGB2312", "EUC-CN", "EUCCN"}},
    // 0x81-0xFE open two bytes, whose second may be an ASCII letter.
    {kDoubleByte,
     {"GBK", "CP936", "MS936", "WINDOWS-936", "BIG5", "BIG-5", "BIG-FIVE", "BIGFIVE", "CN-BIG5", "CP950", "UHC",
      "CP949", "MSCP949"}},
};

std::string Upper(const char* name)
{
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Whether the name is one of UCS-2, UCS-4, UTF-32 or UTF-7, in any form
// ("ISO-10646-UCS-2", "UCS-4LE", "csUTF32", "UNICODE-1-1-UTF-7"), whether or
// not the system knows it: a system that does not would read it as Latin-1.
bool WideOrSevenBit(const std::string& upper)
{
    std::string letters;
    for (const char c : upper)
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            letters += c;
    for (const char* form : {"UCS2", "UCS4", "UTF32", "UTF7"})
        if (letters.find(form) != std::string::npos)
            return true;
    return false;
}

Leads TableOf(const std::string& upper)
{
    for (const Family& family : kFamilies)
        for (const char* name : family.names)
            if (name && upper == name)
                return family.leads;
    return kNoTable;
}

int LengthIn(Leads leads, unsigned char byte)
{
    switch (leads) {
    case kShiftJis: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 2 : 1;
    case kEucJp: return byte == 0x8F ? 3 : byte == 0x8E || (byte >= 0xA1 && byte <= 0xFE) ? 2 : 1;
    case kEuc: return byte >= 0xA1 && byte <= 0xFE ? 2 : 1;
    case kDoubleByte: return byte >= 0x81 && byte <= 0xFE ? 2 : 1;
    case kNoTable: break;
    }
    return 1;
}

// The ASCII characters another encoding may put elsewhere (Shift_JIS has
// the yen sign at "\"): the parser needs none of them for markup.
bool MayDiffer(unsigned char byte)
{
    return byte != 0 && std::strchr("$@\\^`{}~", byte) != nullptr;
}

// The ASCII bytes the parser needs as themselves: white space, markup and
// every other printable character.
bool Needed(unsigned char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r' || (byte >= 0x20 && byte < 0x7F && !MayDiffer(byte));
}

// The character `byte` stands for alone as the toolkit's converter reads
// it, -1 when none. The byte goes with a NUL, its length given: a
// converter that holds a letter back for a mark to come gives it out at the
// NUL, and one whose characters are wider than a byte makes no
// character-and-NUL of the two. The room for four characters is what a
// converter that writes several for a byte asks for (TSCII).
int ReadByte(const wxMBConv& conv, unsigned char byte)
{
    const char in[2] = {static_cast<char>(byte), '\0'};
    wchar_t out[4] = {};
    if (conv.ToWChar(out, 4, in, 2) != 2 || out[1] != 0 || static_cast<unsigned long>(out[0]) > 0xFFFF)
        return -1;
    return static_cast<int>(out[0]);
}

// Whether `conv` writes in more than one byte any of a few characters that
// every multi-byte encoding in use holds (an accented Latin letter, kana,
// an ideograph, a Hangul syllable); an 8-bit encoding writes each character
// it has in one.
bool MultiByte(const wxMBConv& conv)
{
    for (const wchar_t* probe : {L"\u00E9", L"\u3042", L"\u4E2D", L"\uAC00"}) {
        char out[16] = {};
        const size_t length = conv.WC2MB(out, probe, sizeof out);
        if (length != wxCONV_FAILED && length > 1)
            return true;
    }
    return false;
}

constexpr int32_t kNotRead = -2;

}  // namespace

XmlEncoding::Reading XmlEncoding::Prepare(const XML_Char* name, XML_Encoding& info)
{
    const std::string upper = Upper(name);
    for (const OwnName& own : kParsersOwn) {
        if (upper == own.system) {
            m_parsersName = own.parsers;
            return Reading::ParsersOwn;
        }
    }
    if (WideOrSevenBit(upper))
        return Reading::NotSupported;
    const Leads leads = TableOf(upper);
    info.data = this;
    info.convert = nullptr;
    info.release = nullptr;
    if (leads == kNoTable) {
        // A name the system does not know reads as Latin-1, as the toolkit's
        // converter falls back to it.
        const wxCSConv conv(wxString::FromUTF8Unchecked(name));
        bool undefined = false;  // a byte from 0x80
        info.map[0] = 0;
        for (int byte = 1; byte < 256; ++byte) {
            const int c = ReadByte(conv, static_cast<unsigned char>(byte));
            info.map[byte] = c >= 0 ? c : 0xFFFD;
            undefined = undefined || (c < 0 && byte >= 0x80);
        }
        if (!undefined || !MultiByte(conv))
            return Reading::Table;
    }
    return PrepareMultiByte(name, leads, info) ? Reading::Table : Reading::NotSupported;
}

bool XmlEncoding::PrepareMultiByte(const XML_Char* name, int leads, XML_Encoding& info)
{
    if (!m_converter.OpenSystemName(name))
        return false;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        m_lengths[byte] = static_cast<unsigned char>(LengthIn(static_cast<Leads>(leads), byte));
        if (m_lengths[byte] > 1) {
            info.map[byte] = -m_lengths[byte];
            continue;
        }
        const char alone = static_cast<char>(byte);
        const int c = Read(&alone, 1);
        if (byte < 0x80 && (c == byte || (c >= 0 && MayDiffer(byte)))) {
            info.map[byte] = c;
        } else if (byte < 0x80 && Needed(byte)) {
            return false;  // an ASCII character's own byte means more
        } else {
            // Undefined, or with no table any byte from 0x80 and a control
            // byte that shifts (an escape).
            info.map[byte] = leads == kNoTable ? -1 : c;
            m_needsMore.set(byte, leads == kNoTable);
        }
    }
    if (leads != kNoTable) {
        m_pairs.assign(size_t{1} << 16, kNotRead);
        info.convert = Convert;
    }
    return true;
}

int XmlEncoding::Read(const char* bytes, int length)
{
    m_converter.Reset();
    int32_t out[2] = {};
    const SystemConverter::Result r =
        m_converter.Convert(reinterpret_cast<const uint8_t*>(bytes), static_cast<size_t>(length), true, out, 2);
    const bool one = r.used == static_cast<size_t>(length) && r.produced == 1 && r.invalid == 0;
    return one && out[0] >= 0 && out[0] <= 0xFFFF ? out[0] : -1;
}

// The parser asks for a character each time it meets it, more than once:
// the characters of two bytes are asked of the converter once.
int XMLCALL XmlEncoding::Convert(void* data, const char* bytes)
{
    XmlEncoding& e = *static_cast<XmlEncoding*>(data);
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (e.m_lengths[lead] != 2)
        return e.Read(bytes, e.m_lengths[lead]);
    int32_t& known = e.m_pairs[static_cast<size_t>(lead) << 8 | static_cast<unsigned char>(bytes[1])];
    if (known == kNotRead)
        known = e.Read(bytes, 2);
    return known;
}

bool XmlEncoding::Suits(const std::string& start, const char* parsersName)
{
    if (start.size() < 2)
        return false;
    const auto first = static_cast<unsigned char>(start[0]), second = static_cast<unsigned char>(start[1]);
    const bool bigEndian = (first == 0xFE && second == 0xFF) || first == 0;
    const bool littleEndian = (first == 0xFF && second == 0xFE) || second == 0;
    const std::string name = parsersName;
    if (name == "UTF-8")
        return !bigEndian && !littleEndian;
    if (name == "UTF-16")
        return bigEndian || littleEndian;
    return name == "UTF-16BE" ? bigEndian : littleEndian;
}

std::vector<const char*> XmlEncoding::NamesWithTables()
{
    std::vector<const char*> names;
    for (const Family& family : kFamilies)
        for (const char* name : family.names)
            if (name)
                names.push_back(name);
    return names;
}

int XmlEncoding::LeadLength(const char* name, unsigned char byte)
{
    const Leads leads = TableOf(Upper(name));
    return leads == kNoTable ? 0 : LengthIn(leads, byte);
}
