#include "concordance/line_prefilter.h"

#include "scanner/symbol_types.h"

#include <string_view>

namespace {

// Classes of a code point in m_form (a value >= 0 is its one-character
// matching form; below kLongForm, -(value - kLongForm) - 1 indexes
// m_longForms).
constexpr int32_t kSpecial = -1;    // the line must be read symbol by symbol
constexpr int32_t kNothing = -2;    // adds nothing to a word (ignored, junk)
constexpr int32_t kSeparator = -3;  // ends a word
constexpr int32_t kLongForm = -4;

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
            m_parts.push_back(std::move(part));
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
    m_form.assign(static_cast<size_t>(kCodeTableSize), kSpecial);
    m_content.assign(static_cast<size_t>(kCodeTableSize), 0);
    m_longForms.clear();
    for (int32_t c = 1; c < kNoEntryCode; ++c) {
        if (tables.routineStarts[c])
            continue;
        const CodeCharType t = TypeOfCodeChar(tables.singleSymbolType[c]);
        const long value = t.clearsValue ? 0 : tables.singleRank[c];
        int32_t form = kSpecial;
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
                form = c;
                break;
            }
            std::u32string small = CodePoints(tables.smalls[index]);
            if (small.length() == 1 && small[0] < kWordMark) {
                form = static_cast<int32_t>(small[0]);
            } else if (small.empty()) {
                form = kNothing;
            } else {
                form = kLongForm - static_cast<int32_t>(m_longForms.size());
                m_longForms.push_back(std::move(small));
            }
            break;
        }
        default: break;  // line ends, joins, end hyphens, comments, references
        }
        m_form[c] = form;
        m_content[c] = form == kSpecial ? 0 : content;
    }
}

bool LinePrefilter::CanPassOver(const int32_t* begin, const int32_t* end, bool& content)
{
    if (!m_active)
        return false;
    m_text.clear();
    bool any = false;
    const int32_t* const form = m_form.data();
    for (const int32_t* p = begin; p != end; ++p) {
        const int32_t c = *p;
        if (c <= 0 || c >= kNoEntryCode)
            return false;
        const int32_t f = form[c];
        any |= m_content[c] != 0;
        if (f >= 0)
            m_text.push_back(static_cast<char32_t>(f));
        else if (f == kSeparator)
            m_text.push_back(kWordMark);
        else if (f == kSpecial)
            return false;
        else if (f <= kLongForm)
            m_text += m_longForms[static_cast<size_t>(kLongForm - f)];
    }
    if (MayHit())
        return false;
    content = any;
    ++m_passedOver;
    return true;
}

bool LinePrefilter::MayHit() const
{
    const std::u32string_view text(m_text);
    for (const std::u32string& part : m_parts) {
        const bool found = text.find(part) != std::u32string_view::npos;
        if (found != m_everyKey)
            return found;  // any key found, or one of every key missing
    }
    return m_everyKey;
}
