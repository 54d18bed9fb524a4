// KWIC contexts: the left and right context of a hit cut from the symbol
// ring, rendered as marked-up text with the keys marked, the sort string of
// the hit, and its record in the work file.

#include "app/myframe_core.h"
#include "concordance/work_file.h"
#include "output/escapers.h"
#include "scanner/symbol_types.h"

#include <algorithm>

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
    long index = RingValue(pos) / 10 - 1;
    if (index < 0 || index >= static_cast<long>(m_letterFirstEntry.size()))
        return static_cast<int>(index);
    return m_letActive ? m_letterFirstEntry[index] : static_cast<int>(index);
}

void MyFrameCore::AppendMatchingForm(long pos, wxString& word) const
{
    if (m_exactMatch) {
        word += RingText(pos);
        return;
    }
    const int index = RingLetterIndex(pos);
    if (index >= 0 && static_cast<size_t>(index) < m_alphabetSmalls.size())
        word += m_alphabetSmalls[index];
    else
        word += RingText(pos);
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

bool MyFrameCore::Matches4(const std::vector<KeyMatcher>& keys, const wxString& word, int& index) const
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

wxString Bold(const wxString& text)
{
    return "<B>" + StringToXMLwithSpace(text) + "</B>";
}

// One matching word as marked-up text.
wxString MarkWord(const wxString& raw, const wxString& form, const wxString& key, int mode, bool bold, bool kdot)
{
    const size_t k = key.length();
    auto abbreviated = [&]() { return raw.length() >= 3 ? raw.substr(0, 1) + "." : raw; };
    if (!bold) {
        if (mode == 3 && kdot)
            return StringToXMLwithSpace(abbreviated());
        return StringToXMLwithSpace(raw);
    }
    switch (mode) {
    case 1: return Bold(raw.substr(0, k)) + StringToXMLwithSpace(raw.length() > k ? raw.substr(k) : wxString());
    case 2: {
        const size_t cut = raw.length() > k ? raw.length() - k : 0;
        return StringToXMLwithSpace(raw.substr(0, cut)) + Bold(raw.substr(cut));
    }
    case 3: return Bold(kdot ? abbreviated() : raw);
    case 4: {
        const size_t p = form.find(key);
        if (p == wxString::npos || k == 0)
            return StringToXMLwithSpace(raw);
        const size_t start = std::min(p, raw.length());
        const size_t stop = std::min(p + k, raw.length());
        return StringToXMLwithSpace(raw.substr(0, start)) + Bold(raw.substr(start, stop - start))
               + StringToXMLwithSpace(raw.substr(stop));
    }
    default: return Bold(raw);
    }
}

}  // namespace

void MyFrameCore::ConstructXMLContextWithSpace(long from, long to, wxString& out,
                                               const std::vector<KeyMatcher>& keys, int mode)
{
    out.clear();
    if (!m_optBold && !m_optKdot) {
        wxString plain;
        for (long p = from; p < to; ++p)
            plain += RingText(p);
        out = StringToXMLwithSpace(plain);
        return;
    }
    wxString word, raw;
    long p = from;
    while (p < to) {
        if (!IsWordFormingType(RingType(p))) {
            out += StringToXMLwithSpace(RingText(p));
            ++p;
            continue;
        }
        PickoutWordForward2(p, to, word, raw);
        int index = 0;
        if (Matches4(keys, word, index))
            out += MarkWord(raw, word, keys[index].Key(), mode, m_optBold, m_optKdot);
        else
            out += StringToXMLwithSpace(raw);
    }
}

long MyFrameCore::RightContextEdge(long hit)
{
    const int width = std::clamp(m_rightContextChars, 0, kMaxContextChars);
    if (width < 1)
        return hit;
    long total = 0;
    long e = hit;
    while (total < width && RingHas(e)) {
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
    int length = 0, items = 0;
    lengthofnewreferences(reference, length, items);
    m_maxReferenceWidth = std::max(m_maxReferenceWidth, length + items);
}

void MyFrameCore::WriteContextXML(long sortValue, WorkFile& file, long position,
                                  const std::vector<KeyMatcher>& keys, int mode)
{
    const wxString reference = RingReference(position);
    RaiseReferenceWidth(reference);
    const long e = RightContextEdge(position);
    wxString right, left;
    ConstructXMLContextWithSpace(position, e, right, keys, mode);
    const long l = LeftContextStart(position);
    ConstructXMLContextWithSpace(l, position, left, keys, mode);

    m_hitSortKeys.push_back(sortValue);
    m_hitPositions.push_back(file.Tell());
    file.WriteLine(reference);
    file.WriteLine(left);
    file.WriteLine(right);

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
