#pragma once
// The files of the installed program that a user's work relies on, and what
// the user is told when one of them is missing or damaged.

#include <wx/string.h>

enum class InstalledFile { Alphabets, HelpBook, Examples };

// One message naming the file, what is wrong with it (missing, or there but
// damaged) and what the user gets instead.
wxString InstallationFault(InstalledFile file, const wxString& path, bool missing);
