#include "website/staged_folder.h"

#include "files/output_file.h"
#include "files/work_names.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <sys/stat.h>

namespace {

constexpr const char* kSuffix = ".site";

struct CommitHook {
    std::function<void(const char* step)> hook;
    bool twoRenames = false;
};

CommitHook& Hook()
{
    static CommitHook hook;
    return hook;
}

void At(const char* step)
{
    if (Hook().hook)
        Hook().hook(step);
}

std::string Bytes(const wxString& text)
{
    return std::string(text.fn_str());
}

wxString FromBytes(const std::string& bytes)
{
    return wxString(bytes.c_str(), *wxConvFileName);
}

// Whether the open folder `folder` holds nothing (as one just made).
bool IsEmptyFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    bool empty = true;
    while (const dirent* entry = ::readdir(dir))
        empty = empty && (std::string(entry->d_name) == "." || std::string(entry->d_name) == "..");
    ::closedir(dir);
    return empty;
}

// Renames `from` to `to` in `parent` where nothing stands at `to`; never
// replaces anything (false where the file system cannot promise that).
bool MoveToFreeName(int parent, const std::string& from, const std::string& to)
{
    return ::renameat2(parent, from.c_str(), parent, to.c_str(), RENAME_NOREPLACE) == 0;
}

// The site folder's entries as a Commit moves them: the hidden folder
// `hidden`, the target's name `target`, and what stood there (`old`, its
// descriptor, -1 when it could not be opened; `hadOld` false when nothing
// stood there).
struct Swap {
    int parent;
    std::string hidden, target;
    int folder;  // the new site, as made
    int old;
    bool hadOld;
    int oldLock = -1;   // the lock given to the old site (LockFolderAsWork)
    std::string oldAt;  // the old site's name once the new one took its place
};

void UnlockOld(Swap& s)
{
    if (s.old >= 0)
        UnlockWorkFolder(s.old, s.oldLock);
    s.oldLock = -1;
}

// Exchanges the two names in one step, the old site holding its lock first
// (a kill then leaves it to the next build). 0, or errno.
int ExchangeInOneStep(Swap& s)
{
    if (s.old >= 0)
        s.oldLock = LockFolderAsWork(s.old);
    if (!Hook().twoRenames &&
        ::renameat2(s.parent, s.hidden.c_str(), s.parent, s.target.c_str(), RENAME_EXCHANGE) == 0) {
        s.oldAt = s.hidden;
        return 0;
    }
    const int error = Hook().twoRenames ? EINVAL : errno;
    UnlockOld(s);
    return error;
}

// The old site aside under a new hidden name, then the new one in its
// place. A kill between the two leaves the old site there without a lock
// file, which no later build removes: it gets its lock only once the new
// site is in place (Place). 0, or errno.
int ExchangeInTwoRenames(Swap& s)
{
    const std::string aside = RandomWorkName(kSuffix);
    if (::renameat(s.parent, s.target.c_str(), s.parent, aside.c_str()) != 0)
        return errno;
    s.oldAt = aside;
    At("between");
    if (::renameat(s.parent, s.hidden.c_str(), s.parent, s.target.c_str()) == 0)
        return 0;
    const int error = errno;
    if (s.old >= 0 && StillInPlaceAt(s.old, s.parent, aside.c_str()) && MoveToFreeName(s.parent, aside, s.target))
        s.oldAt.clear();
    return error;
}

// Puts the new site in the target's place: 0, or errno with everything as
// it was (but an old site that could not be put back: `oldAt` names it).
int Place(Swap& s)
{
    if (!s.hadOld)
        return ::renameat(s.parent, s.hidden.c_str(), s.parent, s.target.c_str()) == 0 ? 0 : errno;
    const int error = ExchangeInOneStep(s);
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ? ExchangeInTwoRenames(s) : error;
}

// After something else than the new site took the target's place: puts it
// back at the hidden name and the old site at the target's, each only by a
// step that replaces nothing. True when everything is as it was.
bool PutBack(Swap& s)
{
    if (s.oldAt == s.hidden) {
        if (s.old >= 0 && StillInPlaceAt(s.old, s.parent, s.hidden.c_str()) &&
            ::renameat2(s.parent, s.hidden.c_str(), s.parent, s.target.c_str(), RENAME_EXCHANGE) == 0)
            s.oldAt.clear();
    } else if (MoveToFreeName(s.parent, s.target, s.hidden) && s.hadOld && s.old >= 0 &&
               StillInPlaceAt(s.old, s.parent, s.oldAt.c_str()) && MoveToFreeName(s.parent, s.oldAt, s.target)) {
        s.oldAt.clear();
    }
    struct stat st;
    return s.hadOld ? s.old >= 0 && StillInPlaceAt(s.old, s.parent, s.target.c_str())
                    : ::fstatat(s.parent, s.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// The message of a build whose hidden folder's name held something else
// (`when`): `after` says where things stand. Its folder and name apart: the
// caller words the hidden path as the target's.
wxString SwappedIn(const wxString& when, const Swap& s, const wxString& folder, const wxString& after)
{
    return wxString::Format(_("The new site was not put in place: %s, something else was put at the name of the "
                              "folder it was built in, %s in %s. %s"),
                            when, FromBytes(s.hidden), folder, after);
}

// Puts the new site in the target's place (`targetPath`) and checks that it
// is what now stands there; false with the message in `error` where it is
// not. The old site gets its lock once exchanged (two renames: only now).
bool PlaceChecked(Swap& s, const wxString& folder, const wxString& targetPath, wxString& error)
{
    const int failure = Place(s);
    if (failure != 0) {
        error = CouldNotWrite(targetPath, wxSysErrorMsgStr(failure));
        if (!s.oldAt.empty())
            error += "\n" + wxString::Format(_("The old site is now %s in %s."), FromBytes(s.oldAt), folder);
        return false;
    }
    if (StillInPlaceAt(s.folder, s.parent, s.target.c_str())) {
        if (s.oldLock < 0 && s.old >= 0)
            s.oldLock = LockFolderAsWork(s.old);
        return true;
    }
    const bool back = PutBack(s);
    UnlockOld(s);  // an old site that stays keeps no lock file
    const wxString when = wxString::Format(_("as it was to take the place of %s"), targetPath);
    if (back) {
        error = SwappedIn(when, s, folder,
                          wxString::Format(_("Everything was put back: %s is as it was, and what was put at that "
                                             "name was left there."),
                                           targetPath));
        return false;
    }
    wxString after = wxString::Format(_("That now stands at %s"), targetPath);
    if (s.hadOld && !s.oldAt.empty())
        after += wxString::Format(_(", and what stood there was moved to %s in %s"), FromBytes(s.oldAt), folder);
    error = SwappedIn(when, s, folder, after + _(". Nothing was removed."));
    return false;
}

// Removes the old site, exchanged away, through the descriptor it was
// opened by. A link that stood in the target's place is no one's leftover
// (a search keeps it) and goes itself. An old site that another copy of the
// program removed first is no failure.
void RemoveOld(Swap& s, const wxString& folder, wxString& error)
{
    if (!s.hadOld)
        return;
    const wxString path = folder + wxFILE_SEP_PATH + FromBytes(s.oldAt);
    wxString failed;
    bool replaced = false;
    if (s.old < 0 || !RemoveWorkAt(s.parent, s.oldAt.c_str(), s.old, path, &failed, &replaced)) {
        error = replaced ? wxString::Format(_("While the old site was removed, something else was renamed to %s in "
                                              "%s; it was left as it is."),
                                            FromBytes(s.oldAt), folder)
                         : wxString::Format(_("could not remove %s"), failed.empty() ? path : failed);
    }
    UnlockOld(s);
}

}  // namespace

void SetCommitHookForTests(std::function<void(const char* step)> hook, bool twoRenames)
{
    Hook().hook = std::move(hook);
    Hook().twoRenames = twoRenames;
}

StagedFolder::StagedFolder(const wxString& target) : m_target(target)
{
    wxString parent = wxFileName(target).GetPath();
    if (parent.empty())
        parent = ".";
    // The folder the user chose: the kernel follows links on the way.
    m_parent = OpenUserFolder(parent);
    if (m_parent < 0) {
        m_error = errno;
        return;
    }
    // The folders of builds that were killed: no one holds their lock.
    RemoveLeftoverFoldersAt(m_parent, kSuffix);
    // Not waited for where others can hold the folder (work_names.h).
    const WorkFolderGuard guard(m_parent);
    for (int attempt = 0; attempt < 100 && m_error == 0; ++attempt)
        if (MakeOne(parent))
            return;
}

bool StagedFolder::MakeOne(const wxString& parent)
{
    const std::string name = RandomWorkName(kSuffix);
    if (::mkdirat(m_parent, name.c_str(), 0777) != 0) {
        if (errno != EEXIST)
            m_error = errno;
        return false;
    }
    // Held by its descriptor from now on, and locked by its lock file:
    // without one the folder would look left behind. What is no folder, or
    // a folder that holds anything, was renamed into its name at once: it
    // is not this build's, and stays as it is.
    const int folder = ::openat(m_parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 || !IsEmptyFolder(folder)) {
        if (folder >= 0)
            ::close(folder);
        return false;
    }
    const int lock = LockWorkFolder(folder);
    if (lock >= 0) {
        m_name = name;
        m_path = parent + wxFILE_SEP_PATH + FromBytes(name);
        m_folder = folder;
        m_lock = lock;
        return true;
    }
    // A search for leftovers that took it first removes it.
    if (errno != EEXIST) {
        m_error = errno;
        RemoveWorkAt(m_parent, name.c_str(), folder, parent + wxFILE_SEP_PATH + FromBytes(name), nullptr);
    }
    ::close(folder);
    return false;
}

wxString StagedFolder::FailureReason() const
{
    return wxSysErrorMsgStr(m_error != 0 ? m_error : EEXIST);
}

StagedFolder::~StagedFolder()
{
    // Through its own descriptor: whatever was renamed into its name
    // meanwhile stays.
    if (!m_path.empty())
        RemoveWorkAt(m_parent, m_name.c_str(), m_folder, m_path, nullptr);
    for (const int fd : {m_folder, m_lock, m_parent})
        if (fd >= 0)
            ::close(fd);
}

bool StagedFolder::Commit(wxString& error)
{
    if (m_path.empty())
        return false;
    const wxFileName target(m_target);
    const wxString folder = wxFileName(m_path).GetPath();
    Swap s{m_parent, m_name, Bytes(target.GetFullName()), m_folder, -1, false, -1, std::string()};
    // Until the old site is gone, the hidden names here hold either site.
    // Under the guard no search for leftovers runs meanwhile, and the new
    // site leaves its lock file before it takes the target's place. Without
    // it (another holds the folder) each is kept by a lock: the new site's
    // own until it has taken the target's place, the old one's given it
    // below.
    const WorkFolderGuard guard(m_parent);
    if (!StillInPlaceAt(m_folder, m_parent, m_name.c_str())) {
        error = SwappedIn(
            _("while it was built"), s, folder,
            wxString::Format(_("What stands there now was left as it is, and %s was not changed."), m_target));
        return false;
    }
    // What stands in the target's place is opened before it is exchanged,
    // and removed through that descriptor alone: whatever is renamed into
    // the hidden name it takes is left as it is.
    s.old = OpenWorkAt(m_parent, s.target.c_str());
    s.hadOld = s.old >= 0 || errno != ENOENT;
    if (guard.Held()) {
        UnlockWorkFolder(m_folder, m_lock);
        m_lock = -1;
    }
    At("exchange");
    const bool placed = PlaceChecked(s, folder, m_target, error);
    if (placed) {
        At("placed");
        m_path.clear();
        UnlockWorkFolder(m_folder, m_lock);
        m_lock = -1;
        RemoveOld(s, folder, error);
    }
    if (s.old >= 0)
        ::close(s.old);
    return placed;
}
