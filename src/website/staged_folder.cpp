#include "website/staged_folder.h"

#include "files/file_access.h"
#include "files/output_file.h"
#include "files/remove_tree.h"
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
    bool plainRenames = false;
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

// renameat2 within `parent`; EINVAL, as from a file system that cannot,
// for the flags a test takes away.
int Rename2(int parent, const std::string& from, const std::string& to, unsigned flags)
{
    if (Hook().plainRenames || (Hook().twoRenames && flags == RENAME_EXCHANGE)) {
        errno = EINVAL;
        return -1;
    }
    return ::renameat2(parent, from.c_str(), parent, to.c_str(), flags);
}

bool IsNoted(const struct stat& st, const EntryId& noted)
{
    return noted.present && st.st_dev == noted.device && st.st_ino == noted.inode;
}

// Renames `from` to `to` in `parent` where nothing stands at `to`, replacing
// nothing: 0, or errno (EEXIST where something stands there). Where the
// file system cannot rename without replacing (EINVAL: NFS), an empty
// folder is made at `to` first, which replaces nothing, and `from` renamed
// onto it. A rename replaces a folder only with a folder, and only while it
// is empty: whatever else another user renames to `to` in the moment
// between (a file, a link, a folder with anything in it) fails the rename
// and stays, and the most that can be lost is an empty folder. What is no
// folder is not moved so (EISDIR).
int MoveToFreeName(int parent, const std::string& from, const std::string& to)
{
    if (Rename2(parent, from, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    struct stat st;
    if (::mkdirat(parent, to.c_str(), 0700) != 0 || ::fstatat(parent, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    const EntryId made{true, st.st_dev, st.st_ino};
    if (::renameat(parent, from.c_str(), parent, to.c_str()) == 0)
        return 0;
    const int error = errno;
    // The folder made for it goes while it is that folder (and empty).
    if (::fstatat(parent, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && IsNoted(st, made))
        ::unlinkat(parent, to.c_str(), AT_REMOVEDIR);
    return error;
}

// How a message names the entry `st`.
wxString KindOf(const struct stat& st)
{
    return S_ISDIR(st.st_mode) ? _("a folder") : S_ISLNK(st.st_mode) ? _("a link") : _("a file");
}

// What stands at `name` in `parent`, as a message names it; empty where
// nothing does.
wxString WhatStandsAt(int parent, const std::string& name)
{
    struct stat st;
    return ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? KindOf(st) : wxString();
}

// The site folder's entries as a Commit moves them: the hidden folder
// `hidden`, the target's name `target`, and what stood there when the build
// began (`noted`; `old`, its descriptor, while it still stands there).
struct Swap {
    int parent;
    std::string hidden, target;
    int folder;  // the new site, as made
    EntryId noted;
    int old = -1;           // -1 where nothing stands at the target: its name is taken as a free one
    int oldLock = -1;       // the lock given to the old site (LockFolderAsWork)
    std::string oldAt;      // the old site's name once the new one took its place
    wxString found;         // something else found at the target (KindOf), which stays
    std::string foundAt;    // where that was left, when not at the target (moved, and not put back; or come
                            // out of the exchange once the new site took the target's name)
    bool openedUp = false;  // the old site, read-only to the user, was given their rights for its lock
    mode_t oldMode = 0;     // its bits before
};

// Opens what stands at the target's name as the old site (`s.old`) where
// it is what was noted there; where nothing stands there now, whatever was
// noted, the name is taken as a free one. 0, or errno; EEXIST with `found`
// where something else stands there.
int OpenOld(Swap& s)
{
    struct stat st;
    if (::fstatat(s.parent, s.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (IsNoted(st, s.noted)) {
        s.old = OpenWorkAt(s.parent, s.target.c_str());
        // A folder that cannot be read is known by its descriptor all the same.
        if (s.old < 0 && errno == EACCES)
            s.old = ::openat(s.parent, s.target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (s.old < 0)
            return errno == ENOENT ? 0 : errno;
        if (::fstat(s.old, &st) == 0 && IsNoted(st, s.noted))
            return 0;
        ::close(s.old);
        s.old = -1;
    }
    s.found = KindOf(st);
    return EEXIST;
}

// Opens the new site, closed while it was built, as far as the folder it
// replaces (`s.old`, read through that descriptor: files/file_access.h),
// or, where it replaces none (nothing stands at the target, or a link
// does) or the disk shows bits of its own (bindfs --perms, whose 0777 is
// no folder's own, yet sets what is below), as far as a folder made there
// by a plain mkdir. False with errno.
bool OpenAsReplaced(const Swap& s)
{
    struct stat st;
    if (s.old < 0 || ::fstat(s.old, &st) != 0 || !S_ISDIR(st.st_mode) || !DiskKeepsBits(s.parent))
        return FileAccess::GiveNewFileAccess(s.folder, s.parent);
    FileAccess replaced;
    return replaced.Read(s.old) && replaced.GiveTo(s.folder, s.parent);
}

// Gives the old site, the user's own folder that is to go under a work
// name, its lock file (LockFolderAsWork), so that a kill leaves it to the
// next build. A site the user made read-only to themselves too (0555) gets
// the user's rights back first, through its descriptor, as its removal
// gives them (files/remove_tree.h): without a lock file it would stay
// under its hidden name for good. UnlockOld gives its bits back where it
// stays.
void LockOld(Swap& s)
{
    s.openedUp = GiveUserRights(s.old, s.oldMode);
    s.oldLock = LockFolderAsWork(s.parent, s.old);
}

void UnlockOld(Swap& s)
{
    if (s.old >= 0)
        UnlockWorkFolder(s.old, s.oldLock);
    s.oldLock = -1;
    if (s.openedUp)
        PutModeBack(s.old, s.oldMode);
    s.openedUp = false;
}

// The new site at the target's name where nothing stands there. 0, or
// errno (`found` says what stands there where something does).
int TakeFreeName(Swap& s)
{
    const int error = MoveToFreeName(s.parent, s.hidden, s.target);
    if (error != 0)
        s.found = WhatStandsAt(s.parent, s.target);
    return error;
}

// Exchanges the two names in one step, the old site holding its lock first
// (a kill then leaves it to the next build). What comes out at the hidden
// name must be the old site. Anything else (another user's step in the
// moment before the exchange or after it: the two look the same) stays
// there whole, where the new site took the target's name: the build is
// done, and `foundAt` names where that stands. The old site, gone from
// there, is not removed. Where the new site does not stand at the target's
// name either, the names are exchanged back, which replaces nothing. 0, or
// errno (EEXIST with `found` for something else).
int ExchangeInOneStep(Swap& s)
{
    LockOld(s);
    if (Rename2(s.parent, s.hidden, s.target, RENAME_EXCHANGE) != 0) {
        const int error = errno;
        UnlockOld(s);
        return error;
    }
    At("exchanged");
    if (StillInPlaceAt(s.old, s.parent, s.hidden.c_str())) {
        s.oldAt = s.hidden;
        return 0;
    }
    UnlockOld(s);
    if (StillInPlaceAt(s.folder, s.parent, s.target.c_str())) {
        s.found = WhatStandsAt(s.parent, s.hidden);
        if (!s.found.empty())
            s.foundAt = s.hidden;
        ::close(s.old);
        s.old = -1;
        return 0;
    }
    s.found = WhatStandsAt(s.parent, s.hidden);
    if (Rename2(s.parent, s.hidden, s.target, RENAME_EXCHANGE) != 0)
        s.foundAt = s.hidden;
    return EEXIST;
}

// The old site aside under a new hidden name, then the new one in its
// place. A kill between the two leaves the old site there without a lock
// file, which no later build removes: it gets its lock only once the new
// site is in place (PlaceChecked). What was put aside must be the old site:
// anything else goes back, by a rename that replaces nothing. 0, or errno
// (EEXIST with `found` for something else).
int ExchangeInTwoRenames(Swap& s)
{
    const std::string aside = RandomWorkName(kSuffix);
    if (::renameat(s.parent, s.target.c_str(), s.parent, aside.c_str()) != 0)
        return errno;
    if (!StillInPlaceAt(s.old, s.parent, aside.c_str())) {
        s.found = WhatStandsAt(s.parent, aside);
        if (MoveToFreeName(s.parent, aside, s.target) != 0)
            s.foundAt = aside;
        return EEXIST;
    }
    s.oldAt = aside;
    At("between");
    const int error = TakeFreeName(s);
    if (error == 0) {
        At("exchanged");
        return 0;
    }
    if (StillInPlaceAt(s.old, s.parent, aside.c_str()) && MoveToFreeName(s.parent, aside, s.target) == 0)
        s.oldAt.clear();
    return error;
}

// Puts the new site in the target's place, replacing only the old site
// while it stands there: 0, or errno with everything as it was (but an old
// site that could not be put back: `oldAt` names it; something else found
// at the target: `found` says what).
int Place(Swap& s)
{
    if (s.old >= 0 && !StillInPlaceAt(s.old, s.parent, s.target.c_str())) {
        // Moved since it was opened: whatever stands there now stays.
        s.found = WhatStandsAt(s.parent, s.target);
        if (!s.found.empty())
            return EEXIST;
        ::close(s.old);
        s.old = -1;
    }
    if (s.old < 0)
        return TakeFreeName(s);
    At("checked");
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
            Rename2(s.parent, s.hidden, s.target, RENAME_EXCHANGE) == 0)
            s.oldAt.clear();
    } else if (MoveToFreeName(s.parent, s.target, s.hidden) == 0 && s.old >= 0 &&
               StillInPlaceAt(s.old, s.parent, s.oldAt.c_str()) && MoveToFreeName(s.parent, s.oldAt, s.target) == 0) {
        s.oldAt.clear();
    }
    struct stat st;
    return s.old >= 0 ? StillInPlaceAt(s.old, s.parent, s.target.c_str())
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

// The message of a build that found at the target's name (`targetPath`)
// something else than what stood there when it began.
wxString FoundAtTarget(const Swap& s, const wxString& folder, const wxString& targetPath)
{
    const wxString after = s.foundAt.empty() ? wxString(_("It was left there as it is."))
                                             : wxString::Format(_("It was moved to %s in %s, and left there as it is."),
                                                                FromBytes(s.foundAt), folder);
    return wxString::Format(_("The new site was not put in place: %s was found at %s, where %s when the build "
                              "began. %s"),
                            s.found, targetPath, s.noted.present ? _("something else stood") : _("nothing stood"),
                            after);
}

// Why the new site could not take the target's place: `failure` (errno),
// or something else found there.
wxString NotPlaced(const Swap& s, int failure, const wxString& folder, const wxString& targetPath)
{
    return s.found.empty() ? CouldNotWrite(targetPath, wxSysErrorMsgStr(failure))
                           : FoundAtTarget(s, folder, targetPath);
}

// Puts the new site in the target's place (`targetPath`) and checks that it
// is what now stands there; false with the message in `error` where it is
// not. The old site gets its lock once exchanged (two renames: only now).
bool PlaceChecked(Swap& s, const wxString& folder, const wxString& targetPath, wxString& error)
{
    const int failure = Place(s);
    if (failure != 0) {
        error = NotPlaced(s, failure, folder, targetPath);
        if (!s.oldAt.empty())
            error += "\n" + wxString::Format(_("The old site is now %s in %s."), FromBytes(s.oldAt), folder);
        return false;
    }
    if (StillInPlaceAt(s.folder, s.parent, s.target.c_str())) {
        if (s.oldLock < 0 && s.old >= 0)
            LockOld(s);
        if (!s.foundAt.empty())
            error = wxString::Format(_("The new site was built and stands at %s. As it took that place, %s was put "
                                       "at the name the old site was to go to, %s in %s: it was left there as it "
                                       "is, and the old site was not removed."),
                                     targetPath, s.found, FromBytes(s.foundAt), folder);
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
    if (s.old >= 0 && !s.oldAt.empty())
        after += wxString::Format(_(", and what stood there was moved to %s in %s"), FromBytes(s.oldAt), folder);
    error = SwappedIn(when, s, folder, after + _(". Nothing was removed."));
    return false;
}

// The message of an old site that could not be removed, or not whole
// (`failed` could not): it stays under its hidden name, which the message
// names. It keeps no lock file (UnlockOld), so no later build takes it for a
// leftover: another user's folder is never emptied, and what failed once
// would fail again.
wxString OldSiteStays(const Swap& s, const wxString& folder, const wxString& targetPath, const wxString& failed)
{
    struct stat st;
    const wxString where = wxString::Format(_("%s in %s, and no later build removes it."), FromBytes(s.oldAt), folder);
    if (::fstat(s.old, &st) == 0 && S_ISDIR(st.st_mode) && !IsOwnedByUserIn(s.parent, st))
        return wxString::Format(_("The new site stands at %s. The old site is another user's folder, which is not "
                                  "removed: it stays as it was, as %s"),
                                targetPath, where);
    return wxString::Format(_("The new site stands at %s, but the old site could not be removed: %s could not be "
                              "removed. What is left of it stays as %s"),
                            targetPath, failed, where);
}

// Removes the old site, exchanged away, through the descriptor it was
// opened by. A link that stood in the target's place is no one's leftover
// (a search keeps it) and goes itself. An old site that another copy of the
// program removed first is no failure.
void RemoveOld(Swap& s, const wxString& folder, const wxString& targetPath, wxString& error)
{
    if (s.old < 0)
        return;
    const wxString path = folder + wxFILE_SEP_PATH + FromBytes(s.oldAt);
    wxString failed;
    bool replaced = false;
    if (!RemoveWorkAt(s.parent, s.oldAt.c_str(), s.old, path, &failed, &replaced, &s.oldLock)) {
        // What was renamed there stays at that name, or, where a second
        // rename took the name again as it went back, under the hidden name
        // the removal moved it to.
        if (replaced && !failed.empty() && failed != path)
            error = wxString::Format(_("While the old site was removed, something else was renamed to %s in %s; it "
                                       "is kept as %s."),
                                     FromBytes(s.oldAt), folder, failed);
        else
            error = replaced ? wxString::Format(_("While the old site was removed, something else was renamed to %s "
                                                  "in %s; it was left as it is."),
                                                FromBytes(s.oldAt), folder)
                             : OldSiteStays(s, folder, targetPath, failed.empty() ? path : failed);
    }
    UnlockOld(s);
}

}  // namespace

void SetCommitHookForTests(std::function<void(const char* step)> hook, bool twoRenames, bool plainRenames)
{
    Hook().hook = std::move(hook);
    Hook().twoRenames = twoRenames || plainRenames;
    Hook().plainRenames = plainRenames;
}

namespace {

wxString ParentOf(const wxString& target)
{
    const wxString parent = wxFileName(target).GetPath();
    return parent.empty() ? wxString(".") : parent;
}

}  // namespace

NotedTarget::NotedTarget(const wxString& target) : m_target(target)
{
    // The folder the user chose: the kernel follows links on the way.
    m_parent = OpenUserFolder(ParentOf(target));
    if (m_parent < 0) {
        m_error = errno;
        return;
    }
    const std::string name = Bytes(wxFileName(target).GetFullName());
    m_held = ::openat(m_parent, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (m_held >= 0 ? ::fstat(m_held, &st) == 0 : ::fstatat(m_parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        m_entry = {true, st.st_dev, st.st_ino};
}

NotedTarget::NotedTarget(NotedTarget&& other)
    : m_target(other.m_target), m_parent(std::exchange(other.m_parent, -1)), m_entry(other.m_entry),
      m_held(std::exchange(other.m_held, -1)), m_error(other.m_error)
{
}

NotedTarget::~NotedTarget()
{
    for (const int fd : {m_parent, m_held})
        if (fd >= 0)
            ::close(fd);
}

wxString NotedTarget::FailureReason() const
{
    return wxSysErrorMsgStr(m_error);
}

StagedFolder::StagedFolder(const wxString& target) : StagedFolder(NotedTarget(target)) {}

StagedFolder::StagedFolder(NotedTarget target)
    : m_target(target.m_target), m_parent(std::exchange(target.m_parent, -1)), m_noted(target.m_entry),
      m_held(std::exchange(target.m_held, -1)), m_error(target.m_error)
{
    if (m_parent < 0)
        return;
    const wxString parent = ParentOf(m_target);
    // The folders of builds that were killed: no one holds their lock.
    RemoveLeftoverFoldersAt(m_parent, kSuffix);
    // Not waited for where others can hold the folder (work_names.h).
    const WorkFolderGuard guard(m_parent);
    for (int attempt = 0; attempt < 100 && m_error == 0 && m_refused < kMostMadeFoldersRefused; ++attempt)
        if (MakeOne(parent))
            return;
}

bool StagedFolder::MakeOne(const wxString& parent)
{
    const std::string name = RandomWorkName(kSuffix);
    // Closed to everyone but the user until every page is in it: it opens
    // only as it is to take the target's place (Commit).
    if (::mkdirat(m_parent, name.c_str(), 0700) != 0) {
        if (errno != EEXIST)
            m_error = errno;
        return false;
    }
    RunFolderMadeHookForTests(m_parent, name.c_str());
    // Held by its descriptor from now on, and locked by its lock file:
    // without one the folder would look left behind. What is no folder, or
    // a folder that is not the one just made (another user's, one of the
    // user's that is open to others or holds anything), was renamed into
    // its name at once: it is not this build's, nothing is written into it,
    // and it stays as it is.
    const int folder = ::openat(m_parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 || !IsFolderJustMade(m_parent, folder, 0700)) {
        if (folder >= 0)
            ::close(folder);
        ++m_refused;
        struct stat left;
        if (::fstatat(m_parent, name.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0)
            m_left.Add(parent + wxFILE_SEP_PATH + FromBytes(name));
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
    if (m_error == 0 && m_refused >= kMostMadeFoldersRefused) {
        wxString left;
        for (const wxString& path : m_left)
            left += (left.empty() ? "" : ", ") + path;
        wxString reason = _("the folders the build made to build the site in were found not to be its own (not "
                            "yours, or open to others) as it came to fill them");
        if (!left.empty())
            reason += wxString::Format(_("; what stood in their places was left as it is: %s"), left);
        return reason;
    }
    return wxSysErrorMsgStr(m_error != 0 ? m_error : EEXIST);
}

StagedFolder::~StagedFolder()
{
    // Through its own descriptor: whatever was renamed into its name
    // meanwhile stays.
    if (!m_path.empty())
        RemoveWorkAt(m_parent, m_name.c_str(), m_folder, m_path, nullptr, nullptr, &m_lock);
    for (const int fd : {m_folder, m_lock, m_parent, m_held})
        if (fd >= 0)
            ::close(fd);
}

bool StagedFolder::Commit(wxString& error)
{
    if (m_path.empty())
        return false;
    const wxFileName target(m_target);
    const wxString folder = wxFileName(m_path).GetPath();
    Swap s{m_parent, m_name, Bytes(target.GetFullName()), m_folder, m_noted, -1, -1, {}, {}, {}};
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
    // What stood in the target's place when the build began is opened
    // before it is exchanged, and removed through that descriptor alone:
    // whatever is renamed into the hidden name it takes is left as it is.
    // Anything else found there stays.
    if (const int failure = OpenOld(s); failure != 0) {
        error = NotPlaced(s, failure, folder, m_target);
        return false;
    }
    // Whole now, the new site opens as far as the folder it replaces, and
    // no further: never wider than the old site, whose descriptor was
    // opened above.
    if (!OpenAsReplaced(s)) {
        error = CouldNotWrite(m_target, wxSysErrorMsgStr(errno));
        if (s.old >= 0)
            ::close(s.old);
        return false;
    }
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
        RemoveOld(s, folder, m_target, error);
    }
    if (s.old >= 0)
        ::close(s.old);
    return placed;
}
