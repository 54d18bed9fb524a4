#pragma once
// A word's signature: what the word reader recorded of the word it read last
// (scanner/word_reader.h), in a few 32-bit units. Two words of equal
// signatures have equal written forms and equal collation keys, so a
// vocabulary build makes the key of a signature only once.
//
// With capitals merged, a word whose letters all have their key groups in
// the alphabet tables is written in its letters' small forms: its letters
// alone name it. Its signature is a marked letter count, then a unit per
// letter (value and kind). Any other word's is the written form's length and
// units, then per letter one unit where the value is small and not
// negative, else an escape unit, the kind and the value's two halves; a
// ligature adds its length and code points. (A form's length never reaches
// the mark.)

#include "app/myframe_core.h"
#include "vocabulary/signature_table.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The signature of any word, in `store` (grown as needed).
WordSignature MakeFullWordSignature(const MyFrameCore& f, std::vector<uint32_t>& store);

// The signature of the word the reader read last, in `store`.
inline WordSignature MakeWordSignature(const MyFrameCore& f, std::vector<uint32_t>& store)
{
    const std::vector<ScannerState::WordLetter>& letters = f.m_wordLetters;
    if (!f.m_project.capitaloption)
        return MakeFullWordSignature(f, store);
    const size_t length = 1 + letters.size();
    if (store.size() < length)
        store.resize(2 * length);
    uint32_t* out = store.data();
    SignatureHasher hash;
    *out = 0x80000000u | static_cast<uint32_t>(letters.size());
    hash.Add(*out);
    // A table entry (never negative) has a small value and no ligature.
    int32_t entries = 0;
    for (const ScannerState::WordLetter& letter : letters) {
        const auto unit = static_cast<uint32_t>((letter.value << 2) | letter.kind);
        *++out = unit;
        hash.Add(unit);
        entries |= letter.tableEntry;
    }
    if (entries < 0)
        return MakeFullWordSignature(f, store);
    return WordSignature{store.data(), length, hash.Value()};
}
