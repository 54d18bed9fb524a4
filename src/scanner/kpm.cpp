#include "scanner/kpm.h"

#include "app/core_host.h"
#include "scanner/symbol_types.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kCellCount = MSIZE + 81;
constexpr int kProgramStart = 10;
// A line may fill the cells up to MSIZE; the margin above it holds the
// terminator and the call stack.
constexpr int kLineLimit = MSIZE + 1;
// The cells above a line that a cut uses for its stack.
constexpr int kStackRoom = kCellCount - kLineLimit;
// How far past its start the program may look to cut a symbol (the longest
// alphabet entry or scanning symbol): a piece of a long line is cut only
// where what follows the piece cannot change the symbols before the cut.
constexpr int kLookAhead = 256;
// Generated programs have no loops; a hand-made one cannot hang the reader.
constexpr long kStepBudget = 1000000;

constexpr size_t kByteChunk = 1 << 16;

inline int LabelCell(long long label)
{
    return static_cast<int>(3 * label + 7);
}

}  // namespace

KPM::KPM()
    : m_cells(kCellCount, 0), m_carry(kCellCount), m_stackEnd(kCellCount), m_bytes(kByteChunk), m_codePoints(kByteChunk)
{
}

KPM::~KPM()
{
    KPMclose();
}

void KPM::Attach(CoreHost* host, Kiv5AppCore* app, const bool* stopFlag, long* readerType)
{
    m_host = host;
    m_app = app;
    m_stopFlag = stopFlag;
    m_readerType = readerType;
}

void KPM::SetSingleTables(const int32_t* singleRank, const int32_t* singleSymbolType)
{
    m_singleRank = singleRank;
    m_singleSymbolType = singleSymbolType;
    m_routineStarts = nullptr;  // they belong to the program loaded with them
    m_tableCut = false;
}

void KPM::Message(const wxString& text)
{
    if (m_host)
        m_host->Message(text);
}

void KPM::Note(ReadingNotes::Kind kind, const wxString& location, const wxString& detail)
{
    m_notes.Add(kind, location, detail);
    if (m_notesDepth == 0) {
        BeginNotes();
        EndNotes();
    }
}

void KPM::EndNotes(bool unwinding)
{
    if (m_notesDepth > 0)
        --m_notesDepth;
    if (m_notesDepth > 0 || m_notes.Empty() || unwinding)
        return;
    // Taken first: the message may let events run that read again.
    wxString text, logText;
    TakeNotes(text, logText);
    if (m_host)
        m_host->MessageWithLog(text, logText);
}

void KPM::TakeNotes(wxString& text, wxString& logText)
{
    text = m_notes.Text();
    logText = m_notes.FullText();
    m_notes.Clear();
}

// ---------------------------------------------------------------- program

bool KPM::KPMload(const wxString& program, const uint8_t* routineStarts)
{
    m_routineStarts = routineStarts;
    std::fill(m_cells.begin(), m_cells.begin() + kProgramStart, 0);
    m_programEnd = kProgramStart;
    m_eof = false;
    m_loaded = readprog(program);
    if (m_loaded && !CheckProgram()) {
        Message(_("The scanner program cannot be used."));
        m_loaded = false;
    }
    if (!m_loaded) {
        m_programEnd = kProgramStart;
        m_eof = true;
    }
    m_inputStart = m_top = m_inputPos = m_programEnd;
    m_tableCut = m_loaded && m_routineStarts && m_singleRank && m_singleSymbolType;
    return m_loaded;
}

bool KPM::readprog(const wxString& program)
{
    const wxString::const_iterator end = program.end();
    wxString::const_iterator it = program.begin();
    auto store = [&](long long value) {
        if (m_programEnd > MSIZE - 1) {
            Message(wxString::Format(_("Alphabet is too large MSIZE=%d"), MSIZE));
            return false;
        }
        m_cells[m_programEnd++] = static_cast<int32_t>(value);
        return true;
    };
    auto digits = [&]() {
        long long n = 0;
        while (it != end && *it >= '0' && *it <= '9') {
            n = std::min<long long>(n * 10 + (*it - '0'), 1 << 26);
            ++it;
        }
        return n;
    };
    for (;;) {
        while (it != end && *it != ':')
            ++it;
        if (it == end)
            return true;
        ++it;
        if (it != end && *it == ':')
            return true;
        bool lineEnded = false;
        while (it != end && !lineEnded) {
            wxUniChar c = *it;
            long long value;
            if (c == ' ') {
                ++it;
                continue;
            } else if (c == 'C' || c == 'N') {
                ++it;
                if (it == end)
                    return true;
                value = 4LL * static_cast<long long>((*it).GetValue()) + (c == 'C' ? 2 : 3);
                ++it;
            } else if (c == 'L') {
                ++it;
                value = 4 * digits() + 2;
            } else if (c == 'S') {
                ++it;
                value = 4 * digits() + 1;
            } else if (c >= '0' && c <= '9') {
                value = 4LL * LabelCell(digits());
            } else if (c == 'T') {
                ++it;
                value = 0;
            } else if (c == 'F') {
                ++it;
                value = -1;
            } else {
                lineEnded = true;
                continue;
            }
            if (!store(value))
                return false;
        }
    }
}

// Every jump and call of a loaded program must land inside it: a damaged
// program text is refused instead of being run.
bool KPM::CheckProgram()
{
    auto inside = [&](int32_t cell) { return cell >= 0 && cell < m_programEnd; };
    for (int pc = kProgramStart; pc < m_programEnd; pc += 3) {
        int32_t instruction = m_cells[pc];
        if (instruction >= 0 && (instruction & 3) == CELL_CALL && !inside(instruction >> 2))
            return false;
        bool operandInFalseExit =
            instruction >= 0 && (instruction & 3) == CELL_ACTION && ((instruction >> 2) == 1 || (instruction >> 2) == 7);
        for (int k = 1; k <= 2; ++k) {
            if (pc + k >= m_programEnd)
                break;
            int32_t exit = m_cells[pc + k];
            if (k == 2 && operandInFalseExit)
                continue;
            if (exit > 0 && !inside(exit >> 2))
                return false;
        }
    }
    if (m_programEnd > kProgramStart && (m_programEnd - kProgramStart) % 3 != 0)
        return false;
    return true;
}

// ---------------------------------------------------------------- symbols

void KPM::KPMsymbol(wxString& text, long* value, long* type)
{
    SpanText(CutSymbol(value, type), text);
}

void KPM::SpanText(const SymbolSpan& span, wxString& text)
{
    if (span.length == 1) {
        SetOneCharacter(text, span.codes[0]);
        return;
    }
    text.clear();
    if (span.length == 0)
        return;
    text.reserve(span.length);
    for (int k = 0; k < span.length; ++k)
        text += wxUniChar(static_cast<unsigned>(span.codes[k]));
}

SymbolSpan KPM::CutSymbolByProgram(long* value, long* type)
{
    if (m_inputPos >= m_top && m_lineContinues && !m_holdPiece && !m_eof) {
        if (m_pieceCutsWord) {
            // A word too long for a piece ends where the piece ends, as at a
            // blank: a symbol without code points.
            m_pieceCutsWord = false;
            *value = 0;
            *type = CODE_BREAKWORD;
            return SymbolSpan{m_cells.data() + m_top, 0};
        }
        KPMlinein();  // the next piece of the same line
    }
    *value = 0;
    *type = 0;
    m_frame = m_top;
    if (m_eof || !m_loaded || m_inputPos >= m_top) {
        *type = (m_eof || !m_loaded) ? CODE_ACTUAL_EOF : CODE_ACTUAL_EOL;
        return SymbolSpan();
    }
    int32_t* const cells = m_cells.data();
    const int lineEnd = m_top;
    const int start = m_inputPos;
    int inputPos = m_inputPos;
    long val = 0, typ = 0;
    bool ok = false;
    int pc = kProgramEntryCell;
    const int stackEnd = m_stackEnd;
    const int32_t first = LookupCode(cells[start]);
    if (m_routineStarts && !m_routineStarts[first] && m_singleRank && m_singleSymbolType) {
        // No routine begins with this code point: the program would fall
        // through to the table lookup (action 6) or take it on its own.
        CodeCharType t = TypeOfCodeChar(m_singleSymbolType[first]);
        typ = t.type;
        val = t.clearsValue ? 0 : m_singleRank[first];
        ++inputPos;
        ok = true;
        goto done;
    }
    {
    int frame = m_top;
    int top = m_top;
    cells[top++] = 0;  // the line terminator, also the outermost frame link
    for (long steps = 0; steps < kStepBudget; ++steps) {
        const int32_t cell = cells[pc];
        const int op = cell >> 2;
        switch (cell & 3) {
        case CELL_CALL:
            if (op < kProgramStart || top + 3 >= stackEnd) {
                ok = false;
                break;
            }
            cells[top] = frame;
            cells[top + 1] = pc;
            cells[top + 2] = inputPos;
            frame = top;
            top += 3;
            pc = op;
            continue;
        case CELL_ACTION:
            switch (cell < 0 ? -1 : op) {
            case 1: {
                CodeCharType t = TypeOfCodeChar(cells[pc + 2] >> 2);
                typ = t.type;
                if (t.clearsValue)
                    val = 0;
                ok = true;
                break;
            }
            case 3:
            case 11:
                ok = true;
                break;
            case 6: {
                int32_t c = LookupCode(inputPos < lineEnd ? cells[inputPos] : 0);
                val = m_singleRank ? m_singleRank[c] : 0;
                CodeCharType t = TypeOfCodeChar(m_singleSymbolType ? m_singleSymbolType[c] : 0);
                typ = t.type;
                if (t.clearsValue) {
                    val = 0;
                    ok = false;
                } else {
                    ok = val != 0 && inputPos < lineEnd;
                    if (ok)
                        ++inputPos;
                }
                break;
            }
            case 7:
                val = cells[pc + 2] >> 2;
                ok = true;
                break;
            case 8:
                ok = inputPos >= lineEnd || cells[inputPos] == 0;
                break;
            case 12:
            case 14:
                if (inputPos < lineEnd)
                    ++inputPos;
                ok = true;
                break;
            default:
                ok = false;
                break;
            }
            break;
        case CELL_TEST:
            ok = inputPos < lineEnd && cells[inputPos] == op;
            if (ok)
                ++inputPos;
            break;
        default:  // CELL_TEST_NOT
            ok = inputPos < lineEnd && cells[inputPos] != op;
            if (ok)
                ++inputPos;
            break;
        }
        // Take the exit; an exit of T (0) or F (-1) returns from the routine.
        int32_t exit = ok ? cells[pc + 1] : cells[pc + 2];
        while (exit <= 0) {
            const int f = frame;
            top = f;
            pc = cells[f + 1];
            frame = cells[f];
            ok = exit == 0;
            if (frame == 0)
                goto done;
            if (!ok)
                inputPos = cells[f + 2];
            exit = ok ? cells[pc + 1] : cells[pc + 2];
        }
        pc = exit >> 2;
    }
    }
done:
    m_pc = pc;
    m_lastTest = ok;
    m_top = lineEnd;
    if (inputPos <= start)
        inputPos = start + 1;  // every symbol holds at least one code point
    m_inputPos = inputPos;
    *value = val;
    if (typ == CODE_FORCESPACE) {
        static const int32_t space = ' ';
        *type = CODE_SPACE;
        return SymbolSpan{&space, 1};
    }
    *type = typ;
    return SymbolSpan{cells + start, inputPos - start};
}

// ---------------------------------------------------------------- lines

int KPM::LineRoom() const
{
    return std::max(m_inputStart + 1, kLineLimit) - m_inputStart;
}

// Once per input: a line longer than the machine holds; once more when a
// piece had to cut a word. Told with the command's notes.
void KPM::ReportLongLine(bool wordCut)
{
    if (wordCut ? m_wordCutReported : m_longLineReported)
        return;
    m_longLineReported = true;
    m_wordCutReported = m_wordCutReported || wordCut;
    Note(ReadingNotes::Kind::Problem, m_location,
         wxString::Format(_("Line exceeds MSIZE=%d"), LineRoom()) + " " +
             (wordCut ? _("(the line is read in pieces; a word longer than a piece is cut)")
                      : _("(the line is read in pieces, cut between words)")));
}

void KPM::KPMstringin(const wxString& text)
{
    m_top = m_inputStart;
    const int limit = std::max(m_inputStart, kLineLimit);
    for (wxUniChar ch : text) {
        if (m_top >= limit) {
            Message(wxString::Format(_("Line exceeds MSIZE=%d"), LineRoom()) + " " + _("(the text is cut there)"));
            break;
        }
        int32_t c = static_cast<int32_t>(ch.GetValue());
        m_cells[m_top++] = c;
        if (c == 0)
            break;
    }
    m_inputPos = m_programEnd;
    m_eof = !m_loaded;
    m_stringInput = true;
    ForgetLongLine();
    if (m_readerType)
        *m_readerType = 0;
}

bool KPM::FillCodePoints()
{
    m_cpPos = m_cpEnd = 0;
    while (m_cpEnd == 0) {
        if (!m_streamEnded && m_inputStream && m_byteCount < m_bytes.size()) {
            m_inputStream->Read(m_bytes.data() + m_byteCount, m_bytes.size() - m_byteCount);
            size_t got = m_inputStream->LastRead();
            m_byteCount += got;
            if (got == 0 || m_inputStream->Eof() || !m_inputStream->IsOk()) {
                m_streamEnded = true;
                // What was read is kept, and the user told when the
                // command ends.
                if (m_inputStream->GetLastError() == wxSTREAM_READ_ERROR)
                    Note(ReadingNotes::Kind::Damaged, m_location);
            }
        }
        if (m_byteCount == 0)
            return false;
        size_t produced = 0;
        size_t used = m_decoder.Decode(m_bytes.data(), m_byteCount, m_streamEnded, m_codePoints.data(), produced);
        std::copy(m_bytes.begin() + used, m_bytes.begin() + m_byteCount, m_bytes.begin());
        m_byteCount -= used;
        m_cpEnd = produced;
        if (produced == 0 && m_streamEnded && used == 0)
            return false;
    }
    return true;
}

// Takes CR LF, CR or LF at the reading position.
void KPM::ConsumeLineEnd()
{
    const int32_t c = m_codePoints[m_cpPos++];
    if (c != '\r')
        return;
    if (m_cpPos == m_cpEnd && !FillCodePoints())
        return;
    if (m_codePoints[m_cpPos] == '\n')
        ++m_cpPos;
}

bool KPM::KPMlinein()
{
    if (m_host)
        m_host->Yield();
    if (StopRequested())
        m_eof = true;
    if (m_eof)
        return true;
    const bool continuing = m_lineContinues;
    m_lineContinues = false;
    m_pieceCutsWord = false;
    m_top = m_inputStart;
    if (!continuing && m_cpPos == m_cpEnd && !FillCodePoints()) {
        m_eof = true;
        return true;
    }
    const int limit = std::max(m_inputStart + 1, kLineLimit);
    int32_t* const cells = m_cells.data();
    // What a piece cut off is read again first; it was looked at for content.
    int top = TakeCarry();
    bool content = continuing && m_lineHasContent;
    bool ended = false;
    while (!ended) {
        if (m_cpPos == m_cpEnd && !FillCodePoints())
            break;  // the input ends without a line end
        const int32_t* p = m_codePoints.data() + m_cpPos;
        const int32_t* e = m_codePoints.data() + m_cpEnd;
        if (e - p > limit - top)
            e = p + (limit - top);
        const int32_t* const from = p;
        while (p < e && *p != '\n' && *p != '\r')
            ++p;
        std::copy(from, p, cells + top);
        top += static_cast<int>(p - from);
        for (const int32_t* q = from; q < p && !content; ++q)
            content = *q != ' ' && *q != '\t';
        m_cpPos = p - m_codePoints.data();
        if (p < e) {
            ConsumeLineEnd();
            ended = true;
        } else if (top >= limit) {
            // Full: a line end right here still ends the line normally.
            if (m_cpPos == m_cpEnd)
                FillCodePoints();
            if (m_cpPos < m_cpEnd && (m_codePoints[m_cpPos] == '\n' || m_codePoints[m_cpPos] == '\r')) {
                ConsumeLineEnd();
            } else if (m_cpPos < m_cpEnd) {
                bool wordCut = false;
                const int cut = PieceCut(top, wordCut);
                m_carryCount = top - cut;
                std::copy(cells + cut, cells + top, m_carry.begin());
                top = cut;
                m_lineContinues = true;
                m_pieceCutsWord = wordCut;
                ReportLongLine(wordCut);
            }
            ended = true;
        }
    }
    m_top = top;
    m_inputPos = m_inputStart;
    m_eof = false;
    m_lineHasContent = content;
    if (!continuing) {
        ++m_itemLine;
        ++m_lineSerial;
    }
    return false;
}

// No long line goes on: the next line read starts afresh.
void KPM::ForgetLongLine()
{
    m_lineContinues = false;
    m_pieceCutsWord = false;
    m_carryCount = 0;
    m_pieceOpen = 0;
}

// The code points a cut left for the next piece, put at the line's start;
// the first free cell after them.
int KPM::TakeCarry()
{
    const int count = std::min(m_carryCount, kLineLimit - m_inputStart);
    std::copy(m_carry.begin(), m_carry.begin() + std::max(count, 0), m_cells.begin() + m_inputStart);
    m_carryCount = 0;
    return m_inputStart + std::max(count, 0);
}

namespace {

// The comment or reference code open after a symbol of type `type`.
long OpenAfter(long open, long type)
{
    if (open == 0 && (type == CODE_COMMENT_START || type == CODE_REFERENCE_START))
        return type;
    if ((open == CODE_COMMENT_START && type == CODE_COMMENT_END) ||
        (open == CODE_REFERENCE_START && type == CODE_REFERENCE_END))
        return 0;
    return open;
}

bool EndsWord(long type)
{
    return type == CODE_SPACE || type == CODE_BREAKWORD || type == CODE_EOL;
}

}  // namespace

// Where a full piece (cells m_inputStart to `full`) is cut: after the last
// symbol that ends a word outside comments and reference codes; failing
// that, after the last one inside them; failing that (`wordCut`), after the
// last symbol. A cut is taken only after a symbol that is cut as it would be
// on the whole line: one the tables cut alone, or one the program cuts with
// room to look ahead that comes out the same with the line ending after it
// (an end hyphen is one only at a line end).
int KPM::PieceCut(int full, bool& wordCut)
{
    wordCut = true;
    if (!m_loaded)
        return full;
    const bool tables = m_routineStarts && m_singleRank && m_singleSymbolType;
    m_top = full;
    m_inputPos = m_inputStart;
    long open = m_pieceOpen;
    int outside = 0, inside = 0, any = 0;
    long openAtInside = 0, openAtAny = 0;
    while (m_inputPos < full) {
        const int from = m_inputPos;
        const bool byTables = tables && !m_routineStarts[LookupCode(m_cells[from])];
        long value = 0, type = 0;
        CutSymbol(&value, &type);
        if (type == CODE_ACTUAL_EOL || type == CODE_ACTUAL_EOF)
            break;
        const int to = m_inputPos;
        open = OpenAfter(open, type);
        const bool endsWord = EndsWord(type);
        if (!endsWord && inside != 0)
            continue;  // a word is cut only where no piece ends a word
        if (!byTables && (from + kLookAhead > full || !SameCutAtLineEnd(from, to, type)))
            continue;
        any = to;
        openAtAny = open;
        if (endsWord) {
            inside = to;
            openAtInside = open;
            if (open == 0)
                outside = to;
        }
    }
    m_inputPos = m_inputStart;
    m_top = full;
    wordCut = inside == 0;
    if (outside != 0) {
        m_pieceOpen = 0;
        return outside;
    }
    if (inside != 0) {
        m_pieceOpen = openAtInside;
        return inside;
    }
    m_pieceOpen = any != 0 ? openAtAny : open;
    return any != 0 ? any : full;
}

// The symbol from `from` to `to` cut again with the line ending after it:
// true when it comes out the same. The cells above it, where the cut keeps
// its stack, are kept.
bool KPM::SameCutAtLineEnd(int from, int to, long type)
{
    std::array<int32_t, kStackRoom> kept;
    const int room = std::min(kStackRoom, kCellCount - to);
    std::copy(m_cells.begin() + to, m_cells.begin() + to + room, kept.begin());
    const int top = m_top;
    m_top = to;
    m_inputPos = from;
    m_stackEnd = to + room;
    long value = 0, again = 0;
    CutSymbol(&value, &again);
    const bool same = m_inputPos == to && again == type;
    std::copy(kept.begin(), kept.begin() + room, m_cells.begin() + to);
    m_stackEnd = kCellCount;
    m_top = top;
    m_inputPos = to;
    return same;
}

wxString KPM::CurrentLine() const
{
    wxString line;
    for (int k = m_inputStart; k < m_top; ++k)
        line += wxUniChar(static_cast<unsigned>(m_cells[k]));
    return line;
}
