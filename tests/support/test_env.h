#pragma once
// Test environment shared by the window-free and the window tests.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

namespace testenv {

// Make a scratch HOME (with its .config folder, without which the store is
// never written) under $TMPDIR (else /tmp) and point HOME and the XDG folders
// at it; it is removed when the process exits. Call once, before the toolkit
// starts.
void UseScratchHome();
const wxString& ScratchHome();

// A new empty folder under the scratch HOME.
wxString MakeTempDir(const wxString& name);

// Path of a file under the source tree's tests/ folder.
wxString Fixture(const wxString& relative);

// Whole file as bytes / write bytes to a file.
std::string ReadFile(const wxString& path);
void WriteFile(const wxString& path, const std::string& bytes);

// The names of every entry of `dir` (hidden ones too), sorted.
wxArrayString EntriesOf(const wxString& dir);

}  // namespace testenv
