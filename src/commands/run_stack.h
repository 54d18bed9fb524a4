#pragma once
// The runs going on in the main window and their pages. A run is not
// re-entrant, but runs nest: a script's run holds the runs of its commands,
// and the innermost one's page shows the progress. A close asked for during
// a run waits until the outermost run has ended.

#include "app/command_states.h"

#include <vector>

class RunStack {
public:
    // A run on `page` begins; true when it is the outermost.
    bool Begin(RunPage page);
    // The innermost run ends; true when that was the outermost. Without a
    // run nothing happens (false).
    bool End();
    bool Running() const { return !m_pages.empty(); }
    // The innermost run's page; None without a run.
    RunPage Page() const { return m_pages.empty() ? RunPage::None : m_pages.back().page; }
    // The innermost run goes on in a step that cannot yield (its result
    // shown): a stop can no longer end it.
    void PastStop()
    {
        if (!m_pages.empty())
            m_pages.back().canStop = false;
    }
    // False once the innermost run is past what a stop can end.
    bool CanStop() const { return m_pages.empty() || m_pages.back().canStop; }
    // Outermost runs ended so far.
    long Ended() const { return m_ended; }

    // The window was asked to close during a run.
    bool closePending = false;

private:
    struct Run {
        RunPage page;
        bool canStop = true;
    };
    std::vector<Run> m_pages;  // outermost first
    long m_ended = 0;
};
