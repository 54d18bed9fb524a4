#include "concordance/concordance_state.h"

#include <algorithm>

namespace {
constexpr long kLineEndType = 19;  // blank slots read as physical line ends
}

void ConcordanceState::ResetRing()
{
    const size_t slots = static_cast<size_t>(kRingInitialSlots);
    m_ringText.assign(slots, " ");
    m_ringType.assign(slots, kLineEndType);
    m_ringValue.assign(slots, 0);
    m_ringFileIndex.assign(slots, 0);
    m_ringLineNumber.assign(slots, 0);
    m_ringReferenceIndex.assign(slots, 0);
    m_ringReferences.assign(1, " ");
    m_ringReferencesBase = 0;
    m_ringCurrentReference = 0;
    m_ringMask = kRingInitialSlots - 1;
    m_ringStart = kRingLookAhead;
    m_ringEnd = kRingLookAhead;
    m_ringPin = -1;
    m_ringPooledSerial = -1;
}

const wxString& ConcordanceState::RingReference(long pos) const
{
    long index = m_ringReferenceIndex[pos & m_ringMask] - m_ringReferencesBase;
    if (index < 0 || index >= static_cast<long>(m_ringReferences.size()))
        return m_ringReferences.front();
    return m_ringReferences[static_cast<size_t>(index)];
}

namespace {

// Copies the held positions into slots twice as many; the other new slots
// read as blank line ends, like the slots before the first symbol.
template <class T>
void Relayout(std::vector<T>& slots, long oldMask, long newMask, long from, long to, const T& blank)
{
    std::vector<T> grown(static_cast<size_t>(newMask + 1), blank);
    for (long p = from; p < to; ++p)
        grown[p & newMask] = std::move(slots[p & oldMask]);
    slots.swap(grown);
}

}  // namespace

bool ConcordanceState::RingMakeRoomSlow(bool mayDropPin)
{
    if (m_ringMask == 0)
        ResetRing();
    // The slot to be reused holds position m_ringEnd - size: it must be older
    // than the history behind the reading position and than the pin.
    for (;;) {
        long needed = m_ringStart - kRingHistory;
        if (m_ringPin >= 0)
            needed = std::min(needed, m_ringPin);
        if (m_ringEnd - (m_ringMask + 1) < std::max(needed, 0L))
            return true;
        if (m_ringMask + 1 >= kRingMaxSlots) {
            if (!mayDropPin)
                return false;
            if (m_ringPin < 0)
                return true;  // the history shortens; nothing ahead is lost
            m_ringPin = -1;
            continue;
        }
        const long oldMask = m_ringMask;
        const long newMask = (m_ringMask + 1) * 2 - 1;
        const long from = RingOldest();
        Relayout(m_ringText, oldMask, newMask, from, m_ringEnd, wxString(" "));
        Relayout(m_ringType, oldMask, newMask, from, m_ringEnd, kLineEndType);
        Relayout(m_ringValue, oldMask, newMask, from, m_ringEnd, 0L);
        Relayout(m_ringFileIndex, oldMask, newMask, from, m_ringEnd, 0);
        Relayout(m_ringLineNumber, oldMask, newMask, from, m_ringEnd, 0L);
        Relayout(m_ringReferenceIndex, oldMask, newMask, from, m_ringEnd, m_ringReferencesBase);
        m_ringMask = newMask;
    }
}

bool ConcordanceState::RingStore(const wxString& text, long type, long value, int fileIndex,
                                 long lineNumber, const wxString& reference, bool mayDropPin)
{
    if (!RingMakeRoom(mayDropPin))
        return false;
    m_ringText[m_ringEnd & m_ringMask] = text;
    RingPut(type, value, fileIndex, lineNumber, reference);
    return true;
}

void ConcordanceState::RingPoolReference(const wxString& reference)
{
    // Forget the references no held slot uses any more, then pool the new one.
    const long oldestIndex = m_ringReferenceIndex[RingOldest() & m_ringMask];
    while (m_ringReferencesBase < oldestIndex && !m_ringReferences.empty()) {
        m_ringReferences.pop_front();
        ++m_ringReferencesBase;
    }
    m_ringReferences.push_back(reference);
    m_ringPooledSerial = m_referenceSerial;
    m_ringCurrentReference = m_ringReferencesBase + static_cast<long>(m_ringReferences.size()) - 1;
}
