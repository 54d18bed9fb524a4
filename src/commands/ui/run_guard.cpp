// The run guard of the main window: the runs and their pages (the enabling
// follows them), the events dropped during a run, the yield that lets Stop
// and the repaint through, Escape, a close during a run, and the progress of
// the running analysis on its page.

#include "app/ui/myframe.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A paint of a control that has not come by then is not waited for.
constexpr long kLongestPaintWaitMs = 250;

// While it lives, the user's input (keys, clicks, commands, closing a
// window) is dropped: what a safe yield drops, without disabling and enabling
// every window, which has the toolkit restyle and redraw them all each time.
class InputDropper : public wxEventFilter {
public:
    InputDropper() { wxEvtHandler::AddFilter(this); }
    ~InputDropper() override { wxEvtHandler::RemoveFilter(this); }
    InputDropper(const InputDropper&) = delete;
    InputDropper& operator=(const InputDropper&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const bool input = event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT ||
                           event.GetEventType() == wxEVT_CLOSE_WINDOW;
        return input ? Event_Processed : Event_Skip;
    }
};

// Serves the toolkit's drawing and what the window system tells the
// windows (their exposure, size, focus), not the user's keys, clicks and
// scrolling: those stay in the toolkit's queue, in their order, for the
// event loop to deliver afterwards.
void ServeDrawingOnly()
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    wxGUIEventLoop notRunning;  // before the program's loop runs
    notRunning.YieldFor(wxEVT_CATEGORY_UI);
}

// While it lives, a request to close a window, which the toolkit serves
// with the drawing, is held back; it is posted to its window again at the
// end, so the window gets it once the event loop next runs, as it gets the
// keys and clicks kept in the toolkit's queue meanwhile.
class CloseHolder : public wxEventFilter {
public:
    CloseHolder() { wxEvtHandler::AddFilter(this); }
    ~CloseHolder() override
    {
        wxEvtHandler::RemoveFilter(this);
        for (Held& held : m_held) {
            if (held.window)
                wxQueueEvent(held.window->GetEventHandler(), held.event.release());
        }
    }
    CloseHolder(const CloseHolder&) = delete;
    CloseHolder& operator=(const CloseHolder&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_CLOSE_WINDOW)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!window)
            return Event_Skip;
        m_held.push_back({window, std::unique_ptr<wxEvent>(event.Clone())});
        return Event_Processed;
    }

private:
    struct Held {
        wxWeakRef<wxWindow> window;  // a window destroyed meanwhile gets nothing
        std::unique_ptr<wxEvent> event;
    };
    std::vector<Held> m_held;
};

// Has the toolkit paint `control` now, at most a short while waited for. A
// native control shows a change of its state only when the toolkit next
// paints its window, not on a forced update: a step that cannot yield would
// leave the old look on the display. The theme's animations are off (the
// application's start), so that paint shows the final look.
void PaintNow(wxWindow* control)
{
    wxWindow* parent = control ? control->GetParent() : nullptr;
    if (!parent || !control->IsShownOnScreen())
        return;
    const wxRect area = control->GetRect();
    bool painted = false;
    auto onPaint = [&](wxPaintEvent& event) {
        if (parent->GetUpdateRegion().Contains(area) != wxOutRegion)
            painted = true;
        event.Skip();
    };
    parent->Bind(wxEVT_PAINT, onPaint);
    control->Refresh();
    CloseHolder closes;
    const wxStopWatch clock;
    for (;;) {
        ServeDrawingOnly();
        if (painted || clock.Time() >= kLongestPaintWaitMs)
            break;
        wxMilliSleep(1);
    }
    parent->Unbind(wxEVT_PAINT, onPaint);
}

}  // namespace

void MyFrame::BindRunControls()
{
    Bind(wxEVT_CHAR_HOOK, &MyFrame::OnRunCharHook, this);
    Bind(wxEVT_MENU_OPEN, &MyFrame::OnRunMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &MyFrame::OnRunMenuClose, this);
}

void MyFrame::OnRunMenuOpen(wxMenuEvent& event)
{
    m_openMenus.insert(event.GetMenu());
    event.Skip();
}

void MyFrame::OnRunMenuClose(wxMenuEvent& event)
{
    m_openMenus.erase(event.GetMenu());
    event.Skip();
}

void MyFrame::OnRunCharHook(wxKeyEvent& event)
{
    // With a menu open the key reaches the window too; it is the menu's.
    if (IsRunning() && event.GetKeyCode() == WXK_ESCAPE && m_openMenus.empty()) {
        m_stopRequested = true;
        return;
    }
    event.Skip();
}

bool MyFrame::TryBefore(wxEvent& event)
{
    // What is off during a run stays off even for events posted meanwhile.
    if (IsRunning() && CommandIsOff(event))
        return true;  // handled: dropped
    return wxFrame::TryBefore(event);
}

void MyFrame::BeginRun(RunPage page)
{
    // An inner run (a driver of a script) shows its progress on its own page.
    const bool outermost = m_runs.Begin(page);
    m_runProgress.Begin();
    ApplyCommandStates();  // the run's Stop on, what could start another run off
    ScrollIntoView(RunStopButton());  // where the pages scroll, Stop is in view
    if (!outermost)
        return;
    // A disabled window gets no keys: the focus goes to Stop (or the page),
    // so Escape still reaches the window.
    wxWindow* focus = FindFocus();
    if (!focus || !focus->IsEnabled()) {
        if (wxButton* stop = RunStopButton()) {
            stop->SetFocus();
        } else if (page == RunPage::WordList) {
            m_wordListHtml->SetFocus();
        } else if (page == RunPage::Statistics) {
            m_statisticsNotebook->SetFocus();
        }
    }
    m_runProgress.yield.ServeNext();  // the first yield of the run is served at once
}

void MyFrame::EndRun()
{
    if (!m_runs.Running())
        return;
    const bool outermost = m_runs.End();
    ApplyCommandStates();
    if (outermost && m_runs.closePending)
        CallAfter([this]() { Close(true); });
}

// ---------------------------------------------------------------- yield

void MyFrame::Yield()
{
    // Dispatch events at most every 40 ms, so callers may yield per word.
    // Every event goes through (Stop, Escape, repaints, menus, timers); what
    // must not run now is off, and its events are dropped (TryBefore).
    if (!m_runProgress.yield.Due())
        return;
    if (IsRunning()) {
        if (m_onRunYield)
            m_onRunYield();
        ShowProgressWithinItem();
        wxTheApp->Yield(true);
    } else {  // work outside a guarded run: nothing else may start meanwhile
        if (m_onUnguardedYield)
            m_onUnguardedYield();
        InputDropper dropper;
        wxTheApp->Yield(true);
    }
    m_runProgress.yield.Served();
}

void MyFrame::BeginShowingResult(wxStaticText* label, const wxString& text)
{
    // The view loads the result's page in one step that cannot yield: a
    // stop given until now still counts, one given later could not act, so
    // Stop is greyed while the label says what is being done.
    if (label && label == RunProgressLabel())
        SetProgressText(text);  // what the yield shows in its place too
    else if (label)
        label->SetLabel(text);
    m_runProgress.yield.ServeNext();
    Yield();
    if (m_stopRequested)
        return;
    m_runs.PastStop();
    ApplyCommandStates();
    // The greyed Stop shows before the long step. A script shows result
    // after result, and the paint waits for the display's next frame, a good
    // share of the time of a small result: there it is drawn after the load.
    if (m_scriptDepth == 0)
        PaintNow(RunStopButton());
    Update();  // the label, all of it on the display
}

// ---------------------------------------------------------------- progress

wxButton* MyFrame::RunStopButton() const
{
    switch (m_runs.Page()) {
    case RunPage::Concordance: return m_concordanceStopButton;
    case RunPage::Collocations: return m_collocationsStopButton;
    case RunPage::Cooccurrence: return m_cooccurrenceStopButton;
    default: return nullptr;
    }
}

wxStaticText* MyFrame::RunProgressLabel() const
{
    switch (m_runs.Page()) {
    case RunPage::Concordance: return m_concordanceProgressLabel;
    case RunPage::Collocations: return m_collocationsProgressLabel;
    case RunPage::Cooccurrence: return m_cooccurrenceProgressLabel;
    default: return nullptr;
    }
}

wxGauge* MyFrame::RunGauge() const
{
    switch (m_runs.Page()) {
    case RunPage::Concordance: return m_concordanceGauge;
    case RunPage::Collocations: return m_collocationsGauge;
    case RunPage::Cooccurrence: return m_cooccurrenceGauge;
    default: return nullptr;
    }
}

wxStaticText* MyFrame::RunResultLabel() const
{
    switch (m_runs.Page()) {
    case RunPage::Concordance: return m_concordanceResultLabel;
    case RunPage::Collocations: return m_collocationsStatusLabel;
    case RunPage::Cooccurrence: return m_cooccurrenceStatusLabel;
    default: return nullptr;
    }
}

void MyFrame::SetProgressText(const wxString& text)
{
    // The same text again keeps what shows in its place (its refined share).
    const bool same = m_runProgress.TakeText(text);
    // An item's step shows the share of the run read so far.
    const wxString share = WithRunShare(text);
    if (!share.empty())
        m_runProgress.shown = share;
    const wxString& shown = share.empty() ? text : share;
    const bool keep = same && share.empty();
    if (wxStaticText* label = RunProgressLabel()) {
        const wxString current = label->GetLabel();
        if (current != shown && !(keep && current == m_runProgress.shown))
            label->SetLabel(shown);
        if (!label->IsShown()) {
            label->Show();
            label->GetParent()->Layout();
        }
    } else if (m_runs.Page() != RunPage::None) {
        const wxString current = GetStatusBar() ? GetStatusBar()->GetStatusText(0) : wxString();
        if (current != shown && !(keep && current == m_runProgress.shown))
            SetStatusText(shown, 0);
    }
}

void MyFrame::SetProgressRange(int range)
{
    m_runProgress.TakeRange();
    StartRunShare(range);
    if (wxGauge* gauge = RunGauge()) {
        gauge->SetRange(std::max(range, 1) * kProgressSteps);
        if (!gauge->IsShown())
            gauge->Show();
    }
}

void MyFrame::SetProgressValue(int value)
{
    // The same step again keeps the share of the item shown meanwhile.
    if (!m_runProgress.TakeStep(value))
        return;
    if (m_runProgress.share.Started())
        ShowProgressWithinItem();  // the gauge follows the bytes read, not the item count
    else if (wxGauge* gauge = RunGauge())
        gauge->SetValue(std::clamp(value * kProgressSteps, 0, gauge->GetRange()));
}

void MyFrame::HideProgress()
{
    m_runProgress.Hide();
    if (wxGauge* gauge = RunGauge()) {
        gauge->SetValue(0);
        gauge->Hide();
    } else if (m_runs.Page() == RunPage::WordList || m_runs.Page() == RunPage::Statistics) {
        SetStatusText(wxEmptyString, 0);
    }
}

void MyFrame::SetResultText(const wxString& text)
{
    if (wxStaticText* label = RunResultLabel())
        label->SetLabel(text);
    else if (m_runs.Page() != RunPage::None)
        SetStatusText(text, 0);
}

// ---------------------------------------------------------------- out of memory

void MyFrame::RanOutOfMemory()
{
    // The page of the innermost run that did not finish names the work.
    wxString work = _("the command");
    const auto unfinished = [this](RunPage page) {
        return (m_unfinishedRuns & (1u << static_cast<unsigned>(page))) != 0;
    };
    if (unfinished(RunPage::Statistics)) {
        ReleaseDocument(m_statisticsDoc);
        CleanUpStatisticsPage();
        work = _("the statistics");
    }
    if (unfinished(RunPage::WordList)) {
        ReleaseDocument(m_wordListDoc);
        m_wordListHtml->SetPage(wxEmptyString);
        m_wordListCountLabel->SetLabel(wxEmptyString);
        work = _("the word list");
    }
    if (unfinished(RunPage::Cooccurrence)) {
        ReleaseDocument(m_cooccurrenceDoc);
        m_cooccurrenceHtml->SetPage(wxEmptyString);
        m_cooccurrenceProgressLabel->SetLabel(wxEmptyString);
        m_cooccurrenceStatusLabel->SetLabel(wxEmptyString);
        m_cooccurrenceGauge->Hide();
        work = _("the co-occurrence");
    }
    if (unfinished(RunPage::Collocations)) {
        ClearCollocationsResult();
        m_collocationsGauge->Hide();
        work = _("the collocations");
    }
    if (unfinished(RunPage::Concordance)) {
        ReleaseDocument(m_concordanceDoc);
        m_concordanceHtml->SetPage(wxEmptyString);
        m_concordanceProgressLabel->SetLabel(wxEmptyString);
        m_concordanceResultLabel->SetLabel(wxEmptyString);
        m_concordanceGauge->Hide();
        work = _("the concordance");
    }
    m_unfinishedRuns = 0;
    m_runProgress.Hide();
    if (GetStatusBar())
        SetStatusText(wxEmptyString, 0);
    wxString text;
    if (const std::unique_ptr<ShownProject> old = std::move(m_restoredProject)) {
        // A change of project was ended: the old project is back, and shows.
        text = ShowRestoredProject(*old);
    } else {
        text = wxString::Format(_("There was not enough memory to finish %s: it was ended, and its result is not "
                                  "kept. The project and the other results stay as they were."),
                                work);
    }
    ApplyCommandStates();
    Layout();
    text += "\n" + wxString(_("Close other programs, or ask for less at a time (fewer keys or texts), and try again."));
    // What the readings noted before the failure, told now that their
    // unfinished result is gone.
    wxString notes, notesLog;
    m_kpm.TakeNotes(notes, notesLog);
    MessageWithLog(notes.empty() ? text : text + "\n\n" + notes, notesLog.empty() ? text : text + "\n\n" + notesLog);
}

wxString MyFrame::ShowRestoredProject(const ShownProject& old)
{
    // Result pages the change had begun to clear are all cleared, as a
    // change of project clears them.
    if (old.resultsCleared) {
        CleanUp();
        Setfont1();
    }
    SetTitle(old.title);
    for (int field = 1; field <= 3; ++field)
        SetStatusText(old.status[field - 1], field);
    ShowKeyWordsSummary(old.keyWords);
    ShowReferenceCodes(old.referenceCodes);
    wxString text = _("There was not enough memory to finish the change of project: it was ended.") + " ";
    if (old.name.empty())
        return text + _("No project is open, as before.");
    return text + wxString::Format(old.resultsCleared ? _("The project %s stays as it was; its results were cleared.")
                                                      : _("The project %s stays as it was, and so do its results."),
                                   old.name);
}
