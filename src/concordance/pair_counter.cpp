#include "concordance/pair_counter.h"

#include <algorithm>

void PairCounter::Grow()
{
    std::vector<Pair> old(m_slots.size() * 2, Pair{kEmpty, 0});
    old.swap(m_slots);
    ++m_bits;
    for (const Pair& p : old) {
        if (p.key == kEmpty)
            continue;
        size_t i = Slot(p.key);
        while (m_slots[i].key != kEmpty)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = p;
    }
}

std::vector<PairCounter::Pair> PairCounter::TakeSorted()
{
    std::vector<Pair> pairs;
    pairs.swap(m_slots);
    const auto end = std::remove_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.key == kEmpty; });
    pairs.erase(end, pairs.end());
    pairs.shrink_to_fit();
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    m_slots.assign(kInitialSlots, Pair{kEmpty, 0});
    m_bits = 12;
    m_used = 0;
    return pairs;
}
