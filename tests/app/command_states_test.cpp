/*
 * Checks which commands CommandStates reports as enabled for a given ProgramState, and that no
 * other source makes the same decision. Loaded and Running build the states, a table pairs each
 * state with commands expected on and off, and one loop puts them to a CommandStates built for
 * that row. The second test runs nothing of the program: it reads the .cpp files under src as text
 * and fails on each line that enables or disables a control the table decides.
 */
#include "app/command_states.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>

namespace {

using C = Command;
using S = ConcordanceScope;

// Sets three fields and leaves the rest at ProgramState's defaults, so a changed default shows up
// in the rows built from here.
ProgramState Loaded(S scope = S::TypedKeys, bool table = false)
{
    ProgramState s;
    s.projectLoaded = true;
    s.concordanceScope = scope;
    s.useKeysTable = table;
    return s;
}

// The scope and keys table settings stay at their defaults. Only the script row passes false for
// loaded, to get a run that has started before a project is open.
ProgramState Running(RunPage page, bool loaded = true)
{
    ProgramState s;
    s.projectLoaded = loaded;
    s.running = true;
    s.runPage = page;
    return s;
}

// One state and the commands it must turn on and off (the others are not
// looked at in that row).
struct Case {
    // Given to SCOPED_TRACE, so a failure in the shared loop says which row it came from.
    const char* name;
    ProgramState state;
    // An initializer_list refers to its elements without owning them. They last here because the
    // braces that fill the local cases array keep them alive as long as the array; a Case assigned
    // from braces or returned by a function would be left pointing at dead elements.
    std::initializer_list<Command> on;
    std::initializer_list<Command> off;
};

}  // namespace

TEST(CommandStates, OneTableOfStatesAndOutcomes)
{
    // Differs from the "a project loaded" row in one field only. That row expects
    // FilteredReferencesButton off and this one expects it on, so the flag alone must make the
    // change.
    ProgramState filtered = Loaded();
    filtered.filteredReferences = true;
    // The same flag during a run: the button is expected off, so a run outweighs the flag.
    ProgramState filteredRunning = Running(RunPage::WordList);
    filteredRunning.filteredReferences = true;
    // Running leaves runCanStop alone, and the plain concordance row expects ConcordanceStop on.
    // Clearing it here must turn the stop button off while the other run rules, such as MainPanel
    // on and New off, still hold.
    ProgramState showing = Running(RunPage::Concordance);
    showing.runCanStop = false;
    // clang-format off
    const Case cases[] = {
        {"no project: what needs one is off, the rest on", ProgramState{},
         {C::New, C::Open, C::RecentFile, C::PrintSetup, C::Options, C::CopyExamples, C::ImportKiv4, C::RunScript},
         {C::Save, C::Preview, C::Print, C::StopList, C::ImportKeys, C::ExportKeys, C::ClearKeys,
          C::BuildWebsite, C::EditProject, C::KeyPad, C::MainPanel, C::KeyWordsButton, C::WordOrder,
          C::ReferenceCodes}},
        {"a project loaded", Loaded(),
         {C::Save, C::Preview, C::Print, C::ViewProject, C::ViewKeyWords, C::ViewText, C::StopList,
          C::ImportKeys, C::ExportKeys, C::ClearKeys, C::BuildWebsite, C::EditProject, C::KeyPad, C::MainPanel,
          C::KeyWordsButton, C::WordOrder, C::ReferenceCodes, C::Kwic, C::Line, C::WordListButton,
          C::StatisticsButton, C::DiscoverCollocations, C::FindCooccurrences, C::CollocationContext,
          C::CooccurrencePair},
         {C::ConcordanceStop, C::CollocationsStop, C::CooccurrenceStop, C::FilteredReferencesButton}},
        {"typed keys", Loaded(S::TypedKeys),
         {C::KeyText, C::KeyChoice, C::Exact, C::KeysTableButton, C::UseKeysTable, C::KeyWordsRadio, C::MethodRadios},
         {}},
        {"typed keys from the keys table", Loaded(S::TypedKeys, true),
         {C::Exact, C::KeysTableButton, C::UseKeysTable},
         {C::KeyText, C::KeyChoice, C::KeyWordsRadio, C::MethodRadios}},
        {"KeyWords", Loaded(S::KeyWords),
         {C::KeyWordsRadio, C::MethodRadios},
         {C::KeyText, C::KeyChoice, C::Exact, C::KeysTableButton, C::UseKeysTable}},
        // "All" searches no typed key: its controls are off as with KeyWords,
        // whichever radio was selected before.
        {"All", Loaded(S::All),
         {C::KeyWordsRadio, C::MethodRadios},
         {C::KeyText, C::KeyChoice, C::Exact, C::KeysTableButton, C::UseKeysTable}},
        // The table is not in force under "All": the radios stay reachable.
        {"All with the keys table checked", Loaded(S::All, true),
         {C::KeyWordsRadio, C::MethodRadios},
         {C::KeyText, C::KeyChoice, C::Exact, C::UseKeysTable}},
        {"filtered references", filtered, {C::FilteredReferencesButton}, {}},
        {"a concordance run", Running(RunPage::Concordance),
         {C::ConcordanceStop, C::MainPanel, C::KeyPad, C::WordOrder, C::ReferenceCodes, C::Exact,
          C::CollocationContext, C::CooccurrencePair},
         {C::New, C::Open, C::RecentFile, C::Save, C::PrintSetup, C::Preview, C::Print, C::ViewProject,
          C::ViewKeyWords, C::ViewText, C::StopList, C::ImportKeys, C::ExportKeys, C::ClearKeys, C::Options,
          C::CopyExamples, C::BuildWebsite, C::EditProject, C::ImportKiv4, C::RunScript, C::KeyWordsButton,
          C::KeysTableButton, C::Kwic, C::Line, C::WordListButton, C::StatisticsButton, C::DiscoverCollocations,
          C::FindCooccurrences, C::CollocationsStop, C::CooccurrenceStop}},
        {"a collocations run", Running(RunPage::Collocations),
         {C::CollocationsStop, C::CooccurrencePair},
         {C::CollocationContext, C::ConcordanceStop, C::CooccurrenceStop, C::DiscoverCollocations}},
        {"a co-occurrence run", Running(RunPage::Cooccurrence),
         {C::CooccurrenceStop, C::CollocationContext},
         {C::CooccurrencePair, C::ConcordanceStop, C::CollocationsStop, C::FindCooccurrences}},
        {"a word list run", filteredRunning,
         {C::MainPanel},
         {C::ConcordanceStop, C::CollocationsStop, C::CooccurrenceStop, C::FilteredReferencesButton,
          C::WordListButton}},
        {"a concordance run showing its result", showing,
         {C::MainPanel},
         {C::ConcordanceStop, C::Kwic, C::Line, C::New}},
        {"a script between its commands, no project yet", Running(RunPage::None, false),
         {C::CollocationContext, C::CooccurrencePair},
         {C::RunScript, C::Options, C::New, C::Open, C::MainPanel, C::ConcordanceStop,
          C::CollocationsStop, C::CooccurrenceStop}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both loops ask this one object, so the on and off answers of a row come from the same
        // state.
        const CommandStates states(c.state);
        // EXPECT rather than ASSERT lets one run show every wrong command of a row. The message
        // gives the enumerator's number, to be looked up in the declaration of Command.
        for (Command command : c.on)
            EXPECT_TRUE(states.Enabled(command)) << "command " << static_cast<int>(command);
        for (Command command : c.off)
            EXPECT_FALSE(states.Enabled(command)) << "command " << static_cast<int>(command);
    }
}

// The enabling lives in one place: no other source enables or disables a
// control or command the table decides (one written elsewhere would be
// undone by the next change of state, or undo it).
TEST(CommandStates, NoOtherSourceEnablesWhatTheTableDecides)
{
    // Matches a listed control followed by ->Enable( or ->Disable(, Enable( on one of three menus,
    // or EnableTool( and EnableTop( on anything. So "m_kwicButton->Enable(false)" is caught and
    // "m_kwicButton->Show()" is not. A control newly put under the table must be added by name,
    // unless it fits a pattern such as \w+StopButton.
    const std::regex stray(
        R"((m_mainPanel|m_keyWordsButton|m_wordOrderCombo|m_filteredReferencesButton|m_referenceCodesText|)"
        R"(m_keyText|m_keyChoiceCombo|m_exactCheck|m_keysTableButton|m_useKeysTableCheck|m_concordanceKeyWordsRadio|)"
        R"(m_match\w+Radio|m_kwicButton|m_lineButton|\w+StopButton|m_collocationContextBox|m_cooccurrencePairBox))"
        R"(->(Enable|Disable)\(|m_(fileMenu|viewMenu|toolsMenu)->Enable\(|EnableTool\(|EnableTop\()");
    const std::filesystem::path src = std::filesystem::path(TARVELO_SOURCE_DIR) / "src";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        // The one file left out by name is where these calls belong. Headers are not read, as only
        // the .cpp extension passes.
        if (entry.path().extension() != ".cpp" || entry.path().filename() == "myframe_enabling.cpp")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        // Counts from 1 so that the reported number is the one an editor shows.
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, stray)) << entry.path().string() << ":" << number << ": " << line;
        ++checked;
    }
    // A folder with few or no sources would pass without a line being searched; the lower limit
    // makes that a failure.
    EXPECT_GT(checked, 100);
}
