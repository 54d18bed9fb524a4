#include "project/project_keeper.h"

#include "app/myframe_core.h"

#include <exception>
#include <utility>

// What a change may replace besides the record, copied when the keeper is
// made; put back by exchange.
struct ProjectKeeper::Saved {
    // The symbol census.
    std::vector<long> symbolCounts;
    std::vector<unsigned char> symbolTypes;
    SymbolHashMap freqCapitals, rankCapitals, freqSmalls, rankSmalls, freqOthers, rankOthers;
    long capitalCount = 0;
    long smallCount = 0;
    // The compiled alphabet and scanner program, and the ligature keys.
    wxString scannerProgram;
    std::vector<int32_t> singleRank, singleSymbolType;
    std::vector<uint8_t> routineStarts;
    wxArrayString alphabetSmalls, alphabetCodes;
    std::vector<int> letterNumbers, letterFirstEntry;
    std::vector<wchar_t> keyGroups;
    wxArrayString ligatureCapitalKeys, ligatureSmallKeys;
    // The project's file and folder, and the vocabulary's truncation mark.
    wxString projectPath, projectDirectory;
    bool vocabularyTruncated = false;
};

ProjectKeeper::ProjectKeeper(MyFrameCore& core)
    : m_core(core), m_outer(core.m_projectKeeper), m_exceptions(std::uncaught_exceptions())
{
    // The counts a reading keeps per code point go into the maps first, so
    // the maps and the counts kept here are the whole census.
    core.FlushSymbolCensus();
    m_saved = std::make_unique<Saved>();
    Saved& s = *m_saved;
    s.symbolCounts = core.symbolCounts;
    s.symbolTypes = core.symbolTypes;
    s.freqCapitals = core.freqhashmapCLet;
    s.rankCapitals = core.rankhashmapCLet;
    s.freqSmalls = core.freqhashmapSLet;
    s.rankSmalls = core.rankhashmapSLet;
    s.freqOthers = core.freqhashmapOth;
    s.rankOthers = core.rankhashmapOth;
    s.capitalCount = core.CLetCount;
    s.smallCount = core.SLetCount;
    s.scannerProgram = core.m_scannerProgram;
    s.singleRank = core.SingleRank;
    s.singleSymbolType = core.SingleSymbolType;
    s.routineStarts = core.m_routineStarts;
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
}

ProjectKeeper::~ProjectKeeper()
{
    if (std::uncaught_exceptions() > m_exceptions)
        Restore();
    m_core.m_projectKeeper = m_outer;
    // The change is over: the keeper around it, whose change goes on, may
    // have to put back the record this one took.
    if (m_holdsRecord && m_outer && !m_outer->m_holdsRecord)
        m_outer->KeepRecord(m_record);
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
    Saved& s = *m_saved;
    // What the change left unfinished goes first: its open input and its
    // vocabulary tree.
    c.m_kpm.KPMclose();
    if (c.m_treeHead)
        c.treeDelete(c.m_treeHead->right);
    if (m_holdsRecord) {
        swap(c.m_project, m_record);  // the change's record is freed with the keeper
        m_holdsRecord = false;
    }
    c.DropPendingCensus();
    c.symbolCounts.swap(s.symbolCounts);
    c.symbolTypes.swap(s.symbolTypes);
    c.freqhashmapCLet.swap(s.freqCapitals);
    c.rankhashmapCLet.swap(s.rankCapitals);
    c.freqhashmapSLet.swap(s.freqSmalls);
    c.rankhashmapSLet.swap(s.rankSmalls);
    c.freqhashmapOth.swap(s.freqOthers);
    c.rankhashmapOth.swap(s.rankOthers);
    std::swap(c.CLetCount, s.capitalCount);
    std::swap(c.SLetCount, s.smallCount);
    c.m_scannerProgram.swap(s.scannerProgram);
    c.SingleRank.swap(s.singleRank);
    c.SingleSymbolType.swap(s.singleSymbolType);
    c.m_routineStarts.swap(s.routineStarts);
    // The machine takes the tables back; it loads the program again before
    // its next reading, as after a compilation.
    c.m_kpm.SetSingleTables(c.SingleRank.data(), c.SingleSymbolType.data());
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
