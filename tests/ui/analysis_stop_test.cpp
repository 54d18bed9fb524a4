// Stop as a user gives it: the application opens a generated project big
// enough for a run of seconds, a key is typed, the page's button is clicked
// through the display, and once the run shows its progress Stop is clicked
// the same way. The run must end soon after the click (the figure is
// printed), show its stop texts, leave nothing to save, have served a timer
// while it ran, and let a new run go afterwards. A close of the window
// during a run stops it and closes once it has unwound.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Watches a run from a timer, as a user watches the window: counts the
// ticks served while the run goes on and, once the run has shown its
// progress for a while, acts (clicks Stop, closes the window).
class RunWatcher : public wxTimer {
public:
    RunWatcher(std::function<bool()> ready, std::function<void()> act)
        : m_ready(std::move(ready)), m_act(std::move(act))
    {
    }
    void Notify() override
    {
        MyFrame* f = wxGetApp().m_mainFrame;
        if (!f || !f->IsRunning())
            return;
        if (acted)
            ++ticksAfterAct;
        if (++ticksDuringRun == 1)
            runClock.Start();
        else
            longestGap = std::max(longestGap, gapClock.Time());
        gapClock.Start();
        servedFor = runClock.Time();
        if (!acted && runClock.Time() > 150 && m_ready()) {
            acted = true;
            m_act();
            actClock.Start();
        }
    }
    int ticksDuringRun = 0;
    int ticksAfterAct = 0;  // served while the run still went on after the act
    long longestGap = 0;  // between two ticks served during the run
    long servedFor = 0;   // from the first tick of the run to its last
    bool acted = false;
    wxStopWatch runClock;
    wxStopWatch actClock;
    wxStopWatch gapClock;

private:
    std::function<bool()> m_ready;
    std::function<void()> m_act;
};

// Serves events until the run that a click on `button` starts has ended
// (or `limitMs` passed); false when it did not end.
bool ClickAndWaitForRun(wxWindow* button, int limitMs = 60000)
{
    MyFrame& f = Frame();
    const long ended = f.RunsEnded();
    uitest::ClickOnScreen(button);
    wxStopWatch total;
    while (f.RunsEnded() == ended && total.Time() < limitMs) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    return f.RunsEnded() != ended;
}

// What a watched run showed: the milliseconds from the act (a Stop click, a
// close) to the end of the run (-1 when the watcher never acted), the timer
// events served during the run, and those served after the act while the
// run still went on.
struct Watched {
    long latency = -1;
    int ticks = 0;
    int ticksAfterAct = 0;
};

Watched Outcome(const RunWatcher& watcher)
{
    return {watcher.acted ? watcher.actClock.Time() : -1, watcher.ticksDuringRun, watcher.ticksAfterAct};
}

// A run ends within a few of its own yields of a stop request. Counted in
// yields, not milliseconds, so a loaded machine cannot fail it; a run that
// ignored the request would go on for a hundred or more.
constexpr int kMostYieldsAfterStop = 8;

// Clicks `button` and Stop once the run shows its progress.
Watched RunAndStop(wxWindow* button, wxWindow* stop, std::function<bool()> showsProgress)
{
    RunWatcher watcher([=] { return stop->IsEnabled() && showsProgress(); },
                       [=] {
                           // A look at the window during the run.
                           if (const char* shot = std::getenv("TARVELO_SCREENSHOT"))
                               wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC | wxEXEC_NOEVENTS);
                           uitest::ClickOnScreen(stop);
                       });
    watcher.Start(10);
    const bool ended = ClickAndWaitForRun(button);
    watcher.Stop();
    EXPECT_TRUE(ended);
    return Outcome(watcher);
}

// Long enough for a run to outlast the watcher's wait before it acts; an
// optimised build reads several times faster.
#ifdef NDEBUG
constexpr int kTextScale = 4;
#else
constexpr int kTextScale = 1;
#endif
constexpr int kLinesPerItem = 6000 * kTextScale;

std::vector<std::string> BigProject()
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < 6; ++i)
        items.push_back(uitest::GeneratedText(kLinesPerItem, i + 1));
    return items;
}

class StopByClick : public ::testing::Test {
protected:
    void SetUp() override
    {
        MyFrame& f = Frame();
        f.Show();
        f.Raise();
        wxStopWatch clock;
        path = uitest::OpenGeneratedProject(f, BigProject());
        std::printf("fixture made and opened in %ld ms\n", clock.Time());
        ASSERT_FALSE(path.empty());
        uitest::Pump(300);
    }
    void Report(const char* what, const Watched& run)
    {
        std::printf("%s: stop took effect %ld ms and %d yields after the click; %d timer ticks served during "
                    "the run\n",
                    what, run.latency, run.ticksAfterAct, run.ticks);
        EXPECT_GE(run.latency, 0) << "Stop was never clicked";
        EXPECT_LE(run.ticksAfterAct, kMostYieldsAfterStop);
        EXPECT_GT(run.ticks, 0);
    }
    uitest::Dialogs dialogs;
    wxString path;
};

}  // namespace

TEST_F(StopByClick, Line)
{
    MyFrame& f = Frame();
    f.m_mainNotebook->SetSelection(0);
    uitest::TypeInto(f.m_keyText, "the");
    ASSERT_EQ(f.m_keyText->GetValue(), "the");
    const Watched run = RunAndStop(f.m_lineButton, f.m_concordanceStopButton,
                                    [&] { return f.m_concordanceProgressLabel->GetLabel().StartsWith("File"); });
    Report("Line", run);
    EXPECT_EQ(f.m_concordanceProgressLabel->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(f.m_concordanceDoc, nullptr);
    EXPECT_FALSE(f.PageHasResult(0));
    EXPECT_FALSE(f.m_concordanceStopButton->IsEnabled());
    EXPECT_TRUE(f.m_lineButton->IsEnabled());

    // A new run afterwards goes to its end.
    f.m_keyText->ChangeValue("kalo");
    ASSERT_TRUE(ClickAndWaitForRun(f.m_lineButton));
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_TRUE(f.m_concordanceResultLabel->GetLabel().StartsWith(" 1 key, ")) << f.m_concordanceResultLabel->GetLabel();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StopByClick, EscapeStopsARunToo)
{
    MyFrame& f = Frame();
    uitest::TypeInto(f.m_keyText, "the");
    RunWatcher watcher([&] { return f.m_concordanceProgressLabel->GetLabel().StartsWith("File"); },
                       [] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    watcher.Start(10);
    ASSERT_TRUE(ClickAndWaitForRun(f.m_lineButton));
    watcher.Stop();
    ASSERT_TRUE(watcher.acted);
    Report("Line stopped by Escape", Outcome(watcher));
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(f.m_concordanceDoc, nullptr);
}

TEST_F(StopByClick, EscapeClosesAMenuOpenedDuringARunThenStopsTheRun)
{
    // During a run the File menu is opened with a click on the menu bar and
    // closed with Escape: the menu closes and the run goes on. Escape with
    // no menu open then stops the run. The steps take a few yields each, so
    // the run reads three times the texts of the other tests: on a quick
    // machine it would end before them.
    MyFrame& f = Frame();
    std::vector<std::string> items;
    for (int copy = 0; copy < 3; ++copy)
        for (std::string& item : BigProject())
            items.push_back(std::move(item));
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, items).empty());
    uitest::TypeInto(f.m_keyText, "the");
    int opened = 0, closed = 0;
    auto onOpen = [&](wxMenuEvent& event) {
        ++opened;
        event.Skip();
    };
    auto onClose = [&](wxMenuEvent& event) {
        ++closed;
        event.Skip();
    };
    f.Bind(wxEVT_MENU_OPEN, onOpen);
    f.Bind(wxEVT_MENU_CLOSE, onClose);
    enum class Step { OpenMenu, EscapeInMenu, WatchRun, Done } step = Step::OpenMenu;
    int ticksWithMenu = 0, ticksAfterMenu = 0;
    bool stoppedByMenuEscape = false;
    wxStopWatch runClock;
    wxTimer watcher;
    watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!f.IsRunning())
            return;
        switch (step) {
        case Step::OpenMenu:
            if (f.m_concordanceProgressLabel->GetLabel().StartsWith("File")) {
                const wxRect bar = f.GetMenuBar()->GetScreenRect();
                wxUIActionSimulator sim;
                sim.MouseMove(bar.x + 20, bar.y + bar.height / 2);
                sim.MouseClick();
                step = Step::EscapeInMenu;
            }
            break;
        case Step::EscapeInMenu:
            // The menu shows for a few yields of the run, then Escape.
            if (opened > 0 && ++ticksWithMenu >= 3) {
                uitest::SaveScreenNowIfAsked("run_menu_open.png");
                wxUIActionSimulator().Char(WXK_ESCAPE);
                step = Step::WatchRun;
            }
            break;
        case Step::WatchRun:
            // A few yields of the run with the menu closed show it goes on.
            if (closed > 0 && ++ticksAfterMenu >= 2) {
                stoppedByMenuEscape = f.m_stopRequested;
                uitest::SaveScreenNowIfAsked("run_menu_closed.png");
                wxUIActionSimulator().Char(WXK_ESCAPE);
                step = Step::Done;
            }
            break;
        case Step::Done: break;
        }
    });
    watcher.Start(10);
    ASSERT_TRUE(ClickAndWaitForRun(f.m_lineButton));
    watcher.Stop();
    f.Unbind(wxEVT_MENU_OPEN, onOpen);
    f.Unbind(wxEVT_MENU_CLOSE, onClose);
    EXPECT_EQ(step, Step::Done) << "opened " << opened << ", closed " << closed;
    EXPECT_GT(opened, 0);
    EXPECT_EQ(closed, opened) << "a menu stayed open";
    EXPECT_FALSE(stoppedByMenuEscape) << "the Escape that closed the menu stopped the run";
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(f.m_concordanceDoc, nullptr);
}

TEST_F(StopByClick, Kwic)
{
    MyFrame& f = Frame();
    uitest::TypeInto(f.m_keyText, "and");
    ASSERT_EQ(f.m_keyText->GetValue(), "and");
    const Watched run = RunAndStop(f.m_kwicButton, f.m_concordanceStopButton,
                                    [&] { return f.m_concordanceProgressLabel->GetLabel().StartsWith("File"); });
    Report("Kwic", run);
    EXPECT_EQ(f.m_concordanceProgressLabel->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), "STOPPED by Request");
    EXPECT_EQ(f.m_concordanceDoc, nullptr);
    EXPECT_FALSE(f.PageHasResult(0));

    f.m_keyText->ChangeValue("kalo");
    ASSERT_TRUE(ClickAndWaitForRun(f.m_kwicButton));
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_EQ(f.m_concordanceDoc->GetRoot()->GetName(), "KwicConcordance");
    EXPECT_TRUE(f.m_concordanceResultLabel->GetLabel().StartsWith(" 1 key, ")) << f.m_concordanceResultLabel->GetLabel();
}

TEST_F(StopByClick, DiscoverCollocations)
{
    MyFrame& f = Frame();
    f.m_mainNotebook->SetSelection(3);
    uitest::Pump(200);
    wxWindow* discover = f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON);
    const Watched run = RunAndStop(discover, f.m_collocationsStopButton, [] { return true; });
    Report("Discover Collocations", run);
    EXPECT_TRUE(f.m_collocationsStatusLabel->GetLabel().Contains("Stopped by request"))
        << f.m_collocationsStatusLabel->GetLabel();
    EXPECT_EQ(f.m_collocationsDoc, nullptr);
    EXPECT_FALSE(f.PageHasResult(3));
    EXPECT_FALSE(f.m_collocationsStopButton->IsEnabled());

    // A new run goes to its end (a high threshold keeps the page small).
    f.m_lowestPairFrequencySpin->SetValue(2000 * kTextScale);
    ASSERT_TRUE(ClickAndWaitForRun(discover));
    EXPECT_NE(f.m_collocationsDoc, nullptr);
    EXPECT_TRUE(f.m_collocationsStatusLabel->GetLabel().EndsWith("results")) << f.m_collocationsStatusLabel->GetLabel();
}

TEST_F(StopByClick, FindCooccurrences)
{
    MyFrame& f = Frame();
    f.m_mainNotebook->SetSelection(4);
    uitest::Pump(200);
    uitest::TypeInto(f.m_firstWordText, "the");
    uitest::TypeInto(f.m_secondWordText, "and");
    ASSERT_EQ(f.m_secondWordText->GetValue(), "and");
    wxWindow* find = f.FindWindow(ID_FIND_COOCCURRENCES_BUTTON);
    const Watched run = RunAndStop(find, f.m_cooccurrenceStopButton,
                                    [&] { return f.m_cooccurrenceProgressLabel->GetLabel().StartsWith("File"); });
    Report("Find Co-occurrences", run);
    EXPECT_EQ(f.m_cooccurrenceStatusLabel->GetLabel(), "Stopped by request");
    EXPECT_EQ(f.m_cooccurrenceDoc, nullptr);
    EXPECT_FALSE(f.PageHasResult(4));
    EXPECT_FALSE(f.m_cooccurrenceStopButton->IsEnabled());

    f.m_secondWordText->ChangeValue("kalo");
    ASSERT_TRUE(ClickAndWaitForRun(find));
    ASSERT_NE(f.m_cooccurrenceDoc, nullptr);
    EXPECT_TRUE(f.m_cooccurrenceStatusLabel->GetLabel().EndsWith("citations") ||
                f.m_cooccurrenceStatusLabel->GetLabel().EndsWith("citation"))
        << f.m_cooccurrenceStatusLabel->GetLabel();
}

// Closes the window while a Line run goes on, by `close`, and serves events
// until the window is gone.
Watched CloseDuringALineRun(const std::function<void()>& close)
{
    MyFrame& f = Frame();
    f.m_keyText->ChangeValue("the");
    RunWatcher watcher([&] { return f.m_concordanceProgressLabel->GetLabel().StartsWith("File"); }, close);
    watcher.Start(10);
    uitest::ClickOnScreen(f.m_lineButton);
    wxStopWatch total;
    while (wxGetApp().m_mainFrame && total.Time() < 60000) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    watcher.Stop();
    EXPECT_TRUE(watcher.acted);
    EXPECT_EQ(wxGetApp().m_mainFrame, nullptr);
    return Outcome(watcher);
}

void ReportClose(const char* what, const Watched& run)
{
    std::printf("%s: the window closed %ld ms after the request, the run ended %d yields after it\n", what,
                run.latency, run.ticksAfterAct);
    EXPECT_LE(run.ticksAfterAct, kMostYieldsAfterStop);
    EXPECT_GT(run.ticks, 0);
}

TEST_F(StopByClick, TheCloseBoxDuringARunClosesOnceItHasUnwound)
{
    MyFrame& f = Frame();
    // The window manager's close box sends a close the window may veto.
    ReportClose("Close box", CloseDuringALineRun([&] { f.Close(false); }));
}

TEST_F(StopByClick, ExitDuringARunClosesOnceItHasUnwound)
{
    MyFrame& f = Frame();
    ReportClose("File > Exit", CloseDuringALineRun([&] { wxPostEvent(&f, wxCommandEvent(wxEVT_MENU, wxID_EXIT)); }));
}

// Whole runs keep serving the window: the longest time between two timer
// events during each run is printed (the finished page's loading into the
// view is the one step that may take long without serving events).
TEST_F(StopByClick, WholeRunsServeEventsThroughout)
{
    MyFrame& f = Frame();
    f.m_keyText->ChangeValue("the");
    f.m_indexRadio->SetValue(true);  // a smaller page to load at the end
    f.m_lowestPairFrequencySpin->SetValue(200);
    struct Case {
        const char* name;
        wxWindow* button;
    };
    const Case cases[] = {{"Line", f.m_lineButton},
                          {"Kwic", f.m_kwicButton},
                          {"Discover Collocations", f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON)}};
    for (const Case& c : cases) {
        f.m_mainNotebook->SetSelection(c.button == f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON) ? 3 : 0);
        uitest::Pump(100);
        RunWatcher watcher([] { return false; }, [] {});
        watcher.Start(10);
        wxStopWatch clock;
        ASSERT_TRUE(ClickAndWaitForRun(c.button));
        std::printf("%s: whole run %ld ms, events served for %ld ms of it (%d timer ticks), longest time "
                    "without one %ld ms\n",
                    c.name, clock.Time(), watcher.servedFor, watcher.ticksDuringRun, watcher.longestGap);
        EXPECT_GT(watcher.ticksDuringRun, 0);
    }
}
