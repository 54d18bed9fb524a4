#pragma once
// The program's private folder of temporary files (its view pages, work
// files, fetched texts): ".tarvelo-PID-N.temp" in the system's temporary
// folder, mode 0700, marked by a lock file made in it when it is made, and
// locked (flock on the folder itself) for as long as its process lives.
// What a killed or crashed process left is removed by the next process that
// makes its folder there, where that process may list the folder (leftovers
// are found by listing it), and only that: folders of this name that hold
// that mark, whose process is gone and whose lock no one holds, and in them
// only the files the program writes.

#include <wx/string.h>

#include <string>

class TempFolder {
public:
    TempFolder() = default;
    ~TempFolder();  // the lock ends; the folder stays until Remove
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Makes and locks a new folder in `parent`, after removing what ended
    // processes left there; false when none could be made. Waits for no
    // lock: while another process holds `parent` locked, the folder is made
    // all the same and the removal is left to a later start.
    bool Make(const wxString& parent);
    // The same in the open folder `parent` (the caller's descriptor stays
    // the caller's; one opened with O_PATH will do, as the folder is made,
    // checked and removed without reading `parent`), named `parentPath`:
    // the folder is made and reached through it, whatever its path names
    // meanwhile.
    bool MakeIn(int parent, const wxString& parentPath);
    // Removes the folder with everything in it; the lock ends.
    void Remove();
    const wxString& Path() const { return path_; }

private:
    wxString path_;
    std::string name_;  // its name in its parent
    int parent_ = -1;   // the folder it was made in, through which alone it is removed
    int lock_ = -1;     // the folder's own descriptor, holding its lock
};

// Whether no one but the user and the system can rename entries in the
// open folder `folder` or in any folder above it: each is theirs, and not
// writable by others unless sticky. In a folder others may rename entries
// in, the program's temporary folder could be put aside and something else
// put in its place, to take what the program writes there by name. Judged
// through the descriptor, each folder above through the one below it.
bool IsSafeTempParent(int folder);
// The same for the folder `folder` names (a link on the way is followed).
bool IsSafeTempParent(const wxString& folder);
// The folder the temporary folder is made in, opened once and judged
// through that descriptor (O_PATH, which needs no read permission: a folder
// the user may write in and search but not list, 1733 or 0300, is used):
// `preferred` (the system's temporary folder, as TMPDIR names it) when it
// is safe, else the user's runtime folder or the system's /tmp or /var/tmp,
// the first that is safe. Its descriptor (the caller closes it), with the
// path the system resolved it to in `path` (which no one else can change,
// as it is safe); -1 when none is safe.
int OpenTempParent(const wxString& preferred, wxString& path);

// Removes from `parent` the temporary folders of processes that ended: see
// above. Returns how many were removed. Nothing is removed while another
// process makes its folder there.
int RemoveAbandonedTempFolders(const wxString& parent);

// Whether `name` is that of a file the program writes in its temporary
// folder: a work name ("0kiv" .. "13x", or nothing, and six letters or
// digits, maybe ".htm") or a save's temporary file.
bool IsTempFolderFileName(const wxString& name);
