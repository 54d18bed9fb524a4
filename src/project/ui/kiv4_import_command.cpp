// Tools > Import KIV4project: converts a previous-format project file into
// "<old>5.kiv" beside it, opens the result and shows it for review.

#include "app/ui/myframe.h"
#include "files/output_file.h"
#include "files/work_names.h"
#include "project/kiv4_import.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sysopt.h>

#include <exception>
#include <new>

void MyFrame::OnImportkiv4Click(wxCommandEvent& /*event*/)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), wxEmptyString, wxEmptyString, "Kiv4 projects (*.kiv)|*.kiv",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK)
        ImportKiv4(dialog.GetPath());
}

namespace {

// The file an import replaces, kept aside until the imported project has
// opened: a refused import puts it back, and so does an import an exception
// ends (memory ran out), so nothing of the import stays. Through a link, it
// is the file the link names, which the import writes.
class ReplacedFile {
public:
    explicit ReplacedFile(const wxString& target)
        : m_target(FollowLinks(target)), m_existed(wxFileName::FileExists(m_target)),
          m_exceptions(std::uncaught_exceptions())
    {
        if (!m_existed)
            return;
        static unsigned counter = 0;
        m_aside = WorkName(wxFileName(m_target).GetPath(), ".kiv", ++counter);
        if (!wxCopyFile(m_target, m_aside, false))
            m_aside.clear();
    }
    ~ReplacedFile()
    {
        try {
            if (std::uncaught_exceptions() > m_exceptions)
                PutBack();
            if (!m_aside.empty())
                wxRemoveFile(m_aside);
        } catch (const std::bad_alloc&) {
            // Memory ran out again: the copy aside stays, under its work name.
        }
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // The target as it was before the import (gone when there was none).
    void PutBack()
    {
        if (!m_existed)
            wxRemoveFile(m_target);
        else if (wxRenameFile(m_aside, m_target, true))
            m_aside.clear();
    }

private:
    wxString m_target;
    bool m_existed;
    int m_exceptions;
    wxString m_aside;
};

}  // namespace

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
    {
        ReplacedFile replaced(target);
        if (!ConvertKiv4Project(path, target, m_charsetEncodingNames, encoding, error)) {
            Message(error);
            return false;
        }
        if (!OpenKivProject(target, encoding)) {
            replaced.PutBack();
            return false;  // the reader has told the user why
        }
    }
    ReviewImportedProject();
    return true;
}

void MyFrame::ReviewImportedProject()
{
    ViewEditProject("Edit Imported Kiv4 Project", true);
}
