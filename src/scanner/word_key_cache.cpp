// The word reader's key cache, and the key of a word read through it.

#include "scanner/word_key_cache.h"

#include "app/myframe_core.h"
#include "scanner/word_reader.h"

#include <cstring>

// Records are compared byte for byte: a record must have no padding.
static_assert(sizeof(ScannerState::WordLetter) == sizeof(long) + 4 * sizeof(int32_t));

// The result points into the slot, so it stays good only until Keep refills that slot or Clear
// drops the array; copy the key before either.
const wxString* WordKeyCache::Find(uint64_t hash, const void* records, size_t bytes, bool merged) const
{
    if (!m_slots)
        return nullptr;
    const Slot& slot = m_slots[Index(hash)];
    // Words with different records can share a slot, so the full records and the option are
    // compared and a clash is just a miss.
    if (!slot.used || slot.merged != merged || slot.records.size() != bytes ||
        std::memcmp(slot.records.data(), records, bytes) != 0)
        return nullptr;
    return &slot.key;
}

void WordKeyCache::Keep(uint64_t hash, const void* records, size_t bytes, bool merged, const wxString& key)
{
    // The slots are made by the first Keep, and again by the first one after Clear.
    if (!m_slots)
        m_slots = std::make_unique<Slot[]>(kSlots);
    Slot& slot = m_slots[Index(hash)];
    const auto* begin = static_cast<const unsigned char*>(records);
    slot.records.assign(begin, begin + bytes);
    slot.merged = merged;
    slot.key = key;
    slot.used = true;
}

void MakeCachedWordKey(MyFrameCore& f, wxString& key)
{
    const bool merged = f.m_project.capitaloption;
    const std::vector<ScannerState::WordLetter>& letters = f.m_wordLetters;
    uint64_t hash = merged;
    for (const ScannerState::WordLetter& letter : letters) {
        // A letter without a table entry takes its groups from elsewhere, so such a word's key is
        // made afresh and not kept.
        if (letter.tableEntry < 0) {
            MakeWordKey(f, key);
            return;
        }
        // The shift leaves the two low bits for the kind; multiplying carries differences upward,
        // to the top twelve bits Index uses.
        hash = (hash ^ (static_cast<uint64_t>(letter.value) << 2 | static_cast<uint64_t>(letter.kind))) *
               0x9E3779B97F4A7C15ULL;
    }
    const size_t bytes = letters.size() * sizeof(ScannerState::WordLetter);
    if (const wxString* kept = f.m_wordKeyCache.Find(hash, letters.data(), bytes, merged)) {
        key = *kept;
        return;
    }
    // The result needs no check: the loop above has ruled out a negative table entry, the one case
    // MakeTableKey refuses.
    MakeTableKey(f, merged, key);
    f.m_wordKeyCache.Keep(hash, letters.data(), bytes, merged, key);
}
