// The line concordance builder: every hit of the keys cited with its line's
// reference and the whole line, sorted by key and occurrence.

#include "app/myframe_core.h"
#include "app/busy_scope.h"
#include "concordance/result_documents.h"
#include "concordance/work_file.h"
#include "scanner/kpm.h"
#include "scanner/symbol_types.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace {

// A cited line ends at a line end and at the end of its item or of the
// input (past which the ring hands out blank padding).
bool EndsCitedLine(long type)
{
    return type == CODE_EOL || type == CODE_ACTUAL_EOL || type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF;
}

// A citation holds at most one piece of a long line as the scanner reads
// it, so the work grows with the hits and not with the length of a line
// (one physical line of hundreds of megabytes, or lines joined without end).
constexpr long kMaxCitationChars = MSIZE;

}  // namespace

KeySpan MyFrameCore::MarkKeys(const ScanKeys& scan, int markKey) const
{
    if (markKey >= 0 && static_cast<size_t>(markKey) < scan.matchers.size())
        return KeySpan(&scan.matchers[markKey], 1);
    return KeySpan(scan.matchers);
}

bool MyFrameCore::OpenWorkFile(WorkFile& work, bool forWriting)
{
    if (m_app.m_tempPath3.empty())
        m_app.MakeTempPaths();
    if (forWriting ? work.OpenWrite(m_app.m_tempPath3) : work.OpenRead(m_app.m_tempPath3))
        return true;
    m_host->Message(wxString::Format(_("The work file %s cannot be opened."), m_app.m_tempPath3));
    return false;
}

void MyFrameCore::WriteLineContextXML(const wxString& /*word*/, long sortValue, WorkFile& work, long pos,
                                      KeySpan keys, int mode)
{
    CitedLine& last = m_lastCitedLine;
    {
        // Compared and copied before the ring reads ahead (which may drop
        // pooled references).
        const wxString& reference = RingReference(pos);
        RaiseReferenceWidth(reference);
        if (reference != last.reference) {
            last.reference = reference;
            last.next = -1;
        }
    }
    long start = pos, end = pos;
    // A later hit within the span just cited, which never crosses a line
    // end, cites that span again; a later hit further on a line too long to
    // cite whole cites the part of it that follows. So a long line of many
    // hits is cited part by part, each part once.
    if (pos >= last.start && pos < last.end && last.start > RingOldest()) {
        start = last.start;
        end = last.end;
    } else if (LineGoesOn(last.end, pos)) {
        PartHolding(last.end, pos, start, end);
    } else {
        CitedSpan(pos, start, end);
    }
    m_hitSortKeys.push_back(sortValue);
    // Another hit of the line just written cites the same record: the span,
    // reference and marked keys make the whole record.
    if (last.next == work.Tell() && last.start == start && last.end == end && last.keys == keys.data() &&
        last.keyCount == keys.size() && last.mode == mode) {
        m_hitPositions.push_back(last.record);
        return;
    }
    // The line is rendered as one span: the left part runs into the hit.
    ConstructXMLContextWithSpace(start, end, m_scratchLine, keys, mode);
    last.start = start;
    last.end = end;
    last.keys = keys.data();
    last.keyCount = keys.size();
    last.mode = mode;
    last.record = work.Tell();
    m_hitPositions.push_back(last.record);
    work.WriteLine(last.reference);
    work.WriteUtf8Line(m_scratchLine);
    last.next = work.Tell();
}

void MyFrameCore::CitedSpan(long pos, long& start, long& end)
{
    end = pos;
    long right = 0;
    bool held = false;  // the last RingHas asked (each may read ahead)
    while (right < kMaxCitationChars) {
        if (end >= m_ringEnd && !(held = RingHas(end)))
            break;
        // The symbols already read, walked with the ring's arrays in hand
        // (reading ahead may move them).
        const long oldest = RingOldest();
        if (!(held = end >= oldest))
            break;
        const long* types = m_ringType.data();
        const wxString* texts = m_ringText.data();
        const long mask = m_ringMask;
        const long read = m_ringEnd;
        while (end < read && right < kMaxCitationChars && !EndsCitedLine(types[end & mask]))
            right += static_cast<long>(texts[end++ & mask].length());
        if (end < read)
            break;
    }
    if (right < kMaxCitationChars && held) {
        const long lineEnd = CitationEndAtLineEnd(pos, end);
        for (; end > lineEnd; --end)
            right -= static_cast<long>(RingText(end - 1).length());
    }
    const long oldest = RingOldest();
    const long* types = m_ringType.data();
    const wxString* texts = m_ringText.data();
    const long mask = m_ringMask;
    start = pos;
    long left = 0;
    while (left < kMaxCitationChars && start > oldest && !EndsCitedLine(types[(start - 1) & mask]))
        left += static_cast<long>(texts[--start & mask].length());
    // Too long: cut the longer side until the citation fits.
    while (left + right > kMaxCitationChars) {
        if (left > right)
            left -= static_cast<long>(RingText(start++).length());
        else
            right -= static_cast<long>(RingText(--end).length());
    }
}

long MyFrameCore::CitationEndAtLineEnd(long from, long end) const
{
    // Where a line ends inside a comment, the blank the scanner's mark reads
    // as there stands last: the line ends before it.
    if (end - 1 > from && end < m_ringEnd && RingType(end) == CODE_ACTUAL_EOL && RingType(end - 1) != CODE_EOL)
        return end - 1;
    return end;
}

bool MyFrameCore::LineGoesOn(long from, long pos) const
{
    if (from < RingOldest() || from > pos)
        return false;
    for (long p = from; p < pos; ++p)
        if (EndsCitedLine(RingType(p)))
            return false;
    return true;
}

void MyFrameCore::PartHolding(long from, long pos, long& start, long& end)
{
    start = from;
    for (;;) {
        end = std::max(PartEnd(start), start + 1);
        if (pos < end)
            return;
        start = end;
    }
}

long MyFrameCore::PartEnd(long start)
{
    // The part's start stays in the ring while its end is read ahead.
    const long pin = m_ringPin;
    if (m_ringPin < 0 || m_ringPin > start)
        m_ringPin = start;
    long end = start, chars = 0;
    bool lineEnd = false;
    for (; end < m_ringEnd || RingHas(end); ++end) {
        if ((lineEnd = EndsCitedLine(RingType(end))))
            break;
        chars += static_cast<long>(RingText(end).length());
        if (chars > kMaxCitationChars)
            break;
    }
    m_ringPin = pin;
    if (lineEnd)
        return CitationEndAtLineEnd(start, end);
    // Cut after the last symbol in it that is no part of a word, if any.
    for (long cut = end; cut > start; --cut)
        if (!IsWordFormingType(RingType(cut - 1)))
            return cut;
    return end;
}

void MyFrameCore::RecordIndexHit(long sortValue, WorkFile& work, long pos, int emptyLines)
{
    m_hitSortKeys.push_back(sortValue);
    m_hitPositions.push_back(work.Tell());
    work.WriteLine(RingReference(pos));
    for (int i = 0; i < emptyLines; ++i)
        work.WriteLine(wxString());
}

bool MyFrameCore::ScanIntoWorkFile(const ScanKeys& scan, bool keepLines, const WorkFileRecorder& record)
{
    WorkFile work;
    if (!OpenWorkFile(work, true))
        return false;
    m_ringKeepLine = keepLines;
    ReadingNotesScope notes(m_kpm);
    const bool lineScan = scan.group >= 4 && scan.group <= 5;
    // A hit of a word is cited within the limit around it, or by the parts
    // of its line that follow the span just cited: no further back. A hit
    // of a line scan stands at a word of the line read whole before.
    m_ringLineKept = lineScan ? -1 : kMaxCitationChars;
    if (!BeginSymbolScan()) {
        EndSymbolScan();
        return false;
    }
    HitRecorder hit = [&](long pos, long sortValue, int markKey) { record(work, pos, sortValue, markKey); };
    const bool read = lineScan ? ScanLines(scan, hit) : ScanWords(scan, hit);
    EndSymbolScan();
    if (!work.Close())
        m_host->Message(wxString::Format(_("The work file %s could not be written completely."), m_app.m_tempPath3));
    return read && !m_hitSortKeys.empty();
}

void MyFrameCore::lineConcordance(const wxString& group, const wxString& mode, const wxArrayString& keys,
                                  const wxArrayLong& numbers, bool keyWordsList, bool index, int& count,
                                  bool concordancePage)
{
    BusyScope busy(m_host);
    if (m_stopRequested || !m_concordanceDoc || !m_concordanceDoc->GetRoot())
        return;
    m_concordanceProgressPage = concordancePage;
    ScanKeys scan;
    PrepareConcordanceRun(group, mode, keys, numbers, keyWordsList, scan);
    m_lastCitedLine = CitedLine();
    auto record = [&](WorkFile& work, long pos, long sortValue, int markKey) {
        if (index)
            RecordIndexHit(sortValue, work, pos, 1);
        else
            WriteLineContextXML(wxString(), sortValue, work, pos, MarkKeys(scan, markKey), scan.mode);
    };
    bool scanned = false;
    {
        ArmLinePrefilter(scan);
        struct Disarm {
            MyFrameCore& frame;
            ~Disarm() { frame.DisarmLinePrefilter(); }
        } disarm{*this};
        scanned = ScanIntoWorkFile(scan, true, record);
    }
    if (!scanned)
        return;
    ShowBuildProgress(0, m_hitSortKeys.size());
    if (!quickSortArray3(0, static_cast<long>(m_hitSortKeys.size()) - 1, m_lineSortChoice, SortYieldTick()))
        return;
    BuildEntries(m_concordanceDoc, scan, index ? CitationForm::LineIndex : CitationForm::LineConcordance, count);
}

void MyFrameCore::BuildEntries(wxXmlDocument* doc, const ScanKeys& scan, CitationForm form, int& count)
{
    WorkFile work;
    if (!OpenWorkFile(work, false))
        return;
    const bool kwic = form == CitationForm::KwicConcordance || form == CitationForm::KwicIndex;
    resultdoc::ChildAppender root(doc->GetRoot());
    const bool cite = m_optCitRefs || m_optCitRefs2;
    const size_t n = m_hitSortKeys.size();
    wxXmlNode* entry = nullptr;
    std::unique_ptr<resultdoc::ChildAppender> citations;
    // Names made once (a document may hold millions of citations); the
    // strings are reused, and a record cited again (the other hits of a
    // line) is not read again.
    static const wxString kRef("theRef"), kLine("line"), kLeft("leftc"), kRight("rightc");
    wxString previous, key, reference, text, right;
    long loaded = -1;
    long runLength = 0, dropped = 0;
    // An entry's frequency counts the hits it cites, so it is set when the
    // entry is complete (a stop leaves the open entry with its hit count).
    auto closeEntry = [&]() {
        if (entry && m_optOccFreq)
            entry->GetAttributes()->SetValue(wxString::Format("%ld", runLength - dropped));
    };
    const size_t reportEvery = std::max<size_t>(1, n / 200);
    for (size_t i = 0; i < n; ++i) {
        if (YieldAndCheckStop())
            return;
        if ((i + 1) % reportEvery == 0 || i + 1 == n)
            ShowBuildProgress(i + 1, n);
        ++count;
        const long sortValue = m_hitSortKeys[i];
        if (i == 0 || sortValue != m_hitSortKeys[i - 1]) {
            closeEntry();
            runLength = 0;
            while (i + runLength < n && m_hitSortKeys[i + runLength] == sortValue)
                ++runLength;
            dropped = 0;
            const bool ownKey = scan.group == 1 && sortValue >= 0 && static_cast<size_t>(sortValue) < scan.keys.size();
            entry = root.AppendWord(m_optOccFreq ? runLength : 0, ownKey ? scan.keys[sortValue] : scan.heading);
            citations = std::make_unique<resultdoc::ChildAppender>(entry);
            previous.clear();
        }
        if (!cite)
            continue;
        if (m_hitPositions[i] != loaded) {
            work.Seek(m_hitPositions[i]);
            work.ReadLine(reference);
            work.ReadLine(text);
            if (kwic)
                work.ReadLine(right);
            loaded = m_hitPositions[i];
        }
        // Repeated citations: a line citation equal to the entry's previous
        // one (unless repeats are wanted), a KWIC index reference equal to
        // the previous reference.
        key.clear();
        if (!kwic) {
            if (m_optCitRefs2)
                key += reference;
            if (m_optCitRefs)
                key += text;
        } else if (form == CitationForm::KwicIndex)
            key = reference;
        const bool repeat = kwic ? form == CitationForm::KwicIndex && key == previous
                                 : !m_optRepeated && key == previous;
        if (repeat) {
            --count;
            ++dropped;
            continue;
        }
        citations->AppendText(kRef, reference);
        if (form == CitationForm::LineConcordance)
            citations->AppendText(kLine, text);
        if (form == CitationForm::KwicConcordance) {
            citations->AppendText(kLeft, text);
            citations->AppendText(kRight, right);
        }
        previous.swap(key);
    }
    closeEntry();
}
