#pragma once
// MyFrameCore: the window-free half of the main window. It holds every
// analysis member and every operation that needs no window; MyFrame adds the
// controls and handlers. Each subsystem keeps its members in a state struct of
// its own folder, inherited here, and defines its operations in its folder.

#include "alphabet/alphabet_state.h"
#include "app/core_host.h"
#include "app/kiv5_core.h"
#include "app/result_release.h"
#include "app/shell_state.h"
#include "commands/commands_state.h"
#include "concordance/concordance_state.h"
#include "output/output_state.h"
#include "project/project_state.h"
#include "projectdialogs/projectdialogs_state.h"
#include "scanner/scanner_state.h"
#include "vocabulary/vocabulary_state.h"
#include "vocabulary/word_order.h"
#include "website/website_state.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

struct LetterFrequencies;
class TextSink;
class CollocationIndexStream;
class PairCounter;

class MyFrameCore : public ProjectState,
                    public ScannerState,
                    public VocabularyState,
                    public ConcordanceState,
                    public OutputState,
                    public CommandsState,
                    public AlphabetState,
                    public WebsiteState,
                    public ProjectDialogsState,
                    public ShellState {
public:
    MyFrameCore(Kiv5AppCore& app, CoreHost& host);
    virtual ~MyFrameCore();
    MyFrameCore(const MyFrameCore&) = delete;
    MyFrameCore& operator=(const MyFrameCore&) = delete;

    Kiv5AppCore& m_app;
    CoreHost* m_host;

    // Set by the Stop buttons, cleared by the drivers, tested by the engines
    // after each yield.
    bool m_stopRequested = false;
    // The stop request of one run, held by its driver: cleared when the run
    // starts and again when it ends, so that a stop asked for this run
    // reaches no later command (a vocabulary build, a script's next step).
    class RunStopScope {
    public:
        explicit RunStopScope(MyFrameCore& f) : m_flag(f.m_stopRequested) { m_flag = false; }
        ~RunStopScope() { m_flag = false; }
        RunStopScope(const RunStopScope&) = delete;
        RunStopScope& operator=(const RunStopScope&) = delete;

    private:
        bool& m_flag;
    };

    // Results given up (a run's old document, those of a closed project)
    // are destroyed here, off the window's thread; see ResultRelease.
    ResultRelease m_resultRelease;
    void ReleaseDocument(wxXmlDocument*& doc) { m_resultRelease.Release(doc); }

    // Lets the event loop run, then tells whether a stop was requested.
    bool YieldAndCheckStop()
    {
        m_host->Yield();
        return m_stopRequested;
    }
    // The tick of a long sort (PivotQuickSort): the event loop runs about
    // every 20000 entries partitioned; true once a stop was requested.
    std::function<bool(long)> SortYieldTick()
    {
        return [this, work = 0L](long entries) mutable {
            work += entries;
            if (work < 20000)
                return m_stopRequested;
            work = 0;
            return YieldAndCheckStop();
        };
    }

    // ---- project (src/project)
    void ClearData();
    // Makes `replacement` the current record, which it exchanges with (no
    // copy); a change of project under way keeps the record it replaced
    // (ProjectKeeper), else `replacement` holds it afterwards.
    void ReplaceProject(project& replacement) noexcept;
    // Project files (project_io.cpp). The writers return false after telling
    // the user when the file could not be written; a good file is never
    // replaced by a part of one. Font form 0 writes "msfont", 1 "wxnative".
    void Data2XMLstream(project& record, wxTextOutputStream* stream, int fontForm);
    bool Data2XML(project& record, const wxString& path, int fontForm);
    // The zipped project's entries into an archive the caller opened over
    // `zipPath`; Data2XMLZipFile makes the whole archive file.
    bool Data2XMLZipped(project& record, const wxString& zipPath, wxZipOutputStream& archive, int fontForm);
    bool Data2XMLZipFile(project& record, const wxString& zipPath, int fontForm);
    // Reads a project file into m_project and the census (no compilation).
    // A file that fails to read changes nothing.
    bool GetKiv5XmlDocument(const wxString& path);
    // The window-free part of GetKivFile: read, compile, and only then make
    // it the current project (record, census, scanner program, m_projectPath,
    // m_projectDirectory). On failure the user is told and nothing changes.
    bool LoadProjectFile(const wxString& path);
    // Texts the window shows for the current project: the counts summary of
    // status field 3, the keyword summary ("%d words: " and the first three
    // words; ">" in front when the vocabulary was truncated), and the
    // reference letters in use (codes 0 to 255, in code order).
    wxString ProjectSummaryText() const;
    wxString KeyWordsSummaryText(bool truncated) const;
    wxString ReferenceLettersInUse() const;
    // Helpers of the above.
    wxDateTime ProjectSaveTime() const;
    std::vector<CensusEntry> CensusForFile() const;
    ProjectFileReadContext ProjectReadContext();
    bool ReadProjectStaged(const wxString& path, ProjectFileContents& staged);
    void CommitCensus(const std::vector<CensusEntry>& census);
    // Makes the staged record the current one (`staged.record` then holds
    // the one it replaced, unless a change of project keeps that).
    void CommitProject(ProjectFileContents& staged, const wxString& path);

    // ---- alphabet (src/alphabet)
    // Read an alphabet file into `lists` (see ReadSchemesFile); a file that
    // cannot be read is reported in the log. Returns true when it was read.
    bool GetSchemesFromFile(const wxString& path, bool merge, SchemeLists& lists);
    // Load the known alphabets from "kiv5.dat" in the resources folder.
    void GetSchemes();
    // The same from the program's alphabet file at `path`; a file that is
    // missing or cannot be read leaves its message in m_schemesFault.
    void LoadSchemes(const wxString& path);

    // ---- scanner (src/scanner)
    // Connects the scanning machine to the host and fills the built-in
    // ligature table (called once by the constructor).
    void InitScanner();
    // Loads m_scannerProgram into m_kpm; false when it cannot be loaded.
    bool KPMload();
    // Compiles a project's alphabet and scanning symbols: the alphabet
    // tables, the single-character tables and m_scannerProgram. False after
    // a message when the alphabet cannot be compiled; the previous
    // compilation then stays in force.
    bool Create_code_tablesKPM(project& p);
    bool ProcessAndCompile(const wxString& capitals, const wxString& smalls, const wxString& codes,
                           const wxString& eol);
    // Fills the alphabet tables; false (tables empty) for strings of
    // different lengths.
    bool Process(const wxString& capitals, const wxString& smalls, const wxString& codes);
    // The entries of three alphabet strings as rows: capital form, small
    // form, first code character.
    static void Text2RowGrid(const wxString& capitals, const wxString& smalls, const wxString& codes,
                             wxArrayString& capitalEntries, wxArrayString& smallEntries,
                             wxArrayString& codeEntries);
    // Ligature table: the twelve built-in rows; collation keys recomputed
    // from the current project's alphabet; lookup of a ligature character.
    void FillLigatureTable();
    void LigatureConvert();
    void ligatureLookup(const wxString& symbol, wxString& expansion, wxString& capitalKey, wxString& smallKey,
                        wxString& key);
    // Readers. File input: KPMload(), m_kpm.KPMopen(...), codetype = 1,
    // m_kpm.KPMlinein(), then kivGetWord until the type is 20 ("EOF2") or 21
    // ("EOFF1"). String input: KPMload(), m_kpm.KPMstringin(text), then
    // GetWordA until codetype is 19.
    void kivGetSymbol(wxString& text, long* value, long* type, bool count);
    void kivGetWord(wxString& word, long& type, wxString& key, bool count);
    void GetWordA(wxString& word, long& type);
    // A reference code that its line ends before its end symbol: told once
    // per input, as every problem the readers meet in a text, with the
    // command's notes.
    void ReportMissingEndReference();
    // Splits a line into its words (replaces the machine's program and input).
    void GetLineOfWords(const wxString& line, wxArrayString& words);

    // ---- vocabulary (src/vocabulary)
    // Word tree (word_tree.h). treeinitialize makes a new empty tree (and
    // frees the previous one); insertions start at the header m_treeHead.
    myNode* treeinitialize();
    myNode* treeinsert(const Element& e, myNode* start);
    myNode* treeinsert(const wxString& word, const wxString& key, myNode* start);
    // The node treeinsert made for this word and key, or null (also when the
    // key was first met in another spelling: treeinsert still counts it).
    myNode* treefind(const wxString& word, const wxString& key);
    myNode* treeinsert1(const Element& e, long value, myNode* start);
    void treevocab(myNode* node, wxArrayString& words, wxArrayLong& values);
    void treeDelete(myNode* node);
    // Orderings (word_order.h): one "%05d" key group; the six word orders.
    static wxString Numbers(int n);
    void quickSortArray(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order);
    // Inverted order: the next word of the machine's input with its inverted
    // key (letters from the last one back); and a word list with one number
    // per word put into inverted collation order (GetWord1's word forms).
    void GetWord1(wxString& word, long& type, wxString& key);
    void MakeInvertedArray(const wxArrayString& words, const wxArrayLong& numbers, wxArrayString& outWords,
                           wxArrayLong& outNumbers);
    void InvertedKeyLetter(long type, long value, wxString& word, InvertedKey& key);
    void InvertedKeyLigature(long value, wxString& word, InvertedKey& key);
    // Vocabulary builder (vocabulary_builder.cpp): reads every item of `p`
    // (the current project) into the vocabulary, the census and the counts;
    // every word becomes required. Progress texts go to `progress` (the
    // project dialog's label and gauge) or to m_host. False, with nothing
    // changed, when the alphabet cannot be compiled.
    bool GetVocabulary(project& p, CoreHost* progress = nullptr);
    void ReadItemVocabulary(project& p, int item, CoreHost& progress);
    void CountVocabularyWord(const wxString& word, const wxString& key);
    void TakeVocabularyFromTree(project& p);
    // word lists and statistics (wordlist_core.cpp; documents in WordListState)
    // The words a run works on: the filtered vocabulary when Filtered
    // References is ticked, else the page's "All" or "KeyWords".
    WordSource WordListSource() const;
    WordSource StatisticsSource() const;
    // Makes the new m_wordListDoc of the three arrays put in m_wordOrder;
    // the caller's arrays keep their order.
    void DoWordList(const wxArrayString& words, const wxArrayLong& freqs, const wxArrayLong& indices);
    // Makes the new m_statisticsDoc from one frequency per word type, titled
    // by StatisticsSource(). False for an empty list (the document then has a
    // bare root and the page keeps what it shows).
    bool DoStatistics(const wxArrayLong& freqs);
    // The letter census as arrays: capital and small letters at the slot of
    // their alphabet entry (value / 10; length of `capital` + 1 slots, " ",
    // 0 and 0 where none), other symbols in code-point order.
    void HashMaps2ArrayStrings(wxArrayString& capitalLetters, wxArrayInt& capitalFrequencies,
                               wxArrayLong& capitalValues, wxArrayString& smallLetters,
                               wxArrayInt& smallFrequencies, wxArrayLong& smallValues,
                               wxArrayString& otherSymbols, wxArrayInt& otherFrequencies);
    // Filtered vocabulary (filtered_vocabulary.cpp): the project's texts read
    // through the concordance stream (layout m_referenceCodes), counting the
    // words of the lines that pass the reference filters (every line when
    // m_filteredReferences is off); words in collation order, their counts,
    // and 0..n-1. The caller has run gettheoptions. False when a stop request
    // ended the reading: the words counted so far are returned and
    // m_stopRequested stays set. No project item: empty lists at once.
    bool VocabFiltered(wxArrayString& words, wxArrayLong& freqs, wxArrayLong& indices);
    bool vocabConcordance(wxArrayString& words, wxArrayLong& freqs, wxArrayLong& indices);
    // What the Word List and Statistics buttons do short of showing: the
    // words of WordListSource() (put into inverted order when `invert`) made
    // into m_wordListDoc; the frequencies of StatisticsSource() made into
    // m_statisticsDoc. The number of entries, or -1 when a stop request ended
    // the filtered reading (the previous document is kept then).
    long MakeWordList(bool invert);
    long MakeStatistics();

    // The letter census as the letter-frequency writers and grids take it:
    // the alphabet's entries with the counts of their capital and small
    // forms, and the other symbols met (letter_frequencies.cpp).
    LetterFrequencies LetterFrequencyTables();

    // ---- keywords, word-list files and the stop list (keyword_files.cpp)
    // Words of text lines formed as the vocabulary builder forms them
    // (written forms, or small forms when capitals merge), whatever the
    // Exact box and the letter mapping say.
    void FormVocabularyWords(const wxArrayString& lines, wxArrayString& words);
    // The words of a word-list file (every line, empty ones skipped); false
    // after a message naming the path when it cannot be read.
    bool ReadWordListFile(const wxString& path, wxArrayString& words);
    // The keywords dialog's imports (Replace, Add, Remove change the ticks)
    // and Export (the ticked words, one per line, UTF-8, LF). False, with
    // nothing changed, after a message naming the path.
    enum class WordListImport { Replace, Add, Remove };
    bool ImportKeywordFile(const wxString& path, WordListImport how);
    bool ExportKeywordFile(const wxString& path);
    // Apply a Stop List: every listed vocabulary word stops being a keyword
    // (never adds one); the required arrays are rebuilt. False after a
    // message when the file cannot be read (nothing changes then).
    bool ApplyStopList(const wxString& path);
    // The one place that hears of a changed keyword set: the collocation
    // contexts are then computed again.
    void KeywordsChanged();

    // ---- keys file (keys_file.cpp)
    // Adds the keys of a keys file to the key table (AddKey: empty keys and
    // keys already there are skipped). False after a message naming the
    // path when the file cannot be read.
    bool GetKeys(const wxString& path);
    // Writes the key table, then the typed key (English group and mode) when
    // it is not empty and not a row of the table. False after a message.
    bool ExportKeys(const wxString& path, const wxString& typedGroup, const wxString& typedMode,
                    const wxString& typedText);

    // ---- text view (src/output/text_view.cpp)
    // The scanned text as HTML (symbols, with their codes in mode 1 and also
    // their values in mode 2, each line led by its reference values under
    // the layout's heading) and the list of the locations read. False when
    // nothing opened or a stop request ended the reading (what was read is
    // kept). A text whose page would hold more than m_textViewPageLimit
    // characters is shown in its first whole lines under a note, and read no
    // further.
    bool fillviewtextOLD(wxString& html, wxString& text, int mode, const wxString& layout);
    // Each vocabulary word with its scanned form and collation key; as many
    // as m_textViewPageLimit characters hold, under a note when not all.
    wxString VocabularyViewHtml();
    // The encodings of the encoding table the toolkit knows.
    wxString FontEncodingsText() const;
    static wxString ConfigViewText(const wxArrayString& names);

    // ---- concordance (src/concordance)
    // Run options, references and filters.
    // Copies the options record into the run copies (m_opt...); returns the
    // copied references point size.
    long gettheoptions();
    // The packed reference string of the current line, in the order of
    // m_referenceLayout, and the filters' verdict on it. `absoluteLine` is
    // the index of the line over all items (0 for the first).
    void MakeReference(long lineNumber, const wxString& suffix, wxString& packedReference, bool& passes,
                       long absoluteLine, int fileIndex);
    // m_lineNumberFormat from the leading-zero option and the width of 'L';
    // a line number written with it.
    void BuildLineNumberFormat();
    void AppendLineNumber(wxString& out, long n);
    // Every current reference value to one space.
    void ResetReferenceValues();
    // The '@' reference value: the file's name when the entry is an existing
    // file, else the entry as typed.
    wxString FileNameValue(int fileIndex) const;
    // A project entry as a path to open: local paths (plain or "file:" URIs,
    // percent-decoded) resolve against the project folder; web addresses stay.
    wxString ResolveLocation(const wxString& entry) const;
    // Every item of `p` resolved so.
    wxArrayString ResolvedLocations(const project& p) const;
    // One message when an item's encoding is not read as named (a name the
    // encoding table lacks, or one the system cannot convert), or a local
    // item's first bytes are not text in its encoding: said when the
    // vocabulary reads it; the item is read all the same. For a web page the
    // encoding is the one it was read in (WebPageEncoding of the machine).
    void WarnAboutItemReading(const wxString& location, const wxString& itemEncoding);
    static bool LocalPathOf(const wxString& entry, wxString& path);

    // The concordance symbol stream (symbol_stream.cpp). KPMscan starts
    // handing out the machine's current line.
    bool KPMscan();
    void kpmGetSymbol0(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber);
    void GetSymbolConc(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber,
                       wxString& reference);
    void NextStreamSymbol(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber,
                          wxString& reference);
    bool OpenNextItem(const wxString& failure);
    // Reads the next physical line; false at the end of the item.
    bool ReadLineIntoBuffer();
    void SetLineNumberFromReference(const wxString& value);
    void ReadReferenceCode(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber,
                           wxString& reference);
    void FinishStreamSymbol(wxString& text, long& type, long lineNumber, int fileIndex, wxString& reference);

    // Reading through the symbol ring (ring_readers.cpp). A scan: set
    // m_referenceCodes, then BeginSymbolScan (false when no item opens; the
    // ring then holds nothing), read with the word readers, EndSymbolScan.
    bool BeginSymbolScan();
    // The reader's counters and current symbol as at the start of a scan,
    // with this reference layout (the ring is left alone).
    void ResetReaderState(const wxString& referenceLayout);
    void EndSymbolScan();
    bool OpenConcordanceText();
    // Reads one stream symbol into the ring; false when the ring cannot hold
    // more without consuming.
    bool ReadSymbolIntoRing(bool consuming);
    // Makes `pos` readable, reading ahead when needed; false past what the
    // ring can hold or before its oldest symbol.
    bool RingHas(long pos);
    void ConsumeSymbol(long& pos);
    void IgnoreSeparators(long& pos);
    void IgnoreSeparatorsToEndOfLine(long& pos);
    void PickoutWord0(long& pos, wxString& word);
    void PickoutWordForward(long& pos, wxString& word);
    void PickoutWordSortkey(long& pos, wxString& word, wxString& key);
    // Moves `pos` ahead without consuming to the next word; false at the end.
    bool SkipToWordAhead(long& pos);
    void GetAllWordsUptoEndOfLine(long& pos, wxArrayString& words, wxString& line, std::vector<long>& positions);
    // The alphabet entry of a letter slot (its letter's first entry when
    // m_letActive), and a slot's text in the word form of the run.
    int RingLetterIndex(long pos) const;
    int LetterIndexOfValue(long value) const;
    void AppendMatchingForm(long pos, wxString& word) const;

    // KWIC contexts (kwic_contexts.cpp).
    void PickoutWordForward2(long& pos, long end, wxString& word, wxString& raw);
    bool Matches4(KeySpan keys, const wxString& word, int& index) const;
    void ConstructXMLContextWithSpace(long from, long to, std::string& out, KeySpan keys,
                                      int mode);
    void RenderHeldSpan(long from, long to, std::string& out, KeySpan keys, int mode);
    long RightContextEdge(long hit);
    long LeftContextStart(long hit);
    wxString LetterSortString(long from, long to, bool backwards) const;
    void RaiseReferenceWidth(const wxString& reference);
    void WriteContextXML(long sortValue, WorkFile& work, long position, KeySpan keys,
                         int mode);

    // The builders. The caller has made the document with its root, called
    // gettheoptions, reset m_maxReferenceWidth and m_stopRequested, and set
    // the page members (m_exactMatch, m_referenceCodes, m_kwicSortChoice,
    // m_filteredReferences, the context widths). `count` grows by the
    // citations added (the hits, without citations).
    void lineConcordance(const wxString& group, const wxString& mode, const wxArrayString& keys,
                         const wxArrayLong& numbers, bool keyWordsList, bool index, int& count,
                         bool concordancePage);
    void kwicConcordance(wxXmlDocument* doc, const wxString& group, const wxString& mode,
                         const wxArrayString& keys, const wxArrayLong& numbers, bool keyWordsList, bool index,
                         int& count, bool concordancePage);
    void WriteLineContextXML(const wxString& word, long sortValue, WorkFile& work, long pos,
                             KeySpan keys, int mode);
    // The span of the line cited for a hit at `pos`: the line, or as much of
    // it around the hit as the limit allows. The later hits of a line too
    // long to cite whole cite the parts that follow that span, each within
    // the limit, without overlap.
    void CitedSpan(long pos, long& start, long& end);
    // `end`, a line end after `from`, as the end of a citation.
    long CitationEndAtLineEnd(long from, long end) const;
    // Whether the line goes on without a line end from `from`, the end of a
    // part cited (still held), to a hit at `pos`.
    bool LineGoesOn(long from, long pos) const;
    // The part holding `pos` of the parts of a line from `from` on.
    void PartHolding(long from, long pos, long& start, long& end);
    // The end of the part of a line that begins at `start`.
    long PartEnd(long start);
    void RecordIndexHit(long sortValue, WorkFile& work, long pos, int emptyLines);
    bool PrepareConcordanceRun(const wxString& group, const wxString& mode, const wxArrayString& keys,
                               const wxArrayLong& numbers, bool keyWordsList, ScanKeys& scan);
    // Reads the whole text once, recording each hit in the work file; true
    // when the text was read to its end and there are hits to sort.
    bool ScanIntoWorkFile(const ScanKeys& scan, bool keepLines, const WorkFileRecorder& record);
    bool ScanWords(const ScanKeys& scan, const HitRecorder& record);
    // The line prefilter (line_prefilter_scan.cpp): armed for a line
    // concordance whose hits lie within one line; the stream then passes
    // over a freshly read line that cannot hold one.
    bool ArmLinePrefilter(const ScanKeys& scan);
    void DisarmLinePrefilter();
    void PassOverLineWithoutHit();
    bool ScanLines(const ScanKeys& scan, const HitRecorder& record);
    bool IsWordHit(const ScanKeys& scan, const wxString& word, long after, long& sortValue, int& markKey);
    bool IsCooccurrence(const ScanKeys& scan, const wxString& word, long after);
    KeySpan MarkKeys(const ScanKeys& scan, int markKey) const;
    void BuildEntries(wxXmlDocument* doc, const ScanKeys& scan, CitationForm form, int& count);
    // After the scan: "Building the result ... done/total" (hits), with the
    // gauge at that share.
    void ShowBuildProgress(size_t done, size_t total);
    static constexpr size_t kBuildGaugeSteps = 1000;
    bool OpenWorkFile(WorkFile& work, bool forWriting);
    void ShowFileProgress(int fileIndex);

    // Collocations (collocations.cpp). Pass 1 writes the position file of
    // the project's running vocabulary words; pass 2 counts the pairs of the
    // node words with the words `before` and `after` them; ShowCollocates
    // makes m_collocationsDoc of the pairs at or above the lowest frequency
    // (condensed style only; none for another style) and returns the rows
    // made; the page's status text goes through SetResultText.
    void MakeCollocationsFile(project& proj, const wxString& path, long& recordCount);
    void FindCollocations(project& proj, const wxString& path, long recordCount, int before, int after,
                          const wxArrayString& nodeWords, const wxArrayLong& nodeIndices);
    bool CountCollocationPairs(CollocationIndexStream& file, int before, int after,
                               const std::vector<char>& isNode, long gaugeRange, PairCounter& pairs);
    void shellSortNodes(wxArrayLong& nodes, wxArrayLong& collocates, wxArrayLong& frequencies);
    int ShowCollocates(int lowestPairFrequency);
    wxString CollocationsSummary(int results) const;
    void Add_item(const MySet& item);

    // ---- output (src/output)
    // The printer's page setup in twips: orientation (1 portrait, 2
    // landscape), margins, and the paper size (0 x 0 when it is unknown).
    void GetPaperSize(int& orientation, int& left, int& top, int& right, int& bottom, int& paperWidth,
                      int& paperHeight);
    // What the result writers read, as it stands now: the run copies of the
    // options, the options in force, the widest reference of the last run,
    // the project's fonts and sizes, the page setup. The window's
    // PageWriterSettings adds the Collocations page's lowest pair frequency.
    WriterSettings MakeWriterSettings();

    // ---- website (src/website)
    // Writes the site of a concordance document into an existing target
    // folder (a folder the user named, opened as the kernel finds it):
    // HTML5 (technology 0) or the NodeJS/React source tree (1). False with
    // the reason in `errorText` (a write failure names the path); the first
    // failure stops the build, and so does a stop request (after the page
    // being written; "Stopped by request").
    bool DoConcordanceXmlSaveHtmlWebSite(wxXmlDocument* doc, bool occFreq, const wxString& targetDirectory,
                                         const wxString& siteTitle, int technology, bool textFileReferences,
                                         wxString& errorText);
    // The same into the open folder `folder` (the caller's; a staged
    // folder's own descriptor), reached through it alone: `folderPath` names
    // it in messages.
    bool DoConcordanceXmlSaveHtmlWebSite(wxXmlDocument* doc, bool occFreq, int folder, const wxString& folderPath,
                                         const wxString& siteTitle, int technology, bool textFileReferences,
                                         wxString& errorText);
    // The body of an item's text page: its symbols as the concordance reads
    // them, an anchor per line with that line's reference values (scanned
    // form), or its lines as read with numbered anchors (plain form). False
    // when the item cannot be read; a stop request ends the body early.
    bool fillviewtextOne(int itemIndex, TextSink& out, const wxString& referenceLayout);
    bool WritePlainTextBody(int itemIndex, TextSink& out);

    // ---- commands (src/commands)
    // Analysis runs (analysis_runs.cpp): what the drivers do that needs no
    // window. The key words of a key text as the scanner reads them, with
    // their numbers 0, 1, 2 ...
    void SplitKeyText(const wxString& text, wxArrayString& words, wxArrayLong& numbers);
    // The scanner counters a concordance run starts from, and the context
    // width split into its left and right halves.
    void ResetScanCounters();
    void SplitContextWidth();
    // The word list a Line or KWIC run over "All" or "KeyWords" searches:
    // copies of the project's lists in `order` (reverse-word order first when
    // `invert`); the project's own lists keep their order.
    void RunWordList(bool keyWords, int order, bool invert, wxArrayString& words);
    // Whether pass 2 of the collocations must run for these settings, and
    // the record of a complete pass 2.
    bool CollocationsNeedPass2(int before, int after, const wxArrayLong& nodes) const;
    void RememberPass2(int before, int after, const wxArrayLong& nodes);
    // The position file is forgotten (and removed): a stopped or empty pass 1.
    void DropCollocationsFile();
    // Result files against their reference copies (compare_files.cpp): the
    // comparison of two texts (0 equal, -1 or -2 a file missing, else the
    // 1-based position of the first difference), and of two folders' files
    // paired by name, differences reported through the host.
    int Compare2Files(const wxString& first, const wxString& second);
    void compareallfiles(const wxString& referenceFolder, const wxString& testFolder, bool checkFileCount);
    // The wxFontEncoding value an alphabet's hint asks for.
    static int hint2fontencoding(const wxString& hint);
    // The script's option snapshot (script_options.cpp): the user's options
    // kept in m_savedOptions, the defaults put in force for the run without
    // being stored, and the user's options back in force afterwards.
    void savecurrentoptions();
    void defaultthecurrentoptions();
    void restorecurrentoptions();
};
