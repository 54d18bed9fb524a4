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
    return LetterIndexOfValue(RingValue(pos));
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

// Appends `text` escaped as StringToXMLwithSpace does; the common plain
// characters are copied without building a new string.
void AppendEscaped(wxString& out, const wxString& text)
{
    for (wxUniChar c : text) {
        const wxUniChar::value_type v = c.GetValue();
        if (v < 32 || v >= 127 || v == '&' || v == '<' || v == '>' || v == '"' || v == '\'') {
            out += StringToXMLwithSpace(text);
            return;
        }
    }
    out += text;
}

void AppendBold(wxString& out, const wxString& text)
{
    out += wxS("<B>");
    AppendEscaped(out, text);
    out += wxS("</B>");
}

// Appends one matching word as marked-up text.
void AppendMarkedWord(wxString& out, const wxString& raw, const wxString& form, const wxString& key, int mode,
                      bool bold, bool kdot)
{
    const size_t k = key.length();
    const wxString shown = mode == 3 && kdot && raw.length() >= 3 ? raw.substr(0, 1) + wxS(".") : raw;
    if (!bold) {
        AppendEscaped(out, shown);
        return;
    }
    switch (mode) {
    case 1:
        AppendBold(out, raw.substr(0, k));
        if (raw.length() > k)
            AppendEscaped(out, raw.substr(k));
        return;
    case 2: {
        const size_t cut = raw.length() > k ? raw.length() - k : 0;
        AppendEscaped(out, raw.substr(0, cut));
        AppendBold(out, raw.substr(cut));
        return;
    }
    case 3: AppendBold(out, shown); return;
    case 4: {
        const size_t p = form.find(key);
        if (p == wxString::npos || k == 0) {
            AppendEscaped(out, raw);
            return;
        }
        const size_t start = std::min(p, raw.length());
        const size_t stop = std::min(p + k, raw.length());
        AppendEscaped(out, raw.substr(0, start));
        AppendBold(out, raw.substr(start, stop - start));
        AppendEscaped(out, raw.substr(stop));
        return;
    }
    default: AppendBold(out, raw);
    }
}

}  // namespace

void MyFrameCore::ConstructXMLContextWithSpace(long from, long to, wxString& out,
                                               KeySpan keys, int mode)
{
    out.clear();
    if (!m_optBold && !m_optKdot) {
        for (long p = from; p < to; ++p)
            AppendEscaped(out, RingText(p));
        return;
    }
    wxString& word = m_scratchWord;
    wxString& raw = m_scratchRaw;
    long p = from;
    while (p < to) {
        if (!IsWordFormingType(RingType(p))) {
            AppendEscaped(out, RingText(p));
            ++p;
            continue;
        }
        PickoutWordForward2(p, to, word, raw);
        int index = 0;
        if (Matches4(keys, word, index))
            AppendMarkedWord(out, raw, word, keys[index].Key(), mode, m_optBold, m_optKdot);
        else
            AppendEscaped(out, raw);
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
