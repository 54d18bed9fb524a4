#pragma once
// The system's own reading and writing of encoded text (iconv(3), each call
// with a converter of its own), the reference the program's reading is held
// to.

#include <wx/string.h>

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <optional>
#include <string>
#include <vector>

namespace testenv {

// `bytes` converted from `from` to `to` as one whole text, the converter
// told where it ends; nothing when a byte is not valid or the system lacks
// either encoding.
inline std::optional<std::string> IconvConvert(const std::string& bytes, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(bytes.size() * 8 + 16, '\0');
    char* src = const_cast<char*>(bytes.data());
    size_t left = bytes.size();
    char* dst = out.data();
    size_t space = out.size();
    bool ok = iconv(cd, &src, &left, &dst, &space) != static_cast<size_t>(-1);
    ok = ok && iconv(cd, nullptr, nullptr, &dst, &space) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.resize(out.size() - space);
    return out;
}

// The code points iconv reads from `bytes` in the encoding `name`.
inline std::optional<std::vector<int32_t>> IconvRead(const std::string& bytes, const char* name)
{
    const std::optional<std::string> wide = IconvConvert(bytes, name, "UTF-32LE");
    if (!wide)
        return std::nullopt;
    std::vector<int32_t> codes;
    for (size_t i = 0; i + 3 < wide->size(); i += 4) {
        const auto* b = reinterpret_cast<const uint8_t*>(wide->data() + i);
        codes.push_back(static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24)));
    }
    return codes;
}

// UTF-8 text written by iconv in the encoding `name`.
inline std::optional<std::string> IconvWrite(const char* utf8, const char* name)
{
    return IconvConvert(utf8, "UTF-8", name);
}

inline wxString TextOf(const std::vector<int32_t>& codes)
{
    wxString text;
    for (int32_t c : codes)
        text += wxUniChar(static_cast<wxUint32>(c));
    return text;
}

}  // namespace testenv
