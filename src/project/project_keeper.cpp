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

    // Calls op(core's member, saved member) for each part: the one list
    // that the copy and the exchange both go through.
    template <class Op>
    static void ForEachPart(Op&& op)
    {
        op(&MyFrameCore::m_alphabetSmalls, &Saved::alphabetSmalls);
        op(&MyFrameCore::m_alphabetCodes, &Saved::alphabetCodes);
        op(&MyFrameCore::m_letterNumbers, &Saved::letterNumbers);
        op(&MyFrameCore::m_letterFirstEntry, &Saved::letterFirstEntry);
        op(&MyFrameCore::m_keyGroups, &Saved::keyGroups);
        op(&MyFrameCore::m_ligatureCapitalKeys, &Saved::ligatureCapitalKeys);
        op(&MyFrameCore::m_ligatureSmallKeys, &Saved::ligatureSmallKeys);
        op(&MyFrameCore::m_projectPath, &Saved::projectPath);
        op(&MyFrameCore::m_projectDirectory, &Saved::projectDirectory);
        op(&MyFrameCore::m_vocabularyTruncated, &Saved::vocabularyTruncated);
    }
};

ProjectKeeper::ProjectKeeper(MyFrameCore& core)
    : m_core(core), m_outer(core.m_projectKeeper), m_exceptions(std::uncaught_exceptions())
{
    m_saved = std::make_unique<Saved>();
    Saved& s = *m_saved;
    Saved::ForEachPart([&core, &s](auto live, auto saved) { s.*saved = core.*live; });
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
    m_scanner.PassOn(m_outer->m_scanner);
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
        c.ExchangeCensus(r.census);
        r.hasCensus = false;
    }
    if (r.hasTables) {
        c.ExchangeTables(r.tables);
        // The machine takes the tables back; it loads the program again
        // before its next reading, as after a compilation.
        c.m_kpm.SetSingleTables(c.SingleRank.data(), c.SingleSymbolType.data());
        r.hasTables = false;
    }
    Saved& s = *m_saved;
    Saved::ForEachPart([&c, &s](auto live, auto saved) { ExchangePart(c.*live, s.*saved); });
}
