// The run guard of the main window: what is off while an analysis runs, the
// yield that lets Stop and the repaint through, Escape, a close during a run,
// and the progress of the running analysis on its page.

#include "app/ui/ids.h"
#include "app/ui/myframe.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/eventfilter.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Commands that would start a second run or change the project, its
// keywords or its keys: off during a run, their events dropped.
const std::initializer_list<int> kBlockedCommands = {
    wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_PRINT_SETUP, wxID_PREVIEW, wxID_PRINT,
    ID_VIEW_PROJECT, ID_VIEW_KEYWORDS, ID_VIEW_TEXT,
    ID_TOOLS_STOPLIST, ID_TOOLS_IMPORT_KEYS, ID_TOOLS_EXPORT_KEYS, ID_TOOLS_CLEAR_KEYS, ID_TOOLS_OPTIONS,
    ID_TOOLS_COPY_EXAMPLES, ID_TOOLS_BUILD_WEBSITE, ID_TOOLS_EDIT_PROJECT, ID_TOOLS_IMPORT_KIV4, ID_TOOLS_RUN,
};
// Page buttons of the same kind (button events only: 10055 is also a combo box).
const std::initializer_list<int> kBlockedButtons = {
    ID_KWIC_BUTTON, ID_LINE_BUTTON, ID_WORDLIST_BUTTON, ID_STATISTICS_BUTTON, ID_DISCOVER_COLLOCATIONS_BUTTON,
    ID_FIND_COOCCURRENCES_BUTTON, ID_KEYWORDS_BUTTON, ID_KEYS_TABLE_BUTTON, ID_FILTERED_REFERENCES_BUTTON,
};

bool Contains(std::initializer_list<int> ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsRecentFile(int id)
{
    return id >= wxID_FILE1 && id <= wxID_FILE9;
}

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

}  // namespace

void MyFrame::BindRunControls()
{
    Bind(wxEVT_CHAR_HOOK, &MyFrame::OnRunCharHook, this);
}

void MyFrame::OnRunCharHook(wxKeyEvent& event)
{
    if (IsRunning() && event.GetKeyCode() == WXK_ESCAPE) {
        m_stopRequested = true;
        return;
    }
    event.Skip();
}

bool MyFrame::TryBefore(wxEvent& event)
{
    if (IsRunning()) {
        const wxEventType type = event.GetEventType();
        const int id = event.GetId();
        if (type == wxEVT_MENU && (Contains(kBlockedCommands, id) || IsRecentFile(id)))
            return true;  // handled: dropped
        if (type == wxEVT_BUTTON && Contains(kBlockedButtons, id))
            return true;
    }
    return wxFrame::TryBefore(event);
}

void MyFrame::BeginRun(RunPage page)
{
    // An inner run (a driver of a script) shows its progress on its own page.
    m_runPageStack.push_back(m_runPage);
    m_runPage = page;
    m_progressValue = -1;
    m_progressAsked.clear();
    m_progressShown.clear();
    if (m_runDepth++ > 0)
        return;
    m_runDisabledWindows.clear();
    m_runDisabledMenuItems.clear();
    m_runDisabledTools.clear();
    for (int id : kBlockedButtons) {
        wxWindow* w = FindWindow(id);
        if (w && w != m_concordanceStopButton && w->IsEnabled()) {
            w->Disable();
            m_runDisabledWindows.push_back(w);
        }
    }
    if (wxMenuBar* bar = GetMenuBar()) {
        for (int id : kBlockedCommands)
            if (wxMenuItem* item = bar->FindItem(id); item && item->IsEnabled()) {
                item->Enable(false);
                m_runDisabledMenuItems.push_back(id);
            }
        for (int id = wxID_FILE1; id <= wxID_FILE9; ++id)
            if (wxMenuItem* item = bar->FindItem(id); item && item->IsEnabled()) {
                item->Enable(false);
                m_runDisabledMenuItems.push_back(id);
            }
    }
    for (int id : {int(wxID_NEW), int(wxID_OPEN), int(wxID_SAVE), int(wxID_PRINT)})
        if (m_toolBar && m_toolBar->FindById(id) && m_toolBar->GetToolEnabled(id)) {
            m_toolBar->EnableTool(id, false);
            m_runDisabledTools.push_back(id);
        }
    // A disabled window gets no keys: the focus goes to Stop (or the page),
    // so Escape still reaches the window.
    wxWindow* focus = FindFocus();
    if (!focus || !focus->IsEnabled()) {
        if (wxButton* stop = RunStopButton()) {
            stop->Enable();
            stop->SetFocus();
        } else if (m_runPage == RunPage::WordList) {
            m_wordListHtml->SetFocus();
        } else if (m_runPage == RunPage::Statistics) {
            m_statisticsNotebook->SetFocus();
        }
    }
    m_yieldThrottle.ServeNext();  // the first yield of the run is served at once
}

void MyFrame::EndRun()
{
    if (m_runDepth == 0)
        return;
    m_runPage = m_runPageStack.empty() ? RunPage::None : m_runPageStack.back();
    if (!m_runPageStack.empty())
        m_runPageStack.pop_back();
    if (--m_runDepth > 0)
        return;
    for (wxWindow* w : m_runDisabledWindows)
        w->Enable();
    if (wxMenuBar* bar = GetMenuBar())
        for (int id : m_runDisabledMenuItems)
            if (wxMenuItem* item = bar->FindItem(id))
                item->Enable(true);
    for (int id : m_runDisabledTools)
        m_toolBar->EnableTool(id, true);
    if (!m_runDisabledTools.empty()) {  // drawn enabled at once, not at a later repaint
        m_toolBar->Refresh();
        m_toolBar->Update();
    }
    m_runDisabledWindows.clear();
    m_runDisabledMenuItems.clear();
    m_runDisabledTools.clear();
    m_runPage = RunPage::None;
    ++m_runsEnded;
    if (m_closePending)
        CallAfter([this]() { Close(true); });
}

// ---------------------------------------------------------------- yield

void MyFrame::Yield()
{
    // Dispatch events at most every 40 ms, so callers may yield per word.
    // Every event goes through (Stop, Escape, repaints, menus, timers); what
    // must not run now is off, and its events are dropped (TryBefore).
    if (!m_yieldThrottle.Due())
        return;
    if (IsRunning()) {
        ShowProgressWithinItem();
        wxTheApp->Yield(true);
    } else {  // work outside a guarded run: nothing else may start meanwhile
        InputDropper dropper;
        wxTheApp->Yield(true);
    }
    m_yieldThrottle.Served();
}

// ---------------------------------------------------------------- progress

wxButton* MyFrame::RunStopButton() const
{
    switch (m_runPage) {
    case RunPage::Concordance: return m_concordanceStopButton;
    case RunPage::Collocations: return m_collocationsStopButton;
    case RunPage::Cooccurrence: return m_cooccurrenceStopButton;
    default: return nullptr;
    }
}

wxStaticText* MyFrame::RunProgressLabel() const
{
    switch (m_runPage) {
    case RunPage::Concordance: return m_concordanceProgressLabel;
    case RunPage::Collocations: return m_collocationsProgressLabel;
    case RunPage::Cooccurrence: return m_cooccurrenceProgressLabel;
    default: return nullptr;
    }
}

wxGauge* MyFrame::RunGauge() const
{
    switch (m_runPage) {
    case RunPage::Concordance: return m_concordanceGauge;
    case RunPage::Collocations: return m_collocationsGauge;
    case RunPage::Cooccurrence: return m_cooccurrenceGauge;
    default: return nullptr;
    }
}

wxStaticText* MyFrame::RunResultLabel() const
{
    switch (m_runPage) {
    case RunPage::Concordance: return m_concordanceResultLabel;
    case RunPage::Collocations: return m_collocationsStatusLabel;
    case RunPage::Cooccurrence: return m_cooccurrenceStatusLabel;
    default: return nullptr;
    }
}

void MyFrame::SetProgressText(const wxString& text)
{
    // The same text again keeps what shows in its place (its refined share).
    const bool same = text == m_progressAsked;
    m_progressAsked = text;
    // An item's step shows the share of the run read so far.
    const wxString share = WithRunShare(text);
    if (!share.empty())
        m_progressShown = share;
    const wxString& shown = share.empty() ? text : share;
    const bool keep = same && share.empty();
    if (wxStaticText* label = RunProgressLabel()) {
        const wxString current = label->GetLabel();
        if (current != shown && !(keep && current == m_progressShown))
            label->SetLabel(shown);
        if (!label->IsShown()) {
            label->Show();
            label->GetParent()->Layout();
        }
    } else if (m_runPage != RunPage::None) {
        const wxString current = GetStatusBar() ? GetStatusBar()->GetStatusText(0) : wxString();
        if (current != shown && !(keep && current == m_progressShown))
            SetStatusText(shown, 0);
    }
}

void MyFrame::SetProgressRange(int range)
{
    m_progressRange = range;
    m_progressValue = -1;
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
    if (value == m_progressValue)
        return;
    m_progressValue = value;
    if (m_runShare.Started())
        ShowProgressWithinItem();  // the gauge follows the bytes read, not the item count
    else if (wxGauge* gauge = RunGauge())
        gauge->SetValue(std::clamp(value * kProgressSteps, 0, gauge->GetRange()));
}

void MyFrame::HideProgress()
{
    m_progressValue = -1;
    m_progressAsked.clear();
    if (wxGauge* gauge = RunGauge()) {
        gauge->SetValue(0);
        gauge->Hide();
    } else if (m_runPage == RunPage::WordList || m_runPage == RunPage::Statistics) {
        SetStatusText(wxEmptyString, 0);
    }
}

void MyFrame::SetResultText(const wxString& text)
{
    if (wxStaticText* label = RunResultLabel())
        label->SetLabel(text);
    else if (m_runPage != RunPage::None)
        SetStatusText(text, 0);
}
