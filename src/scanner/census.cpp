// The symbol census: what the symbol reader counts while counting is on.

#include "scanner/scanner_state.h"

#include "scanner/symbol_types.h"

ScannerState::ScannerState()
    : SingleRank(kCodeTableSize, 0),
      SingleSymbolType(kCodeTableSize, 0),
      symbolCounts(kCodeTableSize, 0),
      symbolTypes(kCodeTableSize, 0)
{
}

void ScannerState::ClearSymbolCensus()
{
    std::fill(symbolCounts.begin(), symbolCounts.end(), 0);
    std::fill(symbolTypes.begin(), symbolTypes.end(), 0);
    freqhashmapCLet.clear();
    rankhashmapCLet.clear();
    freqhashmapSLet.clear();
    rankhashmapSLet.clear();
    freqhashmapOth.clear();
    rankhashmapOth.clear();
    CLetCount = 0;
    SLetCount = 0;
    for (int32_t code : m_pendingCodes) {
        m_pendingLetters[code] = PendingCount();
        m_pendingOthers[code] = PendingCount();
    }
    m_pendingCodes.clear();
}

void ScannerState::CountMapEntry(const wxString& text, long value, bool wordForming, long count)
{
    if (wordForming) {
        const bool capital = value % 10 == 0;
        long& frequency = (capital ? freqhashmapCLet : freqhashmapSLet)[text];
        if (frequency == 0)
            ++(capital ? CLetCount : SLetCount);
        frequency += count;
        (capital ? rankhashmapCLet : rankhashmapSLet)[text] = value;
    } else {
        freqhashmapOth[text] += count;
        rankhashmapOth[text] = value;
    }
}

void ScannerState::FlushPending(int32_t code)
{
    const wxString text(wxUniChar(static_cast<unsigned>(code)));
    PendingCount& letter = m_pendingLetters[code];
    if (letter.count > 0)
        CountMapEntry(text, letter.value, true, letter.count);
    PendingCount& other = m_pendingOthers[code];
    if (other.count > 0)
        CountMapEntry(text, other.value, false, other.count);
    letter.count = 0;
    other.count = 0;
}

void ScannerState::FlushSymbolCensus()
{
    for (int32_t code : m_pendingCodes) {
        FlushPending(code);
        m_pendingLetters[code].listed = false;
    }
    m_pendingCodes.clear();
}

void ScannerState::CountSymbol(const wxString& text, long value, long type)
{
    const size_t length = text.length();
    if (length == 0)
        return;
    const wchar_t* codes = text.wc_str();
    for (size_t k = 0; k < length; ++k)
        ++symbolCounts[LookupCode(static_cast<int32_t>(codes[k]))];
    const int32_t raw = static_cast<int32_t>(codes[0]);
    const int32_t first = LookupCode(raw);
    const bool wordForming = IsWordFormingType(type);
    if (wordForming)
        symbolTypes[first] = 1;
    else if (first == 0)
        return;
    if (length != 1 || first != raw) {
        CountMapEntry(text, value, wordForming, 1);
        return;
    }
    // One code point: counted per code point until the next flush.
    if (m_pendingLetters.empty()) {
        m_pendingLetters.resize(kCodeTableSize);
        m_pendingOthers.resize(kCodeTableSize);
    }
    PendingCount& pending = (wordForming ? m_pendingLetters : m_pendingOthers)[first];
    if (pending.count > 0 && pending.value != value)
        FlushPending(first);  // keeps the maps' order of values exact
    PendingCount& listed = m_pendingLetters[first];
    if (!listed.listed) {
        listed.listed = true;
        m_pendingCodes.push_back(first);
    }
    pending.count += 1;
    pending.value = value;
}

long ScannerState::symbolCoun(int code) const
{
    return code >= 0 && code < kCodeTableSize ? symbolCounts[code] : 0;
}

int ScannerState::symbolTy(int code) const
{
    return code >= 0 && code < kCodeTableSize ? symbolTypes[code] : 0;
}
