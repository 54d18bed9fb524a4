#pragma once
// Work in progress (a save's temporary file, a website being built) stands
// beside its target under a short hidden name of the program's own, and is
// locked (flock) for its whole life: a file by itself, a folder by a lock
// file inside it. What a killed process left is removed later, and only
// when no one holds its lock: a save of another copy of the program, even
// one this process cannot see (another PID namespace), keeps its work.

#include <wx/string.h>

#include <vector>

// Hidden names of work in progress in `folder`, the program's own, short
// whatever the name of what they become: ".tarvelo-PID-N" + suffix.
wxString WorkName(const wxString& folder, const char* suffix, unsigned n);
// The process id in such a name (without its folder), or 0 when `name` is
// none of them.
unsigned long WorkNameProcess(const wxString& name, const char* suffix);
// True when no process `pid` runs that this one can see (this one always
// runs).
bool ProcessIsGone(unsigned long pid);

// Held while work in progress is made and locked in `folder`, or put in
// place: the search for leftovers there waits for it, so that it never
// takes work for a leftover in the moment before its lock is taken.
class WorkFolderGuard {
public:
    explicit WorkFolderGuard(const wxString& folder);
    ~WorkFolderGuard();
    WorkFolderGuard(const WorkFolderGuard&) = delete;
    WorkFolderGuard& operator=(const WorkFolderGuard&) = delete;

private:
    int fd_;
};

// Locks the open work file `fd` for as long as a descriptor of it stays
// open (dup keeps it). False when it could not be locked.
bool LockWork(int fd);
// Makes and locks the lock file of the work folder `folder`: its
// descriptor (closing it ends the lock), or -1 when it could not be made.
int LockWorkFolder(const wxString& folder);
// Removes the lock file of the work folder `folder` before the folder takes
// its target's place; `fd` (from LockWorkFolder) is closed.
void UnlockWorkFolder(const wxString& folder, int fd);

// The work left in `folder` by processes that ended: the entries WorkName
// names with `suffix` (files, or folders with their lock file) whose
// process this one does not see running and whose lock it could take.
// Empty while another process is making its work there (try again later:
// `busy` is then set).
std::vector<wxString> LeftoverWork(const wxString& folder, const char* suffix, bool* busy = nullptr);
