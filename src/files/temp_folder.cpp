#include "files/temp_folder.h"

#include "files/remove_tree.h"
#include "files/work_names.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kSuffix = ".temp";
constexpr const char* kSavePart = ".part";

bool IsAsciiAlnum(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Removes the files the program writes in the abandoned folder `name` of
// `parent`, then the folder when nothing else is left in it. Links are
// removed as links, never followed; folders and other files stay, and so
// the folder with them.
bool RemoveAbandoned(int parent, const char* name)
{
    const int dir = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return false;
    // Only a folder of this user, whose lock no one holds (its process may
    // have been another copy of the program in another PID namespace).
    if (!IsOwnedByUser(dir) || !Flock(dir, LOCK_EX | LOCK_NB)) {
        ::close(dir);
        return false;
    }
    DIR* entries = ::fdopendir(dir);  // takes `dir`
    if (!entries) {
        ::close(dir);
        return false;
    }
    struct stat st;
    while (const dirent* entry = ::readdir(entries)) {
        const wxString file(entry->d_name, *wxConvFileName);
        if (!IsTempFolderFileName(file))
            continue;
        if (::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    // Removed while its lock is held: a maker that takes the lock after
    // this finds its folder gone (TempFolder::Make).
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

TempFolder::~TempFolder()
{
    if (lock_ >= 0)
        ::close(lock_);
}

bool TempFolder::Make(const wxString& parent)
{
    if (!path_.empty())
        return true;
    RemoveAbandonedTempFolders(parent);
    // Anyone can hold the system's temporary folder locked: the guard is
    // not waited for (work_names.h), and the folder's own lock keeps it.
    const WorkFolderGuard making(parent);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const wxString path = WorkName(parent, kSuffix, random() % 1000000000u);
        if (::mkdir(path.fn_str(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // Shared: a save into the folder takes the same lock shared while it
        // makes its work there (WorkFolderGuard); a search for leftovers
        // cannot take it whole while either holds it.
        const int fd = ::open(path.fn_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            continue;  // a search for leftovers took it before its lock
        if (fd < 0) {
            // Not used without its descriptor, through which alone it is
            // removed (a later call tries again).
            ::rmdir(path.fn_str());
            return false;
        }
        const bool locked = Flock(fd, LOCK_SH | LOCK_NB);
        // A search that took the folder in the moment before its lock holds
        // the lock now, or has removed the folder; a file system without
        // locks keeps it unlocked, as no search can take it there either.
        if ((!locked && errno == EWOULDBLOCK) || (locked && !StillInPlace(fd, path))) {
            ::close(fd);
            continue;
        }
        lock_ = fd;
        path_ = path;
        return true;
    }
    return false;
}

void TempFolder::Remove()
{
    if (!path_.empty()) {
        // Through the descriptor that holds its lock, never by its name: a
        // folder renamed into that name meanwhile stays. One that cannot be
        // reached now is left to a later start's search.
        const int parent = ::open(wxFileName(path_).GetPath().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent >= 0) {
            RemoveFolderAt(parent, wxFileName(path_).GetFullName().fn_str(), lock_, nullptr, path_, nullptr);
            ::close(parent);
        }
    }
    path_.clear();
    if (lock_ >= 0)
        ::close(lock_);
    lock_ = -1;
}
