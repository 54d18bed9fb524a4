// First-run installation of the example projects.

#include "app/ui/kiv5.h"

#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

// An entry name that stays inside the folder it is unpacked into: relative,
// without ".." among its parts.
bool StaysInside(const wxString& name)
{
    wxFileName file(name);
    if (name.empty() || file.IsAbsolute())
        return false;
    for (const wxString& part : file.GetDirs()) {
        if (part == "..")
            return false;
    }
    return file.GetFullName() != "..";
}

}  // namespace

void CopyExamples()
{
    wxString archive = wxStandardPaths::Get().GetResourcesDir() + "/examples5.zip";
    wxString projectsDir;
    wxConfigBase::Get(true)->Read("/options/ProjectsDir", &projectsDir, Kiv5AppCore::DefaultProjectsDir());
    UnpackExamples(archive, projectsDir);
}

int UnpackExamples(const wxString& archive, const wxString& projectsDir)
{
    if (!wxFileName::Exists(archive) || wxFileName::Exists(projectsDir))
        return -1;
    wxFileName::Mkdir(projectsDir, wxS_DIR_DEFAULT, 0);
    wxFFileInputStream input(archive, "rb");
    if (!input.IsOk())
        return 0;
    wxZipInputStream zip(input, wxConvLocal);
    wxString base = wxFileName::DirName(projectsDir).GetPathWithSep();
    int written = 0;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        wxString name = entry->GetName(wxPATH_NATIVE);
        if (!StaysInside(name))
            continue;
        wxString target = base + name;
        if (entry->IsDir()) {
            wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            continue;
        }
        wxFFileOutputStream output(target, "wb");
        if (!output.IsOk())
            continue;  // its folder is missing: skipped
        output.Write(zip);
        if (output.Close())
            ++written;
    }
    return written;
}
