// KWIC contexts: the left and right context of a hit cut from the symbol
// ring, rendered as marked-up text with the keys marked, the sort string of
// the hit, and its record in the work file.

#include "app/myframe_core.h"
#include "concordance/work_file.h"
#include "concordance/marked_text.h"
#include "scanner/symbol_types.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace {

constexpr int kSortLetters = 10;
// Context widths are clamped to what the ring's history can hold.
constexpr int kMaxContextChars = 12000;

bool IsLetterType(long type)
{
    return type != CODE_IGNORE && IsWordFormingType(type);
}

}  // namespace

bool MyFrameCore::RingHas(long pos)
{
    while (pos >= m_ringEnd)
        if (!ReadSymbolIntoRing(false))
            return false;
    return pos >= RingOldest();
}

int MyFrameCore::RingLetterIndex(long pos) const
{
    return LetterIndexOfValue(RingValue(pos));
}

void MyFrameCore::AppendMatchingForm(long pos, wxString& word) const
{
    // Every letter of every word read goes through here: RingLetterIndex in
    // line, and a one-character form appended as a character.
    const long slot = pos & m_ringMask;
    const wxString* text = &m_ringText[slot];
    if (!m_exactMatch) {
        long index = m_ringValue[slot] / 10 - 1;
        if (m_letActive && index >= 0 && index < static_cast<long>(m_letterFirstEntry.size()))
            index = m_letterFirstEntry[index];
        if (index >= 0 && index < static_cast<long>(m_alphabetSmalls.size()))
            text = &m_alphabetSmalls[index];
    }
    if (text->length() == 1)
        word += text->wx_str()[0];
    else
        word += *text;
}

void MyFrameCore::PickoutWordForward2(long& pos, long end, wxString& word, wxString& raw)
{
    word.clear();
    raw.clear();
    while (pos != end && RingHas(pos) && IsWordFormingType(RingType(pos))) {
        const long type = RingType(pos);
        raw += RingText(pos);
        if (type != CODE_IGNORE)
            AppendMatchingForm(pos, word);
        ++pos;
        if (type == CODE_UNIQUE || type == CODE_DLEFT)
            return;
        if (pos == end || !RingHas(pos))
            return;
        const long next = RingType(pos);
        if (next == CODE_UNIQUE || next == CODE_DRIGHT)
            return;
    }
}

bool MyFrameCore::Matches4(KeySpan keys, const wxString& word, int& index) const
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i](word)) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = 0;
    return false;
}

namespace {

// What the renderer reads of the ring and the alphabet, copied once per span.
struct RenderTables {
    const long* types;
    const long* values;
    const wxString* texts;
    long mask;
    const int* firstEntry;  // of each letter, under Let
    long letters;
    const wxString* smalls;
    long smallCount;
    bool exact;
    bool let;

    explicit RenderTables(const MyFrameCore& frame)
        : types(frame.m_ringType.data()), values(frame.m_ringValue.data()), texts(frame.m_ringText.data()),
          mask(frame.m_ringMask), firstEntry(frame.m_letterFirstEntry.data()),
          letters(static_cast<long>(frame.m_letterFirstEntry.size())),
          smalls(frame.m_alphabetSmalls.empty() ? nullptr : &frame.m_alphabetSmalls[0]),
          smallCount(static_cast<long>(frame.m_alphabetSmalls.size())), exact(frame.m_exactMatch),
          let(frame.m_letActive)
    {
    }
    // The text a slot adds to the word's matching form (AppendMatchingForm).
    const wxString& FormText(long slot) const
    {
        if (exact)
            return texts[slot];
        long index = values[slot] / 10 - 1;  // LetterIndexOfValue
        if (let && index >= 0 && index < letters)
            index = firstEntry[index];
        return index >= 0 && index < smallCount ? smalls[index] : texts[slot];
    }
};

// Writes into a string through a cursor over its whole size, grown as
// needed; the string has its true size again after Close.
class AsciiCursor {
public:
    explicit AsciiCursor(std::string& out) : m_out(out) { Open(); }
    ~AsciiCursor() { Close(); }
    AsciiCursor(const AsciiCursor&) = delete;
    AsciiCursor& operator=(const AsciiCursor&) = delete;
    void Open()
    {
        const size_t used = m_out.size();
        m_out.resize(std::max<size_t>(m_out.capacity(), 256));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }
    std::string& Close()
    {
        m_out.resize(Size());
        m_at = m_end = m_out.data() + m_out.size();
        return m_out;
    }
    size_t Size() const { return static_cast<size_t>(m_at - m_out.data()); }
    void PutEscaped(const wxString& text)
    {
        const wchar_t* s = text.wx_str();
        const size_t n = text.length();
        if (n == 1 && markedtext::IsPlain(static_cast<std::uint32_t>(s[0])) && m_at != m_end) {
            *m_at++ = static_cast<char>(s[0]);
            return;
        }
        if (static_cast<size_t>(m_end - m_at) < n * markedtext::kMaxEscapedBytes)
            Grow(n * markedtext::kMaxEscapedBytes);
        m_at = markedtext::EscapeInto(m_at, s, n);
    }

private:
    void Grow(size_t room)
    {
        const size_t used = Size();
        m_out.resize(std::max(2 * m_out.size(), used + room));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    std::string& m_out;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

// What of a word's matching form can decide whether these keys match it.
// Keys compared whole (no wildcards) match only forms of their own lengths,
// and a form longer than the longest is no match however long; a prefix
// key reads only as many characters as it has. The form need only be
// gathered up to `cap` characters: cut there, it matches the same keys.
struct FormLimits {
    size_t cap = std::string::npos;
    std::uint64_t lengths = ~std::uint64_t{0};  // bit n: a form of n characters may match

    explicit FormLimits(KeySpan keys)
    {
        size_t longest = 0;
        std::uint64_t own = 0;
        for (const KeyMatcher& key : keys) {
            if (key.Wild() || (key.Mode() != 1 && key.Mode() != 3) || key.Mode() != keys[0].Mode())
                return;
            longest = std::max(longest, key.Key().length());
            if (key.Key().length() < 64)
                own |= std::uint64_t{1} << key.Key().length();
        }
        if (keys.empty() || longest >= 63)
            return;
        if (keys[0].Mode() == 1) {
            cap = longest;
        } else {
            cap = longest + 1;
            lengths = own;
        }
    }
    bool MayMatch(size_t length) const { return length >= 64 || ((lengths >> length) & 1) != 0; }
};

// Gathers a word's matching form in a kept wide string, up to a cap.
class FormCursor {
public:
    FormCursor(std::wstring& storage, size_t cap) : m_storage(storage), m_cap(cap)
    {
        if (m_storage.size() < 64)
            m_storage.resize(64);
    }
    void Clear() { m_length = 0; }
    bool Wants() const { return m_length < m_cap; }
    void Put(const wxString& text)
    {
        const size_t n = text.length();
        if (m_length + n > m_storage.size())
            m_storage.resize(2 * (m_length + n));
        wchar_t* to = m_storage.data() + m_length;
        if (n == 1)
            *to = text.wx_str()[0];
        else
            std::wmemcpy(to, text.wx_str(), n);
        m_length += n;
    }
    const wchar_t* Data() const { return m_storage.data(); }
    size_t Length() const { return m_length; }

private:
    std::wstring& m_storage;
    size_t m_cap;
    size_t m_length = 0;
};

// Renders the word at `p` plain into `out` and takes its matching form (as
// PickoutWordForward2 does, for a span the ring holds whole) into `form`;
// returns the position after it.
long TakeRenderedWord(const RenderTables& ring, long p, long to, AsciiCursor& out, FormCursor& form)
{
    form.Clear();
    while (p != to) {
        const long slot = p & ring.mask;
        const long type = ring.types[slot];
        if (!IsWordFormingType(type))
            break;
        out.PutEscaped(ring.texts[slot]);
        if (type != CODE_IGNORE && form.Wants())
            form.Put(ring.FormText(slot));
        ++p;
        if (type == CODE_UNIQUE || type == CODE_DLEFT || p == to)
            break;
        const long next = ring.types[p & ring.mask];
        if (next == CODE_UNIQUE || next == CODE_DRIGHT)
            break;
    }
    return p;
}

}  // namespace

void MyFrameCore::ConstructXMLContextWithSpace(long from, long to, std::string& out, KeySpan keys, int mode)
{
    out.clear();
    if (!m_optBold && !m_optKdot) {
        AsciiCursor plain(out);
        for (long p = from; p < to; ++p)
            plain.PutEscaped(RingText(p));
        return;
    }
    // A span the ring holds whole is read once: each word is written plain
    // as its form is taken, and written again marked when a key matches it.
    if (from >= RingOldest() && to <= m_ringEnd) {
        RenderHeldSpan(from, to, out, keys, mode);
        return;
    }
    wxString& word = m_scratchWord;
    wxString& raw = m_scratchRaw;
    long p = from;
    while (p < to) {
        if (!IsWordFormingType(RingType(p))) {
            markedtext::AppendEscaped(out, RingText(p));
            ++p;
            continue;
        }
        PickoutWordForward2(p, to, word, raw);
        int index = 0;
        if (Matches4(keys, word, index))
            markedtext::AppendMarkedWord(out, raw, word, keys[index].Key(), mode, m_optBold, m_optKdot);
        else
            markedtext::AppendEscaped(out, raw);
    }
}

void MyFrameCore::RenderHeldSpan(long from, long to, std::string& text, KeySpan keys, int mode)
{
    const RenderTables ring(*this);
    AsciiCursor out(text);
    const FormLimits limits(keys);
    FormCursor form(m_scratchForm, limits.cap);
    wxString& word = m_scratchWord;
    long p = from;
    while (p < to) {
        if (!IsWordFormingType(ring.types[p & ring.mask])) {
            out.PutEscaped(ring.texts[p & ring.mask]);
            ++p;
            continue;
        }
        const long start = p;
        const size_t plain = out.Size();
        p = TakeRenderedWord(ring, p, to, out, form);
        if (!limits.MayMatch(form.Length()))
            continue;
        word.assign(form.Data(), form.Length());
        int index = 0;
        if (!Matches4(keys, word, index))
            continue;
        wxString& raw = m_scratchRaw;
        raw.clear();
        for (long q = start; q < p; ++q)
            raw += RingText(q);
        std::string& marked = out.Close();
        marked.resize(plain);
        markedtext::AppendMarkedWord(marked, raw, word, keys[index].Key(), mode, m_optBold, m_optKdot);
        out.Open();
    }
}

long MyFrameCore::RightContextEdge(long hit)
{
    const int width = std::clamp(m_rightContextChars, 0, kMaxContextChars);
    if (width < 1)
        return hit;
    long total = 0;
    long e = hit;
    // Past the end of the input the ring holds only blank padding.
    while (total < width && RingHas(e) && RingType(e) != CODE_FINAL_EOF) {
        total += static_cast<long>(RingText(e).length());
        ++e;
    }
    if (m_app.m_options.whole) {
        // Drop a word cut by the width, but never cut into the hit: when no
        // separator lies between the cut and the hit, keep the character cut.
        long trimmed = e;
        while (trimmed > hit && RingHas(trimmed) && IsWordFormingType(RingType(trimmed)))
            --trimmed;
        if (trimmed > hit)
            e = trimmed;
    }
    return e;
}

long MyFrameCore::LeftContextStart(long hit)
{
    const int width = std::clamp(m_leftContextChars, 0, kMaxContextChars);
    const long oldest = RingOldest();
    if (width < 1)
        return hit;
    long total = 0;
    long s = hit - 1;
    while (total < width && s >= oldest) {
        total += static_cast<long>(RingText(s).length());
        --s;
    }
    if (m_app.m_options.whole && s >= oldest) {
        long trimmed = s;
        while (trimmed < hit && IsWordFormingType(RingType(trimmed)))
            ++trimmed;
        if (trimmed < hit)
            s = trimmed;
    }
    return s + 1;
}

wxString MyFrameCore::LetterSortString(long from, long to, bool backwards) const
{
    wxString out;
    int letters = 0;
    if (backwards) {
        for (long p = to - 1; p >= from && letters < kSortLetters; --p)
            if (IsLetterType(RingType(p))) {
                out += wxString::Format("%06d", RingLetterIndex(p));
                ++letters;
            }
    } else {
        for (long p = from; p < to && letters < kSortLetters; ++p)
            if (IsLetterType(RingType(p))) {
                out += wxString::Format("%06d", RingLetterIndex(p));
                ++letters;
            }
    }
    return out;
}

void MyFrameCore::RaiseReferenceWidth(const wxString& reference)
{
    // Hits of one line share its reference.
    if (reference == m_lastMeasuredReference)
        return;
    m_lastMeasuredReference = reference;
    int length = 0, items = 0;
    lengthofnewreferences(reference, length, items);
    m_maxReferenceWidth = std::max(m_maxReferenceWidth, length + items);
}

void MyFrameCore::WriteContextXML(long sortValue, WorkFile& file, long position,
                                  KeySpan keys, int mode)
{
    const wxString reference = RingReference(position);
    RaiseReferenceWidth(reference);
    const long e = RightContextEdge(position);
    std::string& right = m_scratchLine;
    std::string& left = m_scratchLeft;
    ConstructXMLContextWithSpace(position, e, right, keys, mode);
    const long l = LeftContextStart(position);
    ConstructXMLContextWithSpace(l, position, left, keys, mode);

    m_hitSortKeys.push_back(sortValue);
    m_hitPositions.push_back(file.Tell());
    file.WriteLine(reference);
    file.WriteUtf8Line(left);
    file.WriteUtf8Line(right);

    wxString key;
    switch (m_kwicSortChoice) {
    case 1: key = wxString::Format("%06ld ", sortValue) + LetterSortString(l, position, true); break;
    case 2: key = wxString::Format("%06ld ", sortValue) + LetterSortString(position, e, false); break;
    default:
        key = wxString::Format("%06ld %09d %012ld %012ld", sortValue, RingFileIndex(position),
                               RingLineNumber(position), file.Tell());
    }
    m_hitKeys.push_back(key);
}
