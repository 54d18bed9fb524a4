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
#include <optional>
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
// ends (memory ran out), so nothing of the import stays. Once the import
// has ended, the file kept aside goes (RemoveAside), where the import can
// tell the user what stays under a hidden name; only an import an exception
// ends leaves that to the destructor, which can tell no one. The name is the
// program's ("<old>5.kiv"): a link there is replaced by the import, never
// followed, and put back itself. What stands there is reached through its
// folder alone, the one the import writes through, and kept aside by a
// second name for it (a file keeps its mode and owner as they are), or by a
// copy of a file where the file system has no second names. The import's
// own file, and the one kept aside, are known by their device and inode,
// never by what is found at a name later: whatever else comes to either
// name (a folder of the user's another user renamed there) is never removed.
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
        if (::linkat(m_dir, m_name.c_str(), m_dir, m_aside.c_str(), 0) == 0) {
            m_asideFile = m_old;  // a second name of that file
            return;
        }
        if (!S_ISREG(m_old.st_mode)) {  // only a file is copied
            m_aside.clear();
            return;
        }
        const int source = ::openat(m_dir, m_name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        OutputFile copy(m_dir, wxString(m_aside.c_str(), *wxConvFileName), target);
        if (source < 0 || !CopyInto(source, copy))
            m_aside.clear();
        else
            m_asideFile = *copy.Written();
        if (source >= 0)
            ::close(source);
    }
    ~ReplacedFile()
    {
        try {
            // Only where an exception ended the import: else the import has
            // done both, and named what stays.
            if (std::uncaught_exceptions() > m_exceptions)
                PutBack();
            RemoveAside();
        } catch (const std::bad_alloc&) {
            // Memory ran out again: the copy aside stays, under its work name.
        }
        if (m_dir >= 0)
            ::close(m_dir);
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // The open folder the import writes its file through (-1 where it could
    // not be opened: the import then writes by path and fails as it fails).
    int Folder() const { return m_dir; }

    // Notes the file the import wrote, as the writer's descriptor gave it:
    // only that file gives way when the import is refused.
    void NoteWritten(const struct stat& written) { m_written = written; }

    // Where things stand once a refused import was taken back.
    struct Left {
        wxString aside;   // the file that stood at the name, kept under its work name
        wxString hidden;  // what another user renamed to the name as the import's file went, left under a hidden name
    };

    // Removes the file kept aside, once the import has ended, while it
    // stands under its work name, unless the import's file was not there to
    // give way to it (PutBack has named where it stays). Whatever another
    // user renamed to its work name in the moment it went stays, under a
    // hidden name, and so does the file where it could not go, under its
    // work name: the text returned names both for the user's box (empty
    // where nothing stays).
    wxString RemoveAside()
    {
        if (m_aside.empty() || m_keepAside)
            return wxString();
        const wxString path = AsidePath();
        wxString hidden, where;
        if (!RemoveWrittenFileAt(m_dir, m_aside.c_str(), m_asideFile, path, &hidden)) {
            const wxString target = m_folder + wxFILE_SEP_PATH + wxString(m_name.c_str(), *wxConvFileName);
            if (!hidden.empty())
                where = wxString::Format(_("As the file that stood at %s before the import was removed, something "
                                           "else was put at %s, where it was kept; it is kept as %s"),
                                         target, path, hidden);
            struct stat now;
            if (::fstatat(m_dir, m_aside.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(now, m_asideFile)) {
                if (!where.empty())
                    where += "\n";
                where += wxString::Format(
                    _("The file that stood at %s before the import could not be removed; it is kept as %s"), target,
                    path);
            }
        }
        m_aside.clear();
        return where;
    }

    // The target as it was before the import (gone when there was none),
    // while the name still holds the file the import wrote: that file alone
    // is removed, and what was kept aside takes only a free name. Whatever
    // another user put at the name meanwhile stays, and so does what was
    // kept aside, under its work name.
    Left PutBack()
    {
        Left left;
        if (m_dir < 0)
            return left;
        const wxString path = m_folder + wxFILE_SEP_PATH + wxString(m_name.c_str(), *wxConvFileName);
        if (!m_existed) {
            At("remove");
            if (m_written)
                RemoveWrittenFileAt(m_dir, m_name.c_str(), *m_written, path, &left.hidden);
            return left;
        }
        struct stat now;
        if (m_aside.empty() ||
            (::fstatat(m_dir, m_name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(now, m_old)))
            return left;  // nothing kept aside, or the name still holds what it held
        At("remove");
        if (!m_written || RemoveWrittenFileAt(m_dir, m_name.c_str(), *m_written, path, &left.hidden)) {
            At("put back");
            if (MoveFileToFreeName(m_dir, m_aside.c_str(), m_name.c_str(), Hook().plainRenames)) {
                m_aside.clear();
                return left;
            }
        }
        m_keepAside = true;
        left.aside = AsidePath();
        return left;
    }

private:
    wxString AsidePath() const { return m_folder + wxFILE_SEP_PATH + wxString(m_aside.c_str(), *wxConvFileName); }

    wxString m_folder;
    int m_dir;
    std::string m_name;
    int m_exceptions;
    bool m_existed = false;
    std::string m_aside;
    struct stat m_old {};                  // what stood at the name before the import
    struct stat m_asideFile {};            // the file kept aside (m_old's, or its copy's)
    std::optional<struct stat> m_written;  // the file the import wrote, once noted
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
        struct stat written;
        bool converted;
        {
            const ChosenName chosen(replaced.Folder(), target);
            converted = ConvertKiv4Project(path, target, m_charsetEncodingNames, encoding, error, &written);
        }
        if (!converted) {
            const wxString left = replaced.RemoveAside();
            Message(error);
            if (!left.empty())
                Message(left);
            return false;
        }
        At("written");
        replaced.NoteWritten(written);
        if (!OpenKivProject(target, encoding)) {
            // The reader has told the user why.
            const ReplacedFile::Left left = replaced.PutBack();
            wxString where;
            if (!left.hidden.empty())
                where = wxString::Format(_("As the import was taken back, something else was put at %s in the moment "
                                           "its file was removed; it is kept as %s"),
                                         target, left.hidden);
            if (!left.aside.empty()) {
                if (!where.empty())
                    where += "\n";
                where += wxString::Format(_("As the import was taken back, something else was put at %s, and it was "
                                            "left there as it is. The file that stood there before the import is "
                                            "kept as %s"),
                                          target, left.aside);
            }
            const wxString aside = replaced.RemoveAside();
            if (!aside.empty())
                where += (where.empty() ? "" : "\n") + aside;
            if (!where.empty())
                Message(where);
            return false;
        }
        const wxString left = replaced.RemoveAside();
        if (!left.empty())
            Message(left);
    }
    ReviewImportedProject();
    return true;
}

void MyFrame::ReviewImportedProject()
{
    ViewEditProject("Edit Imported Kiv4 Project", true);
}
