#pragma once
// The vocabulary build's table of word signatures (word_signature.h):
// each signature met names the word tree node its word was counted in, so a
// word met before is counted without making its collation key.
//
// Open addressing with linear probing over a power-of-two array of slots;
// the signatures themselves are kept end to end in one store.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct myNode;

class SignatureTable {
public:
    // The node of the signature, or null.
    myNode* Find(const uint32_t* units, size_t length, uint64_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (!slot.node)
                return nullptr;
            if (slot.hash == hash && slot.length == length && Equal(m_store.data() + slot.offset, units, length))
                return slot.node;
        }
    }

    // Remembers a signature not in the table.
    void Insert(const uint32_t* units, size_t length, uint64_t hash, myNode* node);
    void Clear();

private:
    struct Slot {
        uint64_t hash = 0;
        myNode* node = nullptr;  // null: an empty slot
        size_t offset = 0;       // into m_store
        size_t length = 0;
    };

    static bool Equal(const uint32_t* a, const uint32_t* b, size_t length)
    {
        for (size_t k = 0; k < length; ++k)
            if (a[k] != b[k])
                return false;
        return true;
    }
    void Grow();
    void Place(const Slot& slot);

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_store;
    size_t m_mask = 0;
    size_t m_count = 0;
};
