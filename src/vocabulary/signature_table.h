#pragma once
// The vocabulary build's table of word signatures (word_signature.h): each
// signature met names the word tree node its word was counted in, so a word
// met before is counted without making its collation key.
//
// Built for the running words of large corpora: a slot is a tag of the hash
// and the place of its entry; an entry is its count, its length, its node's
// number and its units, end to end with the others in one store. Entries are
// made in the order their words are first met, so the common words' entries
// lie close together at the front. Counts are kept in the entries and added
// to the nodes by Flush.

#include <cstddef>
#include <cstdint>
#include <vector>

struct myNode;

// A hash of a signature's units, taken one at a time.
class SignatureHasher {
public:
    void Add(uint32_t unit) { m_state = (m_state ^ unit) * kMultiplier; }
    uint64_t Value() const
    {
        uint64_t h = m_state ^ (m_state >> 32);
        h *= 0xD6E8FEB86659FD93ull;
        return h ^ (h >> 29);
    }

private:
    static constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t m_state = 0;
};

struct WordSignature {
    const uint32_t* units;
    size_t length;
    uint64_t hash;
};

class SignatureTable {
public:
    // Counts a word of the signature (a word left out counts nowhere);
    // false, nothing counted, for a signature not in the table.
    bool Count(const WordSignature& s)
    {
        if (m_slots.empty())
            return false;
        const auto tag = static_cast<uint32_t>(s.hash >> 32);
        for (size_t i = s.hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot slot = m_slots[i];
            if (slot.place == 0)
                return false;
            uint32_t* entry = m_store.data() + (slot.place - 1);
            if (slot.tag == tag && entry[kLength] == s.length && Equal(entry + kHeader, s.units, s.length)) {
                if (++entry[kCount] == UINT32_MAX)
                    Spill(entry);
                return true;
            }
        }
    }

    // Remembers a signature not in the table, its word counted in `node`
    // already, or (null) left out of a full vocabulary. A signature that
    // does not fit is not remembered: its words are then counted through
    // their keys.
    void Insert(const WordSignature& s, myNode* node);
    // Adds every entry's count to its node's frequency.
    void Flush();
    void Clear();

private:
    struct Slot {
        uint32_t tag = 0;
        uint32_t place = 0;  // the entry's offset in m_store plus 1; 0: an empty slot
    };
    // An entry's header units.
    enum : size_t { kCount, kLength, kNode, kHeader };

    static bool Equal(const uint32_t* a, const uint32_t* b, size_t length)
    {
        for (size_t k = 0; k < length; ++k)
            if (a[k] != b[k])
                return false;
        return true;
    }
    void Spill(uint32_t* entry);
    void Grow();
    void Place(Slot slot, uint64_t hash);

    std::vector<Slot> m_slots;
    std::vector<uint64_t> m_hashes;  // per entry, for growing
    std::vector<uint32_t> m_store;
    std::vector<myNode*> m_nodes;
    size_t m_mask = 0;
    // Signatures of words left out are remembered up to a bound, so that a
    // corpus of very many distinct words cannot grow the table without end.
    static constexpr size_t kMostLeftOut = size_t{1} << 18;
    size_t m_leftOut = 0;
};
