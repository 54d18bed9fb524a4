#pragma once
// MyFrameCore: the window-free half of the main window. It holds every
// analysis member and every operation that needs no window; MyFrame adds the
// controls and handlers. Each subsystem keeps its members in a state struct of
// its own folder, inherited here, and defines its operations in its folder.

#include "alphabet/alphabet_state.h"
#include "app/core_host.h"
#include "app/kiv5_core.h"
#include "commands/commands_state.h"
#include "concordance/concordance_state.h"
#include "output/output_state.h"
#include "project/project_state.h"
#include "projectdialogs/projectdialogs_state.h"
#include "scanner/scanner_state.h"
#include "vocabulary/vocabulary_state.h"
#include "website/website_state.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class MyFrameCore : public ProjectState,
                    public ScannerState,
                    public VocabularyState,
                    public ConcordanceState,
                    public OutputState,
                    public CommandsState,
                    public AlphabetState,
                    public WebsiteState,
                    public ProjectDialogsState {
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

    // Lets the event loop run, then tells whether a stop was requested.
    bool YieldAndCheckStop()
    {
        m_host->Yield();
        return m_stopRequested;
    }

    // ---- project (src/project)
    void ClearData();

    // ---- alphabet (src/alphabet)
    // Read an alphabet file into `lists` (see ReadSchemesFile); a file that
    // cannot be read is reported in the log. Returns true when it was read.
    bool GetSchemesFromFile(const wxString& path, bool merge, SchemeLists& lists);
    // Load the known alphabets from "kiv5.dat" in the resources folder.
    void GetSchemes();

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
    // Splits a line into its words (replaces the machine's program and input).
    void GetLineOfWords(const wxString& line, wxArrayString& words);

    // ---- vocabulary (src/vocabulary)
    // Word tree (word_tree.h). treeinitialize makes a new empty tree (and
    // frees the previous one); insertions start at the header m_treeHead.
    myNode* treeinitialize();
    myNode* treeinsert(const Element& e, myNode* start);
    myNode* treeinsert1(const Element& e, long value, myNode* start);
    void treevocab(myNode* node, wxArrayString& words, wxArrayLong& values);
    void treeDelete(myNode* node);
    // Orderings (word_order.h): one "%05d" key group; the six word orders.
    static wxString Numbers(int n);
    void quickSortArray(int lo, int hi, wxArrayString& words, wxArrayLong& a, wxArrayLong& b, int order);

    // ---- concordance (src/concordance)
    // Copies the options record into the run copies (m_opt...); returns the
    // copied references point size.
    long gettheoptions();
    // The packed reference string of the current line, in the order of
    // m_referenceLayout, and the filters' verdict on it.
    void MakeReference(long lineNumber, const wxString& suffix, wxString& packedReference, bool& passes,
                       long absoluteLine, int fileIndex);
    // m_lineNumberFormat from the leading-zero option and the width of 'L'.
    void BuildLineNumberFormat();
    // Every current reference value to one space.
    void ResetReferenceValues();
    // A project entry as a path to open: local paths (plain or "file:" URIs,
    // percent-decoded) resolve against the project folder; web addresses stay.
    wxString ResolveLocation(const wxString& entry) const;
    static bool LocalPathOf(const wxString& entry, wxString& path);
    // The '@' reference value: the file's name when the entry is an existing
    // file, else the entry as typed.
    wxString FileNameValue(int fileIndex) const;

    // ---- output (src/output)
    // The printer's page setup in twips: orientation (1 portrait, 2
    // landscape), margins, and the paper size (0 x 0 when it is unknown).
    void GetPaperSize(int& orientation, int& left, int& top, int& right, int& bottom, int& paperWidth,
                      int& paperHeight);
    // What the result writers read, as it stands now: the run copies of the
    // options, the options in force, the widest reference of the last run,
    // the project's fonts and sizes, the page setup. The caller sets
    // `lowestPairFrequency` (the Collocations page's spin control).
    WriterSettings MakeWriterSettings();

    // ---- commands (src/commands)
};
