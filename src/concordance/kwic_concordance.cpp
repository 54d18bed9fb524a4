// The KWIC concordance builder: every hit with its left and right context
// (or, as an index, its reference), sorted as the KWIC order says; also the
// co-occurrence of two words within a gap.

#include "app/myframe_core.h"
#include "app/busy_scope.h"
#include "concordance/result_documents.h"
#include "concordance/work_file.h"

#include <wx/xml/xml.h>

void MyFrameCore::kwicConcordance(wxXmlDocument* doc, const wxString& group, const wxString& mode,
                                  const wxArrayString& keys, const wxArrayLong& numbers, bool keyWordsList,
                                  bool index, int& count, bool concordancePage)
{
    BusyScope busy(m_host);
    if (m_stopRequested || !doc || !doc->GetRoot())
        return;
    m_concordanceProgressPage = concordancePage;
    ScanKeys scan;
    PrepareConcordanceRun(group, mode, keys, numbers, keyWordsList, scan);
    auto record = [&](WorkFile& work, long pos, long sortValue, int markKey) {
        if (index)
            RecordIndexHit(sortValue, work, pos, 2);
        else
            WriteContextXML(sortValue, work, pos, MarkKeys(scan, markKey), scan.mode);
    };
    if (!ScanIntoWorkFile(scan, false, record))
        return;
    ShowBuildProgress(0, m_hitSortKeys.size());
    const long last = static_cast<long>(m_hitSortKeys.size()) - 1;
    const bool sorted = index ? quickSortArray3(0, last, 0, SortYieldTick())
                              : quickSortArrayKeys(0, last, m_kwicSortChoice, SortYieldTick());
    if (!sorted)
        return;
    BuildEntries(doc, scan, index ? CitationForm::KwicIndex : CitationForm::KwicConcordance, count);
}
