#pragma once
// Counts of (node, collocate) pairs of vocabulary indices. A pair's hash
// picks one of many small open-addressing tables; pairs wait in a short
// queue per table and go in a queue at a time, so each table is worked on
// while it sits in the cache (one large table would cost a cache miss per
// pair). A pair costs 16 bytes in its table; the pairs come out ordered by
// node, then collocate.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PairCounter {
public:
    struct Pair {
        uint64_t key;  // node << 32 | collocate
        int64_t count;
    };

    PairCounter();

    void Add(uint32_t node, uint32_t collocate)
    {
        const uint64_t key = (static_cast<uint64_t>(node) << 32) | collocate;
        const size_t table = static_cast<size_t>(Hash(key) >> (64 - kTableBits));
        uint32_t& waiting = m_waiting[table];
        m_queues[table * kQueueLength + waiting] = key;
        if (++waiting == kQueueLength)
            Drain(table);
    }

    // The number of different pairs met so far.
    size_t Size();

    // Every pair met, ordered by key; the counter is left empty.
    std::vector<Pair> TakeSorted();

private:
    static constexpr int kTableBits = 9;
    static constexpr size_t kTables = size_t{1} << kTableBits;
    static constexpr uint32_t kQueueLength = 256;
    static constexpr uint64_t kEmpty = ~0ULL;
    static constexpr int kInitialBits = 4;

    struct Table {
        std::vector<Pair> slots;
        size_t used = 0;
        int bits = 0;
    };

    // Fibonacci hashing: the high bits of the product pick the table, the
    // bits after them the slot.
    static uint64_t Hash(uint64_t key) { return key * 0x9E3779B97F4A7C15ULL; }
    static size_t Slot(const Table& t, uint64_t key)
    {
        return static_cast<size_t>((Hash(key) << kTableBits) >> (64 - t.bits));
    }
    static void Count(Table& t, uint64_t key);
    static void Grow(Table& t);
    void Drain(size_t table);
    void DrainAll();
    void Reset();

    std::vector<Table> m_tables;
    std::vector<uint64_t> m_queues;  // kQueueLength keys per table
    std::array<uint32_t, kTables> m_waiting{};
};
