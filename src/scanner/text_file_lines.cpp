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
            if (got < sizeof buffer)
                break;
        }
        if (file.Error())
            return false;
    }
    const std::vector<int32_t> codes = TextDecoder::DecodeAll(bytes, "UTF8");
    wxString text;
    text.reserve(codes.size());
    for (int32_t c : codes)
        if (c > 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
            text += wxUniChar(static_cast<wxUint32>(c));
        else if (c == 0)
            text += wxUniChar(0xFFFD);  // a NUL would end the line early
    SplitTextLines(text, lines);
    return true;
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
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.Add(line);
}
