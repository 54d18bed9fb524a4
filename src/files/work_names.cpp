#include "files/work_names.h"

#include "files/file_access.h"
#include "files/remove_tree.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <ctime>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kWorkPrefix = ".tarvelo-";
// Inside a work folder; removed when the folder takes its target's place.
constexpr const char* kLockName = ".tarvelo.lock";

// Digits only, at least one.
bool AllDigits(const wxString& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == wxString::npos;
}

// "PID-N": the process id, or 0.
unsigned long ProcessOfStamp(const wxString& stamp)
{
    const wxString pid = stamp.BeforeFirst('-');
    unsigned long value = 0;
    if (!AllDigits(pid) || !AllDigits(stamp.AfterFirst('-')) || !pid.ToULong(&value))
        return 0;
    return value;
}

// Makes and locks the lock file of the open work folder `folder`: its
// descriptor, or -1 (errno EEXIST where a search for leftovers took the
// folder first: it holds the lock, or has removed the file or the folder).
int MakeFolderLock(int folder, mode_t mode)
{
    const int fd = ::openat(folder, kLockName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ENOENT)
            errno = EEXIST;  // the folder is gone: a search took it
        return -1;
    }
    // On a file system without locks the file still keeps the folder: no
    // one can take its lock there either.
    const bool locked = LockWork(fd);
    struct stat opened, now;
    if ((!locked && errno == EWOULDBLOCK) ||
        (locked && !(::fstat(fd, &opened) == 0 && opened.st_nlink > 0 &&
                     ::fstatat(folder, kLockName, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(opened, now)))) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

// Opens the file `name` of the open folder `dir` and takes its lock, when it
// is a file of the user's own that is still linked: its descriptor, or -1.
// Opened for writing, as network file systems lend flock only to files
// open for writing. Its owner is asked of the disk in the open folder
// `owners` (`dir`, or the folder that holds it: nothing is made in work
// to be removed).
int TakeLockOf(int dir, const char* name, int owners)
{
    const int fd = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && IsOwnedByUserIn(owners, fd) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && LockWork(fd) &&
        ::fstat(fd, &st) == 0 && st.st_nlink > 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Takes the lock of the work `name` in the folder `dir`, a file or (with
// `folders`) a folder, when it is the user's own: the descriptor that holds
// it, or -1 when someone holds it or it cannot be taken (no locks on this
// file system, no permission), and the work is kept. A file holds its own
// lock; a folder the lock file its maker made in it when it made it. A
// folder without one is no one's work (a folder of the user's renamed to a
// work name, or one whose maker was killed before it wrote anything in it)
// and stays. The folder's descriptor goes to `folder`, through which alone
// it is then removed.
int TakeWorkLock(int dir, const char* name, bool folders, int* folder)
{
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
        return -1;
    int opened = -1;
    if (folders) {
        opened = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Another user's folder is not entered at all.
        if (opened < 0 || !IsOwnedByUserIn(dir, opened)) {
            if (opened >= 0)
                ::close(opened);
            return -1;
        }
    }
    // The lock file too is the user's own: one of another user's cannot
    // make a folder of the user's a leftover.
    const int fd = folders ? TakeLockOf(opened, kLockName, dir) : TakeLockOf(dir, name, dir);
    // Still the entry that was found, and its lock file still in it.
    struct stat now, entry;
    const bool held = fd >= 0 && ::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(now, st) &&
                      (opened < 0 || (::fstat(opened, &entry) == 0 && SameEntry(entry, st)));
    if (!held) {
        if (fd >= 0)
            ::close(fd);
        if (opened >= 0)
            ::close(opened);
        return -1;
    }
    if (folder)
        *folder = opened;
    return fd;
}

std::function<void(int parent, const char* name)>& FolderMadeHook()
{
    static std::function<void(int parent, const char* name)> hook;
    return hook;
}

std::function<void(int folder)>& LookHook()
{
    static std::function<void(int folder)> hook;
    return hook;
}

int RemoveLeftovers(int folder, const char* suffix, bool folders, bool* busy)
{
    return RemoveEndedWorkAt(
        folder, suffix,
        [&](int dir, const char* name) {
            int opened = -1;
            int lock = TakeWorkLock(dir, name, folders, &opened);
            if (lock < 0)
                return false;
            // Emptied and removed through the descriptor that was checked
            // and locked, never by its name again.
            const bool removed =
                folders ? RemoveFolderAt(dir, name, opened, kLockName, wxString(name, *wxConvFileName), nullptr, &lock)
                        : ::unlinkat(dir, name, 0) == 0;
            if (opened >= 0)
                ::close(opened);
            if (lock >= 0)
                ::close(lock);
            return removed;
        },
        busy);
}

}  // namespace

bool Flock(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

int RemoveEndedWork(const wxString& folder, const char* suffix,
                    const std::function<bool(int dir, const char* name)>& remove, bool* busy)
{
    if (busy)
        *busy = false;
    const int dir = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    const int removed = RemoveEndedWorkAt(dir, suffix, remove, busy);
    ::close(dir);
    return removed;
}

int RemoveEndedWorkAt(int folder, const char* suffix, const std::function<bool(int dir, const char* name)>& remove,
                      bool* busy)
{
    if (busy)
        *busy = false;
    // A descriptor of its own: the folder's lock below is this search's,
    // not the caller's.
    const int dir = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    // No work is made here under the guard while this is held. Refused, the
    // search waits for no one: a later one tries again.
    if (!Flock(dir, LOCK_EX | LOCK_NB) && errno == EWOULDBLOCK) {
        ::close(dir);
        if (busy)
            *busy = true;
        return 0;
    }
    DIR* entries = ::fdopendir(dir);  // takes `dir`; closing it ends the lock
    if (!entries) {
        ::close(dir);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const unsigned long pid = WorkNameProcess(wxString(entry->d_name, *wxConvFileName), suffix);
        if (pid != 0 && ProcessIsGone(pid) && remove(::dirfd(entries), entry->d_name))
            ++removed;
    }
    ::closedir(entries);
    return removed;
}

wxString WorkName(const wxString& folder, const char* suffix, unsigned n)
{
    return wxString::Format("%s%c%s%lu-%u%s", folder, wxFILE_SEP_PATH, kWorkPrefix, wxGetProcessId(), n, suffix);
}

std::string RandomWorkName(const char* suffix)
{
    uint64_t n = 0;
    if (::getrandom(&n, sizeof n, 0) != static_cast<ssize_t>(sizeof n)) {
        // No random source yet (early boot): the clock and a count, still
        // unknown to others beforehand to the nanosecond.
        static uint64_t count = 0;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        n = (static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec)) ^ (++count << 48);
    }
    return kWorkPrefix + std::to_string(wxGetProcessId()) + "-" + std::to_string(n) + suffix;
}

unsigned long WorkNameProcess(const wxString& name, const char* suffix)
{
    wxString rest, stamp;
    if (!name.StartsWith(kWorkPrefix, &rest) || !rest.EndsWith(suffix, &stamp))
        return 0;
    return ProcessOfStamp(stamp);
}

bool ProcessIsGone(unsigned long pid)
{
    return pid != wxGetProcessId() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

WorkFolderGuard::WorkFolderGuard(const wxString& folder)
    : fd_(::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // Never waited for: see the header.
    held_ = fd_ >= 0 && Flock(fd_, LOCK_SH | LOCK_NB);
}

WorkFolderGuard::WorkFolderGuard(int folder) : fd_(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    held_ = fd_ >= 0 && Flock(fd_, LOCK_SH | LOCK_NB);
}

WorkFolderGuard::~WorkFolderGuard()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool LockWork(int fd)
{
    return Flock(fd, LOCK_EX | LOCK_NB);
}

bool StillInPlace(int fd, const wxString& path)
{
    struct stat opened, now;
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::lstat(path.fn_str(), &now) == 0 &&
           SameEntry(opened, now);
}

bool StillInPlaceAt(int fd, int dir, const char* name)
{
    struct stat opened, now;
    return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && ::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameEntry(opened, now);
}

bool IsEmptyFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // readdir gives null both at the end and on an error; errno alone tells
    // them apart. A folder that could not be listed whole is not empty.
    bool empty = true;
    for (errno = 0; const dirent* entry = ::readdir(dir); errno = 0)
        empty = empty && (std::string(entry->d_name) == "." || std::string(entry->d_name) == "..");
    empty = empty && errno == 0;
    ::closedir(dir);
    return empty;
}

namespace {

// What a disk shows of a file this process has just made on it.
struct NewEntryLook {
    dev_t device = 0;        // a file's: on an overlay whose layers lie on two disks, files show
                             // their layer's device, folders the overlay's
    uid_t owner = 0;         // the owner it shows: not the effective user on a disk that
                             // shows every entry as its mount's, or its server's account's
    bool keepsBits = false;  // it shows no bit beyond those it was made with
};

// The bits the look's file is made with: none of a disk that shows every
// file with bits of its own gives a new file no more than these.
constexpr mode_t kLookMode = 0400;

// Makes a file in the open folder `folder` (any descriptor of it) through
// that descriptor, reads what the disk shows of it through its own, and
// removes it: a file without a name where the disk makes one, else one
// under a hidden name no one can guess, made there (O_EXCL) and removed
// while it is that file, once it is closed (a file system through FUSE
// keeps one removed while open under a name of its own). False where none
// could be made (a full disk).
//
// All it tells is read at one moment from that file alone. A disk that
// keeps bits gives it at most the bits asked (the creation mask and the
// folder's default ACL only take some away), whatever the folder's owner
// does to the folder meanwhile; one that shows bits of its own shows more
// (0777 through ntfs-3g, bindfs --perms).
bool LookAtNewEntry(int folder, NewEntryLook& look)
{
    struct stat st;
    int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kLookMode);
    if (fd >= 0 && LookHook())
        LookHook()(folder);
    bool read = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0)
        ::close(fd);
    if (fd < 0) {
        const std::string name = RandomWorkName(".look");
        fd = ::openat(folder, name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLookMode);
        if (fd < 0)
            return false;
        if (LookHook())
            LookHook()(folder);
        read = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (read)
            RemoveWrittenFileAt(folder, name.c_str(), st, wxString(name.c_str(), *wxConvFileName), nullptr);
        else
            ::unlinkat(folder, name.c_str(), 0);
    }
    if (!read)
        return false;
    look.device = st.st_dev;
    look.owner = st.st_uid;
    look.keepsBits = (st.st_mode & 07777 & ~kLookMode) == 0;
    return true;
}

}  // namespace

bool IsOwnedByUserIn(int folder, const struct stat& st)
{
    if (st.st_uid == ::geteuid())
        return true;
    NewEntryLook look;
    if (!LookAtNewEntry(folder, look) || look.owner != st.st_uid)
        return false;
    // On the disk the look was made on: a folder shows its device as the
    // folder it stands in does, anything else as the look's file.
    struct stat in;
    return S_ISDIR(st.st_mode) ? ::fstat(folder, &in) == 0 && in.st_dev == st.st_dev : look.device == st.st_dev;
}

bool IsOwnedByUserIn(int folder, int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && IsOwnedByUserIn(folder, st);
}

bool DiskKeepsBits(int folder)
{
    NewEntryLook look;
    return !LookAtNewEntry(folder, look) || look.keepsBits;
}

bool IsFolderJustMade(int parent, int fd, mode_t mode)
{
    struct stat st, above;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || ::fstat(parent, &above) != 0 || !IsEmptyFolder(fd))
        return false;
    // Its access is judged before a file is made to look: whoever watches
    // the folder for that file and changes its default ACL then has changed
    // nothing that the folder was made and judged by.
    const bool noWider = IsNoWiderThanNewEntry(fd, parent, mode);
    // Where no file can be made beside it, the rules of a disk that shows
    // owners and bits as they are.
    NewEntryLook look{0, ::geteuid(), true};
    LookAtNewEntry(parent, look);
    // A folder made there is on the disk of the folder above, and shows
    // that folder's device (a file may show another: NewEntryLook).
    return st.st_dev == above.st_dev && st.st_uid == look.owner && (!look.keepsBits || noWider);
}

void SetFolderMadeHookForTests(std::function<void(int parent, const char* name)> hook)
{
    FolderMadeHook() = std::move(hook);
}

void RunFolderMadeHookForTests(int parent, const char* name)
{
    if (FolderMadeHook())
        FolderMadeHook()(parent, name);
}

void SetLookHookForTests(std::function<void(int folder)> hook)
{
    LookHook() = std::move(hook);
}

int LockWorkFolder(int folder)
{
    return MakeFolderLock(folder, 0666);
}

int LockFolderAsWork(int parent, int folder)
{
    struct stat st;
    if (::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode) || !IsOwnedByUserIn(parent, st))
        return -1;
    const int made = MakeFolderLock(folder, 0600);
    if (made >= 0 || errno != EEXIST)
        return made;
    // One left by a build that was killed as it put its site in place.
    return TakeLockOf(folder, kLockName, parent);
}

void UnlockWorkFolder(int folder, int fd)
{
    if (fd < 0)
        return;
    // Only the file this lock holds.
    if (StillInPlaceAt(fd, folder, kLockName))
        ::unlinkat(folder, kLockName, 0);
    ::close(fd);
}

const char* WorkFolderLockName()
{
    return kLockName;
}

int OpenWorkAt(int parent, const char* name)
{
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0 || (errno != ELOOP && errno != ENOTDIR))
        return folder;
    return ::openat(parent, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

bool RemoveWorkAt(int parent, const char* name, int opened, const wxString& path, wxString* failed, bool* replaced,
                  int* lock)
{
    if (replaced)
        *replaced = false;
    struct stat seen, now;
    const bool known = ::fstat(opened, &seen) == 0;
    bool removed = false;
    if (known && !S_ISDIR(seen.st_mode)) {
        // No folder (a file, a link): taken out of its name first, under a
        // hidden name no one can guess, and removed there once it is found
        // to be what was opened. Whatever another user renamed into the name
        // in the moment before goes back to it while it is free, else stays
        // under the hidden name, which `failed` gives.
        const std::string hidden = RandomWorkName(".kept");
        RunRemovalHookForTests(name);
        bool out = ::renameat2(parent, name, parent, hidden.c_str(), RENAME_NOREPLACE) == 0;
        if (!out && errno == EINVAL)  // renames that take no flags: the hidden name is new
            out = ::renameat(parent, name, parent, hidden.c_str()) == 0;
        if (out && ::fstatat(parent, hidden.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameEntry(seen, now)) {
            removed = ::unlinkat(parent, hidden.c_str(), 0) == 0;
        } else if (out) {
            RunRemovalHookForTests(hidden.c_str());
            if (!MoveFileToFreeName(parent, hidden.c_str(), name)) {
                if (failed && failed->empty())
                    *failed = wxFileName(path).GetPathWithSep() + wxString(hidden.c_str(), *wxConvFileName);
                if (replaced)
                    *replaced = true;
                return false;
            }
        }
    } else if (known && IsOwnedByUserIn(parent, seen)) {  // another user's folder stays whole
        removed = RemoveFolderAt(parent, name, opened, kLockName, path, failed, lock);
    }
    if (removed)
        return true;
    // Nothing at its name any more (another copy of the program removed
    // it): nothing stays. Something else there now is not its to remove.
    if (::fstatat(parent, name, &now, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
        return true;
    if (replaced)
        *replaced = known && ::fstatat(parent, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && !SameEntry(seen, now);
    if (failed && failed->empty())
        *failed = path;
    return false;
}

bool RemoveWrittenFileAt(int parent, const char* name, const struct stat& written, const wxString& path,
                         wxString* failed)
{
    const int opened = ::openat(parent, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return errno == ENOENT;
    struct stat st;
    bool gone = true;
    if (::fstat(opened, &st) == 0 && !S_ISDIR(st.st_mode) && SameEntry(st, written)) {
        wxString kept;
        gone = RemoveWorkAt(parent, name, opened, path, &kept);
        // What RemoveWorkAt keeps under a hidden name is what another user
        // renamed to the name as the file went; anything else it names is
        // the written file, which stays at the name.
        if (!gone && failed && kept != path)
            *failed = kept;
    }
    ::close(opened);
    return gone;
}

bool MoveFileToFreeName(int dir, const char* from, const char* to, bool flagless)
{
    if (!flagless && ::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0)
        return true;
    if (!flagless && errno != EINVAL)
        return false;
    // A second name never replaces; the first goes while it is that file.
    struct stat kept, moved;
    if (::linkat(dir, from, dir, to, 0) != 0)
        return false;
    if (::fstatat(dir, from, &kept, AT_SYMLINK_NOFOLLOW) == 0 && ::fstatat(dir, to, &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameEntry(kept, moved))
        ::unlinkat(dir, from, 0);
    return true;
}

int RemoveLeftoverFilesAt(int folder, const char* suffix, bool* busy)
{
    return RemoveLeftovers(folder, suffix, false, busy);
}

int RemoveLeftoverFoldersAt(int folder, const char* suffix)
{
    return RemoveLeftovers(folder, suffix, true, nullptr);
}
