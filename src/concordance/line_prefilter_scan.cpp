// The line prefilter in the concordance stream: armed for a line
// concordance whose hits lie within one physical line's words, it lets the
// stream pass over a line that cannot hold a hit. The line's symbols are not
// cut; its line end still goes through the stream, with the line's content
// flag as its symbols would have left it, so line numbers, references,
// reference filters, yields and progress run exactly as on the full path.

#include "app/myframe_core.h"
#include "concordance/line_prefilter.h"

namespace {

// Keys whose hits are words (any key) or lines holding every key; the
// phrase and co-occurrence groups read words beyond the line and are
// never filtered, nor is a KWIC concordance, whose contexts cross lines.
bool FilteredGroup(int group, bool& everyKey)
{
    everyKey = group == 4 || group == 5;
    return (group >= 0 && group <= 2) || everyKey;
}

}  // namespace

int MyFrameCore::LetterIndexOfValue(long value) const
{
    long index = value / 10 - 1;
    if (index < 0 || index >= static_cast<long>(m_letterFirstEntry.size()))
        return static_cast<int>(index);
    return m_letActive ? m_letterFirstEntry[index] : static_cast<int>(index);
}

bool MyFrameCore::ArmLinePrefilter(const ScanKeys& scan)
{
    DisarmLinePrefilter();
    bool everyKey = false;
    if (m_linePrefilterOff || !FilteredGroup(scan.group, everyKey))
        return false;
    if (!m_linePrefilter)
        m_linePrefilter = std::make_unique<LinePrefilter>();
    const LinePrefilter::Tables tables{m_routineStarts, SingleRank, SingleSymbolType, m_alphabetSmalls,
                                       [this](long value) { return LetterIndexOfValue(value); }, m_exactMatch};
    return m_linePrefilter->Prepare(tables, scan.keys, everyKey);
}

void MyFrameCore::DisarmLinePrefilter()
{
    if (m_linePrefilter)
        m_linePrefilter->Clear();
    m_streamBetweenSymbols = false;
}

// Called with a line just read into the machine, before any of its symbols.
// A long line that goes on in further pieces is read symbol by symbol: its
// first piece says nothing of the rest.
void MyFrameCore::PassOverLineWithoutHit()
{
    if (!m_streamBetweenSymbols || !m_linePrefilter || !m_linePrefilter->Active() || !m_kpm.IsLoaded() ||
        m_kpm.IsStringInput() || m_kpm.m_eof || m_kpm.m_inputPos != m_kpm.m_inputStart || m_kpm.LineContinues())
        return;
    const int32_t* cells = m_kpm.m_cells.data();
    bool content = false;
    if (!m_linePrefilter->CanPassOver(cells + m_kpm.m_inputPos, cells + m_kpm.m_top, content))
        return;
    m_lineHasContent = content;
    m_kpm.m_inputPos = m_kpm.m_top;  // the machine now answers the line end
}
