// The enabling of the main window follows the program's state, not the path
// taken to it: after each step a user makes (the Concordance radios, the keys
// table, a script that sets the scope) every listed menu item, tool and
// control shows what the table of command states gives for the state.

#include "analysis_fixture.h"
#include "script_test_support.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <utility>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void Send(wxWindow* control, wxEventType type, int value)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

void Select(wxRadioButton* radio)
{
    radio->SetValue(true);
    Send(radio, wxEVT_RADIOBUTTON, 1);
}

void Toggle(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    Send(box, wxEVT_CHECKBOX, on ? 1 : 0);
}

// The controls as this test knows them, each with the command it shows.
std::vector<std::pair<Command, wxWindow*>> Controls(MyFrame& f)
{
    return {
        {Command::MainPanel, f.m_mainPanel},
        {Command::KeyWordsButton, f.m_keyWordsButton},
        {Command::WordOrder, f.m_wordOrderCombo},
        {Command::FilteredReferencesButton, f.m_filteredReferencesButton},
        {Command::ReferenceCodes, f.m_referenceCodesText},
        {Command::KeyText, f.m_keyText},
        {Command::KeyChoice, f.m_keyChoiceCombo},
        {Command::Exact, f.m_exactCheck},
        {Command::KeysTableButton, f.m_keysTableButton},
        {Command::UseKeysTable, f.m_useKeysTableCheck},
        {Command::KeyWordsRadio, f.m_concordanceKeyWordsRadio},
        {Command::MethodRadios, f.m_matchPrefixRadio},
        {Command::MethodRadios, f.m_matchSuffixRadio},
        {Command::MethodRadios, f.m_matchWordRadio},
        {Command::MethodRadios, f.m_matchAnywhereRadio},
        {Command::Kwic, f.m_kwicButton},
        {Command::Line, f.m_lineButton},
        {Command::ConcordanceStop, f.m_concordanceStopButton},
        {Command::WordListButton, f.FindWindow(ID_WORDLIST_BUTTON)},
        {Command::StatisticsButton, f.FindWindow(ID_STATISTICS_BUTTON)},
        {Command::DiscoverCollocations, f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON)},
        {Command::CollocationsStop, f.m_collocationsStopButton},
        {Command::CollocationContext, f.m_collocationContextBox},
        {Command::FindCooccurrences, f.FindWindow(ID_FIND_COOCCURRENCES_BUTTON)},
        {Command::CooccurrenceStop, f.m_cooccurrenceStopButton},
        {Command::CooccurrencePair, f.m_cooccurrencePairBox},
    };
}

const std::pair<Command, int> kMenuItems[] = {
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

const std::pair<Command, int> kTools[] = {
    {Command::New, wxID_NEW},     {Command::Open, wxID_OPEN},        {Command::Save, wxID_SAVE},
    {Command::Print, wxID_PRINT}, {Command::KeyPad, ID_VIEW_KEYPAD},
};

// Every control, menu item and tool against the table for `state`.
void ExpectTheTable(MyFrame& f, const ProgramState& state, const char* step)
{
    SCOPED_TRACE(step);
    const CommandStates states(state);
    for (const auto& [command, window] : Controls(f)) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->IsThisEnabled(), states.Enabled(command)) << window->GetName() << " " << window->GetId();
    }
    wxMenuBar* bar = f.GetMenuBar();
    for (const auto& [command, id] : kMenuItems)
        EXPECT_EQ(bar->IsEnabled(id), states.Enabled(command)) << "menu item " << id;
    EXPECT_TRUE(bar->IsEnabledTop(1));  // View: its Log is there with or without a project
    for (const auto& [command, id] : kTools)
        EXPECT_EQ(f.m_toolBar->GetToolEnabled(id), states.Enabled(command)) << "tool " << id;
}

ProgramState Idle(ConcordanceScope scope, bool table = false)
{
    ProgramState state;
    state.projectLoaded = true;
    state.concordanceScope = scope;
    state.useKeysTable = table;
    return state;
}

const std::vector<std::string> kItems = {"the cat sat on the mat\nand the dog ran\n", "a zebra and the cat\n"};

}  // namespace

TEST(CommandStatesWindow, TheRadioSequencesEndInTheStateOfTheLastRadio)
{
    MyFrame& f = Frame();
    uitest::Dialogs dialogs;
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, kItems).empty());
    ExpectTheTable(f, Idle(ConcordanceScope::TypedKeys), "opened");

    // KeyWords, then All: the typed-key controls stay off.
    Select(f.m_concordanceKeyWordsRadio);
    ExpectTheTable(f, Idle(ConcordanceScope::KeyWords), "KeyWords");
    Select(f.m_concordanceAllRadio);
    ExpectTheTable(f, Idle(ConcordanceScope::All), "KeyWords then All");

    // prefix, then All: off as well, not left on by the prefix radio.
    Select(f.m_matchPrefixRadio);
    ExpectTheTable(f, Idle(ConcordanceScope::TypedKeys), "prefix");
    Select(f.m_concordanceAllRadio);
    ExpectTheTable(f, Idle(ConcordanceScope::All), "prefix then All");
    EXPECT_FALSE(f.m_keyText->IsThisEnabled());
    EXPECT_FALSE(f.m_exactCheck->IsThisEnabled());
    EXPECT_FALSE(f.m_useKeysTableCheck->IsThisEnabled());
    uitest::SaveScreenshotIfAsked("all_after_prefix.png");

    // The keys table, then All and back: never a radio left unreachable.
    Select(f.m_matchWordRadio);
    Toggle(f.m_useKeysTableCheck, true);
    ExpectTheTable(f, Idle(ConcordanceScope::TypedKeys, true), "keys table");
    Select(f.m_concordanceAllRadio);
    ExpectTheTable(f, Idle(ConcordanceScope::All, true), "keys table then All");
    EXPECT_TRUE(f.m_concordanceKeyWordsRadio->IsThisEnabled());
    Select(f.m_matchSuffixRadio);
    ExpectTheTable(f, Idle(ConcordanceScope::TypedKeys, true), "keys table then All then suffix");
    Toggle(f.m_useKeysTableCheck, false);

    ProgramState filtered = Idle(ConcordanceScope::TypedKeys);
    filtered.filteredReferences = true;
    Toggle(f.m_filteredReferencesCheck, true);
    ExpectTheTable(f, filtered, "filtered references");
    Toggle(f.m_filteredReferencesCheck, false);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(CommandStatesWindow, AScriptThatSetsTheScopeLeavesTheStateOfThatScope)
{
    MyFrame& f = Frame();
    ASSERT_FALSE(uitest::OpenGeneratedProject(f, kItems).empty());
    Select(f.m_matchPrefixRadio);  // the key controls on before the script
    ASSERT_TRUE(f.m_keyText->IsThisEnabled());

    const wxString dir = testenv::MakeTempDir("scope_script");
    testenv::WriteFile(dir + "/script.kvx", "<kvx>\n"
                                            "<echo>before</echo>\n"
                                            "<line scope=\"prefix\" keyslist=\"cat\"/>\n"
                                            "<echo>after prefix</echo>\n"
                                            "<line scope=\"all\"/>\n"
                                            "<echo>after all</echo>\n"
                                            "</kvx>\n");
    scripttest::Dialogs dialogs;
    std::vector<wxString> seen;
    dialogs.probe = [&](const wxString& message) {
        seen.push_back(message);
        // Between its commands a script is a run of no page.
        ProgramState state = Idle(message == "after all" ? ConcordanceScope::All : ConcordanceScope::TypedKeys);
        state.running = true;
        ExpectTheTable(f, state, message.utf8_string().c_str());
    };
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_EQ(seen, (std::vector<wxString>{"before", "after prefix", "after all"}));
    EXPECT_TRUE(f.m_concordanceAllRadio->GetValue());
    ExpectTheTable(f, Idle(ConcordanceScope::All), "after the script");
    EXPECT_FALSE(f.m_keyText->IsThisEnabled());
    EXPECT_FALSE(f.m_exactCheck->IsThisEnabled());
}

TEST(CommandStatesWindow, AScriptThatOpensNothingLeavesTheProjectStateAsItWas)
{
    // An `open` of no name or of a file of no known kind opens nothing: the
    // window without a project keeps its project commands off, a window
    // with one keeps them on.
    MyFrame& f = Frame();
    ASSERT_FALSE(f.ProjectLoaded()) << "needs a window that has no project yet (a process of its own)";
    const wxString dir = testenv::MakeTempDir("open_nothing");
    testenv::WriteFile(dir + "/script.kvx", "<kvx>\n"
                                            "<open>notes.xyz</open>\n"
                                            "<open></open>\n"
                                            "</kvx>\n");
    scripttest::Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    ExpectTheTable(f, ProgramState{}, "without a project");
    EXPECT_FALSE(f.m_mainPanel->IsThisEnabled());
    EXPECT_EQ(dialogs.messages.size(), 1u);  // the empty name is not OK

    ASSERT_FALSE(uitest::OpenGeneratedProject(f, kItems).empty());
    f.RunScriptFile(dir + "/script.kvx");
    ExpectTheTable(f, Idle(ConcordanceScope::TypedKeys), "with a project");
}
