#include "output/ui/page_load.h"

#include <wx/ffile.h>
#include <wx/intl.h>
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

wxString ExcerptNote(long shown, long total, bool words)
{
    return "<p><i>" + _("The view shows the first") + wxString::Format(" %ld ", shown) + _("of") +
           wxString::Format(" %ld ", total) +
           (words ? _("words; Save, Preview and Print give them all.")
                  : _("citations; Save, Preview and Print give them all.")) +
           "</i></p>";
}
