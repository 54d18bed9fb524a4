#pragma once
// Symbol types of the scanning machine and the code characters of an
// alphabet's codings string that select them.

#include <cstdint>

enum SymbolType : long {
    CODE_BREAKWORD = 0,
    CODE_SPACE = 1,
    CODE_ALPHA = 2,
    CODE_EOL = 3,
    CODE_UNIQUE = 4,
    CODE_DEFERRED = 5,
    CODE_DLEFT = 6,
    CODE_DRIGHT = 7,
    CODE_IGNORE = 8,
    CODE_JOIN = 9,
    CODE_ENDHYPHEN = 10,
    CODE_FORCESPACE = 11,
    CODE_COMMENT_START = 12,
    CODE_COMMENT_END = 13,
    CODE_REFERENCE_START = 14,
    CODE_REFERENCE_END = 15,
    CODE_JUNK = 16,
    CODE_BLANKLINE = 17,
    CODE_LIGATURE = 18,
    CODE_ACTUAL_EOL = 19,
    CODE_ACTUAL_EOF = 20,
    CODE_FINAL_EOF = 21,
};

// The word-forming types: 2, 4, 5, 6, 7, 8 and 18.
constexpr long kWordFormingMask = 0x401F4;

inline bool IsWordFormingType(long type)
{
    return type >= 0 && type < 32 && ((kWordFormingMask >> type) & 1) != 0;
}

// Code points are looked up in tables of 131072 entries. A code point above
// U+1FFFF keeps its own value in texts but is looked up as U+1FFFF, a
// permanent non-character that no alphabet entry is given.
constexpr int kCodeTableSize = 131072;
constexpr int32_t kNoEntryCode = 0x1FFFF;

inline int32_t LookupCode(int32_t c)
{
    return (c >= 0 && c < kNoEntryCode) ? c : kNoEntryCode;
}

// The symbol type of a code character, and whether that code clears the
// symbol's value (join, end hyphen, end of line and codes without a type).
struct CodeCharType {
    long type;
    bool clearsValue;
};

inline CodeCharType TypeOfCodeChar(int32_t code)
{
    switch (code) {
    case '0': return {CODE_IGNORE, false};
    case '1':
    case '2': return {CODE_ALPHA, false};
    case '3': return {CODE_DEFERRED, false};
    case '4': return {CODE_DLEFT, false};
    case '5': return {CODE_DRIGHT, false};
    case '6': return {CODE_UNIQUE, false};
    case '.': return {CODE_SPACE, false};
    case '#': return {CODE_FORCESPACE, false};
    case '!': return {CODE_LIGATURE, false};
    case ':': return {CODE_JUNK, false};
    case '(': return {CODE_COMMENT_START, false};
    case ')': return {CODE_COMMENT_END, false};
    case '<': return {CODE_REFERENCE_START, false};
    case '>': return {CODE_REFERENCE_END, false};
    case '/': return {CODE_EOL, true};
    case '+': return {CODE_JOIN, true};
    case '-': return {CODE_ENDHYPHEN, true};
    default: return {CODE_BREAKWORD, true};
    }
}
