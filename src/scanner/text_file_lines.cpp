/*
 * Reads a whole file into memory, decodes it in one go, turns the code points into a string and
 * cuts that at its line ends. The last two steps keep no state, so text decoded elsewhere can go
 * through them alone.
 */
#include "scanner/text_file_lines.h"

#include "scanner/text_decoder.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

bool ReadTextFileLines(const wxString& path, wxArrayString& lines)
{
    lines.clear();
    if (path.empty() || wxFileName::DirExists(path))
        return false;
    std::string bytes;
    {
        wxLogNull quiet;  // the caller reports the failure
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return false;
        char buffer[65536];
        for (;;) {
            const size_t got = file.Read(buffer, sizeof buffer);
            bytes.append(buffer, got);
            // A short read means the end or an error; the check of Error() after the loop tells
            // them apart, so a partly read file gives no lines.
            if (got < sizeof buffer)
                break;
        }
        if (file.Error())
            return false;
    }
    const std::vector<int32_t> codes = TextDecoder::DecodeAll(bytes, "UTF8");
    SplitTextLines(TextOfCodePoints(codes.data(), codes.size()), lines);
    return true;
}

wxString TextOfCodePoints(const int32_t* codes, size_t count)
{
    wxString text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const int32_t c = codes[i];
        const bool character = c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        text += wxUniChar(character ? static_cast<wxUint32>(c) : 0xFFFD);
    }
    return text;
}

void SplitTextLines(const wxString& text, wxArrayString& lines)
{
    lines.clear();
    wxString line;
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar c = text[i];
        if (c == '\n' || c == '\r') {
            lines.Add(line);
            line.clear();
            // The LF of a CR LF is skipped, so "a\r\nb" gives two lines rather than three.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Only text after the last line end counts: "a\n" is one line, "a\n\n" two.
    if (!line.empty())
        lines.Add(line);
}
