#include "files/temp_folder.h"

#include "files/output_file.h"
#include "files/remove_tree.h"
#include "files/work_names.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kSuffix = ".temp";
constexpr const char* kSavePart = ".part";

// The folder `path` opened to be judged and to make entries in, with no
// read permission needed: a temporary folder the user may write in and
// search but not list (1733, 0300) is used all the same. A link on the way
// is followed, as for any program. Such a descriptor makes, opens, checks
// and removes entries, but cannot list or lock the folder.
int OpenFolderToMakeIn(const wxString& path)
{
    return ::open(path.fn_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool IsAsciiAlnum(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the open folder `dir` of the open folder `parent` holds the mark
// its maker left in it when it made it: a file of the user's own under the
// work folders' lock name.
bool IsMarked(int parent, int dir)
{
    struct stat st;
    return ::fstatat(dir, WorkFolderLockName(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           IsOwnedByUserIn(parent, st);
}

// Removes the files the program writes in the abandoned folder `name` of
// `parent`, then its mark and the folder when nothing else is left in it.
// Links are removed as links, never followed; folders and other files stay,
// and so the folder with them.
bool RemoveAbandoned(int parent, const char* name)
{
    const int dir = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return false;
    // Only a folder of this user that the program made (a folder of the
    // user's renamed to such a name has no mark, and keeps its files), whose
    // lock no one holds (its process may have been another copy of the
    // program in another PID namespace).
    if (!IsOwnedByUserIn(parent, dir) || !IsMarked(parent, dir) || !Flock(dir, LOCK_EX | LOCK_NB)) {
        ::close(dir);
        return false;
    }
    DIR* entries = ::fdopendir(dir);  // takes `dir`
    if (!entries) {
        ::close(dir);
        return false;
    }
    struct stat st;
    // readdir gives null both at the end and on an error; errno alone tells
    // them apart.
    for (errno = 0; const dirent* entry = ::readdir(entries); errno = 0) {
        const wxString file(entry->d_name, *wxConvFileName);
        if (!IsTempFolderFileName(file))
            continue;
        if (::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    // One that could not be listed whole keeps its mark, and stays to a
    // later search.
    if (errno != 0) {
        ::closedir(entries);
        return false;
    }
    // The mark last, so that a removal cut short leaves a folder that is
    // still known as the program's. Removed while its lock is held: a maker
    // that takes the lock after this finds its folder gone
    // (TempFolder::Make).
    ::unlinkat(::dirfd(entries), WorkFolderLockName(), 0);
    const bool removed = ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
    ::closedir(entries);
    return removed;
}

}  // namespace

bool IsTempFolderFileName(const wxString& name)
{
    if (WorkNameProcess(name, kSavePart) != 0)
        return true;
    // [digits](kiv|x) then the six letters or digits of a unique name, maybe
    // ".htm"; or the six alone.
    wxString stem = name;
    name.EndsWith(".htm", &stem);
    if (stem.length() < 6)
        return false;
    const wxString unique = stem.Right(6);
    for (wxUniChar c : unique)
        if (!IsAsciiAlnum(c))
            return false;
    wxString prefix = stem.Left(stem.length() - 6);
    if (prefix.empty())
        return true;
    if (!prefix.EndsWith("kiv", &prefix) && !prefix.EndsWith("x", &prefix))
        return false;
    return prefix.length() <= 2 && prefix.find_first_not_of("0123456789") == wxString::npos;
}

int RemoveAbandonedTempFolders(const wxString& parent)
{
    // While another process makes its folder, nothing is removed (its next
    // start tries again).
    return RemoveEndedWork(parent, kSuffix, RemoveAbandoned);
}

bool IsSafeTempParent(int folder)
{
    // From the folder up to the root, each through the one below it: each
    // is the user's or the system's, and no one else may rename entries in
    // it (not writable by others, or sticky, where only an entry's owner
    // may).
    int at = ::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (;;) {
        struct stat st, up;
        if (at < 0 || ::fstat(at, &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_uid != ::geteuid() && st.st_uid != 0) ||
            ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)) {
            if (at >= 0)
                ::close(at);
            return false;
        }
        const int above = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        const bool root = above >= 0 && ::fstat(above, &up) == 0 && up.st_dev == st.st_dev && up.st_ino == st.st_ino;
        ::close(at);
        if (root) {
            ::close(above);
            return true;
        }
        at = above;
    }
}

bool IsSafeTempParent(const wxString& folder)
{
    const int fd = OpenFolderToMakeIn(folder);
    const bool safe = fd >= 0 && IsSafeTempParent(fd);
    if (fd >= 0)
        ::close(fd);
    return safe;
}

int OpenTempParent(const wxString& preferred, wxString& path)
{
    // The user's own runtime folder, then the system's shared ones.
    std::vector<wxString> candidates{preferred};
    wxString runtime;
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtime) && !runtime.empty())
        candidates.push_back(runtime);
    candidates.insert(candidates.end(), {"/tmp", "/var/tmp"});
    for (const wxString& candidate : candidates) {
        // Opened once (a link on the way is followed, as TMPDIR names it),
        // then judged and used only through that descriptor, and named by
        // the path the system resolved: a link that others may point
        // elsewhere afterwards changes nothing.
        const int fd = candidate.empty() ? -1 : OpenFolderToMakeIn(candidate);
        std::string resolved;
        if (fd >= 0 && IsSafeTempParent(fd) && PathOfDescriptor(fd, resolved)) {
            path = wxString(resolved.c_str(), *wxConvFileName);
            return fd;
        }
        if (fd >= 0)
            ::close(fd);
    }
    path.clear();
    return -1;
}

TempFolder::~TempFolder()
{
    for (const int fd : {lock_, parent_})
        if (fd >= 0)
            ::close(fd);
}

bool TempFolder::Make(const wxString& parent)
{
    if (!path_.empty())
        return true;
    const int fd = parent.empty() ? -1 : OpenFolderToMakeIn(parent);
    std::string resolved;
    const bool made =
        fd >= 0 && PathOfDescriptor(fd, resolved) && MakeIn(fd, wxString(resolved.c_str(), *wxConvFileName));
    if (fd >= 0)
        ::close(fd);
    return made;
}

bool TempFolder::MakeIn(int parent, const wxString& parentPath)
{
    if (!path_.empty())
        return true;
    // Its own descriptor, needing no read permission (OpenFolderToMakeIn).
    const int dir = ::openat(parent, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    // Leftovers are found by listing the folder: in one the user may not
    // list, they stay, and the folder is made all the same.
    RemoveEndedWorkAt(dir, kSuffix, RemoveAbandoned);
    // Anyone can hold the system's temporary folder locked: the guard is
    // not waited for (work_names.h), and the folder's own lock keeps it.
    // Nor is it held in a folder the user may not list, which cannot be
    // opened to be locked.
    const WorkFolderGuard making(dir);
    std::random_device seed;
    std::mt19937 random(seed());
    int refused = 0;
    for (int attempt = 0; attempt < 100 && refused < kMostMadeFoldersRefused; ++attempt) {
        const wxString path = WorkName(parentPath, kSuffix, random() % 1000000000u);
        const wxString name = wxFileName(path).GetFullName();
        if (::mkdirat(dir, name.fn_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            break;
        }
        RunFolderMadeHookForTests(dir, name.fn_str());
        // Shared: a save into the folder takes the same lock shared while it
        // makes its work there (WorkFolderGuard); a search for leftovers
        // cannot take it whole while either holds it.
        const int fd = ::openat(dir, name.fn_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            continue;  // a search for leftovers took it before its lock
        if (fd < 0 && (errno == ELOOP || errno == ENOTDIR)) {
            ++refused;  // another user put a link or a file at its name: it stays
            continue;
        }
        if (fd < 0) {
            // Not used without its descriptor, through which alone it is
            // removed (a later call tries again).
            ::unlinkat(dir, name.fn_str(), AT_REMOVEDIR);
            break;
        }
        // What another user renamed into its name at once (a folder of
        // theirs, or one of the user's that is open to others or holds
        // anything) is not this one's: nothing is put in it, and it stays as
        // it is.
        if (!IsFolderJustMade(dir, fd, 0700)) {
            ++refused;
            ::close(fd);
            continue;
        }
        const bool locked = Flock(fd, LOCK_SH | LOCK_NB);
        // A search that took the folder in the moment before its lock holds
        // the lock now, or has removed the folder; a file system without
        // locks keeps it unlocked, as no search can take it there either.
        if ((!locked && errno == EWOULDBLOCK) || (locked && !StillInPlaceAt(fd, dir, name.fn_str()))) {
            ::close(fd);
            continue;
        }
        // Marked as the program's own before anything is put in it: only a
        // folder with this mark is ever taken for a killed run's leftover.
        const int mark = ::openat(fd, WorkFolderLockName(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (mark < 0) {
            ::close(fd);
            ::unlinkat(dir, name.fn_str(), AT_REMOVEDIR);  // still empty
            break;
        }
        ::close(mark);
        lock_ = fd;
        parent_ = dir;
        name_ = std::string(name.fn_str());
        path_ = path;
        return true;
    }
    ::close(dir);
    return false;
}

void TempFolder::Remove()
{
    // Through the descriptor that holds its lock, never by its name: a
    // folder renamed into that name meanwhile stays.
    if (!path_.empty())
        RemoveFolderAt(parent_, name_.c_str(), lock_, nullptr, path_, nullptr);
    path_.clear();
    for (int* fd : {&lock_, &parent_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}
