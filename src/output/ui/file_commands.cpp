// The File menu's Save, Print Setup, Preview and Print: the selected page's
// result handed to the dispatcher, then to the file chosen or the printer.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/print_area.h"
#include "output/ui/result_printer.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/sysopt.h>

wxString MyFrame::SaveWildcard(int page)
{
    wxString wildcard = _("Rtf files (*.rtf)|*.rtf|Html files (*.htm)|*.htm");
    wildcard += _("|Text files (*.txt)|*.txt");
    if (page != 2)  // every page but Statistics writes XML too
        wildcard += _("|XML files (*.xml)|*.xml");
    return wildcard;
}

wxString MyFrame::WithFilterExtension(const wxString& path, int filterIndex)
{
    wxFileName name(path);
    if (!name.GetExt().empty() || path.EndsWith("."))
        return path;
    static const char* const extensions[] = {"rtf", "htm", "txt", "xml"};
    if (filterIndex < 0 || filterIndex > 3)
        return path;
    name.SetExt(extensions[filterIndex]);
    return name.GetFullPath();
}

bool MyFrame::SelectedPageHasResult(const wxString& nothingText)
{
    if (PageHasResult(m_mainNotebook->GetSelection()))
        return true;
    Message(nothingText);
    return false;
}

void MyFrame::OnSaveClick(wxCommandEvent& /*event*/)
{
    if (!SelectedPageHasResult(_("There is no result on this page to save.")))
        return;
    // A trial page first: Save offers its dialog only for a result that writes.
    const wxString trial = m_app.MakeTempName("11kiv", true);
    if (trial.empty()) {
        Message(_("could not write") + " " + m_app.TempDir());
        return;
    }
    wxFileName trialPage(trial);
    trialPage.SetExt("htm");
    const bool written = DoOnFileSave1(false, trialPage.GetFullPath(), false, 1.0f, true);
    wxRemoveFile(trialPage.GetFullPath());
    wxRemoveFile(trial);
    if (!written)
        return;

    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    const int page = m_mainNotebook->GetSelection();
    wxFileDialog dialog(this, _("Choose a file"), m_projectDirectory, wxEmptyString, SaveWildcard(page),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK)
        SaveChosenFile(dialog.GetPath(), dialog.GetFilterIndex());
}

bool MyFrame::SaveChosenFile(const wxString& path, int filterIndex)
{
    return DoOnFileSave1(false, WithFilterExtension(path, filterIndex), false, 1.0f, true);
}

void MyFrame::OnPrintSetupClick(wxCommandEvent& /*event*/)
{
    m_htmlPrinter->PageSetup();
}

// Writes the selected page's print form to a temporary file, gives it to the
// printer and removes it. False when there was nothing to print.
bool MyFrame::PrintSelectedPage(bool preview)
{
    if (!SelectedPageHasResult(_("There is no result on this page to print.")))
        return false;
    PageSetupMM setup;
    PageSetup(setup);
    if (!LeavesRoomToPrint(setup)) {
        Message(_("The margins of the page setup leave no room to print; choose smaller margins in Print Setup."));
        return false;
    }
    const wxString path = m_app.CreateTempFileWithExtension(preview ? "12x" : "13x", "htm");
    if (path.empty())
        return false;
    if (!DoOnFileSave1(true, path, false, 1.0f, false) || !wxFileExists(path)) {
        wxRemoveFile(path);
        return false;
    }
    m_htmlPrinter->SetResultFonts(ProjectFont()->GetFaceName(), m_fixedFont->GetFaceName());
    const bool ok = preview ? m_htmlPrinter->PreviewFile(path) : m_htmlPrinter->PrintFile(path);
    wxRemoveFile(path);
    return ok;
}

void MyFrame::OnPreviewClick(wxCommandEvent& /*event*/)
{
    PrintSelectedPage(true);
}

void MyFrame::OnPrintClick(wxCommandEvent& /*event*/)
{
    PrintSelectedPage(false);
}

void MyFrame::PrintToFileInTestMode()
{
    // Tests print through the toolkit's own PostScript printer into a file,
    // never through a native dialog.
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    wxPrintData* data = m_htmlPrinter->GetPrintData();
    data->SetPrintMode(wxPRINT_MODE_FILE);
    m_htmlPrinter->SetPrintDialogShown(false);
}
