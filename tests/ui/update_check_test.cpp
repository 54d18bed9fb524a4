// Help > Check for updates against a server that trickles its answer: the
// window goes on repainting while the check waits, and Cancel ends the
// check at once, without a message.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/local_http_server.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/panel.h>
#include <wx/progdlg.h>
#include <wx/timer.h>


namespace {

wxGenericProgressDialog* ProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window); progress && progress->IsShown())
            return progress;
    return nullptr;
}

void PressCancel(wxWindow* dialog)
{
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// What a person sees while the check waits, looked at every few
// milliseconds from the window's own event handling: once the progress
// window is up, asks the main window to repaint, waits for the paint, then
// presses Cancel.
class Watch : public wxTimer {
public:
    explicit Watch(wxWindow* panel) : m_panel(panel)
    {
        m_panel->Bind(wxEVT_PAINT, &Watch::OnPaint, this);
        Start(10);
    }
    ~Watch() override { m_panel->Unbind(wxEVT_PAINT, &Watch::OnPaint, this); }
    void Notify() override
    {
        wxGenericProgressDialog* progress = ProgressWindow();
        if (!progress)
            return;
        if (!sawProgress) {
            sawProgress = true;
            m_paints = 0;
            m_panel->Refresh();
        } else if (m_paints > 0) {
            repainted = true;
            Stop();
            PressCancel(progress);
        }
    }
    bool sawProgress = false;
    bool repainted = false;

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++m_paints;
        event.Skip();
    }
    wxWindow* m_panel;
    int m_paints = 0;
};

TEST(UpdateCheck, ASlowServerLeavesTheWindowServingAndCancelEndsTheCheck)
{
    LocalHttpServer server;
    LocalHttpServer::Response slow;
    slow.body = "5.1.0\n";
    slow.byteDelayMs = 100;  // the whole answer would take some seconds
    server.Route("/kiv/version.txt", slow);
    server.Start();
    wxConfigBase::Get(true)->Write("/links/VersionFile", wxString(server.Url("/kiv/version.txt")));

    MyFrame& frame = *wxGetApp().m_mainFrame;
    Watch watch(frame.m_mainPanel);
    uitest::Dialogs dialogs;
    wxCommandEvent menu(wxEVT_MENU, ID_HELP_UPDATES);
    frame.GetEventHandler()->ProcessEvent(menu);
    const bool answerCut = server.WholeAnswers() == 0;
    watch.Stop();

    EXPECT_TRUE(watch.sawProgress) << "no progress window while the check waited";
    EXPECT_TRUE(watch.repainted) << "the main window did not repaint while the check waited";
    EXPECT_TRUE(answerCut) << "the check went on to the end of the answer";
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ProgressWindow(), nullptr);
}

}  // namespace
