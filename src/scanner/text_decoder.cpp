#include "scanner/text_decoder.h"

#include "app/encodings.h"

#include <wx/fontenc.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kReplacement = 0xFFFD;
// The most bytes a converter that joins a letter and its mark holds back at
// once: a letter and one mark (a Hebrew shin with its dot waits for a
// dagesh); the byte after them lets them go.
constexpr size_t kMostBytesHeld = 2;

bool IsAutomaticName(const wxString& name)
{
    return name.empty() || name == "UTF8" || name == "DEFAULT" || name == "SYSTEM";
}

bool IsMultiByteEncoding(int encoding)
{
    switch (encoding) {
    case wxFONTENCODING_CP932:
    case wxFONTENCODING_CP936:
    case wxFONTENCODING_CP949:
    case wxFONTENCODING_CP950:
    case wxFONTENCODING_CP1361:
    case wxFONTENCODING_UTF7:
    case wxFONTENCODING_EUC_JP:
    case wxFONTENCODING_ISO2022_JP:
    case wxFONTENCODING_MACJAPANESE:
    case wxFONTENCODING_MACCHINESETRAD:
    case wxFONTENCODING_MACKOREAN:
    case wxFONTENCODING_MACCHINESESIMP:
        return true;
    default:
        return false;
    }
}

// Encodings of the web that the encoding table lacks, read through the
// system's converter by the names the system knows them by.
struct SystemOnlyEncoding {
    const char* name;
    const char* systemName;
    bool multiByte;
};
constexpr SystemOnlyEncoding kSystemOnlyEncodings[] = {
    {"GB18030", "GB18030", true},
    {"BIG5_HKSCS", "BIG5-HKSCS", true},
    {"ISO8859_16", "ISO-8859-16", false},
};

// The stateful encodings whose shift outlasts a byte that is not valid in
// it: the Kanji after a bad byte between the shifts are Kanji still.
bool KeepsShiftOverInvalidBytes(int encoding)
{
    return encoding == wxFONTENCODING_ISO2022_JP;
}

inline bool IsContinuation(uint8_t b)
{
    return (b & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at in[0] (1..4), 0 when the bytes
// there cannot start or continue a valid sequence, or -1 when the sequence is
// valid so far but runs past the end of the bytes.
int Utf8SequenceLength(const uint8_t* in, size_t n)
{
    uint8_t b = in[0];
    if (b < 0x80)
        return 1;
    int len;
    uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0)
            lo = 0xA0;
        if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0)
            lo = 0x90;
        if (b == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < len; ++k) {
        if (static_cast<size_t>(k) >= n)
            return -1;
        uint8_t c = in[k];
        if (k == 1 ? (c < lo || c > hi) : !IsContinuation(c))
            return 0;
    }
    return len;
}

int32_t Utf8Value(const uint8_t* in, int len)
{
    switch (len) {
    case 1: return in[0];
    case 2: return ((in[0] & 0x1F) << 6) | (in[1] & 0x3F);
    case 3: return ((in[0] & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
    default:
        return ((in[0] & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
    }
}

// True when the bytes hold an invalid UTF-8 sequence (an incomplete one at
// the very end is not counted unless `final`).
bool HasInvalidUtf8(const uint8_t* in, size_t n, bool final)
{
    size_t i = 0;
    while (i < n) {
        if (in[i] < 0x80) {
            ++i;
            continue;
        }
        int len = Utf8SequenceLength(in + i, n - i);
        if (len == 0)
            return true;
        if (len < 0)
            return final;
        i += len;
    }
    return false;
}

}  // namespace

TextDecoder::TextDecoder() = default;
TextDecoder::~TextDecoder() = default;

void TextDecoder::Begin(const wxString& encodingName)
{
    m_started = false;
    m_mode = Mode::Auto;
    m_namedMode = Mode::Auto;
    m_noConverter = m_missingConverter = m_readAsLatin1 = false;
    m_notInTable = m_unknownName = false;
    m_invalid = 0;
    m_undefined.reset();
    m_heldBack.reset();
    if (IsAutomaticName(encodingName))
        return;
    const int encoding = EncodingValueByName(encodingName, -1);
    switch (encoding) {
    case -1: m_notInTable = !BeginOutsideTable(encodingName); return;
    case wxFONTENCODING_DEFAULT:
    case wxFONTENCODING_UTF8:
        return;
    case wxFONTENCODING_UTF16BE: m_namedMode = Mode::Utf16BE; return;
    case wxFONTENCODING_UTF16LE: m_namedMode = Mode::Utf16LE; return;
    case wxFONTENCODING_UTF32BE: m_namedMode = Mode::Utf32BE; return;
    case wxFONTENCODING_UTF32LE: m_namedMode = Mode::Utf32LE; return;
    default:
        m_noConverter = !m_converter.Open(encoding, encodingName.utf8_str());
        if (!m_noConverter)
            UseConverter(IsMultiByteEncoding(encoding), KeepsShiftOverInvalidBytes(encoding));
        return;
    }
}

bool TextDecoder::BeginOutsideTable(const wxString& encodingName)
{
    if (encodingName == "X_USER_DEFINED") {
        for (int b = 0; b < 256; ++b)
            m_table[b] = b < 0x80 ? b : 0xF780 + (b - 0x80);
        m_namedMode = Mode::Table;
        return true;
    }
    for (const SystemOnlyEncoding& known : kSystemOnlyEncodings) {
        if (encodingName != known.name)
            continue;
        m_noConverter = !m_converter.OpenSystemName(known.systemName);
        if (!m_noConverter)
            UseConverter(known.multiByte, false);
        return true;
    }
    return false;
}

void TextDecoder::UseConverter(bool multiByte, bool keepsShift)
{
    m_converter.KeepInvalidBytes(!multiByte);
    m_converter.KeepsShiftOverInvalidBytes(keepsShift);
    if (multiByte)
        m_namedMode = Mode::Converter;
    else
        BuildTable();
}

bool TextDecoder::IsDefaultName(const wxString& encodingName)
{
    return IsAutomaticName(encodingName);
}

bool TextDecoder::CanRead(const wxString& encodingName)
{
    TextDecoder decoder;
    decoder.Begin(encodingName);
    return !decoder.m_noConverter;
}

void TextDecoder::BuildTable()
{
    // Each byte alone, through a converter in its starting state, and told
    // that the bytes end there: nothing one byte leaves behind reaches the
    // next. A byte the encoding does not define keeps its Latin-1 value, so
    // nothing is lost.
    for (int b = 0; b < 256; ++b) {
        const uint8_t byte = static_cast<uint8_t>(b);
        int32_t got[2] = {0, 0};
        m_converter.Reset();
        const SystemConverter::Result alone = m_converter.Convert(&byte, 1, false, got, 2);
        const SystemConverter::Result rest = m_converter.Convert(nullptr, 0, true, got + alone.produced, 1);
        const bool defined = alone.used == 1 && alone.invalid == 0 && alone.produced + rest.produced == 1;
        m_table[b] = defined ? got[0] : b;
        m_undefined[b] = !defined;
        m_heldBack[b] = defined && alone.produced == 0;
    }
    m_converter.Reset();
    m_namedMode = m_heldBack.any() ? Mode::Converter : Mode::Table;
}

void TextDecoder::ChooseNamedMode()
{
    m_mode = m_namedMode;
    m_missingConverter = m_noConverter;
    m_unknownName = m_notInTable;
}

bool TextDecoder::TakeByteOrderMark(const uint8_t* in, size_t n, bool final, size_t& used)
{
    used = 0;
    if (n < 4 && !final)
        return false;  // too few bytes to tell yet
    m_started = true;
    if (n >= 4 && in[0] == 0xFF && in[1] == 0xFE && in[2] == 0 && in[3] == 0) {
        m_mode = Mode::Utf32LE;
        used = 4;
    } else if (n >= 4 && in[0] == 0 && in[1] == 0 && in[2] == 0xFE && in[3] == 0xFF) {
        m_mode = Mode::Utf32BE;
        used = 4;
    } else if (n >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) {
        m_mode = Mode::Utf8;
        used = 3;
    } else if (n >= 2 && in[0] == 0xFF && in[1] == 0xFE) {
        m_mode = Mode::Utf16LE;
        used = 2;
    } else if (n >= 2 && in[0] == 0xFE && in[1] == 0xFF) {
        m_mode = Mode::Utf16BE;
        used = 2;
    } else {
        ChooseNamedMode();
        if (m_mode == Mode::Auto) {
            m_readAsLatin1 = HasInvalidUtf8(in, n, final);
            m_mode = m_readAsLatin1 ? Mode::Latin1 : Mode::Utf8;
        }
    }
    return true;
}

size_t TextDecoder::Decode(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced)
{
    produced = 0;
    size_t bom = 0;
    if (!m_started && !TakeByteOrderMark(in, n, final, bom))
        return 0;
    in += bom;
    n -= bom;
    size_t used = 0;
    switch (m_mode) {
    case Mode::Latin1:
        for (size_t i = 0; i < n; ++i)
            out[i] = in[i];
        produced = used = n;
        break;
    case Mode::Table:
        for (size_t i = 0; i < n; ++i) {
            out[i] = m_table[in[i]];
            m_invalid += m_undefined[in[i]];
        }
        produced = used = n;
        break;
    case Mode::Utf16LE:
    case Mode::Utf16BE:
        used = DecodeUtf16(in, n, final, out, produced);
        break;
    case Mode::Utf32LE:
    case Mode::Utf32BE:
        used = DecodeUtf32(in, n, final, out, produced);
        break;
    case Mode::Converter:
        used = DecodeConverter(in, n, final, out, produced);
        break;
    default:
        used = DecodeUtf8(in, n, final, out, produced);
        break;
    }
    return used + bom;
}

size_t TextDecoder::DecodeUtf8(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced)
{
    size_t i = 0, o = 0;
    while (i < n) {
        // Eight bytes of ASCII at a time.
        while (i + 8 <= n) {
            uint64_t eight;
            std::memcpy(&eight, in + i, 8);
            if (eight & 0x8080808080808080ULL)
                break;
            for (int k = 0; k < 8; ++k)
                out[o + k] = in[i + k];
            i += 8;
            o += 8;
        }
        if (i >= n)
            break;
        uint8_t b = in[i];
        if (b < 0x80) {
            out[o++] = b;
            ++i;
            continue;
        }
        int len = Utf8SequenceLength(in + i, n - i);
        if (len > 0) {
            out[o++] = Utf8Value(in + i, len);
            i += len;
            continue;
        }
        if (len < 0 && !final)
            break;  // the rest of the character comes with the next bytes
        // Not UTF-8 after all: from here on the bytes are Latin-1.
        m_mode = Mode::Latin1;
        m_readAsLatin1 = true;
        for (; i < n; ++i)
            out[o++] = in[i];
    }
    produced = o;
    return i;
}

size_t TextDecoder::DecodeUtf16(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced)
{
    const bool little = m_mode == Mode::Utf16LE;
    auto unit = [&](size_t i) -> int32_t {
        return little ? (in[i] | (in[i + 1] << 8)) : ((in[i] << 8) | in[i + 1]);
    };
    size_t i = 0, o = 0;
    while (i + 1 < n) {
        int32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= n) {
                if (!final)
                    break;
                out[o++] = kReplacement;
                i += 2;
                continue;
            }
            int32_t v = unit(i + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                out[o++] = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                i += 4;
                continue;
            }
            out[o++] = kReplacement;
            i += 2;
            continue;
        }
        out[o++] = (u >= 0xDC00 && u <= 0xDFFF) ? kReplacement : u;
        i += 2;
    }
    if (final && i < n) {
        out[o++] = kReplacement;
        i = n;
    }
    produced = o;
    return i;
}

size_t TextDecoder::DecodeUtf32(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced)
{
    const bool little = m_mode == Mode::Utf32LE;
    size_t i = 0, o = 0;
    for (; i + 3 < n; i += 4) {
        uint32_t v = little ? (in[i] | (in[i + 1] << 8) | (in[i + 2] << 16) | (uint32_t(in[i + 3]) << 24))
                            : ((uint32_t(in[i]) << 24) | (in[i + 1] << 16) | (in[i + 2] << 8) | in[i + 3]);
        bool bad = v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF);
        out[o++] = bad ? kReplacement : static_cast<int32_t>(v);
    }
    if (final && i < n) {
        out[o++] = kReplacement;
        i = n;
    }
    produced = o;
    return i;
}

size_t TextDecoder::CutBeforeLastHeldByte(const uint8_t* in, size_t n) const
{
    // Bytes that begin with the letter are cut before it only while the
    // converter may still hold it at their end: so a caller that gives more
    // bytes than that always gets some taken.
    for (size_t i = n; i-- > 0;)
        if (m_heldBack[in[i]])
            return i > 0 || n <= kMostBytesHeld ? i : n;
    return n;
}

size_t TextDecoder::DecodeConverter(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced)
{
    // A converter that holds a letter back for a mark is given the bytes up
    // to the last such letter, which waits for the bytes after it, and then
    // gives out what it held: so each call writes no more code points than
    // it takes bytes, and a letter and its mark are joined across calls too.
    const bool joins = m_heldBack.any();
    const size_t take = joins && !final ? CutBeforeLastHeldByte(in, n) : n;
    const SystemConverter::Result r = m_converter.Convert(in, take, final || joins, out, n);
    m_invalid += r.invalid;
    produced = r.produced;
    return r.used;
}

std::vector<int32_t> TextDecoder::DecodeAll(const std::string& bytes, const wxString& encodingName)
{
    TextDecoder decoder;
    decoder.Begin(encodingName);
    return decoder.DecodeWhole(bytes);
}

std::vector<int32_t> TextDecoder::DecodeUtf8OrLatin1(const std::string& bytes)
{
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    std::vector<int32_t> out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        const int len = Utf8SequenceLength(in + i, n - i);
        if (len > 0) {
            out.push_back(Utf8Value(in + i, len));
            i += len;
        } else {
            out.push_back(in[i++]);
        }
    }
    return out;
}

bool TextDecoder::IsValidUtf8(const std::string& bytes)
{
    return !HasInvalidUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
}

size_t TextDecoder::Utf8CharacterAt(const std::string& bytes, size_t i, int32_t& c)
{
    if (i >= bytes.size())
        return 0;
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data()) + i;
    const int len = Utf8SequenceLength(in, bytes.size() - i);
    if (len <= 0)
        return 0;
    c = Utf8Value(in, len);
    return static_cast<size_t>(len);
}

std::vector<int32_t> TextDecoder::DecodeWhole(const std::string& bytes)
{
    std::vector<int32_t> out(bytes.size() + 1);
    size_t produced = 0;
    Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, out.data(), produced);
    out.resize(produced);
    return out;
}
