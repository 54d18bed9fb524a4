#include "app/installation.h"

#include <wx/intl.h>

wxString InstallationFault(InstalledFile file, const wxString& path, bool missing)
{
    wxString format;
    switch (file) {
    case InstalledFile::Alphabets:
        format = missing ? _("The alphabet file %s is missing from the installation: only the alphabet "
                             "\"Roman\" is offered.")
                         : _("The alphabet file %s of the installation is damaged: only the alphabet "
                             "\"Roman\" is offered.");
        break;
    case InstalledFile::HelpBook:
        format = missing ? _("The help book %s is missing from the installation: there is no help to show.")
                         : _("The help book %s of the installation is damaged: there is no help to show.");
        break;
    case InstalledFile::Examples:
        format = missing ? _("The examples archive %s is missing from the installation: no example projects "
                             "were installed.")
                         : _("The examples archive %s of the installation is damaged: no example projects "
                             "were installed.");
        break;
    }
    return wxString::Format(format, path);
}
