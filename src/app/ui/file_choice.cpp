/*
 * Gets a path from the replacement function when one is set, otherwise from a modal wxFileDialog.
 */
#include "app/ui/file_choice.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sysopt.h>

namespace {

std::function<wxString(bool, const wxString&)>& Chooser()
{
    static std::function<wxString(bool, const wxString&)> chooser;
    return chooser;
}

}  // namespace

wxString ChooseTextFile(wxWindow* parent, bool save, const wxString& name, const wxString& wildcard)
{
    // The replacement gets neither parent nor wildcard, and no dialog is made.
    if (Chooser())
        return Chooser()(save, name);
    // Set before the dialog is shown: macOS otherwise hides the type list of an open dialog.
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR : wxFD_OPEN | wxFD_CHANGE_DIR;
    wxFileDialog dialog(parent, _("Choose a file"), wxEmptyString, name, wildcard, style);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void SetTextFileChooser(std::function<wxString(bool, const wxString&)> chooser)
{
    Chooser() = std::move(chooser);
}
