/*
 * Packs a word from the symbol ring into one record of 32-bit units and derives the word's text
 * and collation key from it. Read walks the ring and has AddLetter append the symbols that count;
 * Word and Key later walk the record through LetterAt, which must unpack exactly the layout
 * AddLetter packs. Read comes first, since it clears and refills the record the other two use.
 */
#include "vocabulary/ring_word_letters.h"

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"
#include "scanner/wide_buffer.h"

#include <cstdint>

namespace {

// A letter's first unit: text length, whether the value takes a second
// unit, whether the letter is deferred.
constexpr char32_t kDeferred = 1;
constexpr char32_t kWideValue = 2;
// The two low bits hold the flags, so the length sits above them: a deferred letter of 3
// characters with a small value has the head 3 << 2 | 1 = 13.
constexpr int kLengthShift = 2;

struct LetterView {
    long value;
    bool deferred;
    size_t textAt;
    size_t length;
    size_t next;
};

// `at` must be the head of a letter; `next` is then the following head, or the record's size after
// the last letter.
LetterView LetterAt(const std::u32string& r, size_t at)
{
    const char32_t head = r[at];
    LetterView v{};
    v.deferred = (head & kDeferred) != 0;
    v.length = head >> kLengthShift;
    if (head & kWideValue) {
        const uint64_t low = r[at + 1];
        const uint64_t high = r[at + 2];
        v.value = static_cast<long>(low | (high << 32));
        v.textAt = at + 3;
    } else {
        // The signed cast brings negative values back: -1 is stored as 0xFFFFFFFF and would
        // otherwise read as 4294967295.
        v.value = static_cast<int32_t>(r[at + 1]);
        v.textAt = at + 2;
    }
    v.next = v.textAt + v.length;
    return v;
}

}  // namespace

void RingWordLetters::AddLetter(long value, bool deferred, const wxString& text)
{
    const size_t length = text.length();
    const bool wide = value < INT32_MIN || value > INT32_MAX;
    const auto bits = static_cast<uint64_t>(value);
    char32_t head[3];
    size_t n = 0;
    head[n++] = static_cast<char32_t>(length << kLengthShift) | (wide ? kWideValue : 0) | (deferred ? kDeferred : 0);
    head[n++] = static_cast<char32_t>(bits & 0xFFFFFFFFu);
    if (wide)
        head[n++] = static_cast<char32_t>(bits >> 32);
    m_record.append(head, n);
    const wchar_t* chars = text.wx_str();
    if (length == 1)
        m_record.push_back(static_cast<char32_t>(chars[0]));
    else
        for (size_t k = 0; k < length; ++k)
            m_record.push_back(static_cast<char32_t>(chars[k]));
}

void RingWordLetters::Read(MyFrameCore& f, long& pos)
{
    m_record.clear();
    const bool merged = f.m_project.capitaloption;
    while (pos != f.m_ringEnd && IsWordFormingType(f.RingType(pos))) {
        const long type = f.RingType(pos);
        // An ignored symbol is consumed below but leaves no trace in the record, so words that
        // differ only in such symbols get equal records.
        if (type != CODE_IGNORE) {
            const bool deferred = type == CODE_DEFERRED || type == CODE_DLEFT || type == CODE_DRIGHT;
            const int small = f.RingLetterIndex(pos);
            const bool asSmall = merged && small >= 0 && static_cast<size_t>(small) < f.m_alphabetSmalls.size();
            AddLetter(f.RingValue(pos), deferred, asSmall ? f.m_alphabetSmalls[small] : f.RingText(pos));
        }
        f.ConsumeSymbol(pos);
        // These types end the word after themselves; the ones tested below end it before
        // themselves and are left in the ring for the next word.
        if (type == CODE_UNIQUE || type == CODE_DLEFT)
            break;
        const long next = f.RingType(pos);
        if (next == CODE_UNIQUE || next == CODE_DRIGHT)
            break;
    }
}

void RingWordLetters::Word(wxString& word) const
{
    word.clear();
    for (size_t at = 0; at < m_record.size();) {
        const LetterView v = LetterAt(m_record, at);
        for (size_t k = 0; k < v.length; ++k)
            word += static_cast<wchar_t>(m_record[v.textAt + k]);
        at = v.next;
    }
}

void RingWordLetters::Key(const MyFrameCore& f, wxString& key) const
{
    // Kept between calls so a key costs no allocation once they have grown.
    static thread_local WideBuffer letters, deferred, entries;
    letters.Clear();
    deferred.Clear();
    entries.Clear();
    const bool merged = f.m_project.capitaloption;
    for (size_t at = 0; at < m_record.size();) {
        const LetterView v = LetterAt(m_record, at);
        // Values run in tens from 10: 10 to 19 give entry 0 and 25 gives entry 1, while 0 to 9
        // give -1 and count as unknown.
        const long entry = v.value / 10 - 1;
        const bool known = entry >= 0 && static_cast<size_t>(entry) < f.m_letterNumbers.size();
        // Merging drops the last digit, so 20 and 25 both give the group 20.
        entries.Group(merged ? (v.value / 10) * 10 : v.value);
        const long letter = known ? 10L * f.m_letterNumbers[entry] : 0L;
        (v.deferred ? deferred : letters).Group(letter);
        at = v.next;
    }
    letters.Group(0);
    letters.Append(deferred);
    letters.Group(0);
    letters.Append(entries);
    letters.Group(0);
    letters.CopyTo(key);
}
