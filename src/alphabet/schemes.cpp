/*
 * Fills the scheme lists from the alphabet file in the resources directory. A failed read is
 * logged and also kept as a fault text, which is told whether the file is missing or merely
 * unreadable.
 */
#include "app/installation.h"
#include "app/myframe_core.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

bool MyFrameCore::GetSchemesFromFile(const wxString& path, bool merge, SchemeLists& lists)
{
    wxString error;
    bool ok = ReadSchemesFile(path, merge, lists, &error);
    if (!ok)
        wxLogWarning("%s", error);
    return ok;
}

void MyFrameCore::GetSchemes()
{
    LoadSchemes(wxStandardPaths::Get().GetResourcesDir() + "/kiv5.dat");
}

void MyFrameCore::LoadSchemes(const wxString& path)
{
    m_schemes.clear();
    m_schemesFault.clear();
    if (!GetSchemesFromFile(path, false, m_schemes))
        m_schemesFault = InstallationFault(InstalledFile::Alphabets, path, !wxFileName::Exists(path));
}
