#include "project/project_keeper.h"

#include "app/myframe_core.h"

#include <exception>
#include <utility>

// The small parts a change may replace, copied when the keeper is made; put
// back by exchange.
struct ProjectKeeper::Saved {
    wxArrayString alphabetSmalls, alphabetCodes;
    std::vector<int> letterNumbers, letterFirstEntry;
    std::vector<wchar_t> keyGroups;
    wxArrayString ligatureCapitalKeys, ligatureSmallKeys;
    wxString projectPath, projectDirectory;
    bool vocabularyTruncated = false;
};

ProjectKeeper::ProjectKeeper(MyFrameCore& core)
    : m_core(core), m_outer(core.m_projectKeeper), m_exceptions(std::uncaught_exceptions())
{
    m_saved = std::make_unique<Saved>();
    Saved& s = *m_saved;
    s.alphabetSmalls = core.m_alphabetSmalls;
    s.alphabetCodes = core.m_alphabetCodes;
    s.letterNumbers = core.m_letterNumbers;
    s.letterFirstEntry = core.m_letterFirstEntry;
    s.keyGroups = core.m_keyGroups;
    s.ligatureCapitalKeys = core.m_ligatureCapitalKeys;
    s.ligatureSmallKeys = core.m_ligatureSmallKeys;
    s.projectPath = core.m_projectPath;
    s.projectDirectory = core.m_projectDirectory;
    s.vocabularyTruncated = core.m_vocabularyTruncated;
    core.m_projectKeeper = this;
    core.m_replaced = &m_scanner;
}

ProjectKeeper::~ProjectKeeper()
{
    if (std::uncaught_exceptions() > m_exceptions)
        Restore();
    m_core.m_projectKeeper = m_outer;
    m_core.m_replaced = m_outer ? &m_outer->m_scanner : nullptr;
    if (!m_outer)
        return;
    // The change is over: the keeper around it, whose change goes on, may
    // have to put back what this one took.
    if (m_holdsRecord && !m_outer->m_holdsRecord)
        m_outer->KeepRecord(m_record);
    ReplacedScannerState& mine = m_scanner;
    ReplacedScannerState& outer = m_outer->m_scanner;
    if (mine.hasTables && !outer.hasTables) {
        outer.scannerProgram.swap(mine.scannerProgram);
        outer.singleRank.swap(mine.singleRank);
        outer.singleSymbolType.swap(mine.singleSymbolType);
        outer.routineStarts.swap(mine.routineStarts);
        outer.hasTables = true;
    }
    if (mine.hasCensus && !outer.hasCensus) {
        outer.symbolCounts.swap(mine.symbolCounts);
        outer.symbolTypes.swap(mine.symbolTypes);
        outer.freqCapitals.swap(mine.freqCapitals);
        outer.rankCapitals.swap(mine.rankCapitals);
        outer.freqSmalls.swap(mine.freqSmalls);
        outer.rankSmalls.swap(mine.rankSmalls);
        outer.freqOthers.swap(mine.freqOthers);
        outer.rankOthers.swap(mine.rankOthers);
        outer.capitalCount = mine.capitalCount;
        outer.smallCount = mine.smallCount;
        outer.hasCensus = true;
    }
}

void ProjectKeeper::KeepRecord(project& old) noexcept
{
    if (m_holdsRecord)
        return;
    swap(m_record, old);
    m_holdsRecord = true;
}

void ProjectKeeper::Restore() noexcept
{
    if (m_restored)
        return;
    m_restored = true;
    MyFrameCore& c = m_core;
    // What the change left unfinished goes first: its open input and its
    // vocabulary tree.
    c.m_kpm.KPMclose();
    if (c.m_treeHead)
        c.treeDelete(c.m_treeHead->right);
    if (m_holdsRecord) {
        swap(c.m_project, m_record);  // the change's record is freed with the keeper
        m_holdsRecord = false;
    }
    ReplacedScannerState& r = m_scanner;
    if (r.hasCensus) {
        c.DropPendingCensus();
        c.symbolCounts.swap(r.symbolCounts);
        c.symbolTypes.swap(r.symbolTypes);
        c.freqhashmapCLet.swap(r.freqCapitals);
        c.rankhashmapCLet.swap(r.rankCapitals);
        c.freqhashmapSLet.swap(r.freqSmalls);
        c.rankhashmapSLet.swap(r.rankSmalls);
        c.freqhashmapOth.swap(r.freqOthers);
        c.rankhashmapOth.swap(r.rankOthers);
        std::swap(c.CLetCount, r.capitalCount);
        std::swap(c.SLetCount, r.smallCount);
        r.hasCensus = false;
    }
    if (r.hasTables) {
        c.m_scannerProgram.swap(r.scannerProgram);
        c.SingleRank.swap(r.singleRank);
        c.SingleSymbolType.swap(r.singleSymbolType);
        c.m_routineStarts.swap(r.routineStarts);
        // The machine takes the tables back; it loads the program again
        // before its next reading, as after a compilation.
        c.m_kpm.SetSingleTables(c.SingleRank.data(), c.SingleSymbolType.data());
        r.hasTables = false;
    }
    Saved& s = *m_saved;
    c.m_alphabetSmalls.swap(s.alphabetSmalls);
    c.m_alphabetCodes.swap(s.alphabetCodes);
    c.m_letterNumbers.swap(s.letterNumbers);
    c.m_letterFirstEntry.swap(s.letterFirstEntry);
    c.m_keyGroups.swap(s.keyGroups);
    c.m_ligatureCapitalKeys.swap(s.ligatureCapitalKeys);
    c.m_ligatureSmallKeys.swap(s.ligatureSmallKeys);
    c.m_projectPath.swap(s.projectPath);
    c.m_projectDirectory.swap(s.projectDirectory);
    std::swap(c.m_vocabularyTruncated, s.vocabularyTruncated);
}
