#pragma once
// A website is built in a hidden folder beside its target and takes the
// target's place only when it is whole: a build that fails, or a program
// that is killed midway, leaves the old site as it was. The hidden folder
// holds a lock file while it is built; folders left by builds that were
// killed are removed when the next one starts beside them.

#include <wx/string.h>

class StagedFolder {
public:
    // Makes the hidden folder beside `target` (its path is Path(), empty
    // when it could not be made).
    explicit StagedFolder(const wxString& target);
    // Removes the folder unless it has taken the target's place.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    const wxString& Path() const { return m_path; }
    // The system's words for why the folder could not be made.
    wxString FailureReason() const;

    // Puts the folder in the target's place in one step, then removes what
    // was there (a link is removed itself) through the descriptor it was
    // opened by before: whatever is renamed into the name it took is left
    // as it is. False, with the message in `error`, when the target is as it
    // was; true with a message when the removal of the old site failed, or
    // something else took its name meanwhile.
    bool Commit(wxString& error);

private:
    // A new hidden name beside the target.
    wxString NextName() const;

    wxString m_target;
    wxString m_path;
    int m_folder = -1;  // the folder's own descriptor, through which alone it is removed
    int m_lock = -1;    // the folder's lock file (work_names.h), held while it is built
    int m_error = 0;    // errno of a folder that could not be made
};
