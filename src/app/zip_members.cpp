#include "app/zip_members.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

bool IsAbsoluteName(const wxString& raw)
{
    return raw.StartsWith("/") || raw.StartsWith("\\") || (raw.length() > 1 && raw[1] == ':');
}

}  // namespace

ZipMemberFacts::ZipMemberFacts(const wxString& archive)
{
    wxFFile file(archive, "rb");
    if (!file.IsOpened())
        return;
    const wxFileOffset size = file.Length();
    const wxFileOffset tail = std::min<wxFileOffset>(size, 22 + 65535);
    std::vector<unsigned char> end(static_cast<size_t>(std::max<wxFileOffset>(tail, 0)));
    if (tail < 22 || !file.Seek(size - tail) || file.Read(end.data(), end.size()) != end.size())
        return;
    auto u16 = [](const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; };
    auto u32 = [&](const unsigned char* p) { return u16(p) | unsigned(u16(p + 2)) << 16; };
    size_t at = end.size() - 22 + 1;
    while (at-- > 0 && u32(&end[at]) != 0x06054b50u) {
    }
    if (at == size_t(-1))
        return;
    const unsigned directorySize = u32(&end[at + 12]);
    const unsigned directoryOffset = u32(&end[at + 16]);
    if (directoryOffset + wxFileOffset(directorySize) > size)
        return;
    std::vector<unsigned char> dir(directorySize);
    if (!file.Seek(directoryOffset) || file.Read(dir.data(), dir.size()) != dir.size())
        return;
    for (size_t p = 0; p + 46 <= dir.size() && u32(&dir[p]) == 0x02014b50u;) {
        const unsigned nameLength = u16(&dir[p + 28]);
        const size_t next = p + 46 + nameLength + u16(&dir[p + 30]) + u16(&dir[p + 32]);
        if (next > dir.size())
            break;
        const wxString raw(reinterpret_cast<const char*>(&dir[p + 46]), wxConvLocal, nameLength);
        Facts& facts = m_facts[wxZipEntry::GetInternalName(raw, wxPATH_UNIX)];
        if (dir[p + 5] == wxZIP_SYSTEM_UNIX)
            facts.type |= (u32(&dir[p + 38]) >> 16) & S_IFMT;
        facts.absolute = facts.absolute || IsAbsoluteName(raw);
        p = next;
    }
}

bool ZipMemberFacts::Refuses(const wxZipEntry& entry) const
{
    auto it = m_facts.find(entry.GetInternalName());
    if (it == m_facts.end())
        return false;
    const unsigned type = it->second.type;
    return it->second.absolute || (type != 0 && type != S_IFREG && type != S_IFDIR);
}

bool SplitSafeMemberName(const wxString& name, wxArrayString& parts)
{
    if (name.empty() || IsAbsoluteName(name) || wxFileName(name).HasVolume())
        return false;
    wxString slashed = name;
    slashed.Replace("\\", "/");
    for (const wxString& part : wxSplit(slashed, '/', '\0'))
        if (part == "..")
            return false;
    wxArrayString kept;
    for (const wxString& part : wxSplit(name, '/', '\0'))
        if (!part.empty() && part != ".")
            kept.Add(part);
    parts = kept;
    return !parts.empty();
}
