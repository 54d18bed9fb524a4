/*
 * Keeps the engine's last step and text, so a report that repeats the last one can be told apart.
 */
#include "commands/run_progress.h"

void RunProgress::Begin()
{
    Hide();
    shown.clear();
}

bool RunProgress::TakeText(const wxString& text)
{
    const bool same = text == m_asked;
    m_asked = text;
    return same;
}

bool RunProgress::TakeStep(int step)
{
    if (step == m_step)
        return false;
    m_step = step;
    return true;
}

void RunProgress::Hide()
{
    m_step = -1;
    m_asked.clear();
}
