#include "files/work_names.h"

#include <wx/utils.h>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kWorkPrefix = ".tarvelo-";
// Inside a work folder; removed before the folder takes its target's place.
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

bool Flock(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Whether the lock of the file `name` in the folder `dir` can be taken now.
// Opened for writing, as network file systems lend flock only to files open
// for writing; a file that cannot be opened so is kept.
bool LockIsFree(int dir, const char* name)
{
    const int fd = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = Flock(fd, LOCK_EX | LOCK_NB);
    ::close(fd);
    return free;
}

// Whether the work `name` in the folder `dir` is held by no one. A work
// folder without its lock file is a leftover only when no work in progress
// is being made or put in place (`settled`): in those moments it has none.
bool NoOneHolds(int dir, const char* name, bool settled)
{
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (S_ISREG(st.st_mode))
        return LockIsFree(dir, name);
    if (!S_ISDIR(st.st_mode))
        return false;
    const int folder = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    bool free = false;
    if (::fstatat(folder, kLockName, &st, AT_SYMLINK_NOFOLLOW) == 0)
        free = S_ISREG(st.st_mode) && LockIsFree(folder, kLockName);
    else
        free = errno == ENOENT && settled;
    ::close(folder);
    return free;
}

}  // namespace

wxString WorkName(const wxString& folder, const char* suffix, unsigned n)
{
    return wxString::Format("%s%c%s%lu-%u%s", folder, wxFILE_SEP_PATH, kWorkPrefix, wxGetProcessId(), n, suffix);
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
    // Without the lock (a file system that has none), work is made as
    // before; the search for leftovers there keeps work folders without
    // their lock file.
    if (fd_ >= 0)
        Flock(fd_, LOCK_SH);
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

int LockWorkFolder(const wxString& folder)
{
    const wxString path = folder + wxFILE_SEP_PATH + kLockName;
    const int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // On a file system without locks the file still keeps the folder: no
    // one can take its lock there either.
    if (fd >= 0)
        LockWork(fd);
    return fd;
}

void UnlockWorkFolder(const wxString& folder, int fd)
{
    if (fd < 0)
        return;
    ::unlink((folder + wxFILE_SEP_PATH + kLockName).fn_str());
    ::close(fd);
}

std::vector<wxString> LeftoverWork(const wxString& folder, const char* suffix, bool* busy)
{
    std::vector<wxString> leftovers;
    if (busy)
        *busy = false;
    const int dir = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return leftovers;
    // No new work can appear unlocked while this is held.
    const bool settled = Flock(dir, LOCK_EX | LOCK_NB);
    if (!settled && errno == EWOULDBLOCK) {
        ::close(dir);
        if (busy)
            *busy = true;
        return leftovers;
    }
    DIR* entries = ::fdopendir(dir);  // takes `dir`; closing it ends the lock
    if (!entries) {
        ::close(dir);
        return leftovers;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const wxString name(entry->d_name, *wxConvFileName);
        const unsigned long pid = WorkNameProcess(name, suffix);
        if (pid != 0 && ProcessIsGone(pid) && NoOneHolds(::dirfd(entries), entry->d_name, settled))
            leftovers.push_back(folder + wxFILE_SEP_PATH + name);
    }
    ::closedir(entries);
    return leftovers;
}
