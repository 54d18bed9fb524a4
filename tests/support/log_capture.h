#pragma once
// What the toolkit logs during a test.

#include <wx/log.h>

// Collects what is logged while it is the active log target.
class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    wxString m_text;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { m_text += text + "\n"; }

private:
    wxLog* m_previous;
};
