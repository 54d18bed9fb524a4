#pragma once
// Counts of (node, collocate) pairs of vocabulary indices in one open
// addressing table: a pair costs 16 bytes in the table wherever it is met,
// and the pairs come out ordered by node, then collocate.

#include <cstddef>
#include <cstdint>
#include <vector>

class PairCounter {
public:
    struct Pair {
        uint64_t key;  // node << 32 | collocate
        int64_t count;
    };

    PairCounter() : m_slots(kInitialSlots, Pair{kEmpty, 0}) {}

    void Add(uint32_t node, uint32_t collocate)
    {
        const uint64_t key = (static_cast<uint64_t>(node) << 32) | collocate;
        size_t i = Slot(key);
        while (m_slots[i].key != key) {
            if (m_slots[i].key == kEmpty) {
                if ((m_used + 1) * 10 > m_slots.size() * 7) {
                    Grow();
                    Add(node, collocate);
                    return;
                }
                m_slots[i].key = key;
                ++m_used;
                break;
            }
            i = (i + 1) & (m_slots.size() - 1);
        }
        ++m_slots[i].count;
    }

    size_t Size() const { return m_used; }

    // Every pair met, ordered by key; the counter is left empty.
    std::vector<Pair> TakeSorted();

private:
    static constexpr uint64_t kEmpty = ~0ULL;
    static constexpr size_t kInitialSlots = 1 << 12;

    size_t Slot(uint64_t key) const
    {
        // Fibonacci hashing: the high bits of the product.
        const uint64_t h = key * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(h >> (64 - m_bits));
    }
    void Grow();

    std::vector<Pair> m_slots;
    size_t m_used = 0;
    int m_bits = 12;
};
