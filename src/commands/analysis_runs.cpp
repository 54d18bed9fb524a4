// The window-free share of the analysis drivers: key texts split into key
// words, the counters and context widths a concordance run starts from, the
// word lists of "All" and "KeyWords" runs, and the bookkeeping that decides
// whether the collocation pairs must be counted again.

#include "app/myframe_core.h"

#include <wx/filefn.h>

#include <algorithm>

void MyFrameCore::SplitKeyText(const wxString& text, wxArrayString& words, wxArrayLong& numbers)
{
    words.clear();
    numbers.clear();
    GetLineOfWords(text, words);
    for (size_t i = 0; i < words.size(); ++i)
        numbers.Add(static_cast<long>(i));
}

void MyFrameCore::ResetScanCounters()
{
    m_maxReferenceWidth = 0;
    m_lineHasContent = true;
    m_markedLineNumber = 1;
    m_fileLineOffset = 0;
}

void MyFrameCore::SplitContextWidth()
{
    const long context = m_optContext < 0 ? 0 : m_optContext;
    m_leftContextChars = static_cast<int>(context / 2);
    m_rightContextChars = static_cast<int>(context - context / 2);
}

void MyFrameCore::RunWordList(bool keyWords, int order, bool invert, wxArrayString& words)
{
    const project& p = m_project;
    wxArrayString source = keyWords ? p.requiredWords : p.vocabWords;
    wxArrayLong freqs = keyWords ? p.requiredFreqs : p.vocabFreqs;
    wxArrayLong numbers = keyWords ? p.requiredIndex : p.vocabIndex;
    words.clear();
    if (invert) {
        wxArrayString inverted;
        wxArrayLong invertedFreqs;
        MakeInvertedArray(source, freqs, inverted, invertedFreqs);
        source = inverted;
        freqs = invertedFreqs;
        numbers.clear();
        for (size_t i = 0; i < source.size(); ++i)
            numbers.Add(static_cast<long>(i));
    }
    const size_t n = std::min({source.size(), freqs.size(), numbers.size()});
    if (n == 0)
        return;
    source.resize(n);
    freqs.resize(n);
    numbers.resize(n);
    quickSortArray(0, static_cast<int>(n) - 1, source, freqs, numbers, order);
    words = source;
}

bool MyFrameCore::CollocationsNeedPass2(int before, int after, const wxArrayLong& nodes) const
{
    const CollocationContext& last = m_lastCollocationContext;
    return m_collocationsStale || last.before != before || last.after != after || last.file != m_collocationsFile
           || last.records != m_collocationsWordCount
           || !std::equal(nodes.begin(), nodes.end(), last.nodes.begin(), last.nodes.end());
}

void MyFrameCore::RememberPass2(int before, int after, const wxArrayLong& nodes)
{
    m_collocationsStale = false;
    m_lastCollocationContext.before = before;
    m_lastCollocationContext.after = after;
    m_lastCollocationContext.file = m_collocationsFile;
    m_lastCollocationContext.records = m_collocationsWordCount;
    m_lastCollocationContext.nodes = nodes;
}

void MyFrameCore::DropCollocationsFile()
{
    if (!m_collocationsFile.empty() && wxFileExists(m_collocationsFile))
        wxRemoveFile(m_collocationsFile);
    m_collocationsFile.clear();
    m_collocationsWordCount = 0;
    m_collocationsStale = true;
}
