#pragma once
// MyFrame: the main window. It adds the controls, menus and handlers to the
// window-free MyFrameCore and is the core's CoreHost.

#include "app/myframe_core.h"

#include <wx/frame.h>
#include <wx/stopwatch.h>

class MyFrame : public wxFrame, public CoreHost, public MyFrameCore {
public:
    MyFrame(wxWindow* parent, wxWindowID id, const wxString& title,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 540),
            long style = wxDEFAULT_FRAME_STYLE);
    ~MyFrame() override;

    // CoreHost
    void Yield() override;
    void BeginBusy() override;
    void EndBusy() override;
    void SetStatusText(const wxString& text, int field) override;
    void Message(const wxString& text) override;
    bool AskYesNo(const wxString& question) override;

private:
    wxStopWatch m_yieldClock;
};
