#pragma once
// Where the writers put their text: a sink. An OutputFile writes UTF-8 to a
// temporary file beside its target and puts it in place only when the whole
// text was written, so a failed write never leaves a half-written file where
// a good one was.

#include "files/file_access.h"

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <sys/stat.h>

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(const wxString& text) = 0;

    TextSink& operator<<(const wxString& text)
    {
        Write(text);
        return *this;
    }
    TextSink& operator<<(const char* text)
    {
        Write(wxString(text));
        return *this;
    }
};

// Collects the text in memory (tests, small pages).
class StringSink : public TextSink {
public:
    void Write(const wxString& text) override { text_ += text; }
    const wxString& Text() const { return text_; }

private:
    wxString text_;
};

// Writes UTF-8 onto a stream the caller owns.
class StreamSink : public TextSink {
public:
    explicit StreamSink(wxOutputStream& stream) : stream_(stream) {}
    void Write(const wxString& text) override;
    bool IsOk() const;

private:
    wxOutputStream& stream_;
};

// Whose name a file is saved under. The user's (typed in a dialog, given
// in a script): a link there is followed as the kernel follows it for any
// program, so its protections hold (a link in a shared sticky folder that
// is another user's is refused), and the file it names gets the text. One
// the program chose (a backup, a result named after its project, a page of
// a site, a work file): a link at that name is replaced, never followed.
// Either way the file is reached only through its folder's descriptor.
enum class NameKind { User, Chosen };

// A target that exists and is not writable is refused, as a plain write
// would refuse it ("Permission denied"). The temporary file has a short
// hidden name of the program's own that no one can guess
// (".tarvelo-PID-N.part", N random), made through the folder's descriptor
// without following a link, private to the user (0600) until the whole text
// is in it, and locked while it exists; those left by saves that were
// killed are removed when their folder is next written to.
class OutputFile : public TextSink {
public:
    // `xmlSafe`: leave out characters that XML cannot carry (HTML and XML
    // files), so that every file parses whatever the document held. A name
    // that a ChosenName of this thread covers is the program's.
    explicit OutputFile(const wxString& target, bool xmlSafe = false, NameKind kind = NameKind::User);
    // The entry `name` (one name, no folder) of the open folder `folder`, a
    // name the program chose; the descriptor stays the caller's. `path`
    // names the file in messages.
    OutputFile(int folder, const wxString& name, const wxString& path, bool xmlSafe = false);
    ~OutputFile() override;  // discards what was not committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the temporary file could not be created (for example, the
    // target's folder does not exist, or the target is read-only); writes
    // are then ignored.
    bool IsOpen() const { return fd_ >= 0; }
    void Write(const wxString& text) override;
    // Bytes as they are (archives, text already encoded).
    void WriteBytes(const void* data, size_t size);
    // False once a write has failed (a full disk): Commit will fail.
    bool IsOk() const { return fd_ >= 0 && !failed_; }

    // Flushes the temporary file to the disk, gives it who may read and
    // write the target it replaces (files/file_access.h: never wider),
    // closes it and renames it onto the target. False (and nothing left
    // behind, the target untouched) when any step failed.
    bool Commit();
    // The file whose access the target gets on Commit, in place of the
    // target it replaces (a copy's, the open file copied): its owner,
    // group, bits and ACL, taken by the same rule. False with errno when
    // they cannot be read.
    bool KeepAccessOf(int source);
    // The same for a new file of the user's made from `source` (a project
    // converted from it): no more open to others than `source`, but the
    // user may read and write it, and it takes no set-id or sticky bits.
    bool KeepAccessOfOriginal(int source);
    // Drops the temporary file; the target is untouched.
    void Discard();
    // The system's words for the first step that failed (a full disk, no
    // permission, no such folder), and on lines of their own the hidden
    // names under which the removal of what the save had made left what
    // another user renamed to its name in that moment.
    wxString FailureReason() const;
    // The file a Commit put in place, as its own descriptor gave it (device
    // and inode): what the program wrote, whatever stands at the target's
    // name later. Null until a Commit succeeded.
    const struct stat* Written() const { return written_.st_ino != 0 ? &written_ : nullptr; }

private:
    void Open();
    bool OpenThroughUserLink(const wxString& path);
    bool OpenFolder(const wxString& folder);
    bool OpenAt(int folder, const wxString& name);
    bool Flush();
    bool KeepTargetAccess();
    void ReleaseLock();
    void RemoveMadeFile();
    void RemoveTemp();
    void RemoveOwnFile(const std::string& name, const struct stat& file);
    wxString PathOf(const std::string& name) const;

    std::string name_;         // the target's entry in its folder
    std::string temp_;         // the temporary file's entry there
    struct stat tempFile_ {};  // the temporary file, as its descriptor gave it
    int dir_ = -1;             // the target's folder, through which alone both are reached
    FileAccess model_;         // what the target gets, where it is not the replaced file's
    // The file a link to no file made for a save to the user's name (its
    // device and inode), removed again when the save fails.
    bool made_ = false;
    unsigned long long madeDev_ = 0, madeIno_ = 0;
    int fd_ = -1;
    // The committed file (Written).
    struct stat written_ {};
    int lock_ = -1;  // holds the temporary file's lock (work_names.h)
    bool xmlSafe_;
    bool failed_ = false;
    int error_ = 0;  // errno of the first failed step
    wxString left_;  // what the removals left under hidden names, told with the failure
    std::string buffer_;

    bool Step(bool ok);
};

// A stream onto an OutputFile, for writers that speak streams (the text
// stream of a project file, a zip archive). The file stays the caller's:
// destroy the stream, then Commit the file.
class OutputFileStream : public wxOutputStream {
public:
    explicit OutputFileStream(OutputFile& file) : file_(file) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    OutputFile& file_;
};

// Writes the whole text as UTF-8 through an OutputFile; on failure the
// system's reason goes to `reason` when given.
bool WriteFileAtomically(const wxString& path, const wxString& text, wxString* reason = nullptr);

// Copies the file `from` to `to` through an OutputFile, so that `to` is the
// whole copy or stays as it was, with the permission bits of `from`; on
// failure the system's reason goes to `reason` when given. `kind` is whose
// name `to` is.
bool CopyFileAtomically(const wxString& from, const wxString& to, wxString* reason = nullptr,
                        NameKind kind = NameKind::User);

// Copies what is left to read of the open file `source` into `file`, which
// gets its permission bits, and commits it; as CopyFileAtomically.
bool CopyInto(int source, OutputFile& file, wxString* reason = nullptr);

// While alive, a save of this thread to `path` (as the save is given it,
// made absolute) is to a name the program chose (NameKind::Chosen), for
// saves that reach their writer by path alone (a script's results named
// after their project). Scopes nest.
class ChosenName {
public:
    explicit ChosenName(const wxString& path);
    // The same for `path`, a folder's path and one name in it, where the
    // folder is open as `folder` (the caller's, open while this lives): the
    // save reaches the name through that descriptor, wherever the folder
    // has gone meanwhile and whatever now stands at its path. -1: by path.
    ChosenName(int folder, const wxString& path);
    ~ChosenName();
    ChosenName(const ChosenName&) = delete;
    ChosenName& operator=(const ChosenName&) = delete;

    // The innermost scope that covers `absolutePath`, or null.
    static const ChosenName* Find(const wxString& absolutePath);
    // The open folder through which it reaches its name, or -1 (by path).
    int Folder() const { return folder_; }

private:
    ChosenName* outer_;
    wxString path_;
    int folder_ = -1;
};

// The open folder of the user's `path`: the kernel follows links on the
// way, as for any program. -1 with errno when it cannot be opened.
int OpenUserFolder(const wxString& path);
// The user's folder `path`, made with `mode` where it is missing (and the
// folders above it, as a plain `mkdir -p` makes them, a ".." after a
// missing folder going back to the one above it): its descriptor, or -1
// with errno. Where it stands, or another makes it first, it is the
// user's named path, and the kernel follows links to it as for any folder
// the user names; one they may write in but not list is opened as a place
// only (O_PATH), which the saves through it accept. Each one made here
// (it, and the folders above it that were missing) is made and opened
// through the folder above it, never through a link, and only while it is
// the folder made (MakeFoldersAt): whatever another user renamed to its
// name in the moment between stays as it is, and -1 with EEXIST (ELOOP for
// a link, ENOTDIR for a file, ENOENT where nothing stands there). `made`
// (when given) is the number of folders made: where it is not 0 and -1 is
// returned, nothing may be written by the path, which no longer leads to
// what was made.
int OpenOrMakeUserFolder(const wxString& path, unsigned mode, int* made = nullptr);
// Why OpenOrMakeUserFolder returned -1 with `error` after making `made`
// folders, in words for the user: that the folder made was moved away or
// replaced, or the system's words.
wxString FolderNotReachedReason(int error, int made);
// The path the open file `fd` was reached by, as the kernel resolved it
// (false where the system does not tell it).
bool PathOfDescriptor(int fd, std::string& path);

// The subfolder `relative` ("a/b") of the open folder `folder`, made where
// missing with `mode` and opened through the folder above it, never
// through a link: its descriptor, or -1 with errno (ELOOP where a link
// stands at one of its names, ENOTDIR where something else that is no
// folder stands there, EEXIST where a folder it made was found replaced by
// another: IsFolderJustMade in work_names.h; EINVAL for a ".." part, as
// these are names the program takes, never a path the user named). `made`
// (when given) is the number of folders made.
int MakeFoldersAt(int folder, const wxString& relative, unsigned mode, int* made = nullptr);

// Tests only: `hook` is called with the target's name (one name, no folder)
// in the moment before each OutputFile is renamed onto its target, where
// another user's step lands in a race; nullptr ends it.
void SetCommitHookForTests(std::function<void(const char* name)> hook);
// Tests only: `hook` is called with the open folder and the temporary
// file's name each time text has been written into it; nullptr ends it.
void SetWriteHookForTests(std::function<void(int folder, const char* temp)> hook);

// While alive, hears the saves of this thread: the system's reason of the
// first OutputFile that could not be made or committed, for callers that
// learn no more from a writer than its false. Watches nest; the innermost
// hears.
class WriteFailureWatch {
public:
    WriteFailureWatch();
    ~WriteFailureWatch();
    WriteFailureWatch(const WriteFailureWatch&) = delete;
    WriteFailureWatch& operator=(const WriteFailureWatch&) = delete;

    // Empty while no save failed.
    const wxString& Reason() const { return reason_; }

private:
    friend class OutputFile;
    static void Heard(const wxString& reason);

    WriteFailureWatch* outer_;
    wxString reason_;
};

// `message` with the system's reason on a line of its own, as a failed save
// tells it; `message` alone when the reason is not known.
wxString WithReason(const wxString& message, const wxString& reason);

// A save to `path` that failed, as the user is told: "could not write PATH"
// and the reason.
wxString CouldNotWrite(const wxString& path, const wxString& reason);
