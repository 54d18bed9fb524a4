/*
 * Decodes the bytes of a named encoding to code points through iconv, replacing and counting
 * invalid bytes instead of failing on them. An open call drops the handle held before and, if it
 * succeeds, stores a new one, which keeps its state from one Convert to the next. A caller feeds
 * successive buffers, offers again the bytes not counted as used, and sets `end` with the last.
 * Convert and Flush share one scratch buffer, so each result is unpacked before the next iconv
 * call.
 */
#include "scanner/system_converter.h"

#include <wx/string.h>
#include <wx/fontenc.h>
#include <wx/fontmap.h>

#include <cerrno>
#include <iconv.h>

namespace {

constexpr int32_t kReplacement = 0xFFFD;
// iconv_open reports failure with this value, not with null. The member uses null for closed, so a
// handle is tested before it is stored.
const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// Encodings the system knows under a name the toolkit does not give (the
// toolkit describes its "alternative" encoding as MS-DOS CP866 but names
// no code page for it).
const char* ExtraName(int fontEncoding)
{
    switch (fontEncoding) {
    case wxFONTENCODING_ALTERNATIVE: return "CP866";
    case wxFONTENCODING_MACROMAN: return "MACINTOSH";
    case wxFONTENCODING_MACCENTRALEUR: return "MAC-CENTRALEUROPE";
    default: return nullptr;
    }
}

iconv_t OpenNamed(const char* name)
{
    // Naming the byte order keeps iconv from writing a byte order mark and fixes the layout Unpack
    // reads.
    return iconv_open("UTF-32LE", name);
}

}  // namespace

SystemConverter::~SystemConverter()
{
    Close();
}

bool SystemConverter::OpenSystemName(const char* systemName)
{
    // Closing first means that a failed open leaves the converter closed, not on the previous
    // encoding.
    Close();
    const iconv_t handle = OpenNamed(systemName);
    if (handle == kNoHandle)
        return false;
    m_handle = handle;
    return true;
}

void SystemConverter::Close()
{
    if (IsOpen()) {
        iconv_close(static_cast<iconv_t>(m_handle));
        m_handle = nullptr;
    }
}

bool SystemConverter::Open(int fontEncoding, const char* ownName)
{
    Close();
    // Checked before the cast; negative values such as wxFONTENCODING_SYSTEM are refused here.
    if (fontEncoding < 0 || fontEncoding >= wxFONTENCODING_MAX)
        return false;
    iconv_t handle = kNoHandle;
    const wxChar* const* names = wxFontMapperBase::GetAllEncodingNames(static_cast<wxFontEncoding>(fontEncoding));
    for (; handle == kNoHandle && names && *names; ++names)
        handle = OpenNamed(wxString(*names).utf8_str());
    if (handle == kNoHandle && ownName && *ownName)
        handle = OpenNamed(ownName);
    if (handle == kNoHandle && ExtraName(fontEncoding))
        handle = OpenNamed(ExtraName(fontEncoding));
    if (handle == kNoHandle)
        return false;
    m_handle = handle;
    return true;
}

bool SystemConverter::IsOpen() const
{
    return m_handle != nullptr;
}

void SystemConverter::Reset()
{
    if (IsOpen())
        iconv(static_cast<iconv_t>(m_handle), nullptr, nullptr, nullptr, nullptr);
}

size_t SystemConverter::Unpack(size_t bytes, int32_t* out)
{
    // Putting the bytes together by hand works on machines of either byte order: 41 30 00 00 gives
    // U+3041.
    const auto* b = reinterpret_cast<const uint8_t*>(m_wide.data());
    const size_t count = bytes / 4;
    for (size_t k = 0; k < count; ++k, b += 4)
        out[k] = static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24));
    return count;
}

bool SystemConverter::Flush(int32_t* out, size_t room, size_t& produced)
{
    // A held character needs room for one code point.
    if (room - produced < 1)
        return false;
    if (m_wide.size() < 4)
        m_wide.resize(4);
    // Null input with a real output makes iconv write what it holds and return to its starting
    // state.
    char* dst = m_wide.data();
    size_t left = 4;
    iconv(static_cast<iconv_t>(m_handle), nullptr, nullptr, &dst, &left);
    produced += Unpack(4 - left, out + produced);
    return true;
}

SystemConverter::Result SystemConverter::Convert(const uint8_t* in, size_t n, bool end, int32_t* out, size_t room)
{
    Result r;
    if (!IsOpen())
        return r;
    if (m_wide.size() < room * 4)
        m_wide.resize(room * 4);
    auto handle = static_cast<iconv_t>(m_handle);
    char* src = reinterpret_cast<char*>(const_cast<uint8_t*>(in));
    size_t left = n;
    while (left > 0 && r.produced < room) {
        char* dst = m_wide.data();
        const size_t offered = (room - r.produced) * 4;
        size_t space = offered;
        const size_t done = iconv(handle, &src, &left, &dst, &space);
        // Output written before an error counts too. With 24 bytes offered and 16 left over, two
        // code points are added.
        r.produced += Unpack(offered - space, out + r.produced);
        if (done != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        if (errno == EINVAL && !end)
            break;  // the rest of the character comes with the next bytes
        // Not valid here (or cut off at the very end): a letter held back
        // comes first, then one replacement for the byte, and on afresh.
        if (!m_keepsShift && !Flush(out, room, r.produced))
            break;
        // The letter given out may have taken the last place. The bad byte is then left for the
        // next call.
        if (r.produced >= room)
            break;
        out[r.produced++] = m_keepInvalidBytes ? static_cast<uint8_t>(*src) : kReplacement;
        ++r.invalid;
        ++src;
        --left;
    }
    r.used = n - left;
    // With bytes still left the text goes on in another call, so nothing is flushed yet.
    if (end && left == 0)
        Flush(out, room, r.produced);
    return r;
}
