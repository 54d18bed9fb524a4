#pragma once
// Work in progress (a save's temporary file, a website being built) stands
// beside its target under a short hidden name of the program's own, and is
// locked (flock) for its whole life: a file by itself, a folder by a lock
// file inside it. What a killed process left is removed later, and only
// when no one holds its lock: a save of another copy of the program, even
// one this process cannot see (another PID namespace), keeps its work.

#include <wx/string.h>

#include <ctime>
#include <functional>
#include <string>
#include <sys/stat.h>

// Hidden names of work in progress in `folder`, the program's own, short
// whatever the name of what they become: ".tarvelo-PID-N" + suffix.
wxString WorkName(const wxString& folder, const char* suffix, unsigned n);
// Such a name (without a folder) that no one can guess beforehand: N is
// random, so names made ready by another user never stop the work.
std::string RandomWorkName(const char* suffix);
// The process id in such a name (without its folder), or 0 when `name` is
// none of them.
unsigned long WorkNameProcess(const wxString& name, const char* suffix);
// True when no process `pid` runs that this one can see (this one always
// runs).
bool ProcessIsGone(unsigned long pid);

// Taken (shared) while work in progress is made and locked in `folder`, or
// put in place: no search for leftovers runs there meanwhile. Anyone who
// can open the folder can hold it whole (`flock -x /tmp`), so it is never
// waited for: when it is refused, the work is made all the same, and kept
// from a search by its own lock (taken, then checked with StillInPlace)
// and by the search, which removes only work whose lock it holds.
class WorkFolderGuard {
public:
    explicit WorkFolderGuard(const wxString& folder);
    // The open folder `folder` (the caller's descriptor stays the caller's).
    explicit WorkFolderGuard(int folder);
    ~WorkFolderGuard();
    WorkFolderGuard(const WorkFolderGuard&) = delete;
    WorkFolderGuard& operator=(const WorkFolderGuard&) = delete;

    // Whether no search for leftovers can run in the folder while this
    // lives (false where another holds the folder, or it has no locks).
    bool Held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

// Locks the open work file `fd` for as long as a descriptor of it stays
// open (dup keeps it). False when it could not be locked: errno is
// EWOULDBLOCK where another holds its lock.
bool LockWork(int fd);
// Whether the open work `fd` (a file, a folder or a folder's lock file),
// whose lock this process has taken, is still the entry `path`: false when
// a search for leftovers took it in the moment before the lock and removed
// it (its maker tries another name).
bool StillInPlace(int fd, const wxString& path);
// The same for the entry `name` of the open folder `dir`.
bool StillInPlaceAt(int fd, int dir, const char* name);
// Makes and locks the lock file of the open work folder `folder`: its
// descriptor (closing it ends the lock), or -1 when it could not be made.
// errno is then EEXIST where a search for leftovers took the folder first
// (it removes it: try another name). Only a folder that holds this file is
// ever taken for a leftover: whatever its name, a folder without one (a
// folder of the user's renamed to a work name) is never emptied.
int LockWorkFolder(int folder);
// Gives the open folder `folder` of the open folder `parent`, a folder of
// the user's own that is to go under a work name (an old site exchanged
// for the new one), the lock file that makes it the program's work, and
// takes its lock: its descriptor, or -1 where the folder is no folder of
// the user's or another holds its lock. A lock file left in it by a build
// that was killed as it put its site in place is taken over. A folder that
// goes under a work name without one is never emptied: give it one only
// where a kill must leave it to the next search (and UnlockWorkFolder takes
// it again where it stays).
int LockFolderAsWork(int parent, int folder);
// Removes the lock file of the open work folder `folder` (before the
// folder takes its target's place, or after it has), only while it is the
// file `fd` holds; `fd` (from LockWorkFolder or LockFolderAsWork) is
// closed.
void UnlockWorkFolder(int folder, int fd);
// The name of the lock file in a work folder.
const char* WorkFolderLockName();

// flock(2) retried when a signal interrupts it.
bool Flock(int fd, int operation);

// Walks the entries of `folder` that WorkName names with `suffix` and whose
// process this one does not see running, with the folder's lock held whole
// (no work is made there under WorkFolderGuard meanwhile; refused, nothing
// is walked and `busy` is set): `remove(dir, name)` takes each, true when it
// removed it. Returns how many were removed.
int RemoveEndedWork(const wxString& folder, const char* suffix,
                    const std::function<bool(int dir, const char* name)>& remove, bool* busy = nullptr);
// The same in the open folder `folder` (the caller's descriptor stays the
// caller's, and its locks its own).
int RemoveEndedWorkAt(int folder, const char* suffix, const std::function<bool(int dir, const char* name)>& remove,
                      bool* busy = nullptr);

// Whether the open file `fd`, an entry of the open folder `folder`, is the
// user's own: the effective user's, or, on a disk that shows the entries
// this process makes there with another owner (NTFS through ntfs-3g,
// exFAT, sshfs logged in as another account, bindfs --force-user), shown
// with that owner, on that disk, as such a disk shows all the user's work.
// A folder is asked as one entry of `folder` (the folder it stands in),
// whose device it shows; anything else by the device of the file made to
// look. The work of others (another user's leftovers in a shared folder)
// is never taken.
bool IsOwnedByUserIn(int folder, int fd);
// The same for the entry whose status is `st`.
bool IsOwnedByUserIn(int folder, const struct stat& st);

// Whether the open folder `folder` holds nothing (as one just made); false
// where it cannot be listed whole.
bool IsEmptyFolder(int folder);
// Whether the open folder `fd`, opened at the name where this process has
// just made a folder with `mode` in the open folder `parent` (mkdirat), is
// that folder, which it may fill. It is known by what this process sees
// through descriptors, never by a clock nor by changing anything: it holds
// nothing; it shows the device `parent` shows (a folder of that disk: on
// an overlay whose layers lie on two disks, files show another) and the
// owner the disk shows for a file this process makes beside it at once
// (through `parent`, which no one can swap: the user on a disk of Linux's
// own, the mount's owner on one that shows every file as its mount's);
// and, where that file shows no bits beyond those it was made with (the
// disk keeps bits: told by that file alone, which nothing another user
// does to `parent` can widen), it is open to no one beyond what a folder
// made there with `mode` is (file_access.h: IsNoWiderThanNewEntry; its
// bits, its ACL and its default ACL). Whatever another user renamed to
// that name in the moment between (a folder of theirs, one of the user's
// that holds anything or is open wider) is not: the maker writes nothing
// into it and leaves it as it is. The file made to look is gone before
// this returns; where none can be made, the folder is asked as on a disk
// of Linux's own.
bool IsFolderJustMade(int parent, int fd, mode_t mode);
// Whether the disk of the open folder `folder` keeps the bits an entry is
// made with, as a file made there to look at (and removed at once) shows
// by itself, giving it no bit beyond those asked: false on one that shows
// every file with bits of its own (NTFS through ntfs-3g, bindfs --perms),
// where the bits shown protect nothing and tell nothing of what a change
// would set below. True where no file can be made there.
bool DiskKeepsBits(int folder);
// A maker ends its attempts after this many folders found not to be the
// one made: each stays where it was made (it may be another user's), and a
// file system that showed the user's own folders as another's would leave
// one for every attempt.
constexpr int kMostMadeFoldersRefused = 3;
// Tests only: `hook` is called with the open folder and the name of each
// folder a maker has just made there (StagedFolder, TempFolder,
// MakeFoldersAt), before it is opened, so that a test can put something
// else at the name; empty ends it.
void SetFolderMadeHookForTests(std::function<void(int parent, const char* name)> hook);
// Calls that hook, where one is set.
void RunFolderMadeHookForTests(int parent, const char* name);
// Tests only: `hook` is called with the open folder each time a file is
// made there to look at what its disk shows (IsFolderJustMade,
// IsOwnedByUserIn, DiskKeepsBits), at once, as another user who watches the
// folder would see it come; empty ends it.
void SetLookHookForTests(std::function<void(int folder)> hook);

// Removes from `folder` the work left by processes that ended: the entries
// WorkName names with `suffix` whose process this one does not see running,
// that are the user's own and whose lock it can take, each while it holds
// that lock, so that a maker that took the lock later finds its work gone
// (StillInPlace). Returns how many were removed; none while another process
// makes its work there (try again later: `busy` is then set).
// Work files:
int RemoveLeftoverFilesAt(int folder, const char* suffix, bool* busy = nullptr);
// Work folders that hold the lock file their maker made in them (a folder
// without one stays, whatever its name), each emptied and removed through
// the descriptor by which it was checked and locked (remove_tree.h), its
// lock file last.
int RemoveLeftoverFoldersAt(int folder, const char* suffix);
// Opens the entry `name` of the open folder `parent` so that RemoveWorkAt
// can remove it later whatever is renamed into its name meanwhile: a folder
// for reading (never through a link), anything else (a link) itself
// (O_PATH). -1 when it cannot be opened: errno is ENOENT where nothing is
// there.
int OpenWorkAt(int parent, const char* name);
// Renames the entry `from` (no folder) of the open folder `dir` to `to` only where
// nothing stands at `to` (RENAME_NOREPLACE; where renames take no flags, or
// `flagless`, a second name, which never replaces, then `from` goes). False
// where something stands at `to`, or the entry cannot be moved so.
bool MoveFileToFreeName(int dir, const char* from, const char* to, bool flagless = false);
// Removes the entry `name` of the open folder `parent` through `opened`, its
// descriptor (from OpenWorkAt, or the work folder's own), never through
// that name again (remove_tree.h). A folder, when it is the user's own, is
// emptied through it wherever it has gone meanwhile, its lock file last,
// and `name` goes only while it still is that folder; anything else (a
// file, a link) is removed itself, once it has been moved from `name` to a
// hidden name and found to be what was opened. Whatever was renamed into
// `name` meanwhile is left as it is (put back there, or, where something
// took the name again, left under the hidden name, which `failed` gives),
// and `replaced` (when given) is set. Work under a hidden name is kept from a search for
// leftovers meanwhile by its lock, which the caller holds. `path` names it
// in messages. True when nothing of it stays at `name` (also when another
// copy of the program removed it first); else false, with what stays in
// `failed` when given.
bool RemoveWorkAt(int parent, const char* name, int opened, const wxString& path, wxString* failed,
                  bool* replaced = nullptr, int* lock = nullptr);
// Removes the file the program wrote at the entry `name` of the open folder
// `parent`, known by `written` (its device and inode, from the writer's own
// descriptor: OutputFile::Written), never by what is found at the name:
// only while that file stands there, and through RemoveWorkAt. Whatever else
// stands at `name` (a folder, another file, a link) is left as it is. True
// when that file no longer stands at `name`; false where it could not be
// removed, or where another user's rename in the moment of its removal left
// what came to the name under a hidden name (`failed` gives its path then,
// when given).
bool RemoveWrittenFileAt(int parent, const char* name, const struct stat& written, const wxString& path,
                         wxString* failed);
