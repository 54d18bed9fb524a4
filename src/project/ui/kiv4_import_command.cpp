// Tools > Import KIV4project: converts a previous-format project file into
// "<old>5.kiv" beside it, opens the result and shows it for review.

#include "app/ui/myframe.h"
#include "project/kiv4_import.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sysopt.h>

void MyFrame::OnImportkiv4Click(wxCommandEvent& /*event*/)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), wxEmptyString, wxEmptyString, "Kiv4 projects (*.kiv)|*.kiv",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK)
        ImportKiv4(dialog.GetPath());
}

bool MyFrame::ImportKiv4(const wxString& path)
{
    wxString encoding, error;
    if (!IsKiv4ProjectFile(path, m_charsetEncodingNames, error)) {
        Message(error);  // nothing is written for a file that is no project
        return false;
    }
    const wxString target = Kiv4ImportTarget(path);
    if (wxFileName::Exists(target) &&
        !AskYesNo(wxString::Format(_("%s already exists.\nDo you want to replace it?"), target)))
        return false;
    if (!ConvertKiv4Project(path, target, m_charsetEncodingNames, encoding, error)) {
        Message(error);
        return false;
    }
    if (!OpenKivProject(target, encoding))
        return false;  // the reader has told the user why
    ReviewImportedProject();
    return true;
}

void MyFrame::ReviewImportedProject()
{
    ViewEditProject("Edit Imported Kiv4 Project", true);
}
