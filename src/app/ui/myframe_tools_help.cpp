// Tools > Options and Copy Examples, the Help menu's book, web site and
// update check.

#include "app/links.h"
#include "app/ui/copy_examples.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "app/ui/options_dialog.h"
#include "app/update_check.h"

#include <wx/confbase.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/notebook.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <atomic>
#include <functional>
#include <thread>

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
        ShowMessageBox(_("No address is set for the web site."), "Message", wxOK | wxCENTRE, this);
    else if (!lower.StartsWith("http://") && !lower.StartsWith("https://"))
        ShowMessageBox(_("The address of the web site is not a web address:") + "\n" + address, "Message",
                       wxOK | wxCENTRE, this);
    else
        wxLaunchDefaultBrowser(address);
    event.Skip();
}

namespace {

// Runs `work` on a worker thread while the window goes on serving its
// events (it repaints, and the progress window's Cancel works) under a busy
// cursor. Cancel sets `cancel`, which `work` watches. True when cancelled.
bool RunServingEvents(wxWindow* parent, const std::function<void()>& work, std::atomic<bool>& cancel)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    {
        wxBusyCursor busy;
        wxProgressDialog progress(_("Check for updates"), _("Asking for the number of the latest release..."), 100,
                                  parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
        while (!done) {
            if (!progress.Pulse())
                cancel = true;
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
    }
    worker.join();
    return cancel;
}

}  // namespace

void MyFrame::OnHelpUpdatesMENUITEMClick(wxCommandEvent& event)
{
    wxConfigBase& config = *wxConfigBase::Get(true);
    std::atomic<bool> cancel{false};
    const VersionFetcher web = WebVersionFetcher(10000, 20000, &cancel);
    bool cancelled = false;
    // The request waits on a worker thread, so a slow server never freezes
    // the window; the answer is read and shown here.
    const VersionFetcher fetch = [&](const wxString& address, size_t limit, std::string& body, wxString& error) {
        bool ok = false;
        cancelled = RunServingEvents(this, [&] { ok = web(address, limit, body, error); }, cancel);
        return ok;
    };
    const UpdateCheckResult result =
        CheckForUpdate(LinkAddress(config, Link::VersionFile), LinkAddress(config, Link::DownloadPage), fetch);
    if (!cancelled)
        ShowMessageBox(result.message, "Message", wxOK | wxCENTRE);
    event.Skip();
}
