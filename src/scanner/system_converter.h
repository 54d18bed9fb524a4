#pragma once
// One of the system's character converters (iconv), from the bytes of a
// named encoding to code points.
//
// Some converters hold a character back until they see the next byte (the
// Vietnamese and Hebrew code pages wait for a combining mark to join to a
// base letter). The caller says when the bytes end, and the converter then
// gives back what it held; `Reset` drops it and starts afresh.

#include <cstddef>
#include <cstdint>
#include <vector>

class SystemConverter {
public:
    SystemConverter() = default;
    ~SystemConverter();
    SystemConverter(const SystemConverter&) = delete;
    SystemConverter& operator=(const SystemConverter&) = delete;

    // Opens the system's converter for a toolkit font encoding, asked for
    // under the toolkit's names of the encoding and then under `ownName`, the
    // program's name of it (the system knows "CP850" by the program's name,
    // the toolkit by none); false when the system has none.
    bool Open(int fontEncoding, const char* ownName);
    // Opens the system's converter of the encoding it knows by this name
    // ("GB18030"); false when it has none.
    bool OpenSystemName(const char* systemName);
    bool IsOpen() const;
    // Back to the starting state; a character held back is dropped.
    void Reset();
    // An invalid byte gives its own value, as in Latin-1, instead of U+FFFD
    // (for single-byte encodings, whose byte tables keep such bytes so).
    void KeepInvalidBytes(bool keep) { m_keepInvalidBytes = keep; }
    // Says that the converter's shift state outlasts an invalid byte (a
    // shift into Kanji holds for the bytes after it). Any other converter
    // starts afresh after the byte's replacement, a letter it held back
    // given out before it: so a bad byte inside a UTF-7 "+" run ends the
    // run, and the plain text after it reads as plain text.
    void KeepsShiftOverInvalidBytes(bool keeps) { m_keepsShift = keeps; }

    struct Result {
        size_t used = 0;      // bytes taken
        size_t produced = 0;  // code points written
        size_t invalid = 0;   // bytes not valid in the encoding
    };
    // Converts in[0..n) into `out`, which has room for `room` code points. A
    // byte that is not valid gives U+FFFD (see `KeepInvalidBytes`). Bytes of a character that is not
    // complete yet are left unless `end`; with `end` every byte is taken, a
    // character held back is given out and the converter starts afresh.
    // Stops early when `out` is full.
    Result Convert(const uint8_t* in, size_t n, bool end, int32_t* out, size_t room);

private:
    void Close();
    // Gives out a character held back; false when `out` has no room.
    bool Flush(int32_t* out, size_t room, size_t& produced);
    size_t Unpack(size_t bytes, int32_t* out);

    void* m_handle = nullptr;
    bool m_keepInvalidBytes = false;
    bool m_keepsShift = false;
    std::vector<char> m_wide;
};
