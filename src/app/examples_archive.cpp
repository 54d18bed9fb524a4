#include "app/examples_archive.h"

#include "output/output_file.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <map>
#include <vector>
#include <memory>
#include <sys/stat.h>

namespace {

// The parts of a relative entry name, or nothing when the name is absolute,
// empty or climbs with "..".
bool SplitSafeName(const wxString& name, wxArrayString& parts)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || wxFileName(name).HasVolume())
        return false;
    parts = wxSplit(name, '/', '\0');
    wxArrayString kept;
    for (const wxString& part : parts) {
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            kept.Add(part);
    }
    parts = kept;
    return !parts.empty();
}

// What the toolkit's reader does not keep of an entry: its Unix file type
// (the reader knows only "file" or "folder") and whether its stored name was
// absolute (the reader makes it relative).
struct RawFacts {
    unsigned type = 0;
    bool absolute = false;
};

bool IsAbsoluteName(const wxString& raw)
{
    return raw.StartsWith("/") || raw.StartsWith("\\") || (raw.length() > 1 && raw[1] == ':');
}

// The facts of every entry, read from the archive's central directory, by
// the entry's internal name.
std::map<wxString, RawFacts> ReadRawFacts(const wxString& archive)
{
    std::map<wxString, RawFacts> types;
    wxFFile file(archive, "rb");
    if (!file.IsOpened())
        return types;
    const wxFileOffset size = file.Length();
    const wxFileOffset tail = std::min<wxFileOffset>(size, 22 + 65535);
    std::vector<unsigned char> end(static_cast<size_t>(tail));
    if (tail < 22 || !file.Seek(size - tail) || file.Read(end.data(), end.size()) != end.size())
        return types;
    auto u16 = [](const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; };
    auto u32 = [&](const unsigned char* p) { return u16(p) | unsigned(u16(p + 2)) << 16; };
    size_t at = end.size() - 22 + 1;
    while (at-- > 0 && u32(&end[at]) != 0x06054b50u) {
    }
    if (at == size_t(-1))
        return types;
    const unsigned directorySize = u32(&end[at + 12]);
    const unsigned directoryOffset = u32(&end[at + 16]);
    if (directoryOffset + wxFileOffset(directorySize) > size)
        return types;
    std::vector<unsigned char> dir(directorySize);
    if (!file.Seek(directoryOffset) || file.Read(dir.data(), dir.size()) != dir.size())
        return types;
    for (size_t p = 0; p + 46 <= dir.size() && u32(&dir[p]) == 0x02014b50u;) {
        const unsigned nameLength = u16(&dir[p + 28]);
        const size_t next = p + 46 + nameLength + u16(&dir[p + 30]) + u16(&dir[p + 32]);
        if (next > dir.size())
            break;
        const wxString raw(reinterpret_cast<const char*>(&dir[p + 46]), wxConvLocal, nameLength);
        RawFacts& facts = types[wxZipEntry::GetInternalName(raw, wxPATH_UNIX)];
        if (dir[p + 5] == wxZIP_SYSTEM_UNIX)
            facts.type |= (u32(&dir[p + 38]) >> 16) & S_IFMT;
        facts.absolute = facts.absolute || IsAbsoluteName(raw);
        p = next;
    }
    return types;
}

// Links, devices, pipes and sockets, and names stored absolute.
bool IsRefusedByRawFacts(const std::map<wxString, RawFacts>& facts, const wxZipEntry& entry)
{
    auto it = facts.find(entry.GetInternalName());
    if (it == facts.end())
        return false;
    const unsigned type = it->second.type;
    return it->second.absolute || (type != 0 && type != S_IFREG && type != S_IFDIR);
}

bool IsLink(const wxString& path)
{
    struct stat info;
    return ::lstat(path.fn_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// True when some existing part of `parts` below `base` is a link.
bool PassesThroughLink(const wxString& base, const wxArrayString& parts)
{
    wxString path = base;
    for (const wxString& part : parts) {
        path << '/' << part;
        if (IsLink(path))
            return true;
    }
    return false;
}

// Copies the entry's bytes to a temporary file beside `target`, then renames
// it over the target (a link there is replaced, never followed).
bool WriteEntry(wxInputStream& data, const wxString& target)
{
    OutputFile file(target);
    if (!file.IsOpen())
        return false;
    {
        OutputFileStream out(file);
        out.Write(data);
    }
    return data.GetLastError() != wxSTREAM_READ_ERROR && file.Commit();
}

}  // namespace

UnpackResult UnpackArchive(const wxString& archive, const wxString& target, UnpackReport& report)
{
    wxFFileInputStream input(archive, "rb");
    if (!input.IsOk())
        return UnpackResult::CannotOpen;
    wxZipInputStream zip(input, wxConvLocal);
    if (!zip.IsOk())
        return UnpackResult::NotAnArchive;
    const std::map<wxString, RawFacts> facts = ReadRawFacts(archive);
    wxString base = target;
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    int entries = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        ++entries;
        const wxString name = entry->GetName(wxPATH_UNIX);
        wxArrayString parts;
        if (!SplitSafeName(name, parts) || IsRefusedByRawFacts(facts, *entry) || PassesThroughLink(base, parts)) {
            report.refused.Add(name);
            continue;
        }
        const wxString path = base + "/" + wxJoin(parts, '/', '\0');
        if (entry->IsDir()) {
            wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            continue;
        }
        if (WriteEntry(zip, path))
            ++report.written;
        else
            report.failed.Add(path);
    }
    if (entries == 0 && !zip.Eof())
        return UnpackResult::NotAnArchive;
    return UnpackResult::Done;
}
