#include "website/staged_folder.h"

#include "files/output_file.h"
#include "files/work_names.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

constexpr const char* kSuffix = ".site";

// Removes the folders of builds that were killed: no one holds their lock.
void RemoveKilledBuilds(const wxString& parent)
{
    RemoveLeftoverFolders(parent, kSuffix);
}

// Swaps two entries of one folder: in one step where the file system can,
// else in two renames (`aside` takes `b` meanwhile).
bool Exchange(const wxString& a, const wxString& b, const wxString& aside)
{
    if (::renameat2(AT_FDCWD, a.fn_str(), AT_FDCWD, b.fn_str(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    if (::rename(b.fn_str(), aside.fn_str()) != 0)
        return false;
    if (::rename(a.fn_str(), b.fn_str()) == 0 && ::rename(aside.fn_str(), a.fn_str()) == 0)
        return true;
    const int error = errno;
    ::rename(aside.fn_str(), b.fn_str());
    errno = error;
    return false;
}

}  // namespace

StagedFolder::StagedFolder(const wxString& target) : m_target(target)
{
    const wxString parent = wxFileName(target).GetPath();
    RemoveKilledBuilds(parent);
    // Not waited for where others can hold the folder (work_names.h).
    const WorkFolderGuard guard(parent);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const wxString path = NextName();
        if (::mkdir(path.fn_str(), 0777) == 0) {
            // Held by its descriptor from now on, and locked by its lock
            // file: without one the folder would look left behind.
            const int folder = ::open(path.fn_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const int lock = folder >= 0 ? LockWorkFolder(folder) : -1;
            const int error = folder < 0 && errno == ENOENT ? EEXIST : errno;
            if (lock >= 0) {
                m_path = path;
                m_folder = folder;
                m_lock = lock;
                return;
            }
            if (folder >= 0)
                ::close(folder);
            if (error == EEXIST)
                continue;  // a search for leftovers took it first, and removes it
            m_error = error;
            ::rmdir(path.fn_str());
            return;
        }
        if (errno != EEXIST) {
            m_error = errno;
            return;
        }
    }
}

wxString StagedFolder::FailureReason() const
{
    return wxSysErrorMsgStr(m_error != 0 ? m_error : EEXIST);
}

StagedFolder::~StagedFolder()
{
    if (!m_path.empty()) {
        // Through its own descriptor: whatever was renamed into its name
        // meanwhile stays.
        const wxFileName name(m_path);
        const int parent = ::open(name.GetPath().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent >= 0) {
            RemoveWorkAt(parent, name.GetFullName().fn_str(), m_folder, false, m_path, nullptr);
            ::close(parent);
        }
    }
    if (m_folder >= 0)
        ::close(m_folder);
    if (m_lock >= 0)
        ::close(m_lock);
}

wxString StagedFolder::NextName() const
{
    static unsigned counter = 0;
    return WorkName(wxFileName(m_target).GetPath(), kSuffix, ++counter);
}

bool StagedFolder::Commit(wxString& error)
{
    if (m_path.empty())
        return false;
    const wxFileName target(m_target);
    // Until the old site is gone, the hidden names here hold either site.
    // Under the guard no search for leftovers runs meanwhile, and the new
    // site leaves its lock file before it takes the target's place. Without
    // it (another holds the folder) each is kept by a lock: the new site's
    // own until it has taken the target's place, the old one's taken below.
    const WorkFolderGuard guard(target.GetPath());
    if (guard.Held()) {
        UnlockWorkFolder(m_folder, m_lock);
        m_lock = -1;
    }
    const int parent = ::open(target.GetPath().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        error = CouldNotWrite(m_target, wxSysErrorMsgStr(errno));
        return false;
    }
    // What stands in the target's place is opened before it is exchanged,
    // and removed through that descriptor alone: whatever is renamed into
    // the hidden name it takes is left as it is.
    const int old = OpenWorkAt(parent, target.GetFullName().fn_str());
    const bool hadOld = old >= 0 || errno != ENOENT;
    // The old site now stands at the hidden name, and goes with it.
    const bool placed =
        hadOld ? Exchange(m_path, m_target, NextName()) : ::rename(m_path.fn_str(), m_target.fn_str()) == 0;
    if (!placed) {
        error = CouldNotWrite(m_target, wxSysErrorMsgStr(errno));
        if (old >= 0)
            ::close(old);
        ::close(parent);
        return false;
    }
    const wxString hidden = m_path;
    m_path.clear();
    UnlockWorkFolder(m_folder, m_lock);
    m_lock = -1;
    ::close(m_folder);
    m_folder = -1;
    // Without the guard the old site's lock is taken first: a search for
    // leftovers that took it removes it. A link that stood in the target's
    // place is no one's leftover (a search keeps it) and goes itself. An old
    // site that another copy of the program removed first is no failure.
    wxString failed;
    bool replaced = false;
    const wxFileName name(hidden);
    if (hadOld && (old < 0 || !RemoveWorkAt(parent, name.GetFullName().fn_str(), old, !guard.Held(), hidden, &failed,
                                            &replaced))) {
        // Its folder and name apart: the caller words the hidden path as
        // the target's.
        error = replaced ? wxString::Format(_("While the old site was removed, something else was renamed to %s in "
                                              "%s; it was left as it is."),
                                            name.GetFullName(), name.GetPath())
                         : wxString::Format(_("could not remove %s"), failed.empty() ? hidden : failed);
    }
    if (old >= 0)
        ::close(old);
    ::close(parent);
    return true;
}
