// Tools > Import KIV4project: converts a previous-format project file into
// "<old>5.kiv" beside it, opens the result and shows it for review.

#include "app/ui/myframe.h"
#include "files/output_file.h"
#include "files/remove_tree.h"
#include "files/work_names.h"
#include "project/kiv4_import.h"
#include "project/ui/kiv4_import_hook.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sysopt.h>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <new>
#include <utility>

void MyFrame::OnImportkiv4Click(wxCommandEvent& /*event*/)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), wxEmptyString, wxEmptyString, "Kiv4 projects (*.kiv)|*.kiv",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() == wxID_OK)
        ImportKiv4(dialog.GetPath());
}

namespace {

struct PutBackHook {
    std::function<void(const char* step)> hook;
    bool plainRenames = false;
};

PutBackHook& Hook()
{
    static PutBackHook hook;
    return hook;
}

void At(const char* step)
{
    if (Hook().hook)
        Hook().hook(step);
}

}  // namespace

void SetImportPutBackHookForTests(std::function<void(const char* step)> hook, bool plainRenames)
{
    Hook().hook = std::move(hook);
    Hook().plainRenames = plainRenames;
}

namespace {

// The file an import replaces, kept aside until the imported project has
// opened: a refused import puts it back, and so does an import an exception
// ends (memory ran out), so nothing of the import stays. The name is the
// program's ("<old>5.kiv"): a link there is replaced by the import, never
// followed, and put back itself. What stands there is reached through its
// folder alone, and kept aside by a second name for it (a file keeps its
// mode and owner as they are), or by a copy of a file where the file system
// has no second names.
class ReplacedFile {
public:
    explicit ReplacedFile(const wxString& target)
        : m_folder(wxFileName(target).GetPath()), m_dir(OpenUserFolder(m_folder)),
          m_name(wxFileName(target).GetFullName().fn_str()), m_exceptions(std::uncaught_exceptions())
    {
        m_existed =
            m_dir >= 0 && ::fstatat(m_dir, m_name.c_str(), &m_old, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(m_old.st_mode);
        if (!m_existed)
            return;
        m_aside = RandomWorkName(".kiv");
        if (::linkat(m_dir, m_name.c_str(), m_dir, m_aside.c_str(), 0) == 0)
            return;
        if (!S_ISREG(m_old.st_mode)) {  // only a file is copied
            m_aside.clear();
            return;
        }
        const int source = ::openat(m_dir, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        OutputFile copy(m_dir, wxString(m_aside.c_str(), *wxConvFileName), target);
        if (source < 0 || !CopyInto(source, copy))
            m_aside.clear();
        if (source >= 0)
            ::close(source);
    }
    ~ReplacedFile()
    {
        try {
            if (std::uncaught_exceptions() > m_exceptions)
                PutBack();
            // The file kept aside stays, under its work name, where the
            // import's file was not there to give way to it.
            if (!m_aside.empty() && !m_keepAside)
                ::unlinkat(m_dir, m_aside.c_str(), 0);
        } catch (const std::bad_alloc&) {
            // Memory ran out again: the copy aside stays, under its work name.
        }
        for (const int fd : {m_written, m_dir})
            if (fd >= 0)
                ::close(fd);
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Notes the file the import has just written at the name: only that
    // gives way when the import is refused.
    void NoteWritten()
    {
        if (m_dir >= 0 && m_written < 0)
            m_written = OpenWorkAt(m_dir, m_name.c_str());
    }

    // The target as it was before the import (gone when there was none),
    // while the name still holds the file the import wrote: that file alone
    // is removed, and what was kept aside takes only a free name. Whatever
    // another user renamed to the name meanwhile stays, and so does what
    // was kept aside, under its work name: its path is returned then (else
    // empty).
    wxString PutBack()
    {
        if (m_dir < 0)
            return {};
        const wxString path(m_name.c_str(), *wxConvFileName);
        if (!m_existed) {
            At("remove");
            if (m_written >= 0)
                RemoveWorkAt(m_dir, m_name.c_str(), m_written, path, nullptr);
            return {};
        }
        struct stat now;
        if (m_aside.empty() ||
            (::fstatat(m_dir, m_name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(now, m_old)))
            return {};  // nothing kept aside, or the name still holds what it held
        At("remove");
        if (m_written < 0 || RemoveWorkAt(m_dir, m_name.c_str(), m_written, path, nullptr)) {
            At("put back");
            if (MoveFileToFreeName(m_dir, m_aside.c_str(), m_name.c_str(), Hook().plainRenames)) {
                m_aside.clear();
                return {};
            }
        }
        m_keepAside = true;
        return m_folder + wxFILE_SEP_PATH + wxString(m_aside.c_str(), *wxConvFileName);
    }

private:
    wxString m_folder;
    int m_dir;
    std::string m_name;
    int m_exceptions;
    bool m_existed = false;
    std::string m_aside;
    struct stat m_old {};  // what stood at the name before the import
    int m_written = -1;    // the file the import wrote, once written
    bool m_keepAside = false;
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
        replaced.NoteWritten();
        if (!OpenKivProject(target, encoding)) {
            // The reader has told the user why.
            const wxString kept = replaced.PutBack();
            if (!kept.empty())
                Message(wxString::Format(_("As the import was taken back, something else was put at %s, and it was "
                                           "left there as it is. The file that stood there before the import is "
                                           "kept as %s"),
                                         target, kept));
            return false;
        }
    }
    ReviewImportedProject();
    return true;
}

void MyFrame::ReviewImportedProject()
{
    ViewEditProject("Edit Imported Kiv4 Project", true);
}
