#include "vocabulary/signature_table.h"

void SignatureTable::Insert(const uint32_t* units, size_t length, uint64_t hash, myNode* node)
{
    // At most half the slots are used, so probes stay short.
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    Slot slot;
    slot.hash = hash;
    slot.node = node;
    slot.offset = m_store.size();
    slot.length = length;
    m_store.insert(m_store.end(), units, units + length);
    Place(slot);
    ++m_count;
}

void SignatureTable::Clear()
{
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_store.clear();
    m_store.shrink_to_fit();
    m_mask = 0;
    m_count = 0;
}

void SignatureTable::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.resize(old.empty() ? 1024 : 2 * old.size());
    m_mask = m_slots.size() - 1;
    for (const Slot& slot : old)
        if (slot.node)
            Place(slot);
}

void SignatureTable::Place(const Slot& slot)
{
    size_t i = slot.hash & m_mask;
    while (m_slots[i].node)
        i = (i + 1) & m_mask;
    m_slots[i] = slot;
}
