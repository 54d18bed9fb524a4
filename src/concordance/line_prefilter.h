#pragma once
// A test that lets a line concordance pass over the physical lines that
// cannot hold a hit without cutting them into symbols.
//
// A line is passed over only when each of its code points is cut as a symbol
// of its own by the scanner's single-character tables (no routine of the
// program begins with it), none of them is a symbol with an effect beyond
// its word (line end mark, join, end hyphen, comment or reference
// delimiter), and no key's longest literal part occurs in the line's
// matching text: the concatenated matching forms of its word symbols (the
// form a word is compared in), with a mark between words. Every word of such
// a line is a piece of that text, so a key that matches a word has each of
// its literal parts in it: the lines passed over are a subset of the lines
// without a hit.

#include <wx/arrstr.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LinePrefilter {
public:
    // What the test is made from: the scanner's tables as the machine uses
    // them, the matching form of a letter, and whether the raw text is
    // compared (Exact).
    struct Tables {
        const std::vector<uint8_t>& routineStarts;
        const std::vector<int32_t>& singleRank;
        const std::vector<int32_t>& singleSymbolType;
        const wxArrayString& smalls;
        std::function<int(long)> letterIndex;  // letter of a symbol value, or < 0
        bool exact = false;
    };

    // Makes the test for keys that match words (in any mode, '*' and '?'
    // taken as wildcards). With `everyKey` a line is a candidate only when
    // it holds a part of every key, otherwise a part of any key. False, and
    // the test stays off, where it cannot be proved: the tables are missing
    // or some key has no literal part that a hit must contain.
    bool Prepare(const Tables& tables, const wxArrayString& keys, bool everyKey);
    void Clear();
    bool Active() const { return m_active; }

    // True when the line [begin, end) can be passed over; `content` is then
    // whether its symbols hold one other than a blank (as the line counter
    // sees them). False when the line must be read symbol by symbol.
    bool CanPassOver(const int32_t* begin, const int32_t* end, bool& content);
    // Lines passed over since the last Prepare.
    long PassedOver() const { return m_passedOver; }

private:
    void ClassifyCodes(const Tables& tables);
    bool MayHit(std::u32string_view text) const;

    bool m_active = false;
    bool m_everyKey = false;
    long m_passedOver = 0;
    std::vector<uint32_t> m_codes;  // per code point: its form or class, and content
    std::vector<std::u32string> m_longForms;
    size_t m_longestForm = 1;
    // A key's part with the shifts of a Horspool search (by the low byte of
    // the character under the part's last position).
    struct Part {
        explicit Part(std::u32string text);
        bool In(std::u32string_view text) const;
        std::u32string part;
        std::array<uint32_t, 256> shift;
    };
    std::vector<Part> m_parts;
    std::vector<char32_t> m_text;
};
