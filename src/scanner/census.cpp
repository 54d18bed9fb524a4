// The symbol census: what the symbol reader counts while counting is on.

#include "scanner/scanner_state.h"

#include "scanner/symbol_types.h"

#include <climits>
#include <cstdint>

ScannerState::ScannerState()
    : SingleRank(kCodeTableSize, 0),
      SingleSymbolType(kCodeTableSize, 0),
      symbolCounts(kCodeTableSize, 0),
      symbolTypes(kCodeTableSize, 0)
{
}

void ScannerState::ClearSymbolCensus()
{
    // Only the first clear moves the census to the replaced state; later ones find hasCensus set
    // and empty the tables in place, so the kept census is not overwritten.
    if (m_replaced && !m_replaced->hasCensus) {
        // Handed over whole, the maps holding every count, once the new
        // tables that take its place are made: memory that runs out before
        // leaves it where it was.
        FlushSymbolCensus();
        ReplacedScannerState::Census empty;
        empty.symbolCounts.assign(kCodeTableSize, 0);
        empty.symbolTypes.assign(kCodeTableSize, 0);
        ReplacedScannerState& r = *m_replaced;
        r.hasCensus = true;
        // The first exchange puts the current counts into r.census, the second brings in the fresh
        // tables; both are noexcept, so no failure can come between them.
        ExchangeCensus(r.census);
        ExchangeCensus(empty);
        return;
    }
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
    // Counts not yet flushed go too, or the next flush would write them into the emptied maps.
    DropPendingCensus();
}

void ScannerState::ExchangeTables(ReplacedScannerState::Tables& other) noexcept
{
    ReplacedScannerState::ForEachTable(
        [this, &other](auto mine, auto kept) { ExchangePart(this->*mine, other.*kept); });
}

void ScannerState::ExchangeCensus(ReplacedScannerState::Census& other) noexcept
{
    ReplacedScannerState::ForEachCensusPart(
        [this, &other](auto mine, auto kept) { ExchangePart(this->*mine, other.*kept); });
}

void ReplacedScannerState::PassOn(ReplacedScannerState& outer) noexcept
{
    // A part moves outwards only where the outer state holds none; otherwise both states keep what
    // they have.
    if (hasTables && !outer.hasTables) {
        ForEachTable([this, &outer](auto, auto kept) { ExchangePart(tables.*kept, outer.tables.*kept); });
        outer.hasTables = true;
        hasTables = false;
    }
    if (hasCensus && !outer.hasCensus) {
        ForEachCensusPart([this, &outer](auto, auto kept) { ExchangePart(census.*kept, outer.census.*kept); });
        outer.hasCensus = true;
        hasCensus = false;
    }
}

void ScannerState::CountMapEntry(const wxString& text, long value, bool wordForming, long count)
{
    if (wordForming) {
        // A value ending in 0 goes to the capital maps, any other to the small ones: 30 counts as
        // capital, 31 as small.
        const bool capital = value % 10 == 0;
        long& frequency = (capital ? freqhashmapCLet : freqhashmapSLet)[text];
        // A new text starts at 0 in the map, so these counters rise once per distinct text, not
        // per occurrence.
        if (frequency == 0)
            ++(capital ? CLetCount : SLetCount);
        frequency += count;
        (capital ? rankhashmapCLet : rankhashmapSLet)[text] = value;
    } else {
        freqhashmapOth[text] += count;
        rankhashmapOth[text] = value;
    }
}

// Leaves the code listed in m_pendingCodes, as counting may go on in the same slot;
// FlushSymbolCensus unlists it.
void ScannerState::FlushPending(int32_t code)
{
    PendingCount& pending = m_pending[code];
    const wxString text(wxUniChar(static_cast<unsigned>(code)));
    if (pending.letters > 0)
        CountMapEntry(text, pending.letterValue, true, pending.letters);
    if (pending.others > 0)
        CountMapEntry(text, pending.otherValue, false, pending.others);
    pending = PendingCount();
}

void ScannerState::FlushSymbolCensus()
{
    for (int32_t code : m_pendingCodes) {
        FlushPending(code);
        m_pendingListed[code] = 0;
    }
    m_pendingCodes.clear();
}

void ScannerState::DropPendingCensus() noexcept
{
    for (int32_t code : m_pendingCodes) {
        m_pending[code] = PendingCount();
        m_pendingListed[code] = 0;
    }
    m_pendingCodes.clear();
}

void ScannerState::CountSymbolSlowly(const SymbolSpan& symbol, long value, long type)
{
    const size_t length = static_cast<size_t>(symbol.length);
    if (length == 0)
        return;
    const int32_t* codes = symbol.codes;
    for (size_t k = 0; k < length; ++k)
        ++symbolCounts[LookupCode(codes[k])];
    const int32_t raw = codes[0];
    const int32_t first = LookupCode(raw);
    // A symbol that forms no words and whose first code looks up to 0 is counted in symbolCounts
    // only, not in the maps.
    const bool wordForming = IsWordFormingType(type);
    if (wordForming)
        symbolTypes[first] = 1;
    else if (first == 0)
        return;
    // A pending slot stands for one code point and keeps its value in 32 bits; any symbol that
    // does not fit this goes straight to the maps.
    if (length != 1 || first != raw || value < INT32_MIN || value > INT32_MAX) {
        wxString text;
        KPM::SpanText(symbol, text);
        CountMapEntry(text, value, wordForming, 1);
        return;
    }
    // One code point: counted per code point until the next flush.
    if (m_pending.empty()) {
        m_pending.resize(kCodeTableSize);
        m_pendingListed.resize(kCodeTableSize);
    }
    PendingCount& pending = m_pending[first];
    uint32_t& count = wordForming ? pending.letters : pending.others;
    int32_t& lastValue = wordForming ? pending.letterValue : pending.otherValue;
    // A slot remembers one value, so a new value first writes out the old count: 30, 30, 31 puts 2
    // under 30 in the capital maps, then 31 starts at 1. A full counter is written out before it
    // would wrap to 0.
    if (count > 0 && (lastValue != value || count == UINT32_MAX)) {
        FlushPending(first);  // keeps the maps' order of values exact
    }
    // The flag outlives FlushPending, which keeps a code from being listed twice.
    if (!m_pendingListed[first]) {
        m_pendingListed[first] = 1;
        m_pendingCodes.push_back(first);
    }
    ++count;
    lastValue = static_cast<int32_t>(value);
}

long ScannerState::symbolCoun(int code) const
{
    // CountSymbolSlowly raises this table directly, so reading it needs no flush.
    return code >= 0 && code < kCodeTableSize ? symbolCounts[code] : 0;
}

int ScannerState::symbolTy(int code) const
{
    return code >= 0 && code < kCodeTableSize ? symbolTypes[code] : 0;
}
