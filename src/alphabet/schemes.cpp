#include "app/myframe_core.h"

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
    GetSchemesFromFile(wxStandardPaths::Get().GetResourcesDir() + "/kiv5.dat", false, m_schemes);
}
