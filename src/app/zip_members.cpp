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

unsigned U16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

unsigned U32(const unsigned char* p)
{
    return U16(p) | U16(p + 2) << 16;
}

// The central directory's bytes: where the end record says, else right
// before the end record (an archive behind other bytes, as a self-extracting
// one), as the toolkit's reader looks for it. Not through zip64 end records.
bool ReadCentralDirectory(const wxString& archive, std::vector<unsigned char>& dir)
{
    wxFFile file(archive, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset size = file.Length();
    const wxFileOffset tail = std::min<wxFileOffset>(size, 22 + 65535);
    std::vector<unsigned char> end(static_cast<size_t>(std::max<wxFileOffset>(tail, 0)));
    if (tail < 22 || !file.Seek(size - tail) || file.Read(end.data(), end.size()) != end.size())
        return false;
    size_t at = end.size() - 22 + 1;
    while (at-- > 0 && U32(&end[at]) != 0x06054b50u) {
    }
    if (at == size_t(-1))
        return false;
    const wxFileOffset endRecord = size - tail + wxFileOffset(at);
    const unsigned directorySize = U32(&end[at + 12]);
    if (directorySize > endRecord)
        return false;
    dir.resize(directorySize);
    auto readAt = [&](wxFileOffset offset) {
        return offset >= 0 && offset + wxFileOffset(directorySize) <= endRecord && file.Seek(offset) &&
               file.Read(dir.data(), dir.size()) == dir.size() && (dir.empty() || U32(&dir[0]) == 0x02014b50u);
    };
    return readAt(U32(&end[at + 16])) || readAt(endRecord - directorySize);
}

}  // namespace

ZipMemberFacts::ZipMemberFacts(const wxString& archive)
{
    std::vector<unsigned char> dir;
    if (!ReadCentralDirectory(archive, dir))
        return;
    for (size_t p = 0; p + 46 <= dir.size() && U32(&dir[p]) == 0x02014b50u;) {
        const unsigned nameLength = U16(&dir[p + 28]);
        const size_t next = p + 46 + nameLength + U16(&dir[p + 30]) + U16(&dir[p + 32]);
        if (next > dir.size())
            break;
        // Names flagged as UTF-8 are read as UTF-8, as the toolkit does.
        const bool utf8 = U16(&dir[p + 8]) & 0x0800;
        const wxMBConv& conv = utf8 ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvLocal;
        const wxString raw(reinterpret_cast<const char*>(&dir[p + 46]), conv, nameLength);
        Facts& facts = m_facts[wxZipEntry::GetInternalName(raw, wxPATH_UNIX)];
        if (dir[p + 5] == wxZIP_SYSTEM_UNIX)
            facts.type |= (U32(&dir[p + 38]) >> 16) & S_IFMT;
        facts.absolute = facts.absolute || IsAbsoluteName(raw);
        p = next;
    }
}

bool ZipMemberFacts::Refuses(const wxZipEntry& entry) const
{
    // A member that the directory read here does not hold is not taken.
    auto it = m_facts.find(entry.GetInternalName());
    if (it == m_facts.end())
        return true;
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
