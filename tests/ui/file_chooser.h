#pragma once
// Picking a file in the platform's file chooser, for the modal-run hooks of
// the window tests.

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

// Gives the chooser `path` and serves events until it reports that path:
// the chooser takes a new folder a moment later, longer on a slow run (up to
// `limitMs`). False when it never did.
inline bool ChooseFile(wxFileDialog& dialog, const wxString& path, long limitMs = 10000)
{
    dialog.SetPath(path);
    const wxFileName wanted(path);
    wxStopWatch clock;
    for (;;) {
        if (!dialog.GetPath().empty() && wxFileName(dialog.GetPath()).SameAs(wanted))
            return true;
        if (clock.Time() > limitMs)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}
