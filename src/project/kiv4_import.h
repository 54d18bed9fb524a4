#pragma once
// The import of a project file saved by the previous version of the program
// (root "kiv", produced by "kiv4.0"): a textual conversion, line by line,
// into a project file of the current format.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <sys/stat.h>

// The file the import writes: the old file's full path without its
// extension, followed by "5.kiv" (old.kiv gives old5.kiv).
wxString Kiv4ImportTarget(const wxString& oldPath);

// Reads the old file whole, converts it and writes `newPath` through a
// temporary file renamed over it; the new file is no more open than the old
// one (it gets the old file's access, as a copy does), but it is the user's
// to save again: its owner may read and write it, and it takes no set-id or
// sticky bits. `charsetEncodings`
// maps a Windows charset number (0..255) to an encoding name. On success
// `encoding` names the encoding of the old project's texts ("UTF8" when it
// gives no charset), and `written` (when given) is the file put in place,
// as its own descriptor gave it (OutputFile::Written). False with the
// user's message in `error`: the file is not a previous-format project,
// cannot be read, or the new file cannot be written.
bool ConvertKiv4Project(const wxString& oldPath, const wxString& newPath, const wxString (&charsetEncodings)[256],
                        wxString& encoding, wxString& error, struct stat* written = nullptr);

// True when the file converts into a well-formed project document; else
// false with the user's message, naming the file, in `error`. Nothing is
// written.
bool IsKiv4ProjectFile(const wxString& oldPath, const wxString (&charsetEncodings)[256], wxString& error);

// The conversion of the whole text (lines without their ends), for tests.
bool ConvertKiv4Lines(const wxArrayString& oldLines, const wxString (&charsetEncodings)[256],
                      wxArrayString& newLines, wxString& encoding);
