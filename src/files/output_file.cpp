#include "files/output_file.h"

#include "files/work_names.h"
#include "files/xml_chars.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kFlushAt = 64 * 1024;

// The error a plain write would meet on an existing target that is not
// writable, or 0. A file whose permission bits allow no writing at all is
// read-only for everyone, whoever runs the program.
int TargetWriteError(const wxString& target)
{
    struct stat st;
    if (::stat(target.fn_str(), &st) != 0)
        return 0;
    if (::access(target.fn_str(), W_OK) != 0)
        return errno;
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0 ? EACCES : 0;
}

// Removes from `folder`, once per folder and run, the temporary files
// of saves that never ended (a save that is killed leaves its own behind).
void RemoveLeftoverParts(const wxString& folder)
{
    static std::set<wxString> cleaned;
    if (cleaned.count(folder))
        return;
    bool busy = false;
    RemoveLeftoverFiles(folder, ".part", &busy);
    if (!busy)
        cleaned.insert(folder);
}

}  // namespace

wxString FollowLinks(const wxString& path)
{
    wxString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        char link[PATH_MAX];
        if (::lstat(current.fn_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        const ssize_t size = ::readlink(current.fn_str(), link, sizeof link);
        if (size <= 0 || static_cast<size_t>(size) >= sizeof link)
            break;
        const wxString named(link, *wxConvFileName, static_cast<size_t>(size));
        current = named.StartsWith("/") ? named : wxFileName(current).GetPath() + wxFILE_SEP_PATH + named;
    }
    return current;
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

OutputFile::OutputFile(const wxString& target, bool xmlSafe) : target_(target), xmlSafe_(xmlSafe)
{
    wxFileName absolute(target);
    absolute.MakeAbsolute();
    target_ = FollowLinks(absolute.GetFullPath());
    const wxFileName name(target_);
    // As a plain write would, a target the user made read-only is refused.
    error_ = TargetWriteError(target_);
    if (error_ != 0) {
        WriteFailureWatch::Heard(FailureReason());
        return;
    }
    RemoveLeftoverParts(name.GetPath());
    // A short name, whatever the length of the target's, locked for as
    // long as it exists: until it is renamed or removed. The guard is not
    // waited for where others can hold the folder (work_names.h).
    static unsigned counter = 0;
    const WorkFolderGuard guard(name.GetPath());
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        wxString temp = WorkName(name.GetPath(), ".part", ++counter);
        int fd = ::open(temp.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A search for leftovers that took the file in the moment
            // before its lock holds the lock now, or has removed the file:
            // another name then.
            const bool locked = LockWork(fd);
            if ((!locked && errno == EWOULDBLOCK) || (locked && !StillInPlace(fd, temp))) {
                ::close(fd);
                continue;
            }
            fd_ = fd;
            temp_ = temp;
            // The lock outlives the writing descriptor, closed before the
            // rename so that its errors are heard.
            if (locked)
                lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        } else if (errno != EEXIST) {
            error_ = errno;
            break;  // no such folder, no permission: trying again will not help
        }
    }
    if (fd_ < 0)
        WriteFailureWatch::Heard(FailureReason());
}

OutputFile::~OutputFile()
{
    Discard();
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
    return !failed_;
}

bool OutputFile::Commit()
{
    if (fd_ < 0)
        return false;  // heard when it could not be made
    // On the disk before the rename, so a crash leaves the old file or the
    // whole new one, never an empty one.
    bool ok = Flush() && Step(::fsync(fd_) == 0) && Step(KeepTargetMode());
    ok = Step(::close(fd_) == 0) && ok;
    fd_ = -1;
    if (ok)
        ok = Step(::rename(temp_.fn_str(), target_.fn_str()) == 0);
    if (!ok) {
        ::unlink(temp_.fn_str());
        WriteFailureWatch::Heard(FailureReason());
    }
    temp_.clear();
    ReleaseLock();
    if (ok) {
        // The rename itself reaches the disk with the folder.
        const int dir = ::open(wxFileName(target_).GetPath().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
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
    return wxSysErrorMsgStr(error_ != 0 ? error_ : EIO);
}

// A file replaced keeps its permission bits (a private project stays
// private); a new one gets those the user's mask allows.
bool OutputFile::KeepTargetMode()
{
    struct stat target;
    if (::stat((modeOf_.empty() ? target_ : modeOf_).fn_str(), &target) != 0)
        return true;
    return ::fchmod(fd_, target.st_mode & 07777) == 0;
}

void OutputFile::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.fn_str());
        temp_.clear();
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

bool CopyFileAtomically(const wxString& from, const wxString& to, wxString* reason)
{
    const int source = ::open(from.fn_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        if (reason)
            *reason = wxSysErrorMsgStr(errno);
        return false;
    }
    OutputFile file(to);
    file.KeepModeOf(from);  // a private file's copy stays private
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
    ::close(source);
    if (readError == 0 && file.Commit())
        return true;
    file.Discard();
    if (reason)
        *reason = readError != 0 ? wxSysErrorMsgStr(readError) : file.FailureReason();
    return false;
}

namespace {

thread_local WriteFailureWatch* innermostWatch = nullptr;

}  // namespace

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
