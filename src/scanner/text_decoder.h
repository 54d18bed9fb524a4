#pragma once
// Bytes to code points for the scanner's input.
//
// A byte-order mark always decides. Without one, the encoding name of the
// item decides: "UTF8", the byte-order-mark names, "DEFAULT", "SYSTEM" and
// names the encoding table does not know read automatically (UTF-8, and
// Latin-1 once the bytes are not valid UTF-8); any other name decodes with
// that encoding. Single-byte encodings decode through a table made once, so
// no encoding costs a conversion call per character.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class wxMBConv;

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
    // not complete yet are left for the next call unless `final`, when every
    // byte is used. `produced` receives the number of code points written.
    size_t Decode(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);

    // Decodes a whole byte string in the named encoding.
    static std::vector<int32_t> DecodeAll(const std::string& bytes, const wxString& encodingName);

private:
    enum class Mode { Auto, Utf8, Latin1, Table, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Converter };

    bool TakeByteOrderMark(const uint8_t* in, size_t n, bool final, size_t& used);
    void ChooseNamedMode();
    size_t DecodeUtf8(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);
    size_t DecodeUtf16(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);
    size_t DecodeUtf32(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);
    size_t DecodeConverter(const uint8_t* in, size_t n, bool final, int32_t* out, size_t& produced);

    Mode m_mode = Mode::Auto;
    Mode m_namedMode = Mode::Auto;
    int m_namedEncoding = -1;
    bool m_started = false;
    bool m_switchToLatin1OnError = true;
    int32_t m_table[256] = {};
    std::unique_ptr<wxMBConv> m_converter;
    std::vector<wchar_t> m_wide;
};
