#pragma once
// The program's one way of removing a folder with everything in it (an old
// website, a temporary folder, work left by a killed process). Every folder
// is entered by a descriptor opened from its parent's, never through a
// link, and every entry is removed through the descriptor of the folder
// that holds it: no name is looked up again from the top, so a folder
// renamed or swapped for a link meanwhile takes the removal nowhere else.
// Links are removed themselves, never followed.

#include <wx/string.h>

#include <functional>
#include <sys/stat.h>

// Removes the entry `name` of the open folder `parent`: a folder with
// everything in it, anything else (a link too) itself. `path` names it in
// messages. False, with the path of what could not be removed in `failed`
// (when given), when something stays.
bool RemoveEntryAt(int parent, const char* name, const wxString& path, wxString* failed);

// Removes the folder `name` of `parent` through its descriptor `folder`
// (opened from `parent`): every entry in it, the entry `last` (when given)
// after all others, then the folder itself, while `name` still names that
// folder (one renamed meanwhile is emptied where it stands, and the entry
// now at `name` stays). False, with what stays in `failed`, when something
// does. `lastHeld` (when given) is a descriptor of `last` the caller holds
// (its lock): it is closed once `last` is gone, before the folder goes, as a
// file system through FUSE keeps a file removed while open under a hidden
// name of its own, and the folder with it.
bool RemoveFolderAt(int parent, const char* name, int folder, const char* last, const wxString& path, wxString* failed,
                    int* lastHeld = nullptr);

// A folder of the user's own that is removed so gets the user's rights
// back (rwx) through its descriptor before it is emptied, so that what the
// user made read-only to themselves (`chmod -R a-w`) goes too; one that
// stays after all gets its bits back. Another user's folder is never
// opened up.
//
// Gives the open folder `folder` (any descriptor of it, O_PATH too), where
// it is the effective user's own and lacks them, the user's rights (rwx):
// true with its bits before in `before`; false where nothing was changed.
bool GiveUserRights(int folder, mode_t& before);
// Gives the open folder `folder` the bits `mode` again (GiveUserRights).
void PutModeBack(int folder, mode_t mode);

// Removes `path` with everything in it (RemoveEntryAt from its parent
// folder); a link at `path` is removed itself. False with the failing path
// in `error` when something could not be removed.
bool RemoveTree(const wxString& path, wxString& error);

// Whether two stats are of the same entry (device and inode).
bool SameEntry(const struct stat& a, const struct stat& b);

// Tests only: `hook` is called with an entry's name before each entry is
// removed (a folder before what it holds), and with the hidden name of
// what was taken out of a name in error before it goes back there
// (work_names.h: RemoveWorkAt), so that a test can change the folder under
// the removal; empty ends it.
void SetRemovalHookForTests(std::function<void(const char* name)> hook);
// Calls that hook, where one is set, before an entry named `name` is removed
// elsewhere (work_names.h).
void RunRemovalHookForTests(const char* name);
