#pragma once
// Which menu items, tools and page controls of the main window are on, as one
// function of the program's state. The main window applies the outcome after
// every change of that state (ApplyCommandStates), and while a run goes on it
// drops the events of the commands that are off.

#include <array>
#include <cstddef>

// The page whose analysis runs; None for a run of no page (a script between
// its commands, the text view's reading, the website builder).
enum class RunPage { None, Concordance, WordList, Statistics, Collocations, Cooccurrence };

// What the Concordance page searches for: every vocabulary word ("All"), the
// keywords ("KeyWords") or typed keys (one of the four method radios).
enum class ConcordanceScope { All, KeyWords, TypedKeys };

// The state the enabling depends on.
struct ProgramState {
    bool projectLoaded = false;
    bool running = false;
    RunPage runPage = RunPage::None;  // the innermost run's page
    bool runCanStop = true;           // false once the run is past what Stop can end
    ConcordanceScope concordanceScope = ConcordanceScope::TypedKeys;
    bool useKeysTable = false;        // the Concordance page's keys-table check box
    bool filteredReferences = false;  // the top bar's reference-filter check box
};

// Every command or control whose enabled state changes, grouped by where
// it shows.
// clang-format off
enum class Command {
    // File, View and Tools menus and the tool bar (KeyPad is both)
    New, Open, RecentFile, Save, PrintSetup, Preview, Print,
    ViewProject, ViewKeyWords, ViewText, KeyPad,
    StopList, ImportKeys, ExportKeys, ClearKeys, Options, CopyExamples, BuildWebsite, EditProject,
    ImportKiv4, RunScript,
    // top bar
    MainPanel, KeyWordsButton, WordOrder, FilteredReferencesButton,
    // Concordance page
    ReferenceCodes, KeyText, KeyChoice, Exact, KeysTableButton, UseKeysTable, KeyWordsRadio, MethodRadios,
    Kwic, Line, ConcordanceStop,
    // the other pages
    WordListButton, StatisticsButton, DiscoverCollocations, CollocationsStop, CollocationContext,
    FindCooccurrences, CooccurrenceStop, CooccurrencePair,
};
// clang-format on
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::CooccurrencePair) + 1;

class CommandStates {
public:
    explicit CommandStates(const ProgramState& state);
    bool Enabled(Command command) const { return m_enabled[static_cast<std::size_t>(command)]; }

private:
    std::array<bool, kCommandCount> m_enabled{};
};
