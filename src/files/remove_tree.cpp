#include "files/remove_tree.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::function<void(const char* name)>& RemovalHook()
{
    static std::function<void(const char* name)> hook;
    return hook;
}

std::string Bytes(const wxString& path)
{
    return std::string(path.fn_str());
}

// Notes the first failure only.
bool Fail(std::string& failed, const std::string& path)
{
    if (failed.empty())
        failed = path;
    return false;
}

std::string ProcPathOf(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// The bits of the open file `fd` (any descriptor of it, O_PATH too).
bool SetMode(int fd, mode_t mode)
{
    return ::fchmod(fd, mode) == 0 || (errno == EBADF && ::chmod(ProcPathOf(fd).c_str(), mode) == 0);
}

bool RemoveAt(int parent, const char* name, const std::string& path, std::string& failed);

// A listing of the open folder `folder`, on a descriptor of its own: a copy
// of `folder`, or, where that was opened O_PATH (while the user could not
// read the folder), the folder opened again through it for reading, which
// it can be once the user has their rights back. Null where it cannot be.
DIR* OpenToList(int folder)
{
    const int flags = ::fcntl(folder, F_GETFL);
    if (flags < 0)
        return nullptr;
    // An O_PATH descriptor is taken by fdopendir, but cannot be read.
    const int fd = (flags & O_PATH) != 0 ? ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                         : ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir && fd >= 0)
        ::close(fd);
    return dir;
}

// Removes every entry of the open folder `folder` but `last`, each through
// `folder`; the others go on after one that fails.
bool Empty(int folder, const char* last, const std::string& path, std::string& failed)
{
    // fdopendir takes the descriptor it reads: a copy, so `folder` stays the
    // caller's.
    DIR* dir = OpenToList(folder);
    if (!dir)
        return Fail(failed, path);
    ::rewinddir(dir);
    std::vector<std::string> names;
    // readdir gives null both at the end and on an error; errno alone tells
    // them apart. A folder that could not be listed whole is not empty.
    for (errno = 0; const dirent* entry = ::readdir(dir); errno = 0) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && (!last || name != last))
            names.push_back(name);
    }
    const bool listed = errno == 0;
    ::closedir(dir);
    if (!listed)
        return Fail(failed, path);
    bool ok = true;
    for (const std::string& name : names)
        ok = RemoveAt(folder, name.c_str(), path + "/" + name, failed) && ok;
    return ok;
}

bool RemoveFolder(int parent, const char* name, int folder, const char* last, const std::string& path,
                  std::string& failed, int* lastHeld = nullptr)
{
    mode_t before = 0;
    const bool opened = GiveUserRights(folder, before);
    bool ok = Empty(folder, last, path, failed);
    if (last && ::unlinkat(folder, last, 0) != 0 && errno != ENOENT)
        ok = Fail(failed, path + "/" + last);
    else if (last && lastHeld && *lastHeld >= 0)
        ::close(std::exchange(*lastHeld, -1));
    // Only the folder that was emptied: one renamed meanwhile stays where it
    // was taken, and what now stands at its name is not touched.
    struct stat st, now;
    if (ok && (::fstat(folder, &st) != 0 || ::fstatat(parent, name, &now, AT_SYMLINK_NOFOLLOW) != 0 ||
               !SameEntry(st, now) || ::unlinkat(parent, name, AT_REMOVEDIR) != 0))
        ok = Fail(failed, path);
    // What stays keeps the bits it had.
    if (!ok && opened)
        SetMode(folder, before);
    return ok;
}

bool RemoveAt(int parent, const char* name, const std::string& path, std::string& failed)
{
    if (RemovalHook())
        RemovalHook()(name);
    struct stat st;
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Fail(failed, path);
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(parent, name, 0) == 0 || Fail(failed, path);
    // A folder swapped for a link since fstatat is refused here (O_NOFOLLOW).
    // One the user may not read is opened all the same, to be given the
    // user's rights back (RemoveFolder) where it is the user's own.
    int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 && errno == EACCES)
        folder = ::openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return Fail(failed, path);
    const bool ok = RemoveFolder(parent, name, folder, nullptr, path, failed);
    ::close(folder);
    return ok;
}

wxString FromBytes(const std::string& bytes)
{
    return wxString(bytes.c_str(), *wxConvFileName);
}

}  // namespace

bool RemoveEntryAt(int parent, const char* name, const wxString& path, wxString* failed)
{
    std::string where;
    const bool ok = RemoveAt(parent, name, Bytes(path), where);
    if (!ok && failed)
        *failed = FromBytes(where);
    return ok;
}

bool RemoveFolderAt(int parent, const char* name, int folder, const char* last, const wxString& path, wxString* failed,
                    int* lastHeld)
{
    if (RemovalHook())
        RemovalHook()(name);
    std::string where;
    const bool ok = RemoveFolder(parent, name, folder, last, Bytes(path), where, lastHeld);
    if (!ok && failed)
        *failed = FromBytes(where);
    return ok;
}

bool RemoveTree(const wxString& path, wxString& error)
{
    const std::string full = Bytes(path);
    const size_t slash = full.find_last_of('/');
    const std::string parent = slash == std::string::npos ? std::string(".") : full.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        error = path;
        return false;
    }
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = path;
        return false;
    }
    const bool ok = RemoveEntryAt(fd, name.c_str(), path, &error);
    ::close(fd);
    return ok;
}

bool GiveUserRights(int folder, mode_t& before)
{
    struct stat st;
    if (::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & S_IRWXU) == S_IRWXU)
        return false;
    before = st.st_mode & 07777;
    return SetMode(folder, before | S_IRWXU);
}

void PutModeBack(int folder, mode_t mode)
{
    SetMode(folder, mode);
}

void RunRemovalHookForTests(const char* name)
{
    if (RemovalHook())
        RemovalHook()(name);
}

void SetRemovalHookForTests(std::function<void(const char* name)> hook)
{
    RemovalHook() = std::move(hook);
}

bool SameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
