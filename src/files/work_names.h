#pragma once
// Work in progress (a save's temporary file, a website being built) stands
// beside its target under a short hidden name of the program's own, and
// what a killed process left under such a name is removed later.

#include <wx/string.h>

// Hidden names of work in progress in `folder`, the program's own, short
// whatever the name of what they become: ".tarvelo-PID-N" + suffix.
wxString WorkName(const wxString& folder, const char* suffix, unsigned n);
// The process id in such a name (without its folder), or 0 when `name` is
// none of them.
unsigned long WorkNameProcess(const wxString& name, const char* suffix);
// True when no process `pid` runs (this one always runs).
bool ProcessIsGone(unsigned long pid);

// Removes from `folder`, once per folder and run, the temporary files
// (".part") of saves that never ended: their process no longer runs.
void RemoveLeftoverParts(const wxString& folder);
