#pragma once
// A website is built in a hidden folder beside its target and takes the
// target's place only when it is whole: a build that fails, or a program
// that is killed midway, leaves the old site as it was. The hidden folder
// holds a lock file while it is built; folders left by builds that were
// killed are removed when the next one starts beside them.
//
// The hidden folder is reached only through the descriptor it was opened by
// as it was made, and its name only through the descriptor of the folder
// the user chose: whatever another user renames into its name meanwhile
// (a link to a folder of the user's, a folder of the user's) is never
// written into, takes no one's place and stays as it is.
//
// The new site replaces only what stood at the target's name when the
// build began (NotedTarget): whatever another user renames to that name
// meanwhile fails the build and stays as it is.
//
// The hidden folder is closed to everyone but the user (0700) while it is
// built, and opens only as it is to take the target's place: as far as the
// folder it replaces (its bits, group and ACL, by the rule of a saved file:
// files/file_access.h), or, on a first build, as far as a folder made there
// by a plain mkdir. No page is open before the site is, and a rebuilt site
// is never more open than the one it replaces.

#include "website/site_paths.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>

// A site's target as the user chose it: its folder, opened once (the kernel
// follows links on the way, as to any folder the user chose), and what
// stood at the target's name in it then, looked at through that folder
// without following a link: nothing, or that entry (a link there is itself
// the entry). Noted as the user presses OK, before anything is asked about
// it, it is what the question named. A folder noted there is held open
// until the build ends: a disk may number a folder anew once no one holds
// it (an overlay whose layers lie on two disks does), and the old site
// would then look like another folder put in its place.
class NotedTarget {
public:
    explicit NotedTarget(const wxString& target);
    ~NotedTarget();
    NotedTarget(NotedTarget&& other);
    NotedTarget(const NotedTarget&) = delete;
    NotedTarget& operator=(const NotedTarget&) = delete;
    NotedTarget& operator=(NotedTarget&&) = delete;

    // False when the target's folder could not be opened.
    bool IsOk() const { return m_parent >= 0; }
    const EntryId& Entry() const { return m_entry; }
    // The system's words for why the folder could not be opened.
    wxString FailureReason() const;

private:
    friend class StagedFolder;
    wxString m_target;
    int m_parent = -1;
    EntryId m_entry;
    int m_held = -1;  // the folder noted, held open (O_PATH), or -1
    int m_error = 0;
};

class StagedFolder {
public:
    // Makes the hidden folder beside `target` (IsOk is false when it could
    // not be made); what stands at the target now is what it may replace.
    explicit StagedFolder(const wxString& target);
    // The same in the folder `target` was noted through: it may replace
    // what was noted.
    explicit StagedFolder(NotedTarget target);
    // Removes the folder unless it has taken the target's place.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    bool IsOk() const { return !m_path.empty(); }
    // The hidden folder's path, which names it in messages (it is written
    // into only through Folder()).
    const wxString& Path() const { return m_path; }
    // The hidden folder's own descriptor (it stays this object's).
    int Folder() const { return m_folder; }
    // The system's words for why the folder could not be made.
    wxString FailureReason() const;

    // Gives the folder the access of what it replaces (see above), puts it
    // in the target's place in one step (in two renames on
    // a file system that cannot exchange two names), then removes what was
    // there (a link is removed itself) through the descriptor it was opened
    // by before: whatever is renamed into the name it took is left as it
    // is. Where nothing stood at the target when it was noted, the folder
    // takes the name only while nothing stands there; where something
    // stood, only that is exchanged for it. The hidden name must be the
    // folder made here until it has taken the target's place. Anything else
    // found at either name fails the build, is left as it is (put back by
    // steps that replace nothing where it was moved), and the message says
    // where things stand; but what comes out of an exchange that has put the
    // new site at the target's name stays whole at the hidden name, and the
    // build is done. False, with the message in `error`, when the new site
    // is not in place; true with a message when the removal of the old site
    // failed (the message names where the old site stays), or something
    // else took its name meanwhile.
    bool Commit(wxString& error);

private:
    // Makes, opens and locks one hidden folder under a new name; false to
    // try another name.
    bool MakeOne(const wxString& parent);

    wxString m_target;
    wxString m_path;
    std::string m_name;    // the hidden folder's name in its parent
    int m_parent = -1;     // the target's folder, the user's, opened once
    EntryId m_noted;       // what stood at the target when it was noted
    int m_held = -1;       // that folder, held open (NotedTarget), or -1
    int m_folder = -1;     // the folder's own descriptor, through which alone it is written and removed
    int m_lock = -1;       // the folder's lock file (work_names.h), held while it is built
    int m_error = 0;       // errno of a folder that could not be made
    int m_refused = 0;     // folders made and found not to be the one made
    wxArrayString m_left;  // the paths of what stood in their places, left as it was
};

// Tests only: `hook` is called at each step of a Commit that has found its
// folder at the hidden name: "exchange" just before it takes the target's
// place, "checked" once what stands at the target has been found to be
// what was noted, just before it is moved, "between" between the two
// renames of a file system that cannot exchange two names, "exchanged" just
// after the step that put it at the target's name, before anything is
// checked, "placed" once it stands at the target's name and the old site
// holds its lock. With
// `twoRenames` Commit renames as on such a file system; with `plainRenames`
// as on one whose renames take no flags at all (it cannot rename without
// replacing either). Empty ends it.
void SetCommitHookForTests(std::function<void(const char* step)> hook, bool twoRenames = false,
                           bool plainRenames = false);
