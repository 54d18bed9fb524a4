#pragma once
// Unpacking the example projects archive into a folder. Used by the first
// start and by the Tools command, so both follow the same rules: entries
// with absolute names or "..", link and device entries are refused, and no
// entry is written through a link that already exists below the folder.
// Example files of the same name are replaced.

#include <wx/arrstr.h>
#include <wx/string.h>

struct UnpackReport {
    int written = 0;          // files written
    wxArrayString refused;    // entry names refused by the rules above
    wxArrayString failed;     // target paths that could not be written
};

enum class UnpackResult {
    Done,          // every entry was looked at (see the report)
    CannotOpen,    // the archive file cannot be read
    NotAnArchive,  // the file is not a zip archive, or its members overlap
};

// Unpacks `archive` into the folder `target` (the user's, made when
// missing), reached once: every entry is put below the folder the kernel
// reached then, through that folder alone. The folders of a file entry are
// made when missing, whether or not the archive holds entries for them; a
// file that cannot be written goes to `failed`.
UnpackResult UnpackArchive(const wxString& archive, const wxString& target, UnpackReport& report);
// The same into the open folder `folder` (the caller's, which made or
// opened it), every entry put below it through it alone; `target` is its
// path, for the names in the report.
UnpackResult UnpackArchiveInto(const wxString& archive, int folder, const wxString& target, UnpackReport& report);
