#pragma once
// Where the writers put their text: a sink. An OutputFile writes UTF-8 to a
// temporary file beside its target and puts it in place only when the whole
// text was written, so a failed write never leaves a half-written file where
// a good one was.

#include <wx/stream.h>
#include <wx/string.h>

#include <string>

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

// A target that exists and is not writable is refused, as a plain write
// would refuse it ("Permission denied"). The temporary file has a short
// hidden name of the program's own (".tarvelo-PID-N.part"), locked while
// it exists; those left by saves that were killed are removed when their
// folder is next written to.
class OutputFile : public TextSink {
public:
    // `xmlSafe`: leave out characters that XML cannot carry (HTML and XML
    // files), so that every file parses whatever the document held.
    explicit OutputFile(const wxString& target, bool xmlSafe = false);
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

    // Flushes the temporary file to the disk, gives it the permission bits
    // of the target it replaces, closes it and renames it onto the target.
    // False (and nothing left behind, the target untouched) when any step
    // failed.
    bool Commit();
    // The file whose permission bits the target gets on Commit, in place of
    // those of the target it replaces (a copy's, from the file copied).
    void KeepModeOf(const wxString& path) { modeOf_ = path; }
    // Drops the temporary file; the target is untouched.
    void Discard();
    // The system's words for the first step that failed (a full disk, no
    // permission, no such folder).
    wxString FailureReason() const;

private:
    bool Flush();
    bool KeepTargetMode();
    void ReleaseLock();

    wxString target_;
    wxString temp_;
    wxString modeOf_;
    int fd_ = -1;
    int lock_ = -1;  // holds the temporary file's lock (work_names.h)
    bool xmlSafe_;
    bool failed_ = false;
    int error_ = 0;  // errno of the first failed step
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
// whole copy or stays as it was; on failure the system's reason goes to
// `reason` when given.
bool CopyFileAtomically(const wxString& from, const wxString& to, wxString* reason = nullptr);

// The file a save to `path` writes: the one a link there names (following
// links in turn), even when it does not exist yet, so that the link stays a
// link and the file it names gets the text. `path` itself when it is no link.
wxString FollowLinks(const wxString& path);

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
