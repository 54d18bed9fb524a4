#pragma once
// The progress of the run going on in the main window, apart from its
// widgets: the engine's last step and text, what shows in the text's place,
// the run's share by bytes, and when the next yield to the event loop is due.

#include "app/yield_throttle.h"
#include "commands/run_share.h"

#include <wx/string.h>

class RunProgress {
public:
    // A run (of any level) begins: nothing reported yet, nothing shown.
    void Begin();
    // The engine's text; true when it is the same as its last one (what
    // shows in its place, its refined share, may then stay).
    bool TakeText(const wxString& text);
    const wxString& Asked() const { return m_asked; }
    // The engine reports its steps anew: the last step is forgotten.
    void TakeRange() { m_step = -1; }
    // The engine's step; false when it is the same step again.
    bool TakeStep(int step);
    // The progress is hidden: step and text forgotten, what showed kept.
    void Hide();

    // What shows in the place of the engine's text (with the share read).
    wxString shown;
    // The run's percentage as the share of the items' bytes read.
    RunShare share;
    YieldThrottle yield;

private:
    int m_step = -1;
    wxString m_asked;
};
