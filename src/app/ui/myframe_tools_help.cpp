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

void MyFrame::OnHelpContentsClick(wxCommandEvent& /*event*/)
{
    if (wxGetApp().m_helpController)
        wxGetApp().m_helpController->DisplayContents();
}

void MyFrame::OnHelpSearchClick(wxCommandEvent& /*event*/)
{
    if (wxGetApp().m_helpController)
        wxGetApp().m_helpController->KeywordSearch("", wxHELP_SEARCH_ALL);
}

void MyFrame::OnHelpCopyrightClick(wxCommandEvent& /*event*/)
{
    if (wxGetApp().m_helpController)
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
