/*
 * Encodes the word read last as a run of 32-bit units with a hash, so that a repeated word can be
 * recognised before its collation key is made. The units are the text's length, its characters,
 * then the data of each letter, hashed as they are written.
 */
#include "vocabulary/word_signature.h"

namespace {

// Appends to `out` and the hash; returns the position after.
uint32_t* Put(uint32_t* out, uint32_t unit, SignatureHasher& hash)
{
    *out = unit;
    hash.Add(unit);
    return out + 1;
}

}  // namespace

// The result points into store, so it holds until store is next changed.
WordSignature MakeFullWordSignature(const MyFrameCore& f, std::vector<uint32_t>& store)
{
    const size_t length = f.m_wordBuffer.Size();
    const std::vector<ScannerState::WordLetter>& letters = f.m_wordLetters;
    // At most four units a letter besides a ligature's code points.
    const size_t most = 1 + length + 4 * letters.size() + f.m_wordLigatureCodes.size();
    // Resized before a pointer is taken; five characters and five letters without ligatures need
    // 26 units and get 52.
    if (store.size() < most)
        store.resize(2 * most);
    SignatureHasher hash;
    uint32_t* out = Put(store.data(), static_cast<uint32_t>(length), hash);
    const wchar_t* units = f.m_wordBuffer.Data();
    for (size_t k = 0; k < length; ++k)
        out = Put(out, static_cast<uint32_t>(units[k]), hash);
    for (const ScannerState::WordLetter& letter : letters) {
        const long v = letter.value;
        // Small values fit one unit with the kind in the low two bits and the top bit clear; the
        // wide form sets that bit, so the two cannot be confused.
        if (v >= 0 && v < (1L << 28)) {
            out = Put(out, static_cast<uint32_t>((v << 2) | letter.kind), hash);
        } else {
            const auto wide = static_cast<unsigned long long>(v);
            out = Put(out, 0x80000000u | static_cast<uint32_t>(letter.kind), hash);
            out = Put(out, static_cast<uint32_t>(wide & 0xFFFFFFFFu), hash);
            out = Put(out, static_cast<uint32_t>(wide >> 32), hash);
        }
        if (letter.kind == ScannerState::LETTER_LIGATURE) {
            out = Put(out, static_cast<uint32_t>(letter.ligatureLength), hash);
            const int32_t* codes = f.m_wordLigatureCodes.data() + letter.ligatureStart;
            for (int k = 0; k < letter.ligatureLength; ++k)
                out = Put(out, static_cast<uint32_t>(codes[k]), hash);
        }
    }
    return WordSignature{store.data(), static_cast<size_t>(out - store.data()), hash.Value()};
}
