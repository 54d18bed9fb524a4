#include "files/output_file.h"

#include "files/work_names.h"
#include "files/xml_chars.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <new>
#include <set>
#include <vector>
#include <utility>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kFlushAt = 64 * 1024;

std::string Bytes(const wxString& text)
{
    return std::string(text.fn_str());
}

// The error a plain write would meet on the existing file `name` of `dir`
// that is not writable, or 0. A file whose permission bits allow no writing
// at all is read-only for everyone, whoever runs the program. What is no
// file (a link at a name the program chose, a folder) is judged by the
// rename.
int TargetWriteError(int dir, const char* name)
{
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return 0;
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    return ::faccessat(dir, name, W_OK, 0) != 0 ? errno : 0;
}

// Removes from the open folder `dir`, once per folder and run, the
// temporary files of saves that never ended (a save that is killed leaves
// its own behind).
void RemoveLeftoverParts(int dir)
{
    static std::set<std::pair<dev_t, ino_t>> cleaned;
    struct stat st;
    if (::fstat(dir, &st) != 0 || cleaned.count({st.st_dev, st.st_ino}))
        return;
    bool busy = false;
    RemoveLeftoverFilesAt(dir, ".part", &busy);
    if (!busy)
        cleaned.insert({st.st_dev, st.st_ino});
}

// The folder `name` of the open folder `dir` (a name, or ".." for the
// folder above it), opened for reading where the user may read it, else
// as a place only (O_PATH): a folder of theirs that they may write in but
// not list (0300) still takes what is made and written in it through this
// descriptor.
int OpenFolderAt(int dir, const char* name, int flags)
{
    const int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::openat(dir, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
}

// The folder `name` of the open folder `dir`, never through a link: one at
// the name is refused (ELOOP), as is anything else that is no folder
// (ENOTDIR). Asked for a folder, the system says ENOTDIR for both.
int OpenSubfolder(int dir, const char* name)
{
    const int fd = OpenFolderAt(dir, name, O_NOFOLLOW);
    struct stat st;
    if (fd < 0 && errno == ENOTDIR) {
        const bool link = ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        errno = link ? ELOOP : ENOTDIR;
    }
    return fd;
}

// The parts of `path` between its slashes, empty ones left out.
std::vector<std::string> PartsOf(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The folders `parts` below the open folder `folder`, as MakeFoldersAt
// makes them. Where `upward`, a ".." goes to the folder above the one
// reached, as the system goes there from it (a path the user named);
// otherwise it is refused (EINVAL).
int MakeFolders(int folder, const std::vector<std::string>& parts, unsigned mode, int* made, bool upward)
{
    if (made)
        *made = 0;
    if (!upward && std::find(parts.begin(), parts.end(), "..") != parts.end()) {
        errno = EINVAL;  // refused before anything is made
        return -1;
    }
    int current = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    for (const std::string& name : parts) {
        if (current < 0)
            break;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            const int above = OpenFolderAt(current, "..", 0);
            const int error = errno;
            ::close(current);
            current = above;
            errno = error;
            continue;
        }
        const bool madeHere = ::mkdirat(current, name.c_str(), mode) == 0;
        if (madeHere) {
            RunFolderMadeHookForTests(current, name.c_str());
            if (made)
                ++*made;
        } else if (errno != EEXIST) {
            const int error = errno;
            ::close(current);
            errno = error;
            return -1;
        }
        // A folder that stood there is the user's path, followed as the
        // system follows it. One made here is filled only while it is the
        // one made (IsFolderJustMade): whatever another user renamed to its
        // name in the moment between stays as it is, and nothing is written
        // into it (EEXIST).
        int next = OpenSubfolder(current, name.c_str());
        if (madeHere && next >= 0 && !IsFolderJustMade(current, next, mode)) {
            ::close(next);
            next = -1;
            errno = EEXIST;
        }
        const int error = errno;
        ::close(current);
        current = next;
        errno = error;
    }
    return current;
}

std::function<void(const char* name)>& CommitHook()
{
    static std::function<void(const char* name)> hook;
    return hook;
}

std::function<void(int folder, const char* temp)>& WriteHook()
{
    static std::function<void(int folder, const char* temp)> hook;
    return hook;
}

// "folder" and "name" of an absolute path; "/" is the folder of "/name".
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.find_last_of('/');
    folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SetCommitHookForTests(std::function<void(const char* name)> hook)
{
    CommitHook() = std::move(hook);
}

void SetWriteHookForTests(std::function<void(int folder, const char* temp)> hook)
{
    WriteHook() = std::move(hook);
}

bool PathOfDescriptor(int fd, std::string& path)
{
    char link[PATH_MAX];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(proc.c_str(), link, sizeof link);
    if (size <= 0 || static_cast<size_t>(size) >= sizeof link || link[0] != '/')
        return false;
    path.assign(link, static_cast<size_t>(size));
    return true;
}

int OpenUserFolder(const wxString& path)
{
    return ::open(path.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int OpenOrMakeUserFolder(const wxString& path, unsigned mode, int* made)
{
    if (made)
        *made = 0;
    const std::string whole = Bytes(path);
    const int found = OpenFolderAt(AT_FDCWD, whole.c_str(), 0);
    if (found >= 0 || errno != ENOENT)
        return found;
    // The nearest folder above it that stands is the user's named path, as
    // the system reaches it (links and ".." included); each one missing
    // below it is made through the one above, and filled only while it is
    // the one made. A ".." after a folder made goes back to the folder
    // above that one, as `mkdir -p` goes.
    const std::vector<std::string> parts = PartsOf(whole);
    const bool absolute = !whole.empty() && whole[0] == '/';
    int standing = -1;
    size_t kept = parts.size();
    while (standing < 0 && kept > 0) {
        --kept;
        std::string above = absolute ? "/" : "";
        for (size_t i = 0; i < kept; ++i)
            above += (i > 0 ? "/" : "") + parts[i];
        standing = OpenFolderAt(AT_FDCWD, above.empty() ? "." : above.c_str(), 0);
        if (standing < 0 && errno != ENOENT)
            return -1;
    }
    if (standing < 0)
        return -1;
    const int folder =
        MakeFolders(standing, std::vector<std::string>(parts.begin() + kept, parts.end()), mode, made, true);
    const int error = errno;
    ::close(standing);
    errno = error;
    return folder;
}

int MakeFoldersAt(int folder, const wxString& relative, unsigned mode, int* made)
{
    return MakeFolders(folder, PartsOf(Bytes(relative)), mode, made, false);
}

wxString FolderNotReachedReason(int error, int made)
{
    if (made > 0 && (error == EEXIST || error == ELOOP || error == ENOTDIR || error == ENOENT))
        return _("the folder made there was moved away or replaced before anything was written into it");
    return wxSysErrorMsgStr(error);
}

void StreamSink::Write(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    stream_.Write(utf8.data(), utf8.length());
}

bool StreamSink::IsOk() const
{
    return stream_.IsOk();
}

OutputFile::OutputFile(const wxString& target, bool xmlSafe, NameKind kind) : xmlSafe_(xmlSafe)
{
    wxFileName absolute(target);
    absolute.MakeAbsolute();
    const wxString path = absolute.GetFullPath();
    const ChosenName* chosen = ChosenName::Find(path);
    bool opened = false;
    if (chosen && chosen->Folder() >= 0)
        opened = OpenAt(chosen->Folder(), absolute.GetFullName());
    else if (kind == NameKind::Chosen || chosen)
        opened = OpenFolder(path);
    else
        opened = OpenThroughUserLink(path);
    if (opened)
        Open();
    else
        WriteFailureWatch::Heard(FailureReason());
}

OutputFile::OutputFile(int folder, const wxString& name, const wxString& /*path*/, bool xmlSafe) : xmlSafe_(xmlSafe)
{
    if (OpenAt(folder, name))
        Open();
    else
        WriteFailureWatch::Heard(FailureReason());
}

// The entry `name` (one name) of the open folder `folder`, through a
// descriptor of its own for that folder.
bool OutputFile::OpenAt(int folder, const wxString& name)
{
    name_ = Bytes(name);
    dir_ = OpenFolderAt(folder, ".", 0);
    if (dir_ < 0)
        error_ = errno;
    else if (name_.empty() || name_ == "." || name_ == ".." || name_.find('/') != std::string::npos)
        error_ = EINVAL;
    return error_ == 0;
}

// The folder of `path` (the user's or the program's: the kernel follows
// links on the way to it), and the name in it, taken as it is.
bool OutputFile::OpenFolder(const wxString& path)
{
    std::string folder;
    SplitPath(Bytes(path), folder, name_);
    if (name_.empty() || name_ == "." || name_ == "..") {
        error_ = EISDIR;
        return false;
    }
    dir_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0)
        error_ = errno;
    return dir_ >= 0;
}

// A link at the user's name is followed by the kernel, never read here: its
// protections hold (a link in a sticky folder that others may write in,
// owned by another user, is refused: "Permission denied"), and where it
// went is read from the file it opened. A link to no file yet makes that
// file, as a plain write would, so that the link stays a link.
bool OutputFile::OpenThroughUserLink(const wxString& path)
{
    struct stat st;
    if (::lstat(path.fn_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return OpenFolder(path);
    int fd = ::open(path.fn_str(), O_PATH | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        struct stat made;
        if (fd >= 0 && ::fstat(fd, &made) == 0 && S_ISREG(made.st_mode) && made.st_size == 0) {
            made_ = true;
            madeDev_ = made.st_dev;
            madeIno_ = made.st_ino;
        }
    }
    std::string real;
    const bool found = fd >= 0 && PathOfDescriptor(fd, real);
    if (!found)
        error_ = fd < 0 ? errno : ENOENT;
    if (fd >= 0)
        ::close(fd);
    if (!found)
        return false;
    const bool opened = OpenFolder(wxString(real.c_str(), *wxConvFileName));
    if (!opened)
        made_ = false;  // not reached: left as the kernel made it
    return opened;
}

// Makes the temporary file in the target's folder.
void OutputFile::Open()
{
    // As a plain write would, a target the user made read-only is refused.
    error_ = TargetWriteError(dir_, name_.c_str());
    if (error_ != 0) {
        RemoveMadeFile();
        WriteFailureWatch::Heard(FailureReason());
        return;
    }
    RemoveLeftoverParts(dir_);
    // A name no one can guess, locked for as long as it exists: until it is
    // renamed or removed. The guard is not waited for where others can hold
    // the folder (work_names.h).
    const WorkFolderGuard guard(dir_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::string temp = RandomWorkName(".part");
        // Private until the whole text is in it: a descriptor another user
        // opened meanwhile would read it all after the rename.
        const int fd = ::openat(dir_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // A search for leftovers that took the file in the moment
            // before its lock holds the lock now, or has removed the file:
            // another name then.
            const bool locked = LockWork(fd);
            if ((!locked && errno == EWOULDBLOCK) || (locked && !StillInPlaceAt(fd, dir_, temp.c_str()))) {
                ::close(fd);
                error_ = EEXIST;
                continue;
            }
            fd_ = fd;
            temp_ = temp;
            error_ = 0;
            if (::fstat(fd_, &tempFile_) != 0)
                tempFile_ = {};  // unknown: it is then left at its name
            // The lock outlives the writing descriptor, closed before the
            // rename so that its errors are heard.
            if (locked)
                lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        } else {
            error_ = errno;
            if (errno != EEXIST)
                break;  // no permission, a full disk: trying again will not help
        }
    }
    if (fd_ < 0) {
        RemoveMadeFile();
        WriteFailureWatch::Heard(FailureReason());
    }
}

OutputFile::~OutputFile()
{
    Discard();
    if (dir_ >= 0)
        ::close(dir_);
}

void OutputFile::Write(const wxString& text)
{
    if (fd_ < 0 || failed_)
        return;
    // The buffer points into the string's own cache: keep the string alive.
    const wxString safe = xmlSafe_ ? DropNonXmlChars(text) : text;
    const wxScopedCharBuffer utf8 = safe.utf8_str();
    buffer_.append(utf8.data(), utf8.length());
    if (buffer_.size() >= kFlushAt)
        Flush();
}

void OutputFile::WriteBytes(const void* data, size_t size)
{
    if (fd_ < 0 || failed_)
        return;
    buffer_.append(static_cast<const char*>(data), size);
    if (buffer_.size() >= kFlushAt)
        Flush();
}

bool OutputFile::Flush()
{
    size_t done = 0;
    while (!failed_ && done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Step(false);
            failed_ = true;
        } else
            done += static_cast<size_t>(n);
    }
    buffer_.clear();
    if (done > 0 && WriteHook())
        WriteHook()(dir_, temp_.c_str());
    return !failed_;
}

bool OutputFile::Commit()
{
    if (fd_ < 0)
        return false;  // heard when it could not be made
    // On the disk before the rename, so a crash leaves the old file or the
    // whole new one, never an empty one.
    bool ok = Flush() && Step(::fsync(fd_) == 0) && Step(KeepTargetAccess());
    struct stat written {};
    ok = ok && Step(::fstat(fd_, &written) == 0);
    ok = Step(::close(fd_) == 0) && ok;
    fd_ = -1;
    // In the folder it was made in, onto the name there: a link at that
    // name is replaced, never followed.
    if (ok && CommitHook())
        CommitHook()(name_.c_str());
    if (ok)
        ok = Step(::renameat(dir_, temp_.c_str(), dir_, name_.c_str()) == 0);
    if (!ok) {
        RemoveTemp();
        RemoveMadeFile();
        WriteFailureWatch::Heard(FailureReason());
    }
    temp_.clear();
    made_ = false;
    ReleaseLock();
    if (ok) {
        written_ = written;
        ::fsync(dir_);  // the rename itself reaches the disk with the folder
    }
    return ok;
}

// Notes the error of the first step that failed.
bool OutputFile::Step(bool ok)
{
    if (!ok && error_ == 0)
        error_ = errno != 0 ? errno : EIO;
    return ok;
}

wxString OutputFile::FailureReason() const
{
    return WithReason(wxSysErrorMsgStr(error_ != 0 ? error_ : EIO), left_);
}

// The path of the entry `name` of the target's folder, as the kernel
// resolves the folder now (its name alone where it does not tell).
wxString OutputFile::PathOf(const std::string& name) const
{
    std::string folder;
    const wxString entry(name.c_str(), *wxConvFileName);
    if (!PathOfDescriptor(dir_, folder))
        return entry;
    return wxString(folder.c_str(), *wxConvFileName) + (folder == "/" ? "" : "/") + entry;
}

// Removes the file `name` of the target's folder that this save wrote,
// known by `file` (device and inode, from its own descriptor), never by
// what stands at the name: whatever another user renamed to the name in the
// moment it went, and that is left under a hidden name, is named in the
// failure's reason.
void OutputFile::RemoveOwnFile(const std::string& name, const struct stat& file)
{
    try {
        wxString kept;
        const wxString path = PathOf(name);
        if (RemoveWrittenFileAt(dir_, name.c_str(), file, path, &kept) || kept.empty())
            return;
        if (!left_.empty())
            left_ += "\n";
        left_ += wxString::Format(_("As the save was taken back, something else was put at %s in the moment its "
                                    "file was removed; it is kept as %s"),
                                  path, kept);
    } catch (const std::bad_alloc&) {
        // Memory ran out (a save dropped as an exception ends its writer):
        // the file stays at its name, private; a temporary file is then a
        // leftover for the next run to remove.
    }
}

// The temporary file, while it is the one this save made.
void OutputFile::RemoveTemp()
{
    if (!temp_.empty() && tempFile_.st_ino != 0)
        RemoveOwnFile(temp_, tempFile_);
    temp_.clear();
}

// The file replaced (or copied) lends the new one who may read and write
// it (files/file_access.h); a new file gets what a plain open would give it.
bool OutputFile::KeepTargetAccess()
{
    if (model_.IsRead())
        return model_.GiveTo(fd_, dir_);
    // Reached by the name in its folder, never through a link: one at the
    // program's name is replaced as a new file would be.
    const int target = ::openat(dir_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (target < 0 || ::fstat(target, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (target >= 0)
            ::close(target);
        return FileAccess::GiveNewFileAccess(fd_, dir_);
    }
    FileAccess replaced;
    const bool read = replaced.Read(target);
    const int error = errno;
    ::close(target);
    errno = error;
    return read && replaced.GiveTo(fd_, dir_);
}

bool OutputFile::KeepAccessOf(int source)
{
    return model_.Read(source);
}

bool OutputFile::KeepAccessOfOriginal(int source)
{
    if (!model_.Read(source))
        return false;
    model_.AsUsersNewFile();
    return true;
}

// The empty file a link to no file made for this save, while it is still
// that file and still empty: a save that failed leaves nothing.
void OutputFile::RemoveMadeFile()
{
    if (!made_ || dir_ < 0)
        return;
    made_ = false;
    struct stat st;
    if (::fstatat(dir_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
        st.st_dev == madeDev_ && st.st_ino == madeIno_)
        RemoveOwnFile(name_, st);
}

void OutputFile::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        RemoveTemp();
        RemoveMadeFile();
    }
    ReleaseLock();
    buffer_.clear();
}

void OutputFile::ReleaseLock()
{
    if (lock_ >= 0)
        ::close(lock_);
    lock_ = -1;
}

size_t OutputFileStream::OnSysWrite(const void* buffer, size_t size)
{
    file_.WriteBytes(buffer, size);
    if (!file_.IsOk()) {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    return size;
}

bool WriteFileAtomically(const wxString& path, const wxString& text, wxString* reason)
{
    OutputFile file(path);
    file.Write(text);
    if (file.Commit())
        return true;
    if (reason)
        *reason = file.FailureReason();
    return false;
}

bool CopyFileAtomically(const wxString& from, const wxString& to, wxString* reason, NameKind kind)
{
    const int source = ::open(from.fn_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        if (reason)
            *reason = wxSysErrorMsgStr(errno);
        return false;
    }
    OutputFile file(to, false, kind);
    const bool copied = CopyInto(source, file, reason);
    ::close(source);
    return copied;
}

bool CopyInto(int source, OutputFile& file, wxString* reason)
{
    if (!file.KeepAccessOf(source)) {  // a private file's copy stays private
        if (reason)
            *reason = wxSysErrorMsgStr(errno);
        file.Discard();
        return false;
    }
    std::string chunk(1 << 16, '\0');
    int readError = 0;
    for (;;) {
        const ssize_t got = ::read(source, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            readError = errno;
        if (got <= 0 || !file.IsOk())
            break;
        file.WriteBytes(chunk.data(), static_cast<size_t>(got));
    }
    if (readError == 0 && file.Commit())
        return true;
    file.Discard();
    if (reason)
        *reason = readError != 0 ? wxSysErrorMsgStr(readError) : file.FailureReason();
    return false;
}

namespace {

thread_local WriteFailureWatch* innermostWatch = nullptr;
thread_local ChosenName* innermostChosen = nullptr;

}  // namespace

ChosenName::ChosenName(const wxString& path) : outer_(innermostChosen)
{
    wxFileName absolute(path);
    absolute.MakeAbsolute();
    path_ = absolute.GetFullPath();
    innermostChosen = this;
}

ChosenName::ChosenName(int folder, const wxString& path) : ChosenName(path)
{
    folder_ = folder;
}

ChosenName::~ChosenName()
{
    innermostChosen = outer_;
}

const ChosenName* ChosenName::Find(const wxString& absolutePath)
{
    for (const ChosenName* scope = innermostChosen; scope; scope = scope->outer_)
        if (scope->path_ == absolutePath)
            return scope;
    return nullptr;
}

WriteFailureWatch::WriteFailureWatch() : outer_(innermostWatch)
{
    innermostWatch = this;
}

WriteFailureWatch::~WriteFailureWatch()
{
    innermostWatch = outer_;
}

void WriteFailureWatch::Heard(const wxString& reason)
{
    if (innermostWatch && innermostWatch->reason_.empty())
        innermostWatch->reason_ = reason;
}

wxString WithReason(const wxString& message, const wxString& reason)
{
    return reason.empty() ? message : message + "\n" + reason;
}

wxString CouldNotWrite(const wxString& path, const wxString& reason)
{
    return WithReason(wxString::Format(_("could not write %s"), path), reason);
}
