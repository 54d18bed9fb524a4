/*
 * Fetches the first bytes of a file and judges, by the share of control and replacement characters
 * among them, whether such bytes decode to text in a named encoding.
 */
#include "scanner/text_sniff.h"

#include "scanner/text_decoder.h"

#include <wx/ffile.h>
#include <wx/log.h>

namespace {

bool IsTextCharacter(int32_t c)
{
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
        return true;
    return !(c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFD);
}

bool LooksLikeText(const std::vector<int32_t>& text)
{
    // Of 9 characters, 2 others pass (6 < 9) but 3 fail (9 < 9 is false).
    size_t other = 0;
    for (int32_t c : text) {
        if (c == 0)
            return false;
        if (!IsTextCharacter(c))
            ++other;
    }
    // "Mostly": a third of the characters or more.
    return other * 3 < text.size() || text.empty();
}

}  // namespace

FirstBytesCheck CheckFirstBytes(const std::string& firstBytes, const wxString& encodingName)
{
    TextDecoder decoder;
    decoder.Begin(encodingName);
    FirstBytesCheck check;
    // Decoding comes first, since it sets the two flags read next.
    check.text = LooksLikeText(decoder.DecodeWhole(firstBytes));
    check.unknownName = decoder.UnknownName();
    check.missingConverter = decoder.MissingConverter();
    return check;
}

std::string FirstBytes(const wxString& path, size_t limit)
{
    wxLogNull quiet;  // a file that cannot be read is reported by its reader
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return std::string();
    std::string bytes(limit, '\0');
    // Zero bytes left after a short read would count as NULs and fail the text check.
    bytes.resize(file.Read(bytes.data(), limit));
    return bytes;
}
