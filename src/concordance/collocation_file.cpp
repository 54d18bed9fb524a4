/*
 * Stores a sequence of word positions as fixed-size records and reads them back. The writer has to
 * be opened, appended to and finished in that order: appending goes forwards through a buffer, and
 * finishing rewrites the file from its end to link each record to the next of the same word. Both
 * readers cap the caller's record count by the file's real size, so a short file yields fewer
 * records. One reader answers for positions in any order, the other passes once through the
 * indices.
 */
#include "concordance/collocation_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kRecordSize = 12;
// Shared by the write buffer, the backward pass and the index stream: 65536 records of 12 bytes
// make 786432 bytes at a time.
constexpr size_t kChunkRecords = 65536;

// Shifts an unsigned copy, so the byte order is the same on every machine and negatives survive:
// 258 becomes 02 01 00 00, -1 becomes FF FF FF FF.
void Put32(unsigned char* at, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
    at[2] = static_cast<unsigned char>(v >> 16);
    at[3] = static_cast<unsigned char>(v >> 24);
}

int32_t Get32(const unsigned char* at)
{
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8
                                | static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace

void EncodeRecord(unsigned char* at, const CollocationRecord& record)
{
    Put32(at, record.index);
    Put32(at + 4, record.next);
    Put32(at + 8, record.previous);
}

CollocationRecord DecodeRecord(const unsigned char* at)
{
    return {Get32(at), Get32(at + 4), Get32(at + 8)};
}

// Closes a file that Finish never reached; records still buffered are then dropped.
CollocationFileWriter::~CollocationFileWriter()
{
    if (m_file)
        std::fclose(m_file);
}

bool CollocationFileWriter::Open(const wxString& path)
{
    // Finish reads back what was written, hence the update mode; an existing file is emptied.
    m_file = path.empty() ? nullptr : std::fopen(path.fn_str(), "w+b");
    m_buffer.clear();
    m_count = 0;
    m_failed = false;
    return m_file != nullptr;
}

void CollocationFileWriter::Append(int32_t index, int32_t previous)
{
    const size_t at = m_buffer.size();
    m_buffer.resize(at + kRecordSize);
    // The record's own position stands in as next until Finish replaces it.
    EncodeRecord(m_buffer.data() + at, {index, static_cast<int32_t>(m_count), previous});
    ++m_count;
    if (m_buffer.size() >= kChunkRecords * kRecordSize)
        Flush();
}

// A failed write is only remembered here; the buffer is emptied regardless, and Finish reports the
// failure.
void CollocationFileWriter::Flush()
{
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
}

bool CollocationFileWriter::Finish(size_t vocabularySize)
{
    if (!m_file)
        return false;
    // The backward pass reads from the file, so the buffered tail must be there first.
    Flush();
    // Backwards, chunk by chunk: each record's next field is the position of
    // the same word met last on the way back.
    std::vector<int32_t> nextSeen(vocabularySize, -1);
    std::vector<unsigned char> chunk;
    long end = m_count;
    while (end > 0 && !m_failed) {
        // With 70000 records the first round covers 4464 to 69999, the second 0 to 4463.
        const long begin = std::max(0L, end - static_cast<long>(kChunkRecords));
        chunk.resize(static_cast<size_t>(end - begin) * kRecordSize);
        if (std::fseek(m_file, begin * static_cast<long>(kRecordSize), SEEK_SET) != 0
            || std::fread(chunk.data(), 1, chunk.size(), m_file) != chunk.size()) {
            m_failed = true;
            break;
        }
        // For indices 5, 7, 5: record 2 keeps itself as next, record 1 likewise, and record 0 gets
        // 2.
        for (long p = end - 1; p >= begin; --p) {
            unsigned char* at = chunk.data() + static_cast<size_t>(p - begin) * kRecordSize;
            CollocationRecord r = DecodeRecord(at);
            if (r.index >= 0 && static_cast<size_t>(r.index) < nextSeen.size()) {
                r.next = nextSeen[r.index] >= 0 ? nextSeen[r.index] : static_cast<int32_t>(p);
                nextSeen[r.index] = static_cast<int32_t>(p);
            }
            EncodeRecord(at, r);
        }
        // Reading moved the file position past the chunk, and C requires a reposition between
        // reading and writing on one stream.
        if (std::fseek(m_file, begin * static_cast<long>(kRecordSize), SEEK_SET) != 0
            || std::fwrite(chunk.data(), 1, chunk.size(), m_file) != chunk.size())
            m_failed = true;
        end = begin;
    }
    // Closing writes out what stdio still holds, so a full disk may show only now.
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

CollocationFileReader::~CollocationFileReader()
{
    if (m_mapped)
        ::munmap(const_cast<unsigned char*>(m_data), m_size);
}

bool CollocationFileReader::Open(const wxString& path, long recordCount)
{
    const int fd = ::open(path.fn_str(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0;
    const size_t wanted = static_cast<size_t>(std::max(0L, recordCount)) * kRecordSize;
    m_size = ok ? std::min(static_cast<size_t>(info.st_size), wanted) : 0;
    // A partial record at the end is not counted: 30 bytes give 2 records.
    m_count = static_cast<long>(m_size / kRecordSize);
    // An empty mapping would be refused, so no records still counts as success.
    if (ok && m_size > 0) {
        // The mapping stays valid after the descriptor is closed; if mapping fails, the bytes are
        // read into memory instead.
        void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            m_data = static_cast<const unsigned char*>(map);
            m_mapped = true;
        } else {
            m_copy.resize(m_size);
            ok = ::pread(fd, m_copy.data(), m_size, 0) == static_cast<ssize_t>(m_size);
            m_data = m_copy.data();
        }
    }
    ::close(fd);
    return ok;
}

CollocationRecord CollocationFileReader::Record(long p) const
{
    // Outside the file both links point back to p, with -1 as the index.
    if (p < 0 || p >= m_count)
        return {-1, static_cast<int32_t>(p), static_cast<int32_t>(p)};
    return DecodeRecord(m_data + static_cast<size_t>(p) * kRecordSize);
}

CollocationIndexStream::~CollocationIndexStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CollocationIndexStream::Open(const wxString& path, long recordCount)
{
    m_fd = ::open(path.fn_str(), O_RDONLY);
    if (m_fd < 0)
        return false;
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        return false;
    const size_t wanted = static_cast<size_t>(std::max(0L, recordCount)) * kRecordSize;
    m_count = static_cast<long>(std::min(static_cast<size_t>(info.st_size), wanted) / kRecordSize);
    return true;
}

bool CollocationIndexStream::Refill()
{
    m_indices.clear();
    m_at = 0;
    const long records = std::min(static_cast<long>(kChunkRecords), m_count - m_read);
    if (records <= 0 || m_failed)
        return false;
    m_chunk.resize(static_cast<size_t>(records) * kRecordSize);
    size_t done = 0;
    // One call may deliver only part of the chunk, so reading resumes at the bytes done.
    while (done < m_chunk.size()) {
        const ssize_t n = ::pread(m_fd, m_chunk.data() + done, m_chunk.size() - done,
                                  static_cast<off_t>(m_read) * static_cast<off_t>(kRecordSize) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes means the file has shrunk since Open; the failure sticks, and later refills
        // return false.
        if (n <= 0) {
            m_failed = true;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    m_indices.resize(static_cast<size_t>(records));
    for (long r = 0; r < records; ++r)
        m_indices[static_cast<size_t>(r)] = Get32(m_chunk.data() + static_cast<size_t>(r) * kRecordSize);
    m_read += records;
    return true;
}
