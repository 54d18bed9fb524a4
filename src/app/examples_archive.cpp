#include "app/examples_archive.h"

#include "app/zip_members.h"
#include "files/output_file.h"

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder the examples go to, the user's (the kernel follows a link on
// the way), made when missing, and then filled only while it is the one
// made.
int OpenTarget(const wxString& target)
{
    return OpenOrMakeUserFolder(target, wxS_DIR_DEFAULT);
}

bool IsLinkAt(int folder, const wxString& name)
{
    struct stat info;
    return ::fstatat(folder, name.fn_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// Copies the entry's bytes to a temporary file in `folder`, then renames it
// onto `name` there (a link that appears there meanwhile is replaced, never
// followed).
bool WriteEntry(wxInputStream& data, int folder, const wxString& name, const wxString& path)
{
    OutputFile file(folder, name, path);
    if (!file.IsOpen())
        return false;
    {
        OutputFileStream out(file);
        out.Write(data);
    }
    return data.GetLastError() != wxSTREAM_READ_ERROR && file.Commit();
}

enum class Landed { Written, Refused, Failed, Folder };

// One entry (its safe names `parts`) below the open folder `root`: its
// folders made where missing, through `root` alone and never through a link
// (a link on the way, or at the entry's own name, refuses it), then the
// file written.
Landed UnpackEntry(wxInputStream& zip, const wxZipEntry& entry, int root, const wxArrayString& parts,
                   const wxString& path)
{
    wxArrayString folders = parts;
    if (!entry.IsDir())
        folders.RemoveAt(folders.size() - 1);
    // Archives made without folder entries are common: a file's folders are
    // made here.
    const int folder = MakeFoldersAt(root, wxJoin(folders, '/', '\0'), wxS_DIR_DEFAULT);
    if (folder < 0)
        return errno == ELOOP ? Landed::Refused : entry.IsDir() ? Landed::Folder : Landed::Failed;
    Landed landed = Landed::Folder;
    if (!entry.IsDir() && IsLinkAt(folder, parts.Last()))
        landed = Landed::Refused;
    else if (!entry.IsDir())
        landed = WriteEntry(zip, folder, parts.Last(), path) ? Landed::Written : Landed::Failed;
    ::close(folder);
    return landed;
}

}  // namespace

namespace {

// Unpacks `archive` into the open folder `*given`, or without one into the
// folder `target`, reached (and made where missing) once the archive has
// been found readable.
UnpackResult Unpack(const wxString& archive, const wxString& target, const int* given, UnpackReport& report)
{
    wxFFileInputStream input(archive, "rb");
    if (!input.IsOk())
        return UnpackResult::CannotOpen;
    wxZipInputStream zip(input, wxConvLocal);
    if (!zip.IsOk())
        return UnpackResult::NotAnArchive;
    const ZipMemberFacts facts(archive);
    if (facts.MembersOverlap())
        return UnpackResult::NotAnArchive;
    wxString base = target;
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    const int root = given ? *given : OpenTarget(base);
    int entries = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        ++entries;
        const wxString name = entry->GetName(wxPATH_UNIX);
        wxArrayString parts;
        if (!SplitSafeMemberName(name, parts) || facts.Refuses(*entry)) {
            report.refused.Add(name);
            continue;
        }
        const wxString path = base + "/" + wxJoin(parts, '/', '\0');
        switch (root < 0 ? (entry->IsDir() ? Landed::Folder : Landed::Failed)
                         : UnpackEntry(zip, *entry, root, parts, path)) {
        case Landed::Written: ++report.written; break;
        case Landed::Refused: report.refused.Add(name); break;
        case Landed::Failed: report.failed.Add(path); break;
        case Landed::Folder: break;
        }
    }
    if (root >= 0 && !given)
        ::close(root);
    if (entries == 0 && !zip.Eof())
        return UnpackResult::NotAnArchive;
    return UnpackResult::Done;
}

}  // namespace

UnpackResult UnpackArchive(const wxString& archive, const wxString& target, UnpackReport& report)
{
    return Unpack(archive, target, nullptr, report);
}

UnpackResult UnpackArchiveInto(const wxString& archive, int folder, const wxString& target, UnpackReport& report)
{
    return Unpack(archive, target, &folder, report);
}
