#pragma once
// The file dialogs of the word-list and keys-table commands: one place that
// asks for a text file to read or to write.

#include <wx/string.h>

#include <functional>

class wxWindow;

// Shows the toolkit's open (or save, with an overwrite prompt) dialog titled
// "Choose a file" with the proposed name and wildcard; the working directory
// follows the chosen folder. Empty when cancelled.
wxString ChooseTextFile(wxWindow* parent, bool save, const wxString& name, const wxString& wildcard);

// Tests answer the dialog themselves (the native open dialog reads its
// folder only once shown): the function gets (save, name) and returns the
// path, empty for a cancel. An empty function restores the dialog.
void SetTextFileChooser(std::function<wxString(bool, const wxString&)> chooser);
