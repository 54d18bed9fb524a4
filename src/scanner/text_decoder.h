#pragma once
// Bytes to code points for the scanner's input.
//
// A byte-order mark always decides. Without one, the encoding name of the
// item decides: "UTF8", the byte-order-mark names, "DEFAULT", "SYSTEM" and
// names the encoding table does not know read automatically (UTF-8, and
// Latin-1 once the bytes are not valid UTF-8); any other name decodes with
// that encoding through the system's converter. A few encodings of the web
// that the table lacks are read by their names too: "GB18030", "BIG5_HKSCS"
// and "ISO8859_16" through the system's converter, and "X_USER_DEFINED"
// (bytes 0x80 to 0xFF as U+F780 to U+F7FF). Single-byte encodings decode
// through a table made once, so they cost no conversion call per character;
// a code page whose converter joins a base letter and a combining mark into
// one character is read through the converter, so that it joins them too.

#include <wx/string.h>

#include "scanner/system_converter.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TextDecoder {
public:
    TextDecoder();
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Starts a new input read in the named encoding.
    void Begin(const wxString& encodingName);

    // Decodes the bytes in[0..n) into `out`, which has room for n code
    // points. Returns the number of bytes used; bytes of a character that is
    // not complete yet, or of a letter that a mark in the next bytes may
    // join, are left for the next call unless `final`, when every byte is
    // used. `produced` receives the number of code points written.
    size_t Decode(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);

    // Decodes a whole byte string in the named encoding; the second form
    // in the encoding given to `Begin`, the flags below telling the rest.
    static std::vector<int32_t> DecodeAll(const std::string& bytes, const wxString& encodingName);
    std::vector<int32_t> DecodeWhole(const std::string& bytes);
    // Decodes bytes as UTF-8 where they are UTF-8, each byte that is not part
    // of a valid sequence as its ISO-8859-1 character.
    static std::vector<int32_t> DecodeUtf8OrLatin1(const std::string& bytes);
    // Whether the bytes are UTF-8 throughout.
    static bool IsValidUtf8(const std::string& bytes);
    // The character whose UTF-8 begins at bytes[i] into `c`, and its length
    // in bytes; 0 when the bytes there are no whole UTF-8 sequence (overlong
    // forms and surrogates included).
    static size_t Utf8CharacterAt(const std::string& bytes, size_t i, int32_t& c);

    // What the input read since `Begin` showed: the number of bytes that are
    // not valid in its encoding; whether bytes that are not UTF-8 made the
    // automatic reading take them as Latin-1; whether the system has no
    // converter for the named encoding, or the encoding table no such name,
    // so that the input was read automatically instead (a byte-order mark
    // decides before either is asked).
    size_t InvalidBytes() const { return m_invalid; }
    bool ReadAsLatin1() const { return m_readAsLatin1; }
    bool MissingConverter() const { return m_missingConverter; }
    bool UnknownName() const { return m_unknownName; }

    // False when the system has no converter for a named encoding that is
    // not read automatically.
    static bool CanRead(const wxString& encodingName);
    // Whether the name is the program's default reading (UTF-8, else
    // Latin-1) rather than a choice of encoding: "UTF8", "DEFAULT", "SYSTEM"
    // or no name.
    static bool IsDefaultName(const wxString& encodingName);

private:
    enum class Mode { Auto, Utf8, Latin1, Table, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Converter };

    bool TakeByteOrderMark(const uint8_t* in, size_t n, bool final, size_t& used);
    bool BeginOutsideTable(const wxString& encodingName);
    void UseConverter(bool multiByte, bool keepsShift);
    void ChooseNamedMode();
    void BuildTable();
    size_t CutBeforeLastHeldByte(const uint8_t* in, size_t n) const;
    size_t DecodeUtf8(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);
    size_t DecodeUtf16(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);
    size_t DecodeUtf32(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);
    size_t DecodeConverter(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);

    Mode m_mode = Mode::Auto;
    Mode m_namedMode = Mode::Auto;
    bool m_started = false;
    bool m_noConverter = false;
    bool m_missingConverter = false;
    bool m_notInTable = false;
    bool m_unknownName = false;
    bool m_readAsLatin1 = false;
    size_t m_invalid = 0;
    int32_t m_table[256] = {};
    std::bitset<256> m_undefined;  // bytes the single-byte encoding lacks
    std::bitset<256> m_heldBack;   // bytes its converter holds for a mark
    SystemConverter m_converter;
};
