// Collation keys and signatures of the words the word reader reads.
//
// A key has four parts, each made of five-digit groups, joined by "00000":
// the letter groups of the word's letters, those of its deferred letters,
// the entry groups of all its letters, and (capitals not merged) the case
// groups. A ligature puts its own key in the letter, entry and case parts.

#include "scanner/word_reader.h"

#include "app/myframe_core.h"

#include <cstring>

namespace {

void AddLetterKey(MyFrameCore& f, const ScannerState::WordLetter& letter, bool merged)
{
    const long v = letter.value;
    const long index = v / 10 - 1;
    const bool known = index >= 0 && static_cast<size_t>(index) < f.m_alphabetSmalls.size() &&
                       static_cast<size_t>(index) < f.m_letterNumbers.size();
    WideBuffer& letterPart = letter.kind == ScannerState::LETTER_DEFERRED ? f.m_keyDeferred : f.m_keyLetters;
    if (letter.tableEntry >= 0) {
        // The entry's groups, made once with the alphabet tables.
        const wchar_t* groups = f.m_keyGroups.data() + 15 * letter.tableEntry;
        f.m_keyEntries.Append(groups, 5);
        if (!merged)
            f.m_keyCases.Append(groups + 5 * (v % 10), 5);
        letterPart.Append(groups + 10, 5);
        return;
    }
    f.m_keyEntries.Group((v / 10) * 10);
    if (!merged)
        f.m_keyCases.Group(v);
    letterPart.Group(10L * (known ? f.m_letterNumbers[index] : 0));
}

void AddLigatureKey(MyFrameCore& f, const int32_t* codes, int length, bool merged)
{
    wxString symbol, expansion, capitalKey, smallKey, ligatureKey;
    KPM::SpanText(SymbolSpan{codes, length}, symbol);
    f.ligatureLookup(symbol, expansion, capitalKey, smallKey, ligatureKey);
    f.m_keyEntries.Append(ligatureKey);
    f.m_keyLetters.Append(ligatureKey);
    if (!merged)
        f.m_keyCases.Append(ligatureKey);
}

}  // namespace

// The key of a word whose letters all have their groups in the alphabet
// tables, written in one go; false (nothing written) for any other word.
// The letter and deferred parts together always take 5 n + 10 units, so the
// entry and case parts are written in place; the deferred groups go to the
// end of the buffer first and are moved behind the letter part.
bool MakeTableKey(MyFrameCore& f, bool merged, wxString& key)
{
    const size_t n = f.m_wordLetters.size();
    const size_t length = 5 * (n + 3) + 5 * n + (merged ? 0 : 5 * n);
    f.m_keyBuffer.Clear();
    wchar_t* const start = f.m_keyBuffer.Extend(length + 5 * n);
    wchar_t* alpha = start;
    wchar_t* const deferredStart = alpha + length;
    wchar_t* deferred = deferredStart;
    wchar_t* entries = alpha + 5 * n + 10;
    wchar_t* cases = entries + 5 * n + 5;
    static const wchar_t zeros[5] = {L'0', L'0', L'0', L'0', L'0'};
    std::memcpy(cases - 5, zeros, sizeof zeros);
    const wchar_t* const table = f.m_keyGroups.data();
    for (const ScannerState::WordLetter& letter : f.m_wordLetters) {
        const long entry = letter.tableEntry;
        if (entry < 0)
            return false;
        const wchar_t* groups = table + 15 * entry;
        const bool isAlpha = letter.kind == ScannerState::LETTER_ALPHA;
        std::memcpy(isAlpha ? alpha : deferred, groups + 10, 5 * sizeof(wchar_t));
        alpha += isAlpha ? 5 : 0;
        deferred += isAlpha ? 0 : 5;
        std::memcpy(entries, groups, 5 * sizeof(wchar_t));
        entries += 5;
        if (!merged) {
            // The capital or the small value group: the value is 10 (entry
            // + 1) and 0 or 1.
            std::memcpy(cases, groups + 5 * (letter.value - 10 * (entry + 1)), 5 * sizeof(wchar_t));
            cases += 5;
        }
    }
    std::memcpy(alpha, zeros, sizeof zeros);
    alpha += 5;
    if (deferred != deferredStart) {
        std::memmove(alpha, deferredStart, static_cast<size_t>(deferred - deferredStart) * sizeof(wchar_t));
        alpha += deferred - deferredStart;
    }
    std::memcpy(alpha, zeros, sizeof zeros);
    key.assign(start, length);
    return true;
}

void MakeWordKey(MyFrameCore& f, wxString& key)
{
    const bool merged = f.m_project.capitaloption;
    if (MakeTableKey(f, merged, key))
        return;
    f.m_keyLetters.Clear();
    f.m_keyDeferred.Clear();
    f.m_keyEntries.Clear();
    f.m_keyCases.Clear();
    for (const ScannerState::WordLetter& letter : f.m_wordLetters) {
        if (letter.kind == ScannerState::LETTER_LIGATURE)
            AddLigatureKey(f, f.m_wordLigatureCodes.data() + letter.ligatureStart, letter.ligatureLength, merged);
        else
            AddLetterKey(f, letter, merged);
    }
    WideBuffer& k = f.m_keyBuffer;
    k.Clear();
    k.Append(f.m_keyLetters);
    k.Group(0);
    k.Append(f.m_keyDeferred);
    k.Group(0);
    k.Append(f.m_keyEntries);
    k.Group(0);
    k.Append(f.m_keyCases);
    k.CopyTo(key);
}
