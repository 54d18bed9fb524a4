// Tools > Options and Copy Examples, the Help menu's book, web site and
// update check.

#include "app/links.h"
#include "app/ui/copy_examples.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "app/ui/options_dialog.h"
#include "app/update_check.h"

#include <wx/confbase.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

void MyFrame::OnToolsOptionsClick(wxCommandEvent& /*event*/)
{
    OptionsDialog dialog(this, wxID_ANY, _("Options for Commands"), wxDefaultPosition, wxSize(400, 300),
                         wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.ShowModal();
}

void MyFrame::OnExamplesClick(wxCommandEvent& event)
{
    CopyExamplesDialog dialog(this, wxID_ANY, _("Copy Examples"));
    dialog.ShowModal();
    event.Skip();
}

bool MyFrame::HelpBookReady()
{
    if (!wxGetApp().m_helpController)
        return false;
    TellInstallationFault(wxGetApp().m_helpBookFault);
    return wxGetApp().m_helpBookFault.empty();
}

void MyFrame::OnHelpContentsClick(wxCommandEvent& /*event*/)
{
    if (HelpBookReady())
        wxGetApp().m_helpController->DisplayContents();
}

namespace {

wxNotebook* FindNotebook(wxWindow* window)
{
    if (auto* notebook = dynamic_cast<wxNotebook*>(window))
        return notebook;
    for (wxWindow* child : window->GetChildren())
        if (wxNotebook* found = FindNotebook(child))
            return found;
    return nullptr;
}

}  // namespace

// The help window on its search page, ready for a word: the toolkit's
// keyword search refuses an empty keyword.
void MyFrame::OnHelpSearchClick(wxCommandEvent& /*event*/)
{
    wxHtmlHelpController* help = wxGetApp().m_helpController;
    if (!HelpBookReady() || !help->DisplayContents() || !help->GetHelpWindow())
        return;
    if (wxNotebook* panels = FindNotebook(help->GetHelpWindow())) {
        for (size_t page = 0; page < panels->GetPageCount(); ++page)
            if (panels->GetPageText(page) == wxGetTranslation("Search"))
                panels->SetSelection(page);
    }
}

void MyFrame::OnHelpCopyrightClick(wxCommandEvent& /*event*/)
{
    if (HelpBookReady())
        wxGetApp().m_helpController->DisplaySection("KIV Copyright and Legals");
}

void MyFrame::OnHelpWebSiteClick(wxCommandEvent& event)
{
    const wxString address = LinkAddress(*wxConfigBase::Get(true), Link::WebSite);
    const wxString lower = address.Lower();
    if (address.empty())
        wxMessageBox(_("No address is set for the web site."), "Message", wxOK | wxCENTRE, this);
    else if (!lower.StartsWith("http://") && !lower.StartsWith("https://"))
        wxMessageBox(_("The address of the web site is not a web address:") + "\n" + address, "Message",
                     wxOK | wxCENTRE, this);
    else
        wxLaunchDefaultBrowser(address);
    event.Skip();
}

void MyFrame::OnHelpUpdatesMENUITEMClick(wxCommandEvent& event)
{
    UpdateCheckResult result;
    {
        wxBusyCursor busy;
        wxConfigBase& config = *wxConfigBase::Get(true);
        result = CheckForUpdate(LinkAddress(config, Link::VersionFile), LinkAddress(config, Link::DownloadPage),
                                WebVersionFetcher());
    }
    wxMessageBox(result.message, "Message", wxOK | wxCENTRE);
    event.Skip();
}
