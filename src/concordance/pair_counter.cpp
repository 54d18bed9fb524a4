/*
 * Counts pairs in many small hash tables that are fed from queues. Keys wait in a queue until it
 * is full or a result is asked for, so the tables alone are not up to date between calls; Size and
 * TakeSorted drain every queue first. TakeSorted then empties the tables into one list, sorts it
 * and resets the counter for further use.
 */
#include "concordance/pair_counter.h"

#include <algorithm>

PairCounter::PairCounter()
{
    Reset();
}

void PairCounter::Reset()
{
    m_tables.assign(kTables, Table{});
    for (Table& t : m_tables) {
        t.slots.assign(size_t{1} << kInitialBits, Pair{kEmpty, 0});
        t.bits = kInitialBits;
    }
    m_queues.assign(kTables * kQueueLength, 0);
    m_waiting.fill(0);
}

// Linear probing: the search ends at the key or at the first empty slot. The load limit keeps
// empty slots available, without which the loop would not end for a new key.
void PairCounter::Count(Table& t, uint64_t key)
{
    size_t mask = t.slots.size() - 1;
    size_t i = Slot(t, key);
    while (t.slots[i].key != key) {
        if (t.slots[i].key == kEmpty) {
            // At most 70% of the slots in use.
            if ((t.used + 1) * 10 > t.slots.size() * 7) {
                // With 16 slots the twelfth key triggers this, as 120 > 112. The slot depends on
                // the table size, so the search starts afresh.
                Grow(t);
                mask = t.slots.size() - 1;
                i = Slot(t, key);
                continue;
            }
            t.slots[i].key = key;
            ++t.used;
            break;
        }
        i = (i + 1) & mask;
    }
    ++t.slots[i].count;
}

// The keys are already distinct, so each needs only a free slot. `bits` must rise with the
// doubling, since Slot computes from it.
void PairCounter::Grow(Table& t)
{
    std::vector<Pair> old(t.slots.size() * 2, Pair{kEmpty, 0});
    old.swap(t.slots);
    ++t.bits;
    const size_t mask = t.slots.size() - 1;
    for (const Pair& p : old) {
        if (p.key == kEmpty)
            continue;
        size_t i = Slot(t, p.key);
        while (t.slots[i].key != kEmpty)
            i = (i + 1) & mask;
        t.slots[i] = p;
    }
}

void PairCounter::Drain(size_t table)
{
    Table& t = m_tables[table];
    const uint64_t* queue = m_queues.data() + table * kQueueLength;
    for (uint32_t k = 0; k < m_waiting[table]; ++k)
        Count(t, queue[k]);
    m_waiting[table] = 0;
}

void PairCounter::DrainAll()
{
    for (size_t table = 0; table < kTables; ++table)
        Drain(table);
}

size_t PairCounter::Size()
{
    DrainAll();
    size_t used = 0;
    for (const Table& t : m_tables)
        used += t.used;
    return used;
}

std::vector<PairCounter::Pair> PairCounter::TakeSorted()
{
    std::vector<Pair> pairs;
    pairs.reserve(Size());
    for (Table& t : m_tables) {
        for (const Pair& p : t.slots)
            if (p.key != kEmpty)
                pairs.push_back(p);
        // Frees each table once it is copied, before the sort.
        std::vector<Pair>().swap(t.slots);
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
    Reset();
    return pairs;
}
