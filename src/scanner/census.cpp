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
}

void ScannerState::CountSymbol(const wxString& text, long value, long type)
{
    if (text.empty())
        return;
    for (wxUniChar c : text)
        ++symbolCounts[LookupCode(static_cast<int32_t>(c.GetValue()))];
    const int32_t first = LookupCode(static_cast<int32_t>(text[0].GetValue()));
    if (IsWordFormingType(type)) {
        symbolTypes[first] = 1;
        const bool capital = value % 10 == 0;
        long& frequency = (capital ? freqhashmapCLet : freqhashmapSLet)[text];
        if (frequency == 0)
            ++(capital ? CLetCount : SLetCount);
        ++frequency;
        (capital ? rankhashmapCLet : rankhashmapSLet)[text] = value;
    } else if (first != 0) {
        ++freqhashmapOth[text];
        rankhashmapOth[text] = value;
    }
}

long ScannerState::symbolCoun(int code) const
{
    return code >= 0 && code < kCodeTableSize ? symbolCounts[code] : 0;
}

int ScannerState::symbolTy(int code) const
{
    return code >= 0 && code < kCodeTableSize ? symbolTypes[code] : 0;
}
