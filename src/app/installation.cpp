/*
 * Picks the message for a missing or damaged installed file from a table and puts the path into
 * its translation.
 */
#include "app/installation.h"

#include <wx/intl.h>

wxString InstallationFault(InstalledFile file, const wxString& path, bool missing)
{
    struct Texts {
        const char* missing;
        const char* damaged;
    };
    // In the order of InstalledFile.
    static const Texts texts[] = {
        {wxTRANSLATE("The alphabet file %s is missing from the installation: only the alphabet \"Roman\" is "
                     "offered."),
         wxTRANSLATE("The alphabet file %s of the installation is damaged: only the alphabet \"Roman\" is "
                     "offered.")},
        {wxTRANSLATE("The help book %s is missing from the installation: there is no help to show."),
         wxTRANSLATE("The help book %s of the installation is damaged: there is no help to show.")},
        {wxTRANSLATE("The examples archive %s is missing from the installation: no example projects were "
                     "installed."),
         wxTRANSLATE("The examples archive %s of the installation is damaged: no example projects were "
                     "installed.")},
    };
    // The enum value is the row number: Examples is 2 and takes the third pair. A new enumerator
    // needs its row at the same position.
    const Texts& t = texts[static_cast<int>(file)];
    // wxTRANSLATE only marks the texts; they are translated here, and a translation must keep the
    // %s for the path.
    return wxString::Format(wxGetTranslation(missing ? t.missing : t.damaged), path);
}
