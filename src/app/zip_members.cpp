#include "app/zip_members.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

bool IsAbsoluteName(const wxString& raw)
{
    return raw.StartsWith("/") || raw.StartsWith("\\") || (raw.length() > 1 && raw[1] == ':');
}

// A little-endian field of `width` bytes at `at`, or false when the bytes
// end before it.
bool Field(const std::vector<unsigned char>& bytes, size_t at, size_t width, unsigned& value)
{
    if (at > bytes.size() || bytes.size() - at < width)
        return false;
    value = 0;
    for (size_t i = width; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return true;
}

unsigned Field(const std::vector<unsigned char>& bytes, size_t at, size_t width)
{
    unsigned value = 0;
    Field(bytes, at, width, value);
    return value;
}

bool HasSignature(const std::vector<unsigned char>& bytes, size_t at, unsigned signature)
{
    unsigned value;
    return Field(bytes, at, 4, value) && value == signature;
}

constexpr unsigned kEndSignature = 0x06054b50u;
constexpr unsigned kDirectorySignature = 0x02014b50u;
constexpr size_t kEndSize = 22;
constexpr size_t kDirectoryEntrySize = 46;

// The central directory's bytes: where the end record says, else right
// before the end record (an archive behind other bytes, as a self-extracting
// one), as the toolkit's reader looks for it. Not through zip64 end records.
bool ReadCentralDirectory(const wxString& archive, std::vector<unsigned char>& dir)
{
    wxFFile file(archive, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset size = file.Length();
    if (size < wxFileOffset(kEndSize))
        return false;
    const wxFileOffset tail = std::min<wxFileOffset>(size, kEndSize + 65535);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    if (!file.Seek(size - tail) || file.Read(end.data(), end.size()) != end.size())
        return false;
    size_t at = end.size() - kEndSize + 1;
    while (at-- > 0 && !HasSignature(end, at, kEndSignature)) {
    }
    unsigned directorySize, directoryOffset;
    if (at == size_t(-1) || !Field(end, at + 12, 4, directorySize) || !Field(end, at + 16, 4, directoryOffset))
        return false;
    const wxFileOffset endRecord = size - tail + wxFileOffset(at);
    if (directorySize > endRecord)
        return false;
    auto readAt = [&](wxFileOffset offset) {
        dir.assign(directorySize, 0);
        return offset >= 0 && offset + wxFileOffset(directorySize) <= endRecord && file.Seek(offset) &&
               file.Read(dir.data(), dir.size()) == dir.size() &&
               (dir.empty() || HasSignature(dir, 0, kDirectorySignature));
    };
    return readAt(directoryOffset) || readAt(endRecord - directorySize);
}

}  // namespace

ZipMemberFacts::ZipMemberFacts(const wxString& archive)
{
    std::vector<unsigned char> dir;
    if (!ReadCentralDirectory(archive, dir))
        return;
    for (size_t p = 0; HasSignature(dir, p, kDirectorySignature);) {
        unsigned nameLength, extraLength, commentLength;
        if (!Field(dir, p + 28, 2, nameLength) || !Field(dir, p + 30, 2, extraLength) ||
            !Field(dir, p + 32, 2, commentLength))
            break;
        const size_t next = p + kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (next > dir.size())
            break;
        // Names flagged as UTF-8 are read as UTF-8, as the toolkit does.
        const bool utf8 = Field(dir, p + 8, 2) & 0x0800;
        const wxMBConv& conv = utf8 ? static_cast<const wxMBConv&>(wxConvUTF8) : wxConvLocal;
        const wxString raw(reinterpret_cast<const char*>(dir.data() + p + kDirectoryEntrySize), conv, nameLength);
        Facts& facts = m_facts[wxZipEntry::GetInternalName(raw, wxPATH_UNIX)];
        if (Field(dir, p + 5, 1) == wxZIP_SYSTEM_UNIX)
            facts.type |= (Field(dir, p + 38, 4) >> 16) & S_IFMT;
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

wxString ZipMemberLocation(const wxString& archive, const wxString& member)
{
    return archive + "#zip:" + member;
}

bool SplitZipMemberLocation(const wxString& location, wxString& archive, wxString& member)
{
    const size_t at = location.Lower().find("#zip:");
    if (at == wxString::npos)
        return false;
    archive = location.Left(at);
    member = location.Mid(at + 5);
    return true;
}

std::unique_ptr<wxInputStream> OpenZipMember(const wxString& archive, const wxString& member)
{
    wxLogNull quiet;  // the caller says what could not be opened
    if (!wxFileName::FileExists(archive))
        return nullptr;
    auto* file = new wxFFileInputStream(archive, "rb");
    auto zip = std::make_unique<wxZipInputStream>(file);  // owns the file
    if (!file->IsOk() || !zip->IsOk())
        return nullptr;
    const ZipMemberFacts facts(archive);
    const wxString wanted = wxZipEntry::GetInternalName(member, wxPATH_UNIX);
    for (std::unique_ptr<wxZipEntry> entry(zip->GetNextEntry()); entry; entry.reset(zip->GetNextEntry())) {
        wxArrayString parts;
        if (entry->GetInternalName() != wanted)
            continue;
        if (entry->IsDir() || facts.Refuses(*entry) || !SplitSafeMemberName(entry->GetInternalName(), parts))
            return nullptr;
        return zip;
    }
    return nullptr;
}
