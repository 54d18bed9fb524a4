// The scans shared by the line and KWIC builders: word by word and line by
// line through the ring, with the hit tests of each key group.

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"

#include <wx/intl.h>

#include <algorithm>

// The file counts as done once it is announced: index 1 of 4 files shows 50.00%, and the last file
// shows 100.00% while its words may still be waiting to be scanned.
void MyFrameCore::ShowFileProgress(int fileIndex)
{
    const int count = static_cast<int>(m_project.urllist.size());
    if (count <= 0)
        return;
    const int number = fileIndex + 1;
    m_host->SetProgressText(wxString::Format("File %d/%d  %3.2f%%", number, count, 100.0 * number / count));
    m_host->SetProgressValue(number);
}

void MyFrameCore::ShowBuildProgress(size_t done, size_t total)
{
    // The gauge counts the hits built, apart from the items read.
    const int range = static_cast<int>(std::clamp<size_t>(total, 1, kBuildGaugeSteps));
    if (done == 0)
        m_host->SetProgressRange(range);
    m_host->SetProgressText(wxString::Format(_("Building the result ... %zu/%zu"), done, total));
    m_host->SetProgressValue(total > 0 ? static_cast<int>(static_cast<double>(done) / total * range) : 0);
}

// Tests the word just read; `after` is the ring position behind it. The look-ahead for further
// keys moves only copies of that position, so the scan goes on with the very next word and
// overlapping phrases are all found. sortValue counts only when the result is true.
bool MyFrameCore::IsWordHit(const ScanKeys& scan, const wxString& word, long after, long& sortValue, int& markKey)
{
    markKey = -1;
    const size_t n = scan.matchers.size();
    switch (scan.group) {
    case 0:
    case 1:
    case 2: {
        long value = -1;
        if (!LookupTable(word, scan.mode, &value))
            return false;
        sortValue = scan.group == 2 ? -1 : value;
        // The table value doubles as the index of the key to mark; a value outside the matchers
        // leaves -1, which marks all keys.
        if (scan.group == 1 && value >= 0 && static_cast<size_t>(value) < n)
            markKey = static_cast<int>(value);
        return true;
    }
    case 3: {
        if (n == 0 || !scan.matchers[0](word))
            return false;
        long q = after;
        wxString next;
        // Key k must match the k-th word after the first, with no word skipped; running out of
        // words ahead is a miss.
        for (size_t k = 1; k < n; ++k) {
            if (!SkipToWordAhead(q))
                return false;
            PickoutWordForward(q, next);
            if (!scan.matchers[k](next))
                return false;
        }
        sortValue = n >= 2 ? -1 : 0;
        return true;
    }
    case 6:
    case 7: sortValue = -1; return IsCooccurrence(scan, word, after);
    default: return false;
    }
}

// The first key, then within the gap the second key (and each further key
// on the words after it). "Upto" (6) takes the first match within the gap,
// so each occurrence of the first word is cited once; "equals" (7) only a
// match exactly `gap` words on.
bool MyFrameCore::IsCooccurrence(const ScanKeys& scan, const wxString& word, long after)
{
    const size_t n = scan.matchers.size();
    long gap = -1;
    // keys[1] holds the gap as a number, so matchers[1] is not called here and the second word is
    // tested by matchers[2].
    if (n < 3 || !scan.matchers[0](word) || !scan.keys[1].ToLong(&gap) || gap < 0)
        return false;
    long q = after;
    wxString next;
    // t is the number of words in between, so 0 is the word directly after. With a gap of 2, group
    // 6 tries the first, second and third following words, group 7 decides on the third alone.
    for (long t = 0; t <= gap; ++t) {
        if (!SkipToWordAhead(q))
            return false;
        PickoutWordForward(q, next);
        bool match = scan.matchers[2](next);
        // Further keys read on from a copy, so a failed candidate does not move q and the next try
        // starts one word later.
        long r = q;
        for (size_t k = 3; match && k < n; ++k) {
            match = SkipToWordAhead(r);
            if (match) {
                PickoutWordForward(r, next);
                match = scan.matchers[k](next);
            }
        }
        if (scan.group == 6 && match)
            return true;
        if (scan.group == 7 && t == gap)
            return match;
    }
    return false;
}

bool MyFrameCore::ScanWords(const ScanKeys& scan, const HitRecorder& record)
{
    long pos = m_ringStart;
    int shownFile = -1;
    wxString word;
    for (;;) {
        if (YieldAndCheckStop())
            return false;
        // The second yield lets the new file name the progress before its words are read, and a
        // stop made there ends the scan at once.
        if (RingType(pos) == CODE_ACTUAL_EOF) {
            shownFile = RingFileIndex(pos);
            ShowFileProgress(shownFile);
            if (YieldAndCheckStop())
                return false;
        }
        // Skipping separators can reach the final end, so that test has to follow it and come
        // before a word is picked out.
        IgnoreSeparators(pos);
        if (RingType(pos) == CODE_FINAL_EOF)
            return !m_stopRequested;
        // Kept before the word is read, because the hit is recorded at the word's first symbol
        // while pos moves on behind it.
        const long start = pos;
        PickoutWord0(pos, word);
        long sortValue = 0;
        int markKey = -1;
        if (IsWordHit(scan, word, pos, sortValue, markKey))
            record(start, sortValue, markKey);
        if (RingFileIndex(pos) != shownFile) {
            shownFile = RingFileIndex(pos);
            ShowFileProgress(shownFile);
        }
    }
}

bool MyFrameCore::ScanLines(const ScanKeys& scan, const HitRecorder& record)
{
    long pos = m_ringStart;
    wxArrayString words;
    std::vector<long> positions;
    wxString line;
    for (;;) {
        if (YieldAndCheckStop())
            return false;
        if (RingType(pos) == CODE_ACTUAL_EOF)
            ShowFileProgress(RingFileIndex(pos));
        // Words and positions run in parallel, so `first` picks the ring position of the matching
        // word. A line gives at most one hit, however often its keys occur.
        GetAllWordsUptoEndOfLine(pos, words, line, positions);
        int first = 0;
        bool hit = scan.group == 4 ? Series(scan.matchers, words, first) : allKeys(scan.matchers, words, first);
        if (hit)
            record(positions[first], -1, -1);
        // Tested after the line is matched, so a last line that runs straight into the final end
        // is still searched.
        if (RingType(pos) == CODE_FINAL_EOF)
            return !m_stopRequested;
        ConsumeSymbol(pos);
    }
}

bool MyFrameCore::PrepareConcordanceRun(const wxString& group, const wxString& mode, const wxArrayString& keys,
                                        const wxArrayLong& numbers, bool keyWordsList, ScanKeys& scan)
{
    m_hitSortKeys.clear();
    m_hitPositions.clear();
    m_hitKeys.clear();
    m_lastMeasuredReference.clear();
    m_letActive = m_optLet && !m_exactMatch;
    scan.group = KeyGroupNumber(group);
    scan.mode = MatchModeNumber(mode);
    // These overrides must precede MakeMatchers and StoreTable, which both take the final mode.
    if (keyWordsList) {
        scan.group = 1;
        scan.mode = 3;
        m_letActive = false;
    }
    if (scan.group == 6 || scan.group == 7)
        scan.mode = 3;
    scan.keys = keys;
    scan.matchers = MakeMatchers(keys, scan.mode);
    wxArrayLong values = numbers;
    StoreTable(keys, values, scan.mode);
    scan.heading.clear();
    // In groups 6 and 7 the gap is one of the keys, so it shows in the heading too: "a", "2", "b"
    // gives "a 2 b ".
    for (const wxString& key : keys)
        scan.heading << key << ' ';
    return true;
}
