#include "concordance/line_prefilter.h"

#include "scanner/symbol_types.h"

#include <algorithm>
#include <string_view>

namespace {

// Each code point's entry in m_codes: its one-character matching form
// (below kClassBase) or a class, and kContent when its symbol is not blank.
constexpr uint32_t kFormMask = 0xFFFFFF;
constexpr uint32_t kContent = 1u << 24;
constexpr uint32_t kClassBase = 0x110000;  // above every code point
constexpr uint32_t kLongForm = 0x200000;   // + index in m_longForms
constexpr uint32_t kSeparator = 0xFFFFFD;  // ends a word
constexpr uint32_t kNothing = 0xFFFFFE;    // adds nothing to a word (ignored, junk)
constexpr uint32_t kSpecial = 0xFFFFFF;    // the line must be read symbol by symbol

// Between words: above every code point, so no key holds it.
constexpr char32_t kWordMark = 0x110000;

std::u32string CodePoints(const wxString& text)
{
    std::u32string out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        out.push_back(static_cast<char32_t>(c.GetValue()));
    return out;
}

// The longest run of a key between wildcards: every word the key matches
// (as a whole, its start, its end or a part) holds it.
std::u32string LongestLiteralPart(const wxString& key)
{
    std::u32string best, run;
    for (wxUniChar c : key) {
        if (c == '*' || c == '?') {
            if (run.length() > best.length())
                best = run;
            run.clear();
        } else {
            run.push_back(static_cast<char32_t>(c.GetValue()));
        }
    }
    return run.length() > best.length() ? run : best;
}

}  // namespace

void LinePrefilter::Clear()
{
    m_active = false;
    m_parts.clear();
}

bool LinePrefilter::Prepare(const Tables& tables, const wxArrayString& keys, bool everyKey)
{
    Clear();
    m_passedOver = 0;
    const size_t size = static_cast<size_t>(kCodeTableSize);
    if (tables.routineStarts.size() != size || tables.singleRank.size() != size ||
        tables.singleSymbolType.size() != size || !tables.letterIndex)
        return false;
    for (const wxString& key : keys) {
        std::u32string part = LongestLiteralPart(key);
        if (!part.empty())
            m_parts.emplace_back(std::move(part));
        else if (!everyKey)
            return false;  // this key may match words without a common part
    }
    if (m_parts.empty())
        return false;
    m_everyKey = everyKey;
    ClassifyCodes(tables);
    m_active = true;
    return true;
}

// Each code point as the machine's single-character path cuts it: its
// symbol type and value from the tables, and from those the matching form a
// word reader appends for it.
void LinePrefilter::ClassifyCodes(const Tables& tables)
{
    m_codes.assign(static_cast<size_t>(kCodeTableSize), kSpecial);
    m_longForms.clear();
    m_longestForm = 1;
    for (int32_t c = 1; c < kNoEntryCode; ++c) {
        if (tables.routineStarts[c])
            continue;
        const CodeCharType t = TypeOfCodeChar(tables.singleSymbolType[c]);
        const long value = t.clearsValue ? 0 : tables.singleRank[c];
        uint32_t form = kSpecial;
        bool content = c != ' ';
        switch (t.type) {
        case CODE_JUNK: form = kNothing; content = false; break;
        case CODE_FORCESPACE: form = kSeparator; content = false; break;
        case CODE_SPACE:
        case CODE_BREAKWORD: form = kSeparator; break;
        case CODE_IGNORE: form = kNothing; break;
        case CODE_ALPHA:
        case CODE_UNIQUE:
        case CODE_DEFERRED:
        case CODE_DLEFT:
        case CODE_DRIGHT:
        case CODE_LIGATURE: {
            const int index = tables.exact ? -1 : tables.letterIndex(value);
            if (index < 0 || static_cast<size_t>(index) >= tables.smalls.size()) {
                form = static_cast<uint32_t>(c);
                break;
            }
            std::u32string small = CodePoints(tables.smalls[index]);
            if (std::any_of(small.begin(), small.end(), [](char32_t x) { return x >= kClassBase; })) {
                form = kSpecial;  // not a character: never passed over
            } else if (small.length() == 1) {
                form = small[0];
            } else if (small.empty()) {
                form = kNothing;
            } else {
                form = kLongForm + static_cast<uint32_t>(m_longForms.size());
                m_longestForm = std::max(m_longestForm, small.length());
                m_longForms.push_back(std::move(small));
            }
            break;
        }
        default: break;  // line ends, joins, end hyphens, comments, references
        }
        m_codes[c] = form | (form != kSpecial && content ? kContent : 0);
    }
}

bool LinePrefilter::CanPassOver(const int32_t* begin, const int32_t* end, bool& content)
{
    if (!m_active)
        return false;
    const size_t room = static_cast<size_t>(end - begin) * m_longestForm;
    if (m_text.size() < room)
        m_text.resize(room);
    char32_t* const text = m_text.data();
    size_t length = 0;
    uint32_t any = 0;
    const uint32_t* const codes = m_codes.data();
    for (const int32_t* p = begin; p != end; ++p) {
        const int32_t c = *p;
        if (c <= 0 || c >= kNoEntryCode)
            return false;
        const uint32_t entry = codes[c];
        any |= entry;
        const uint32_t form = entry & kFormMask;
        if (form < kClassBase) {
            text[length++] = form;
        } else if (form == kSeparator) {
            text[length++] = kWordMark;
        } else if (form == kSpecial) {
            return false;
        } else if (form != kNothing) {
            const std::u32string& longForm = m_longForms[form - kLongForm];
            std::copy(longForm.begin(), longForm.end(), text + length);
            length += longForm.length();
        }
    }
    if (MayHit(std::u32string_view(text, length)))
        return false;
    content = (any & kContent) != 0;
    ++m_passedOver;
    return true;
}

LinePrefilter::Part::Part(std::u32string text) : part(std::move(text))
{
    const size_t m = part.length();
    shift.fill(static_cast<uint32_t>(m));
    for (size_t i = 0; i + 1 < m; ++i)
        shift[part[i] & 0xFF] = static_cast<uint32_t>(m - 1 - i);
}

bool LinePrefilter::Part::In(std::u32string_view text) const
{
    const size_t m = part.length();
    const char32_t last = part[m - 1];
    for (size_t i = 0; i + m <= text.length();) {
        const char32_t c = text[i + m - 1];
        if (c == last && text.compare(i, m - 1, part.data(), m - 1) == 0)
            return true;
        i += shift[c & 0xFF];
    }
    return false;
}

bool LinePrefilter::MayHit(std::u32string_view text) const
{
    for (const Part& part : m_parts) {
        const bool found = part.In(text);
        if (found != m_everyKey)
            return found;  // any key found, or one of every key missing
    }
    return m_everyKey;
}
