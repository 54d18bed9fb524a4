#include "app/command_states.h"

namespace {

// The two general conditions of a command: it needs a loaded project; it is
// off while a run goes on (it would start a second run or change the project,
// its keywords or keys). The page controls need no project of their own: the
// main panel holding them does.
struct Rule {
    bool needsProject;
    bool offDuringRun;
};

Rule RuleOf(Command command)
{
    switch (command) {
    case Command::New:
    case Command::Open:
    case Command::RecentFile:
    case Command::PrintSetup:
    case Command::Options:
    case Command::CopyExamples:
    case Command::ImportKiv4:
    case Command::RunScript:
    case Command::FilteredReferencesButton:
    case Command::KeysTableButton:
    case Command::Kwic:
    case Command::Line:
    case Command::WordListButton:
    case Command::StatisticsButton:
    case Command::DiscoverCollocations:
    case Command::FindCooccurrences: return {false, true};
    case Command::Save:
    case Command::Preview:
    case Command::Print:
    case Command::ViewProject:
    case Command::ViewKeyWords:
    case Command::ViewText:
    case Command::StopList:
    case Command::ImportKeys:
    case Command::ExportKeys:
    case Command::ClearKeys:
    case Command::BuildWebsite:
    case Command::EditProject:
    case Command::KeyWordsButton: return {true, true};
    case Command::KeyPad:
    case Command::MainPanel:
    case Command::WordOrder:
    case Command::ReferenceCodes: return {true, false};
    default: return {false, false};
    }
}

bool RunsOn(const ProgramState& s, RunPage page)
{
    return s.running && s.runPage == page;
}

// What a command needs beyond its rule.
bool OwnCondition(Command command, const ProgramState& s)
{
    const bool typed = s.concordanceScope == ConcordanceScope::TypedKeys;
    switch (command) {
    case Command::FilteredReferencesButton: return s.filteredReferences;
    // The typed key and its settings serve only the four method radios; the
    // keys table, when used, stands in for the typed key and its method.
    case Command::KeyText:
    case Command::KeyChoice: return typed && !s.useKeysTable;
    case Command::Exact:
    case Command::KeysTableButton:
    case Command::UseKeysTable: return typed;
    case Command::KeyWordsRadio:
    case Command::MethodRadios: return !(typed && s.useKeysTable);
    case Command::ConcordanceStop: return RunsOn(s, RunPage::Concordance) && s.runCanStop;
    case Command::CollocationsStop: return RunsOn(s, RunPage::Collocations) && s.runCanStop;
    case Command::CooccurrenceStop: return RunsOn(s, RunPage::Cooccurrence) && s.runCanStop;
    case Command::CollocationContext: return !RunsOn(s, RunPage::Collocations);
    case Command::CooccurrencePair: return !RunsOn(s, RunPage::Cooccurrence);
    default: return true;
    }
}

}  // namespace

CommandStates::CommandStates(const ProgramState& state)
{
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        const Rule rule = RuleOf(command);
        m_enabled[i] = (state.projectLoaded || !rule.needsProject) && !(state.running && rule.offDuringRun) &&
                       OwnCondition(command, state);
    }
}
