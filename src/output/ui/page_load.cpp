#include "output/ui/page_load.h"

#include <wx/ffile.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

bool LoadPageFile(wxHtmlWindow* html, const wxString& path, const wxString& trailer)
{
    wxString page;
    bool ok = false;
    {
        wxLogNull quiet;
        wxFFile file(path, "rb");
        ok = file.IsOpened() && file.ReadAll(&page, wxConvUTF8);
    }
    html->SetPage((ok ? page : wxString()) + trailer);
    return ok;
}
