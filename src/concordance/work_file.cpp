/*
 * Writes text as UTF-8 lines and reads it back, keeping the byte position in m_offset so that a
 * record can be reached again with Seek. Writes, reads and seeks move m_offset, and Seek relies on
 * it to leave out needless calls, so file access has to go through these methods. A failed write
 * is remembered in m_failed and reported by Close.
 */
#include "concordance/work_file.h"

#include <cstdint>
#include <cstdlib>
#include <sys/types.h>

namespace {
constexpr size_t kBufferSize = 1 << 20;
}

WorkFile::~WorkFile()
{
    Close();
    std::free(m_buffer);
}

// Closes the previous file and clears m_failed, so a write error on that file must be asked for
// with Close beforehand. An empty path is refused.
bool WorkFile::Open(const wxString& path, const char* mode)
{
    Close();
    m_failed = false;
    m_offset = 0;
    if (path.empty())
        return false;
    m_file = std::fopen(path.fn_str(), mode);
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, kBufferSize);
    return m_file != nullptr;
}

bool WorkFile::OpenWrite(const wxString& path)
{
    return Open(path, "wb");
}

bool WorkFile::OpenRead(const wxString& path)
{
    return Open(path, "rb");
}

void WorkFile::WriteLine(const wxString& line)
{
    if (!m_file)
        return;
    // UTF-8 by hand into a kept buffer (one record per hit).
    m_bytes.clear();
    const wchar_t* text = line.wx_str();
    const size_t length = line.length();
    for (size_t i = 0; i < length; ++i) {
        // Going through 32 bits keeps a signed wchar_t from being sign-extended into a 64-bit
        // unsigned long.
        const auto c = static_cast<unsigned long>(static_cast<std::uint32_t>(text[i]));
        if (c < 0x80) {
            m_bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // 0xE9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
            m_bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            m_bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            m_bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            m_bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            m_bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            m_bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            m_bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            m_bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            m_bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    m_bytes.push_back('\n');
    if (std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_file) != m_bytes.size())
        m_failed = true;
    m_offset += static_cast<long>(m_bytes.size());
}

void WorkFile::WriteUtf8Line(std::string_view bytes)
{
    if (!m_file)
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fputc('\n', m_file) == EOF)
        m_failed = true;
    m_offset += static_cast<long>(bytes.size()) + 1;
}

bool WorkFile::Seek(long offset)
{
    if (!m_file)
        return false;
    if (offset == m_offset)
        return true;  // sequential reading needs no seek
    if (std::fseek(m_file, offset, SEEK_SET) != 0)
        return false;
    m_offset = offset;
    return true;
}

bool WorkFile::ReadLine(wxString& line)
{
    line.clear();
    if (!m_file)
        return false;
    // getline allocates and grows m_buffer, hence the free in the destructor. Its count includes
    // the newline, so an empty line gives 1 and differs from the end of the file, which gives -1.
    ssize_t got = ::getline(&m_buffer, &m_capacity, m_file);
    if (got <= 0)
        return false;
    m_offset += static_cast<long>(got);
    size_t length = static_cast<size_t>(got);
    if (m_buffer[length - 1] == '\n')
        --length;
    // The records are mostly ASCII (escaped text): widened directly, through
    // a kept wide buffer into the caller's string (neither allocates once
    // both have grown to the longest line).
    if (m_wide.size() < length)
        m_wide.resize(2 * length);
    wchar_t* wide = m_wide.data();
    // Gathers the bits of the whole line: it stays below 0x80 just when each byte is ASCII and the
    // widened copy can be used.
    unsigned char high = 0;
    for (size_t k = 0; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(m_buffer[k]);
        high |= byte;
        wide[k] = byte;
    }
    if (high < 0x80)
        line.assign(wide, length);
    else
        line = wxString::FromUTF8(m_buffer, length);
    return true;
}

bool WorkFile::Close()
{
    if (!m_file)
        return !m_failed;
    // fclose writes out what is still buffered, so a full disk may show up only here. Later calls
    // repeat the result until the next Open.
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return !m_failed;
}
