/*
 * Checks the symbol ring of ConcordanceState directly, with no project or text to read. Positions
 * keep counting up while the slots behind them are reused, so a position must give back its own
 * symbol for as long as it is held. The tests store at m_ringEnd and move m_ringStart on
 * themselves, since storing alone does not advance the reading position.
 */
#include "concordance/concordance_state.h"

#include <gtest/gtest.h>

namespace {

// Each symbol's text and line number are the position it is stored at, so a later check needs only
// the position to know what to expect.
void Store(ConcordanceState& s, long n, long type = 2)
{
    for (long i = 0; i < n; ++i)
        s.RingStore(wxString::Format("%ld", s.m_ringEnd), type, 10, 0, s.m_ringEnd, "ref");
}

TEST(SymbolRing, StartsWithBlankLineEnds)
{
    ConcordanceState s;
    s.ResetRing();
    EXPECT_EQ(s.m_ringStart, ConcordanceState::kRingLookAhead);
    EXPECT_EQ(s.m_ringEnd, s.m_ringStart);
    EXPECT_EQ(s.RingOldest(), 0);
    EXPECT_EQ(s.RingType(0), 19);
    EXPECT_EQ(s.RingText(s.m_ringStart - 1), " ");
    EXPECT_EQ(s.RingReference(5), " ");
}

TEST(SymbolRing, PositionsNameOneSymbolAcrossTheTurn)
{
    ConcordanceState s;
    s.ResetRing();
    // Consume far past the end of the slots: the reading position advances
    // with the store, keeping a constant look-ahead.
    Store(s, 100);
    for (int i = 0; i < 70000; ++i) {
        Store(s, 1);
        ++s.m_ringStart;
    }
    EXPECT_EQ(s.m_ringMask + 1, ConcordanceState::kRingInitialSlots);  // no growth needed
    for (long p = s.m_ringStart - ConcordanceState::kRingHistory; p < s.m_ringEnd; p += 997)
        EXPECT_EQ(s.RingText(p), wxString::Format("%ld", p));
    EXPECT_EQ(s.RingLineNumber(s.m_ringEnd - 1), s.m_ringEnd - 1);
}

TEST(SymbolRing, PinGrowsTheRingInsteadOfOverwriting)
{
    ConcordanceState s;
    s.ResetRing();
    s.m_referenceSerial = 1;
    Store(s, 10);
    const long pinned = s.m_ringStart + 3;
    // The pin keeps this position readable through 100000 further stores, so the ring has to add
    // slots.
    s.m_ringPin = pinned;
    s.m_referenceSerial = 2;
    for (int i = 0; i < 100000; ++i) {
        Store(s, 1);
        ++s.m_ringStart;
    }
    EXPECT_GT(s.m_ringMask + 1, ConcordanceState::kRingInitialSlots);
    EXPECT_LE(s.RingOldest(), pinned);
    EXPECT_EQ(s.RingText(pinned), wxString::Format("%ld", pinned));
    EXPECT_EQ(s.RingText(s.m_ringEnd - 1), wxString::Format("%ld", s.m_ringEnd - 1));
    // Positions before the held ones read as blank line ends after a growth.
    EXPECT_EQ(s.RingType(s.RingOldest()), s.RingOldest() < ConcordanceState::kRingLookAhead ? 19 : 2);
}

TEST(SymbolRing, ReferencesArePooledPerLine)
{
    ConcordanceState s;
    s.ResetRing();
    s.m_referenceSerial = 1;
    s.RingStore("a", 2, 11, 0, 1, "<r>1</r>");
    // The unchanged serial decides, not the text: this symbol shares the reference of "a".
    s.RingStore("b", 2, 11, 0, 1, "ignored: same serial");
    s.m_referenceSerial = 2;
    s.RingStore("c", 2, 11, 0, 2, "<r>2</r>");
    EXPECT_EQ(s.RingReference(s.m_ringEnd - 3), "<r>1</r>");
    EXPECT_EQ(s.RingReference(s.m_ringEnd - 2), "<r>1</r>");
    EXPECT_EQ(s.RingReference(s.m_ringEnd - 1), "<r>2</r>");
    // Old references are dropped once no slot holds them.
    for (int i = 0; i < 80000; ++i) {
        s.m_referenceSerial = 3 + i;
        s.RingStore("x", 2, 11, 0, 3, wxString::Format("r%d", i));
        ++s.m_ringStart;
    }
    // The bound is one more than the slot count, however many of the 80000 references were given.
    EXPECT_LE(s.m_ringReferences.size(), static_cast<size_t>(s.m_ringMask + 2));
    EXPECT_EQ(s.RingReference(s.m_ringEnd - 1), "r79999");
}

}  // namespace
