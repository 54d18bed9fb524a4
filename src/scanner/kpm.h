#pragma once
// KPM: the scanning machine. A compiled scanner program (a text of numbered
// instructions) is parsed into integer cells; one input line at a time is
// put into the cells after the program; every KPMsymbol call runs the program
// once to cut the next symbol off the line.
//
// Cells 0..9 hold 0; the program starts at cell 10, three cells per line
// (instruction, true exit, false exit); the input line follows the program;
// the call stack grows above the line. The machine allocates nothing while
// it reads: its cells and its input buffers are made once, with the machine.

#include "scanner/reading_notes.h"
#include "scanner/symbol_types.h"
#include "scanner/text_decoder.h"

#include <wx/string.h>

#include <cstdint>
#include <exception>
#include <vector>

class CoreHost;
class Kiv5AppCore;
class wxFSFile;
class wxInputStream;

constexpr int MSIZE = 200000;

// A symbol cut off the line: its code points (in the machine's own cells,
// valid until the next cut or line) and how many; none at a line end or
// the end of the input.
struct SymbolSpan {
    const int32_t* codes = nullptr;
    int length = 0;
};

// Cell kinds (a cell value modulo 4).
enum CellKind { CELL_CALL = 0, CELL_ACTION = 1, CELL_TEST = 2, CELL_TEST_NOT = 3 };

class KPM {
public:
    KPM();
    ~KPM();
    KPM(const KPM&) = delete;
    KPM& operator=(const KPM&) = delete;

    // What the machine reports through and reads from its owner: the host
    // (messages, yields), the application core (temporary files for web
    // pages), the stop flag tested after each yield, and the word readers'
    // last-symbol type, which string input resets. Any may be null.
    void Attach(CoreHost* host, Kiv5AppCore* app, const bool* stopFlag, long* readerType);
    // True when the stop flag is set and the reading may stop. A reading
    // that must run to its end (a vocabulary build) passes over the flag.
    bool StopRequested() const { return !m_readsToEnd && m_stopFlag && *m_stopFlag; }
    bool ReadsToEnd() const { return m_readsToEnd; }
    void SetReadsToEnd(bool toEnd) { m_readsToEnd = toEnd; }
    // The single-character tables (kCodeTableSize entries each), owned by
    // the caller: value and code character of each code point's one-character
    // alphabet form. New tables end the table-only path until the next load.
    void SetSingleTables(const int32_t* singleRank, const int32_t* singleSymbolType);

    // Loads a program text. False (after the message) when it does not fit
    // or is damaged; the machine then answers CODE_ACTUAL_EOF. A generated
    // program may come with its routine starts (kCodeTableSize entries, 1
    // for a code point some routine may begin with): the machine then cuts
    // every other code point by the tables alone, as the program would.
    bool KPMload(const wxString& program, const uint8_t* routineStarts = nullptr);
    // Appends the cells of a program text; false when it does not fit.
    bool readprog(const wxString& program);

    // Cuts the next symbol off the current line.
    void KPMsymbol(wxString& text, long* value, long* type);
    // The same cut without making the symbol's text: readers that look at
    // most symbols' code points only take them from here.
    SymbolSpan CutSymbol(long* value, long* type)
    {
        SymbolSpan symbol;
        return TryTableCut(symbol, value, type) ? symbol : CutSymbolByProgram(value, type);
    }
    // The cut of a code point no routine begins with, by the tables alone;
    // false (nothing cut) where the program must cut.
    bool TryTableCut(SymbolSpan& symbol, long* value, long* type)
    {
        if (!m_tableCut || m_eof || m_inputPos >= m_top)
            return false;
        const int32_t* const cell = m_cells.data() + m_inputPos;
        if (!TableCutOf(*cell, *value, *type))
            return false;
        TakeTableCuts(1);
        symbol = SymbolSpan{cell, 1};
        return true;
    }

    // A reader that walks the line itself: the code points from the reading
    // position to the line end, empty where the tables may not cut. Each one
    // TableCutOf accepts is a symbol of its own, with that value and type,
    // as CutSymbol would give it; the reader then takes the first n of them
    // with TakeTableCuts(n), which leaves the machine as n cuts would.
    struct LineRun {
        const int32_t* begin = nullptr;
        const int32_t* end = nullptr;
    };
    LineRun PendingRun() const
    {
        if (!m_tableCut || m_eof || m_inputPos >= m_top)
            return LineRun();
        const int32_t* const cells = m_cells.data();
        return LineRun{cells + m_inputPos, cells + m_top};
    }
    // The tables as a reader that cuts letters in a loop of its own (over
    // PendingRun) reads them. Of a code point TableCutOf accepts, the code
    // character less '0' is 0 for an ignored symbol (type 8), 1 and 2 for a
    // letter (type 2), 3 for a deferred letter (type 5), each with its value.
    struct LetterTables {
        const uint8_t* routineStarts;
        const int32_t* value;
        const int32_t* codeChar;
        // 0 to 3 as above, or -1 where the symbol is of another kind or the
        // program must cut it; `value` is set for 0 to 3.
        int LetterClass(int32_t code, long& v) const
        {
            const int32_t first = LookupCode(code);
            const uint32_t c = static_cast<uint32_t>(codeChar[first] - '0');
            if (routineStarts[first] || c > 3)
                return -1;
            v = value[first];
            return static_cast<int>(c);
        }
        static long TypeOfClass(int letterClass)
        {
            return letterClass == 0 ? CODE_IGNORE : letterClass == 3 ? CODE_DEFERRED : CODE_ALPHA;
        }
    };
    LetterTables TablesForLetters() const { return LetterTables{m_routineStarts, m_singleRank, m_singleSymbolType}; }
    // The value and type of a code point the tables cut alone; false (the
    // outputs untouched) where the program must cut it.
    bool TableCutOf(int32_t code, long& value, long& type) const
    {
        const int32_t first = LookupCode(code);
        if (m_routineStarts[first])
            return false;
        const CodeCharType t = TypeOfCodeChar(m_singleSymbolType[first]);
        if (t.type == CODE_FORCESPACE)
            return false;
        value = t.clearsValue ? 0 : m_singleRank[first];
        type = t.type;
        return true;
    }
    void TakeTableCuts(int n)
    {
        m_frame = m_top;
        m_pc = kProgramEntryCell;
        m_lastTest = true;
        m_inputPos += n;
    }
    // A reader that looks ahead on the current line notes where the machine
    // stands, cuts, and returns there: the machine is then as it was. Until
    // it returns, the machine stays on the piece of a long line it holds and
    // answers CODE_ACTUAL_EOL at its end.
    struct Position {
        int inputPos, frame, pc;
        bool lastTest;
    };
    Position ReadingPosition()
    {
        m_holdPiece = true;
        return Position{m_inputPos, m_frame, m_pc, m_lastTest};
    }
    void ReturnTo(const Position& p)
    {
        m_inputPos = p.inputPos;
        m_frame = p.frame;
        m_pc = p.pc;
        m_lastTest = p.lastTest;
        m_holdPiece = false;
    }
    // The text of a span, as KPMsymbol gives it.
    static void SpanText(const SymbolSpan& span, wxString& text);
    // Makes a text the one character of a code point; in place when it
    // holds one character already, as a symbol's text usually does from the
    // symbol before.
    static void SetOneCharacter(wxString& text, int32_t code)
    {
        if (text.length() == 1)
            *text.begin() = wxUniChar(static_cast<unsigned>(code));
        else
            text = wxUniChar(static_cast<unsigned>(code));
    }

    // Opens a location as the input: a plain path (also a member of an
    // archive, "a.zip#zip:b.txt"), a "file:" URI, or an http, https or ftp
    // address, fetched once and read as text. True when the input is NOT
    // ready (m_eof is set); a web address that fails shows its own message,
    // a local location none.
    bool KPMopen(const wxString& location, int fileIndex, const wxString& encoding);
    // Reads the next line into the cells. False when a line was delivered,
    // true when the input is exhausted. A line longer than the machine holds
    // is delivered in pieces (reported once per input), each cut after a
    // symbol that ends a word (a separator, an unlisted character or an
    // end-of-line mark), outside comments and reference codes where the
    // piece has room for that; only a piece without such a place cuts a
    // word. A later piece is the same line: its line number and serial stay.
    // Cutting symbols on past the end of a piece takes up the next piece,
    // so readers see the line whole (where a word was cut, they first get a
    // word break without code points); KPMlinein on a piece that goes on
    // delivers the next piece.
    bool KPMlinein();
    // The current line goes on in a further piece.
    bool LineContinues() const { return m_lineContinues; }
    // The most code points a line may hold at once: the cells up to MSIZE
    // that the program leaves free.
    int LineRoom() const;
    // Makes a string the input line (cut at the machine's limit).
    void KPMstringin(const wxString& text);
    // Releases the current input.
    void KPMclose();

    // What the readings find wrong with their inputs (an input damaged or
    // not readable to its end, a web item that is no text, a problem the
    // readers meet in a text) is noted while a
    // ReadingNotesScope lives and told in one message when the outermost
    // ends; without a scope each is told at once. An outermost scope that an
    // exception ends (memory ran out) tells nothing while the failure unwinds:
    // the notes wait for the message that tells of the failure (TakeNotes).
    void BeginNotes() { ++m_notesDepth; }
    void EndNotes(bool unwinding = false);
    // The notes not told yet, as the message and the log tell them (both
    // empty without notes); they are then forgotten.
    void TakeNotes(wxString& text, wxString& logText);
    // Notes what was found wrong with an input (see ReadingNotes::Add).
    void Note(ReadingNotes::Kind kind, const wxString& location, const wxString& detail = wxString());
    // The last opening failed for a reason the notes hold (a web item that
    // is no text): its caller tells nothing of its own.
    bool OpenFailureNoted() const { return m_openFailureNoted; }

    // Fetches a web page and returns the name of a temporary text file with
    // its text (UTF-8): a page (HTML or XML) read as lines of text
    // (HtmlToText), plain text as it stands, as ReadingOfWebBody tells; or
    // an empty name after a message (also for a response that is no text,
    // such as an image, a PDF or binary bytes, and for a page in an
    // encoding browsers do not read). The page is read in `encoding`, or,
    // when that is the default, in the encoding the response declares
    // (DeclaredPageEncoding), else as UTF-8 or windows-1252
    // (UndeclaredPageEncoding).
    wxString convertWebPageToTextFile(const wxString& url, const wxString& encoding);
    // The encoding the web page opened last was read in: its item's, or the
    // one it declares; empty when the input is no web page.
    const wxString& WebPageEncoding() const { return m_webPageEncoding; }

    // Where the reading stands: the opened location, the physical line of it
    // last delivered (from 1), a serial number that grows with every line
    // and with every opening, and whether the line holds a character other
    // than space or tab (of a long line: in what has been read of it).
    const wxString& Location() const { return m_location; }
    long ItemLineNumber() const { return m_itemLine; }
    long LineSerial() const { return m_lineSerial; }
    long OpenSerial() const { return m_openSerial; }
    bool LineHasContent() const { return m_lineHasContent; }
    bool IsLoaded() const { return m_loaded; }
    // True after KPMstringin, until the next opening.
    bool IsStringInput() const { return m_stringInput; }
    // The current line as text (for tests and views).
    wxString CurrentLine() const;
    // How much of the opened input has been read, 0 to 1; -1 when that is
    // not known (nothing open, string input, a stream of unknown length).
    double ReadFraction() const;

    wxInputStream* m_inputStream = nullptr;
    wxFSFile* m_fsFile = nullptr;
    wxInputStream* m_fileStream = nullptr;
    bool m_eof = true;
    int m_frame = 0;
    int m_programEnd = 10;
    int m_top = 10;
    int m_inputPos = 10;
    int m_pc = 0;
    int m_opValue = 0;
    int m_opKind = 0;
    int m_exit = 0;
    int m_fileIndex = 0;
    std::vector<int32_t> m_cells;
    bool m_lastTest = false;
    int m_inputStart = 10;

private:
    static constexpr int kProgramEntryCell = 22;  // label 5
    SymbolSpan CutSymbolByProgram(long* value, long* type);
    bool CheckProgram();
    bool OpenLocalFile(const wxString& path);
    bool FillCodePoints();
    void ConsumeLineEnd();
    int TakeCarry();
    void ForgetLongLine();
    int PieceCut(int full, bool& wordCut);
    bool SameCutAtLineEnd(int start, int end, long type);
    void ReportLongLine(bool wordCut);
    void Message(const wxString& text);

    CoreHost* m_host = nullptr;
    Kiv5AppCore* m_app = nullptr;
    const bool* m_stopFlag = nullptr;
    bool m_readsToEnd = false;
    long* m_readerType = nullptr;
    const int32_t* m_singleRank = nullptr;
    const int32_t* m_singleSymbolType = nullptr;
    const uint8_t* m_routineStarts = nullptr;
    // A program is loaded with its routine starts and the tables are set.
    bool m_tableCut = false;

    bool m_loaded = false;
    bool m_stringInput = false;
    wxString m_location;
    wxString m_webPageEncoding;
    long m_itemLine = 0;
    long m_lineSerial = 0;
    long m_openSerial = 0;
    bool m_lineHasContent = false;
    bool m_longLineReported = false;
    bool m_wordCutReported = false;
    ReadingNotes m_notes;
    int m_notesDepth = 0;
    bool m_openFailureNoted = false;

    // A long line: the current piece goes on, and ends inside a word; the
    // code points read past its cut, which begin the next piece; the comment
    // or reference code open where the next piece begins (its start type, or
    // 0); a look-ahead holds the machine on its piece.
    bool m_lineContinues = false;
    bool m_pieceCutsWord = false;
    std::vector<int32_t> m_carry;
    int m_carryCount = 0;
    long m_pieceOpen = 0;
    bool m_holdPiece = false;
    // Where a cut's call stack must end: the last cell, lower while a cut is
    // tried again within a line.
    int m_stackEnd;

    // Input: bytes read from the stream, decoded into code points.
    TextDecoder m_decoder;
    std::vector<uint8_t> m_bytes;
    size_t m_byteCount = 0;
    bool m_streamEnded = true;
    std::vector<int32_t> m_codePoints;
    size_t m_cpPos = 0;
    size_t m_cpEnd = 0;
};

// True for http, https and ftp addresses.
bool IsWebAddress(const wxString& location);
// The path of a "file:" URI, percent-decoded.
wxString FileUriToPath(const wxString& uri);

// For its lifetime the machine's readings pass over the stop flag, whoever
// set it; the earlier state comes back at its end.
class ReadToEndScope {
public:
    explicit ReadToEndScope(KPM& kpm) : m_kpm(kpm), m_was(kpm.ReadsToEnd()) { kpm.SetReadsToEnd(true); }
    ~ReadToEndScope() { m_kpm.SetReadsToEnd(m_was); }
    ReadToEndScope(const ReadToEndScope&) = delete;
    ReadToEndScope& operator=(const ReadToEndScope&) = delete;

private:
    KPM& m_kpm;
    bool m_was;
};

// For its lifetime what the machine's readings find wrong with their inputs
// is gathered; the outermost scope tells it in one message at its end. A
// command holds one over all its readings, and so does each reading pass.
class ReadingNotesScope {
public:
    explicit ReadingNotesScope(KPM& kpm) : m_kpm(kpm), m_exceptions(std::uncaught_exceptions()) { kpm.BeginNotes(); }
    ~ReadingNotesScope() { m_kpm.EndNotes(std::uncaught_exceptions() > m_exceptions); }
    ReadingNotesScope(const ReadingNotesScope&) = delete;
    ReadingNotesScope& operator=(const ReadingNotesScope&) = delete;

private:
    KPM& m_kpm;
    int m_exceptions;
};
