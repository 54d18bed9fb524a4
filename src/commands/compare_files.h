#pragma once
// Comparison of result files with their reference copies, for scripted
// regression tests.

#include <wx/arrstr.h>
#include <wx/string.h>

// Compares two files as texts (a byte-order mark selects UTF-8, UTF-16 or
// UTF-32; without one, and after a UTF-8 one, the text is UTF-8 where it is
// valid UTF-8, and a byte that is not part of valid UTF-8 is its ISO-8859-1
// character) to the end of both. 0: equal; -1: the first cannot be opened; -2:
// the second cannot be opened; n > 0: the 1-based position of the first
// character where they differ, the end of the shorter text included.
int CompareTextFiles(const wxString& first, const wxString& second);

// The plain files of a folder (no subfolders; hidden files included), by
// name in code-point order. False when the folder cannot be listed.
bool ListFolderFiles(const wxString& folder, wxArrayString& names);

// True when `name` is one folder level below another: not empty, not "."
// or "..", and without a separator.
bool IsSingleFolderName(const wxString& name);
