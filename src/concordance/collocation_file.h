#pragma once
// The collocation position file: one 12-byte record per running vocabulary
// word, p counted from 0 at byte 12 * p: the word's vocabulary index, the
// position of the next occurrence of the same word (its own position for the
// last) and of the previous one (its own position for the first), each a
// signed 32-bit little-endian number.

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <vector>

struct CollocationRecord {
    int32_t index = 0;
    int32_t next = 0;
    int32_t previous = 0;
};

// Writes records in order; the next fields are filled in by Finish, which
// walks the file backwards (so nothing is patched while writing).
class CollocationFileWriter {
public:
    ~CollocationFileWriter();
    bool Open(const wxString& path);
    // Appends record p = count so far; `previous` is the word's previous
    // position (p itself for a first occurrence).
    void Append(int32_t index, int32_t previous);
    long Count() const { return m_count; }
    // Fills every next field (vocabularySize bounds the indices) and closes.
    // False when a write failed.
    bool Finish(size_t vocabularySize);

private:
    void Flush();
    std::FILE* m_file = nullptr;
    std::vector<unsigned char> m_buffer;
    long m_count = 0;
    bool m_failed = false;
};

// Reads records of a finished file (the whole file is mapped or read).
class CollocationFileReader {
public:
    ~CollocationFileReader();
    bool Open(const wxString& path, long recordCount);
    long Count() const { return m_count; }
    CollocationRecord Record(long p) const;

private:
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
    std::vector<unsigned char> m_copy;
    long m_count = 0;
};

// Reads the index fields of a finished file from the first record on, a
// chunk at a time: the memory it holds is one chunk whatever the file's size.
class CollocationIndexStream {
public:
    ~CollocationIndexStream();
    bool Open(const wxString& path, long recordCount);
    long Count() const { return m_count; }
    // The index of the next record (-1 past the last or once a read failed).
    int32_t Next()
    {
        if (m_at == m_indices.size() && !Refill())
            return -1;
        return m_indices[m_at++];
    }
    bool Failed() const { return m_failed; }

private:
    bool Refill();
    int m_fd = -1;
    std::vector<unsigned char> m_chunk;
    std::vector<int32_t> m_indices;
    size_t m_at = 0;
    long m_count = 0;
    long m_read = 0;
    bool m_failed = false;
};

void EncodeRecord(unsigned char* at, const CollocationRecord& record);
CollocationRecord DecodeRecord(const unsigned char* at);
