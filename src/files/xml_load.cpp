#include "files/xml_load.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>

namespace {

// Past the first `end` at or after `from` (the end of the text when there
// is none).
size_t SkipPast(const std::string& s, size_t from, const char* end)
{
    const size_t at = s.find(end, from);
    return at == std::string::npos ? s.size() : at + std::strlen(end);
}

// The first `c` in s[from, to), else `to`.
size_t Find(const std::string& s, char c, size_t from, size_t to)
{
    if (from >= to)
        return to;
    const void* at = std::memchr(s.data() + from, c, to - from);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - s.data()) : to;
}

size_t Find(const std::string& s, char c, size_t from)
{
    return Find(s, c, from, s.size());
}

// Past the declaration whose "<!" ends before `from`: its quoted literals
// may hold ">" or "<!--", and a document type's internal subset holds
// declarations, comments and processing instructions of its own; all of it
// ends at the first ">" outside them.
size_t SkipDeclaration(const std::string& s, size_t from)
{
    bool subset = false;
    size_t i = from;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = Find(s, c, i + 1) + 1;
        } else if (subset && s.compare(i, 4, "<!--") == 0) {
            i = SkipPast(s, i + 4, "-->");
        } else if (subset && s.compare(i, 2, "<?") == 0) {
            i = SkipPast(s, i + 2, "?>");
        } else {
            if (c == '[')
                subset = true;
            else if (c == ']')
                subset = false;
            else if (c == '>' && !subset)
                return i + 1;
            ++i;
        }
    }
    return s.size();
}

// Past the start tag whose "<" is at `at`, its end found outside quoted
// values; `empty` tells an empty-element tag.
size_t SkipStartTag(const std::string& s, size_t at, bool& empty)
{
    const char* const text = s.data();
    const size_t size = s.size();
    char quote = 0;
    size_t end = at + 1;
    for (; end < size; ++end) {
        const char c = text[end];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '>') {
            break;
        } else if (c == '"' || c == '\'') {
            quote = c;
        }
    }
    empty = end < size && text[end - 1] == '/';
    return end + 1;
}

// A text the parser reads as UTF-16 (a byte-order mark, or "<" as its first
// unit), one byte a unit: the markup characters as they are, any other
// character as a letter. Anything else comes back empty.
std::string NarrowedUtf16(const std::string& s)
{
    if (s.size() < 2)
        return std::string();
    const auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    bool bigEndian;
    if ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0 && byte(1) == '<'))
        bigEndian = true;
    else if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == '<' && byte(1) == 0))
        bigEndian = false;
    else
        return std::string();
    std::string narrow;
    narrow.reserve(s.size() / 2);
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const unsigned unit = bigEndian ? byte(i) << 8 | byte(i + 1) : byte(i + 1) << 8 | byte(i);
        narrow += unit < 0x80 ? static_cast<char>(unit) : 'x';
    }
    return narrow;
}

}  // namespace

int ScanNestingDepth(const std::string& bytes, int limit, int& line)
{
    const std::string narrow = NarrowedUtf16(bytes);
    const std::string& s = narrow.empty() ? bytes : narrow;
    int depth = 0, deepest = 0;
    size_t tooDeep = std::string::npos;  // where the depth first went past `limit`
    for (size_t i = Find(s, '<', 0); i < s.size(); i = Find(s, '<', i)) {
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (next == '/') {
            if (depth > 0)
                --depth;
            i = Find(s, '>', i + 2);
        } else if (next == '?') {
            i = SkipPast(s, i + 2, "?>");
        } else if (next == '!') {
            if (s.compare(i, 4, "<!--") == 0)
                i = SkipPast(s, i + 4, "-->");
            else if (s.compare(i, 9, "<![CDATA[") == 0)
                i = SkipPast(s, i + 9, "]]>");
            else
                i = SkipDeclaration(s, i + 2);
        } else {
            const size_t tag = i;
            bool empty = false;
            i = SkipStartTag(s, tag, empty);
            if (!empty && ++depth > deepest) {
                deepest = depth;
                if (deepest > limit && tooDeep == std::string::npos)
                    tooDeep = tag;
            }
        }
    }
    line = tooDeep == std::string::npos
               ? 0
               : 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(tooDeep), '\n'));
    return deepest;
}

XmlLoad LoadXmlDocument(const std::string& bytes, int maxDepth, int flags, wxXmlDocument& doc, int& deepLine)
{
    if (ScanNestingDepth(bytes, maxDepth, deepLine) > maxDepth)
        return XmlLoad::TooDeep;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return doc.Load(stream, "UTF-8", flags) ? XmlLoad::Loaded : XmlLoad::NotLoaded;
}

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return length == 0 || file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}
