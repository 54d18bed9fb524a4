#pragma once
// Collation keys of words read lately, found again by the word's letter
// records. A word whose letters all take their key groups from the alphabet
// tables has a key made of those records, the capitals option and the
// tables alone; the cache holds such keys in a fixed number of slots (a new
// word takes its slot over) and is emptied whenever the tables are made
// again. A slot answers only for the very records, option and tables it was
// filled with.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class WordKeyCache {
public:
    static constexpr size_t kSlots = 4096;

    // The key kept for these records (`bytes` of them) and capitals option
    // under `hash`, or null.
    const wxString* Find(uint64_t hash, const void* records, size_t bytes, bool merged) const;
    // Keeps `key` for these records and option under `hash`.
    void Keep(uint64_t hash, const void* records, size_t bytes, bool merged, const wxString& key);
    // Forgets every key (the tables changed).
    void Clear() { m_slots.reset(); }

private:
    struct Slot {
        std::vector<unsigned char> records;
        bool used = false;
        bool merged = false;
        wxString key;
    };
    static size_t Index(uint64_t hash) { return static_cast<size_t>(hash >> 52) & (kSlots - 1); }

    std::unique_ptr<Slot[]> m_slots;
};
