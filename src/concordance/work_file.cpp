#include "concordance/work_file.h"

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

bool WorkFile::OpenWrite(const wxString& path)
{
    Close();
    m_failed = false;
    m_offset = 0;
    if (path.empty())
        return false;
    m_file = std::fopen(path.fn_str(), "wb");
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, kBufferSize);
    return m_file != nullptr;
}

bool WorkFile::OpenRead(const wxString& path)
{
    Close();
    m_failed = false;
    m_offset = 0;
    if (path.empty())
        return false;
    m_file = std::fopen(path.fn_str(), "rb");
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, kBufferSize);
    return m_file != nullptr;
}

void WorkFile::WriteLine(const wxString& line)
{
    if (!m_file)
        return;
    const wxScopedCharBuffer bytes = line.utf8_str();
    const size_t length = bytes.length();
    if (std::fwrite(bytes.data(), 1, length, m_file) != length || std::fputc('\n', m_file) == EOF)
        m_failed = true;
    m_offset += static_cast<long>(length) + 1;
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
    ssize_t got = ::getline(&m_buffer, &m_capacity, m_file);
    if (got <= 0)
        return false;
    m_offset += static_cast<long>(got);
    size_t length = static_cast<size_t>(got);
    if (m_buffer[length - 1] == '\n')
        --length;
    line = wxString::FromUTF8(m_buffer, length);
    return true;
}

bool WorkFile::Close()
{
    if (!m_file)
        return !m_failed;
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return !m_failed;
}
