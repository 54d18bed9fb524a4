#include "output/ui/page_load.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

namespace {

// Where the page's body begins: after its BODY start tag (written in capitals
// or in small letters), or at its start.
size_t BodyStart(const wxString& page)
{
    for (const char* tag : {"<BODY", "<body"}) {
        const size_t at = page.find(tag);
        const size_t close = at == wxString::npos ? at : page.find('>', at);
        if (close != wxString::npos)
            return close + 1;
    }
    return 0;
}

}  // namespace

bool LoadPageFile(wxHtmlWindow* html, const wxString& path, const wxString& note)
{
    wxString page;
    bool ok = false;
    {
        wxLogNull quiet;
        wxFFile file(path, "rb");
        ok = file.IsOpened() && file.ReadAll(&page, wxConvUTF8);
    }
    if (!ok)
        page.clear();
    if (!note.empty()) {
        // Where the view opens and where it ends.
        if (!page.empty())
            page.insert(BodyStart(page), note);
        page << note;
    }
    html->SetPage(page);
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
