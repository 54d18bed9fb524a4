#pragma once
// Members of the main window owned by the concordance subsystem: result
// documents, the key table, run copies of the options, the lookup table and
// the hit list, line references and the reference filter banks, the symbol
// ring, and the collocation results.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "concordance/key_matching.h"

#include <functional>

class WorkFile;
class wxXmlDocument;
struct FilterRegexCache;
class LinePrefilter;

// The keys of one builder call as the scans use them.
struct ScanKeys {
    int group = 1;
    int mode = 3;
    wxArrayString keys;
    std::vector<KeyMatcher> matchers;
    wxString heading;  // every key followed by one space
};

// The four kinds of citation of the concordance documents.
enum class CitationForm { LineConcordance, LineIndex, KwicConcordance, KwicIndex };

// Called by the scans for each hit: (ring position, sort value, index of the
// key to mark, or -1 for all keys).
using HitRecorder = std::function<void(long, long, int)>;
// The same with the run's work file first.
using WorkFileRecorder = std::function<void(WorkFile&, long, long, int)>;

// One collocate occurrence in the windows of the current node word.
struct MySet {
    long collocateIndex = 0;
};

// Number of rows of a reference filter bank.
constexpr int kFilterRows = 10;

struct ConcordanceState {
    ConcordanceState();
    ~ConcordanceState();
    ConcordanceState(const ConcordanceState&) = delete;
    ConcordanceState& operator=(const ConcordanceState&) = delete;

    // ---- operations on these members alone
    // Key table. TestKey: true for an empty text or a row equal in all three
    // (exact, case-sensitive). AddKey: appends a row unless TestKey; true when
    // it did (the window side then shows m_keysText.GetCount()).
    bool TestKey(const wxString& group, const wxString& mode, const wxString& text) const;
    bool AddKey(const wxString& group, const wxString& mode, const wxString& text);
    // AddKey for each row of the three lists in order, with one look-up per
    // row however long the table (a keys file may hold tens of thousands).
    void AddKeys(const wxArrayString& groups, const wxArrayString& modes, const wxArrayString& texts);
    void ClearKeysTable();

    // Lookup table: loaded with copies, sorted by entry for mode 3, else by
    // entry length. LookupTable: modes 1, 2 and 4 scan shortest first and stop
    // at the first entry longer than the word (the first match wins); mode 3
    // is a binary search. -1 in *value when nothing matches.
    void StoreTable(const wxArrayString& words, const wxArrayLong& values, int mode);
    bool LookupTable(const wxString& word, int mode, long* value) const;
    void quickSortTableValue(long first, long last);
    void quickSortTableValueLen(long first, long last);
    // Hit list: by sort value, then by work-file position.
    // With `tick` (see PivotQuickSort) a long sort lets the event loop run and
    // ends, returning false, when it answers true.
    bool quickSortArray3(long first, long last, int kind, const std::function<bool(long)>& tick = {});
    // KWIC hits: by sort value, then by sort string.
    bool quickSortArrayKeys(long first, long last, int choice, const std::function<bool(long)>& tick = {});

    // Both reference filter banks to their defaults, no rows in use.
    void Initialise();
    // The line test: true when filtering is off, no row is in use or active,
    // or every condition of some active row holds for the current values.
    bool FilterLineTest();
    bool FilterRowPasses(int row);
    // Filter expressions met since the last call that do not compile.
    std::vector<wxString> TakeInvalidFilterExpressions();
    // The total length of the values (as plain text) and the number of items
    // of a packed reference string.
    static void lengthofnewreferences(const wxString& packed, int& valueLength, int& itemCount);

    // ---- result documents (owned; replaced by every run)
    wxXmlDocument* m_concordanceDoc = nullptr;
    wxXmlDocument* m_cooccurrenceDoc = nullptr;
    wxXmlDocument* m_collocationsDoc = nullptr;

    // ---- the key table: four parallel lists, one row per key. Groups and
    // modes are kept as English names; only their display is translated.
    wxArrayString m_keysMarks;
    wxArrayString m_keysGroup;
    wxArrayString m_keysMode;
    wxArrayString m_keysText;

    // ---- run copies of the options (gettheoptions)
    bool m_optKdot = false;
    bool m_optBold = false;
    bool m_optLet = false;
    bool m_optRepeated = false;
    bool m_optWhole = true;
    long m_optContext = 60;
    wxString m_optRefSep = ", ";
    bool m_optOccFreq = false;
    bool m_optCitRefs = true;
    bool m_optCitRefs2 = true;
    long m_optReplicates = 0;
    bool m_optLeadingZero = false;
    wxString m_optSepWordlist = ", ";
    long m_optWordlistWidth = 80;
    wxString m_optProjectsDir;
    wxString m_optDefaultReferencesFacename = "Courier New";
    long m_optDefaultReferencesPointsize = 10;
    long m_optFontScalingExponent = 0;

    // ---- page controls, copied here by the window side at the start of a run
    int m_kwicSortChoice = 0;          // 0 as it occurs, 1 left context, 2 right context
    int m_lineSortChoice = 0;          // only "As it occurs"; no effect
    bool m_filteredReferences = false; // the Filtered References check box
    wxString m_referenceCodes;         // the Reference Codes box
    int m_presentationStyle = 0;       // collocations: 0 condensed, 1 citations
    bool m_concordanceProgressPage = true;  // progress on the Concordance page (else Cooccurrence)

    // ---- lookup table (sorted together; by entry for exact lookups, else by length)
    wxArrayString m_lookupTableWords;
    wxArrayLong m_lookupTableValues;

    // ---- hit list of a concordance run
    std::vector<long> m_hitSortKeys;
    std::vector<long> m_hitPositions;
    std::vector<wxString> m_hitKeys;
    int m_maxReferenceWidth = 0;
    // Scratch words of the context renderer and its rendered texts (kept to
    // reuse their storage).
    wxString m_scratchWord, m_scratchRaw;
    std::wstring m_scratchForm;
    std::string m_scratchLine, m_scratchLeft;
    wxString m_lastMeasuredReference;
    // The last line citation written: the other hits of its line cite the
    // same record (same span, reference and marked keys), written once.
    struct CitedLine {
        long start = -1, end = -1;
        const KeyMatcher* keys = nullptr;
        size_t keyCount = 0;
        int mode = 0;
        long record = -1;  // its offset in the work file
        long next = -1;    // the offset after it (nothing written since)
        wxString reference;
    };
    CitedLine m_lastCitedLine;
    int m_leftContextChars = 30;
    int m_rightContextChars = 30;

    // ---- line references
    wxString m_referenceLayout;
    int m_referenceLayoutLength = 0;
    wxString m_lineNumberFormat = "%ld";
    // m_lineNumberFormat read once: a plain "%[0][width]ld" is written
    // without printf.
    wxString m_parsedLineNumberFormat;
    bool m_lineNumberFormatPlain = false;
    bool m_lineNumberZero = false;
    int m_lineNumberWidth = 0;
    wxString m_referenceValues[256];
    long m_contentLineNumber = 1;
    wxString m_lineReference;
    wxString m_referenceScratch;  // the reference being made (kept storage)
    long m_fileLineOffset = 0;
    bool m_lineHasContent = true;
    bool m_linePassesFilters = true;
    // ---- the concordance symbol stream
    // Index of the current physical line over all items, lines read so far,
    // end-of-line marks passed (from 1), the item being read.
    long m_scanLineNumber = 0;
    long m_scanLinesRead = 0;
    int m_markedLineNumber = 1;
    int m_scanFileIndex = 0;
    // The current symbol (m_symbolValue is the scanner's, shared with the
    // word reader); its text is read straight into its ring slot.
    long m_symbolType = 0;
    int m_symbolFileIndex = 0;
    long m_symbolLineNumber = 0;
    // The machine's line end, held while the end-of-line entry before it is
    // handed out.
    bool m_lineEndHeld = false;
    // Set when the stream opened a further item, whose first reference is
    // then made.
    bool m_itemReferencePending = false;
    // Item whose stray end-comment symbol was reported (-1: none yet).
    int m_strayCommentReported = -1;

    // ---- reference filter banks
    int m_filterRowCount = 0;
    bool m_filterRowActive[kFilterRows];
    int m_filterKinds[256];
    wxString m_filterPatterns[kFilterRows][256];
    int m_stopFilterRowCount = 0;
    bool m_stopFilterRowActive[kFilterRows];
    int m_stopFilterKinds[256];
    wxString m_stopFilterPatterns[kFilterRows][256];
    // Compiled regular expressions of the filters, by pattern.
    std::unique_ptr<FilterRegexCache> m_filterRegexCache;

    // ---- the symbol ring: recent symbols behind the reading position and a
    // look-ahead of symbols read but not yet consumed. Positions are absolute
    // symbol numbers (they never wrap), so a position names one symbol for
    // the whole run; slot = position & m_ringMask. Positions before the first
    // symbol hold blank line ends. The ring grows when a run needs more than
    // it holds (a line longer than the look-ahead), up to kRingMaxSlots.
    static constexpr long kRingLookAhead = 12502;
    static constexpr long kRingHistory = 12503;
    static constexpr long kRingInitialSlots = 32768;
    static constexpr long kRingMaxSlots = 1L << 21;
    std::vector<wxString> m_ringText;
    std::vector<long> m_ringType;
    std::vector<long> m_ringValue;
    std::vector<int> m_ringFileIndex;
    std::vector<long> m_ringLineNumber;
    std::vector<long> m_ringReferenceIndex;  // index into m_ringReferences
    std::deque<wxString> m_ringReferences;   // packed references of the lines in the ring
    long m_ringReferencesBase = 0;           // index of m_ringReferences.front()
    long m_ringCurrentReference = 0;         // index of the last one pooled
    long m_ringStart = kRingLookAhead;       // the reading position
    long m_ringEnd = kRingLookAhead;         // where the next symbol read is stored
    long m_ringMask = 0;
    // Oldest position the run wants kept besides the history (-1: none);
    // with m_ringKeepLine the start of the line being read is kept, or at
    // most its last m_ringLineKept symbols before the reading position when
    // that is not -1.
    long m_ringPin = -1;
    bool m_ringKeepLine = false;
    long m_ringLineKept = -1;
    // Bumped by every MakeReference; a new value makes the ring pool the
    // current m_lineReference for the symbols stored after it.
    long m_referenceSerial = 0;
    long m_ringPooledSerial = -1;

    void ResetRing();
    // Stores one symbol at m_ringEnd and advances it; grows the ring when
    // the slot to be reused is still needed. False when the ring is at its
    // largest and `mayDropPin` is false (nothing is stored then).
    bool RingStore(const wxString& text, long type, long value, int fileIndex, long lineNumber,
                   const wxString& reference, bool mayDropPin = true);
    // Makes room for one more symbol (see RingStore).
    bool RingMakeRoom(bool mayDropPin)
    {
        // The usual case: the reused slot is older than everything kept.
        const long reused = m_ringEnd - (m_ringMask + 1);
        if (m_ringMask != 0 && reused < m_ringStart - kRingHistory && (m_ringPin < 0 || reused < m_ringPin))
            return true;
        return RingMakeRoomSlow(mayDropPin);
    }
    bool RingMakeRoomSlow(bool mayDropPin);
    // Stores the slot at m_ringEnd, whose text the caller has written, and
    // advances m_ringEnd (after RingMakeRoom).
    void RingPut(long type, long value, int fileIndex, long lineNumber, const wxString& reference)
    {
        if (m_referenceSerial != m_ringPooledSerial)
            RingPoolReference(reference);
        const long slot = m_ringEnd & m_ringMask;
        m_ringType[slot] = type;
        m_ringValue[slot] = value;
        m_ringFileIndex[slot] = fileIndex;
        m_ringLineNumber[slot] = lineNumber;
        m_ringReferenceIndex[slot] = m_ringCurrentReference;
        ++m_ringEnd;
    }
    void RingPoolReference(const wxString& reference);
    // The oldest position still held.
    long RingOldest() const { return m_ringEnd > m_ringMask ? m_ringEnd - (m_ringMask + 1) : 0; }
    long RingSlot(long pos) const { return pos & m_ringMask; }
    long RingType(long pos) const { return m_ringType[pos & m_ringMask]; }
    const wxString& RingText(long pos) const { return m_ringText[pos & m_ringMask]; }
    long RingValue(long pos) const { return m_ringValue[pos & m_ringMask]; }
    int RingFileIndex(long pos) const { return m_ringFileIndex[pos & m_ringMask]; }
    long RingLineNumber(long pos) const { return m_ringLineNumber[pos & m_ringMask]; }
    const wxString& RingReference(long pos) const;

    // ---- collocations
    wxString m_collocationsFile;
    long m_collocationsWordCount = 0;
    wxArrayLong m_collocNodeIndices;
    wxArrayLong m_collocCollocateIndices;
    wxArrayLong m_collocPairFrequencies;
    std::vector<MySet> MyElements;
    // Pass 2 must run again: set by the collocation settings, a new project
    // and a stopped pass 2; cleared by a complete pass 2. What that pass ran
    // with is kept too, so a change made without the controls' events (a
    // script, the keywords dialog) also calls for a new pass 2.
    bool m_collocationsStale = true;
    struct CollocationContext {
        int before = -1;
        int after = -1;
        wxString file;
        long records = -1;
        wxArrayLong nodes;
    };
    CollocationContext m_lastCollocationContext;

    // ---- line prefilter: lines a line concordance may pass over, tested
    // while the stream is between symbols (set only around the first read
    // of GetSymbolConc, never inside a reference, join or end hyphen)
    std::unique_ptr<LinePrefilter> m_linePrefilter;
    bool m_streamBetweenSymbols = false;
    bool m_linePrefilterOff = false;  // every line read symbol by symbol
};
