#pragma once
// Members of the main window owned by the commands subsystem.

#include "app/options.h"

#include <wx/stopwatch.h>
#include <wx/string.h>

struct CommandsState {
    // The default type of the script command `save`; a value set by a script
    // stays for later runs.
    wxString m_defaultSaveType = "rtf";
    // The program-wide stop watch of the script commands `time` and `exit`,
    // started with the main window.
    wxStopWatch psw;
    // The user's options while a script runs under the defaults.
    kivCONFIG m_savedOptions;
    // Scripts running now (a script's `run` nests one more).
    int m_scriptDepth = 0;
    // The wide status field names the running script and command; what it
    // showed otherwise (the project's counts) comes back after the run.
    wxString m_statusBesideScript;
    // `exit` ran: every running script ends, then the window closes.
    bool m_scriptExitRequested = false;
};
