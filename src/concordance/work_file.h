#pragma once
// The work file of a concordance run: hit records written as UTF-8 text
// lines while the text is read, read back by seeking to each record's offset
// once the hits are sorted.

#include <wx/string.h>

#include <cstdio>
#include <string>
#include <string_view>

class WorkFile {
public:
    WorkFile() = default;
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Creates (or truncates) the file for writing. False when it cannot.
    bool OpenWrite(const wxString& path);
    // Opens the file for reading. False when it cannot.
    bool OpenRead(const wxString& path);
    bool IsOpen() const { return m_file != nullptr; }
    // The offset where the next line written (or read) begins.
    long Tell() const { return m_offset; }
    void WriteLine(const wxString& line);
    // A line already in UTF-8 (the rendered citations are plain ASCII).
    void WriteUtf8Line(std::string_view bytes);
    // Positions the reader at `offset` (a value Tell gave while writing).
    bool Seek(long offset);
    // The next line without its line feed; false at the end of the file.
    bool ReadLine(wxString& line);
    // False when a write failed (disk full) before or while closing.
    bool Close();
    bool Failed() const { return m_failed; }

private:
    bool Open(const wxString& path, const char* mode);
    std::FILE* m_file = nullptr;
    long m_offset = 0;
    bool m_failed = false;
    std::string m_bytes;        // the writer's line buffer
    char* m_buffer = nullptr;  // the reader's line buffer (getline)
    size_t m_capacity = 0;
    std::wstring m_wide;       // the reader's widened line
};
