#include "app/examples_archive.h"

#include "app/zip_members.h"
#include "files/output_file.h"

#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <sys/stat.h>

namespace {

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
    const ZipMemberFacts facts(archive);
    if (facts.MembersOverlap())
        return UnpackResult::NotAnArchive;
    wxString base = target;
    while (base.length() > 1 && base.EndsWith("/"))
        base.RemoveLast();
    int entries = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        ++entries;
        const wxString name = entry->GetName(wxPATH_UNIX);
        wxArrayString parts;
        if (!SplitSafeMemberName(name, parts) || facts.Refuses(*entry) || PassesThroughLink(base, parts)) {
            report.refused.Add(name);
            continue;
        }
        const wxString path = base + "/" + wxJoin(parts, '/', '\0');
        if (entry->IsDir()) {
            wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            continue;
        }
        // Archives made without folder entries are common: a file's folders
        // are made here (none of them is a link, as checked above).
        if (parts.size() > 1)
            wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (WriteEntry(zip, path))
            ++report.written;
        else
            report.failed.Add(path);
    }
    if (entries == 0 && !zip.Eof())
        return UnpackResult::NotAnArchive;
    return UnpackResult::Done;
}
