#pragma once
// How the XML loader reads a file that declares an encoding the parser does
// not know itself (it knows UTF-8, UTF-16 and its two byte orders,
// ISO-8859-1 and US-ASCII, in any case):
// - the system's own names of those ("UTF8", "utf16le") read as the parser
//   reads them under its names, from the start again;
// - an 8-bit encoding reads a byte at a time through the toolkit's
//   converter, a byte it leaves undefined as U+FFFD, and a name the system
//   does not know as Latin-1, as the toolkit's loader reads them;
// - an encoding whose characters' lengths are told by their first byte
//   (Shift_JIS and CP932, EUC-JP, EUC-KR and GB2312, GBK and CP936, Big5
//   and CP950, UHC) reads through the parser's interface for multi-byte
//   encodings: a table gives each lead byte's length, the system's
//   converter each character, and a byte or character the encoding leaves
//   undefined is a fault of the file, as in any other reader;
// - any other multi-byte encoding whose ASCII bytes stand for ASCII
//   (GB18030, ISO-2022-JP...) reads while the file holds ASCII, and is
//   refused at the first byte that needs more (from 0x80, an escape);
// - one where an ASCII character's own byte may mean more (UTF-7's "+"),
//   or whose characters are two or four bytes wide (UCS-2, UCS-4, UTF-32),
//   is refused by name, in any of its forms whether or not the system
//   knows it (the converter reads UCS-2 without a mark in the machine's
//   byte order, where the parser tells UTF-16's from the file; it has no
//   reading of four bytes a character).

#include "scanner/system_converter.h"

#include <expat.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

class XmlEncoding {
public:
    enum class Reading {
        Table,         // the parser's table is filled: read on
        ParsersOwn,    // read again under the parser's name, ParsersName()
        NotSupported,  // the program does not read the encoding
    };

    // What to do with the encoding `name` the file declares; for Table,
    // `info` is filled (and may call this object while the parse lasts).
    // What the toolkit's converter throws (memory) goes to the caller.
    Reading Prepare(const XML_Char* name, XML_Encoding& info);

    // The parser's own name of the encoding, for ParsersOwn.
    const char* ParsersName() const { return m_parsersName; }

    // Whether the parser's refusal of this byte of the file is the
    // encoding's: one the program reads only while the file holds ASCII.
    bool NeedsMore(unsigned char byte) const { return m_needsMore.test(byte); }

    // Whether the text whose first bytes are these (two at least) is one
    // the parser reads under its encoding `parsersName`: the parser tells
    // UTF-16 and its byte order from a mark or a zero byte, and refuses a
    // declaration that says otherwise.
    static bool Suits(const std::string& start, const char* parsersName);

    // For the tests: the names of the encodings read through a table of
    // lead bytes, and the length of the characters whose first byte is
    // `byte` in the table of `name` (1 where the byte is one alone), 0 when
    // no table holds the name.
    static std::vector<const char*> NamesWithTables();
    static int LeadLength(const char* name, unsigned char byte);

private:
    static int XMLCALL Convert(void* data, const char* bytes);
    bool PrepareMultiByte(const XML_Char* name, int leads, XML_Encoding& info);
    // The character `length` bytes stand for, or -1.
    int Read(const char* bytes, int length);

    const char* m_parsersName = nullptr;
    SystemConverter m_converter;
    unsigned char m_lengths[256] = {};  // of the characters by their first byte
    std::vector<int32_t> m_pairs;       // two-byte characters read so far
    std::bitset<256> m_needsMore;       // bytes read only while the file is ASCII
};
