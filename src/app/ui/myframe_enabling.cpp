// The enabling of the main window: the program's state read from the window,
// the outcome of CommandStates applied to the menus, the tools and the page
// controls, and the test the run guard makes of an event during a run.

#include "app/ui/ids.h"
#include "app/ui/myframe.h"

#include <wx/anybutton.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <iterator>

namespace {

struct CommandId {
    Command command;
    int id;
};

// The menu items of the commands (the recent files are a range of their own).
const CommandId kMenuItems[] = {
    {Command::New, wxID_NEW},
    {Command::Open, wxID_OPEN},
    {Command::Save, wxID_SAVE},
    {Command::PrintSetup, wxID_PRINT_SETUP},
    {Command::Preview, wxID_PREVIEW},
    {Command::Print, wxID_PRINT},
    {Command::ViewProject, ID_VIEW_PROJECT},
    {Command::ViewKeyWords, ID_VIEW_KEYWORDS},
    {Command::ViewText, ID_VIEW_TEXT},
    {Command::KeyPad, ID_VIEW_KEYPAD},
    {Command::StopList, ID_TOOLS_STOPLIST},
    {Command::ImportKeys, ID_TOOLS_IMPORT_KEYS},
    {Command::ExportKeys, ID_TOOLS_EXPORT_KEYS},
    {Command::ClearKeys, ID_TOOLS_CLEAR_KEYS},
    {Command::Options, ID_TOOLS_OPTIONS},
    {Command::CopyExamples, ID_TOOLS_COPY_EXAMPLES},
    {Command::BuildWebsite, ID_TOOLS_BUILD_WEBSITE},
    {Command::EditProject, ID_TOOLS_EDIT_PROJECT},
    {Command::ImportKiv4, ID_TOOLS_IMPORT_KIV4},
    {Command::RunScript, ID_TOOLS_RUN},
};

bool IsRecentFile(int id)
{
    return id >= wxID_FILE1 && id <= wxID_FILE9;
}

}  // namespace

void MyFrame::MyEnable(bool enable)
{
    m_projectLoaded = enable;
    m_mainNotebook->SetSelection(0);
    ApplyCommandStates();
    if (enable)
        m_keyText->SetFocus();  // the search key becomes the keypad's target
}

ProgramState MyFrame::CurrentProgramState() const
{
    ProgramState state;
    state.projectLoaded = m_projectLoaded;
    state.running = IsRunning();
    state.runPage = m_runs.Page();
    state.runCanStop = m_runs.CanStop();
    if (m_concordanceAllRadio->GetValue())
        state.concordanceScope = ConcordanceScope::All;
    else if (m_concordanceKeyWordsRadio->GetValue())
        state.concordanceScope = ConcordanceScope::KeyWords;
    state.useKeysTable = m_useKeysTableCheck->GetValue();
    state.filteredReferences = m_filteredReferencesCheck->GetValue();
    return state;
}

std::vector<std::pair<Command, wxWindow*>> MyFrame::CommandWindows()
{
    return {
        {Command::MainPanel, m_mainPanel},
        {Command::KeyWordsButton, m_keyWordsButton},
        {Command::WordOrder, m_wordOrderCombo},
        {Command::FilteredReferencesButton, m_filteredReferencesButton},
        {Command::ReferenceCodes, m_referenceCodesText},
        {Command::KeyText, m_keyText},
        {Command::KeyChoice, m_keyChoiceCombo},
        {Command::Exact, m_exactCheck},
        {Command::KeysTableButton, m_keysTableButton},
        {Command::UseKeysTable, m_useKeysTableCheck},
        {Command::KeyWordsRadio, m_concordanceKeyWordsRadio},
        {Command::MethodRadios, m_matchPrefixRadio},
        {Command::MethodRadios, m_matchSuffixRadio},
        {Command::MethodRadios, m_matchWordRadio},
        {Command::MethodRadios, m_matchAnywhereRadio},
        {Command::Kwic, m_kwicButton},
        {Command::Line, m_lineButton},
        {Command::ConcordanceStop, m_concordanceStopButton},
        {Command::WordListButton, FindWindow(ID_WORDLIST_BUTTON)},
        {Command::StatisticsButton, FindWindow(ID_STATISTICS_BUTTON)},
        {Command::DiscoverCollocations, FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON)},
        {Command::CollocationsStop, m_collocationsStopButton},
        {Command::CollocationContext, m_collocationContextBox},
        {Command::FindCooccurrences, FindWindow(ID_FIND_COOCCURRENCES_BUTTON)},
        {Command::CooccurrenceStop, m_cooccurrenceStopButton},
        {Command::CooccurrencePair, m_cooccurrencePairBox},
    };
}

void MyFrame::ApplyCommandStates()
{
    if (!m_mainPanel)  // the controls are not made yet
        return;
    const CommandStates states(CurrentProgramState());
    for (const auto& [command, window] : CommandWindows())
        if (window)
            window->Enable(states.Enabled(command));
    if (wxMenuBar* bar = GetMenuBar()) {
        for (const CommandId& item : kMenuItems)
            bar->Enable(item.id, states.Enabled(item.command));
        for (int id = wxID_FILE1; id <= wxID_FILE9; ++id)
            if (bar->FindItem(id))
                bar->Enable(id, states.Enabled(Command::RecentFile));
    }
    bool toolsChanged = false;
    // Every tool is also a menu item, of the same command.
    for (const CommandId& item : kMenuItems) {
        const bool on = states.Enabled(item.command);
        if (m_toolBar->FindById(item.id) && m_toolBar->GetToolEnabled(item.id) != on) {
            m_toolBar->EnableTool(item.id, on);
            toolsChanged = true;
        }
    }
    if (toolsChanged) {  // drawn in the new state at once, not at a later repaint
        m_toolBar->Refresh();
        m_toolBar->Update();
    }
}

bool MyFrame::CommandIsOff(const wxEvent& event)
{
    // Only menu and button events belong to commands: any other event (every
    // one the window gets during a run passes here) needs no state.
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MENU && type != wxEVT_BUTTON)
        return false;
    const CommandStates states(CurrentProgramState());
    const int id = event.GetId();
    if (type == wxEVT_MENU) {
        if (IsRecentFile(id))
            return !states.Enabled(Command::RecentFile);
        // Every tool is also a menu item, of the same command.
        const auto item =
            std::find_if(std::begin(kMenuItems), std::end(kMenuItems), [id](const CommandId& c) { return c.id == id; });
        return item != std::end(kMenuItems) && !states.Enabled(item->command);
    }
    // Buttons only: a number may also name a window of another kind.
    for (const auto& [command, window] : CommandWindows())
        if (window && window->GetId() == id && dynamic_cast<wxAnyButton*>(window))
            return !states.Enabled(command);
    return false;
}
