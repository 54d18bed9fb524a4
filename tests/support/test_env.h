#pragma once
// Test environment shared by the window-free and the window tests.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <sys/types.h>
#include <vector>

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
// What is left to read of the open descriptor `fd` (a pipe from a child),
// which is then closed.
std::string ReadToEndAndClose(int fd);

// A zip archive at `archive` whose stored members "t1.txt", "t2.txt" ... hold
// `texts` (each text unique in the archive); the members whose 1-based
// numbers `damaged` lists have their first letter changed behind the
// archive's back, so that their CRC no longer matches. Returns the members'
// locations ("archive#zip:t1.txt" ...).
wxArrayString WriteZipOfTexts(const wxString& archive, const std::vector<std::string>& texts,
                              const std::vector<int>& damaged = {});

// A zip archive at `archive` of one deflated text whose data all of its
// `count` directory entries, "t1.txt", "t2.txt" ..., place at the same local
// header (a zip bomb: each would unpack the text again). Returns the
// entries' locations.
wxArrayString WriteZipOfOverlappingMembers(const wxString& archive, const std::string& text, int count);

// The names of every entry of `dir` (hidden ones too), sorted.
wxArrayString EntriesOf(const wxString& dir);

// Every folder and file under `dir` (hidden ones too), one a line, each
// file with its text: "a/", "a/b.txt=text", sorted within each folder.
// Folders that links name are not entered.
wxString TreeOf(const wxString& dir);

// The id of a process that ran and has ended.
pid_t EndedProcess();

// The text of the group `group` of every match of `pattern` (advanced
// regular expression) in `text`, in order.
std::vector<wxString> AllMatches(const wxString& text, const wxString& pattern, size_t group);

}  // namespace testenv
