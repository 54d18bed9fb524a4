/*
 * Stores word signatures in an open-addressed hash table and hands the collected counts to the
 * word tree nodes. Insert appends an entry to the store and Place points a slot at it; Flush must
 * run before Clear, which drops counts still pending.
 */
#include "vocabulary/signature_table.h"

#include "vocabulary/word_tree.h"

void SignatureTable::Insert(const WordSignature& s, myNode* node)
{
    const size_t place = m_store.size();
    if (s.length > UINT32_MAX || m_nodes.size() >= UINT32_MAX ||
        place + kHeader + s.length >= static_cast<size_t>(UINT32_MAX) || (!node && m_leftOut >= kMostLeftOut))
        return;
    m_leftOut += !node;
    // At most half the slots are used, so probes stay short.
    if (2 * (m_nodes.size() + 1) > m_slots.size())
        Grow();
    m_store.push_back(0);
    m_store.push_back(static_cast<uint32_t>(s.length));
    m_store.push_back(static_cast<uint32_t>(m_nodes.size()));
    m_store.insert(m_store.end(), s.units, s.units + s.length);
    m_nodes.push_back(node);
    m_hashes.push_back(s.hash);
    Place(Slot{static_cast<uint32_t>(s.hash >> 32), static_cast<uint32_t>(place + 1)}, s.hash);
}

void SignatureTable::Flush()
{
    for (size_t place = 0; place < m_store.size(); place += kHeader + m_store[place + kLength])
        Spill(m_store.data() + place);
}

// Also reached from Count just before a 32-bit count would wrap. An entry with a null node simply
// loses its count.
void SignatureTable::Spill(uint32_t* entry)
{
    if (myNode* node = m_nodes[entry[kNode]])
        node->frequency += static_cast<long>(entry[kCount]);
    entry[kCount] = 0;
}

void SignatureTable::Clear()
{
    std::vector<Slot>().swap(m_slots);
    std::vector<uint64_t>().swap(m_hashes);
    std::vector<uint32_t>().swap(m_store);
    std::vector<myNode*>().swap(m_nodes);
    m_mask = 0;
    m_leftOut = 0;
}

void SignatureTable::Grow()
{
    // The size stays a power of two so that the mask picks a slot; 1024 slots take 512 entries
    // before doubling.
    m_slots.assign(m_slots.empty() ? 1024 : 2 * m_slots.size(), Slot{});
    m_mask = m_slots.size() - 1;
    size_t place = 0;
    for (const uint64_t hash : m_hashes) {
        Place(Slot{static_cast<uint32_t>(hash >> 32), static_cast<uint32_t>(place + 1)}, hash);
        place += kHeader + m_store[place + kLength];
    }
}

void SignatureTable::Place(Slot slot, uint64_t hash)
{
    // The loop ends because Insert keeps at least half the slots empty.
    size_t i = hash & m_mask;
    while (m_slots[i].place != 0)
        i = (i + 1) & m_mask;
    m_slots[i] = slot;
}
