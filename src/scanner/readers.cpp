// The symbol and word readers on the scanning machine: comments, references
// and joined line tails are swallowed, words come out with their collation
// keys, lines are counted, and the census is kept while counting is on.

#include "app/myframe_core.h"
#include "project/project_limits.h"
#include "scanner/counters.h"
#include "scanner/symbol_types.h"
#include "scanner/word_reader.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Counts the machine's current line once in the reader's counts: every
// physical line of a file input (the first one, those inside comments and
// those continued by an end hyphen included) in `lines`; lines with a
// character other than space or tab, and every line inside a comment, in
// `contentLines`. A long line read in pieces is one line; a later piece may
// bring its first content.
void CountCurrentLine(MyFrameCore& f, bool inComment)
{
    const KPM& kpm = f.m_kpm;
    if (kpm.IsStringInput() || kpm.ItemLineNumber() == 0)
        return;
    ScannerState::ReadCounts& counts = f.m_readCounts;
    const bool content = inComment || kpm.LineHasContent();
    if (kpm.LineSerial() == f.m_countedLineSerial) {
        if (content && !f.m_countedLineContent) {
            f.m_countedLineContent = true;
            ++counts.contentLines;
        }
        return;
    }
    f.m_countedLineSerial = kpm.LineSerial();
    f.m_countedLineContent = content;
    if (content)
        ++counts.contentLines;
    ++counts.lines;
    CountUp(f.m_wordLineNumber);
    if (f.m_wordLineNumber > f.m_wordMaxLineNumber)
        f.m_wordMaxLineNumber = f.m_wordLineNumber;
    if (counts.lines % 500 == 0) {
        f.m_host->Yield();
        if (f.m_kpm.StopRequested())
            f.m_kpm.m_eof = true;
    }
}

// Reads the next line of a file input and counts it.
void ReadNextLine(MyFrameCore& f, bool inComment)
{
    if (!f.m_kpm.KPMlinein())
        CountCurrentLine(f, inComment);
}

// A problem in the text: reported once per input, naming the input and
// its physical line, with the command's notes; reading goes on.
void ReportReadingProblem(MyFrameCore& f, const wxString& text)
{
    if (f.m_reportedOpenSerial == f.m_kpm.OpenSerial())
        return;
    f.m_reportedOpenSerial = f.m_kpm.OpenSerial();
    f.m_kpm.Note(ReadingNotes::Kind::Problem, f.m_kpm.Location(), text);
}

wxString NearLine(long line)
{
    return " " + _("found near line") + wxString::Format(" %ld", line);
}

// A - Z as they are, a - z folded; 0 for no letter.
int ReferenceLetter(const wxString& text)
{
    if (text.empty())
        return 0;
    wxUniChar c = text[0];
    if (c >= 'A' && c <= 'Z')
        return static_cast<int>(c.GetValue());
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c.GetValue()) - 'a' + 'A';
    return 0;
}

// The value of an "L" reference sets the word reader's line number and its
// suffix (the text after the leading digits).
void SetWordLineNumber(MyFrameCore& f, const wxString& rawValue)
{
    wxString value = rawValue;
    value.Trim(true).Trim(false);
    if (value.empty() || value[0] < '0' || value[0] > '9') {
        f.m_wordLineNumber = 1;
        f.m_lineNumberSuffix = value;
        return;
    }
    long long number = 0;
    size_t k = 0;
    for (; k < value.length() && value[k] >= '0' && value[k] <= '9'; ++k)
        number = std::min<long long>(number * 10 + (value[k] - '0'), INT_MAX);
    f.m_lineNumberSuffix = value.Mid(k);
    f.m_wordLineNumber = number == 0 ? 1 : static_cast<int>(number);
}

// A comment: everything up to the end-comment symbol is skipped, across
// lines. Leaves the symbol after the comment (or the end of input) current.
void SkipComment(MyFrameCore& f, wxString& text, long* value, long* type)
{
    const long startLine = f.m_kpm.ItemLineNumber();
    for (;;) {
        f.m_kpm.KPMsymbol(text, value, type);
        switch (*type) {
        case CODE_ACTUAL_EOL:
            ReadNextLine(f, true);
            break;
        case CODE_ACTUAL_EOF:
            ReportReadingProblem(f, _("The Start Comment symbol") + " " + f.m_project.begincomment + " " +
                                        _("near line") + wxString::Format(" %ld ", startLine) +
                                        _("does not have a matching End Comment symbol") + " " +
                                        f.m_project.endcomment);
            return;
        case CODE_FINAL_EOF:
            return;
        case CODE_COMMENT_END:
            f.m_kpm.KPMsymbol(text, value, type);
            return;
        default:
            break;
        }
    }
}

// A reference code: the letter, one separator symbol, then the value up to
// the end-reference symbol. A reference not closed on its line ends there
// (a long line read in pieces is one line). The value keeps the symbols
// that fit in kLongestReferenceValue code points; the rest of it is read
// through.
void ReadReference(MyFrameCore& f, wxString& text, long* value, long* type)
{
    KPM& kpm = f.m_kpm;
    kpm.KPMsymbol(text, value, type);
    const int letter = ReferenceLetter(text);
    kpm.KPMsymbol(text, value, type);  // the separator after the letter
    const size_t room = static_cast<size_t>(std::min(kpm.LineRoom(), kLongestReferenceValue));
    wxString referenceValue;
    long length = 0;  // the symbols of the value
    bool full = false;
    bool closed = false;
    for (;;) {
        if (*type == CODE_ACTUAL_EOF || *type == CODE_FINAL_EOF || *type == CODE_ACTUAL_EOL) {
            f.ReportMissingEndReference();
            break;
        }
        if (*type == CODE_REFERENCE_END) {
            closed = true;
            break;
        }
        kpm.KPMsymbol(text, value, type);
        if (full || *type == CODE_REFERENCE_END || *type == CODE_ACTUAL_EOL || *type == CODE_ACTUAL_EOF ||
            *type == CODE_FINAL_EOF)
            continue;
        full = referenceValue.length() + text.length() > room;
        if (!full) {
            referenceValue += text;
            ++length;
        }
    }
    if (letter != 0) {
        project& p = f.m_project;
        p.refInUse[letter] = 1;
        if (letter == 'L')
            SetWordLineNumber(f, referenceValue);
        if (length > p.refMaxLength[letter])
            p.refMaxLength[letter] = static_cast<int>(length);
    }
    if (closed)
        kpm.KPMsymbol(text, value, type);
}

// Comments, references, joins and stray end symbols: never returned.
constexpr long kTakenTypesMask = (1L << CODE_JOIN) | (1L << CODE_COMMENT_START) | (1L << CODE_COMMENT_END) |
                                 (1L << CODE_REFERENCE_START) | (1L << CODE_REFERENCE_END);

bool IsTakenType(long type)
{
    return type >= 0 && type < 32 && ((kTakenTypesMask >> type) & 1) != 0;
}

// Reads through comments, references, joined line tails and stray end
// symbols; the symbol after them becomes current, in `text`.
void TakeSymbols(MyFrameCore& f, wxString& text, long* value, long* type)
{
    KPM& kpm = f.m_kpm;
    for (;;) {
        switch (*type) {
        case CODE_REFERENCE_END:
            ReportReadingProblem(f, _("Unexpected End Reference symbol") + " " + f.m_project.end +
                                        NearLine(kpm.ItemLineNumber()));
            kpm.KPMsymbol(text, value, type);
            continue;
        case CODE_COMMENT_END:
            ReportReadingProblem(f, _("Unexpected End Comment symbol") + " " + f.m_project.endcomment +
                                        NearLine(kpm.ItemLineNumber()));
            kpm.KPMsymbol(text, value, type);
            continue;
        case CODE_JOIN:
            // The rest of the line is skipped; its line end becomes current.
            while (*type != CODE_ACTUAL_EOL && *type != CODE_ACTUAL_EOF && *type != CODE_FINAL_EOF)
                kpm.KPMsymbol(text, value, type);
            continue;
        case CODE_COMMENT_START:
            SkipComment(f, text, value, type);
            continue;
        case CODE_REFERENCE_START:
            ReadReference(f, text, value, type);
            continue;
        default:
            return;
        }
    }
}

SymbolSpan KeepCodes(const wxString& text, std::vector<int32_t>& codes)
{
    const wchar_t* units = text.wc_str();
    codes.resize(text.length());
    for (size_t k = 0; k < codes.size(); ++k)
        codes[k] = static_cast<int32_t>(units[k]);
    return SymbolSpan{codes.data(), static_cast<int>(codes.size())};
}

// The symbol after those TakeSymbols reads through, `symbol` being the first.
[[gnu::noinline]] SymbolSpan TakeSymbols(MyFrameCore& f, const SymbolSpan& symbol, long* value, long* type)
{
    wxString& text = f.m_wordSymbolText;
    KPM::SpanText(symbol, text);
    TakeSymbols(f, text, value, type);
    return KeepCodes(text, f.m_specialSymbolCodes);
}

// A cut symbol as the readers return it, counted in the census when
// `count` is set.
[[gnu::noinline]] SymbolSpan FinishSymbol(MyFrameCore& f, SymbolSpan symbol, long* value, long* type, bool count)
{
    if (IsTakenType(*type))
        symbol = TakeSymbols(f, symbol, value, type);
    if (count)
        f.CountSymbol(symbol, *value, *type);
    return symbol;
}

[[gnu::noinline]] SymbolSpan CutAndFinishSymbol(MyFrameCore& f, long* value, long* type, bool count)
{
    return FinishSymbol(f, f.m_kpm.CutSymbol(value, type), value, type, count);
}

// The readers' next symbol, counted in the census when `count` is set.
inline SymbolSpan NextSymbol(MyFrameCore& f, long* value, long* type, bool count)
{
    SymbolSpan symbol;
    if (!f.m_kpm.TryTableCut(symbol, value, type))
        return CutAndFinishSymbol(f, value, type, count);
    if (IsTakenType(*type))
        return FinishSymbol(f, symbol, value, type, count);
    if (count)
        f.CountSymbol(symbol, *value, *type);
    return symbol;
}

}  // namespace

void MyFrameCore::ReportMissingEndReference()
{
    ReportReadingProblem(*this, _("Missing End Reference") + " " + m_project.end + NearLine(m_kpm.ItemLineNumber()));
}

void MyFrameCore::kivGetSymbol(wxString& text, long* value, long* type, bool count)
{
    KPM::SpanText(NextSymbol(*this, value, type, count), text);
}

void MyFrameCore::kivGetWord(wxString& word, long& type, wxString& key, bool count)
{
    switch (ReadWordLetters(*this, word, type, count)) {
    case WordRead::Letters:
        MakeWordKey(*this, key);
        break;
    case WordRead::NoLetters:
        key = "000000000000000";
        break;
    case WordRead::End:
        key.clear();
        break;
    }
}

namespace {

// The most code points a letter run takes at a time.
constexpr ptrdiff_t kLetterChunk = 64;

// The word reader's letters: the written form grows by the letter's small
// form (capitals merged) or by the symbol itself; the key's parts are made
// later from the record.
struct LetterReader {
    LetterReader(MyFrameCore& frame, SymbolSpan current)
        : f(frame),
          merged(frame.m_project.capitaloption),
          symbol(current),
          knownCount(std::min(frame.m_alphabetSmalls.size(), frame.m_letterNumbers.size())),
          tableCount(std::min(knownCount, frame.m_keyGroups.size() / 15))
    {
    }

    void Add(int32_t kind) { Add(kind, f.m_symbolValue, symbol); }
    [[gnu::always_inline]] void Add(int32_t kind, long v, const SymbolSpan& letter)
    {
        const long index = v / 10 - 1;
        const bool known = index >= 0 && static_cast<size_t>(index) < knownCount;
        if (merged && known)
            f.m_wordBuffer.Append(f.m_alphabetSmalls[index]);
        else
            f.m_wordBuffer.Append(letter.codes, letter.length);
        const bool table = known && static_cast<size_t>(index) < tableCount && v % 10 <= 1;
        f.m_wordLetters.emplace_back(v, kind, table ? static_cast<int32_t>(index) : -1, 0, 0);
    }

    // The letters and ignored symbols that follow on the line and are cut
    // by the tables alone, taken in one go: each is counted and added as
    // reading it symbol by symbol would, and the last becomes current. The
    // symbol after them is left for the next cut.
    void TakeLetterRun(bool count)
    {
        KPM& kpm = f.m_kpm;
        const KPM::LineRun run = kpm.PendingRun();
        const int32_t* p = run.begin;
        long lastValue = 0;
        int lastClass = -1;
        while (p < run.end) {
            const int32_t* const chunkEnd = p + std::min<ptrdiff_t>(run.end - p, kLetterChunk);
            const int32_t* const stop = TakeLetterChunk(p, chunkEnd, count, lastValue, lastClass);
            const bool whole = stop == chunkEnd;
            p = stop;
            if (!whole)
                break;
        }
        if (p == run.begin)
            return;
        kpm.TakeTableCuts(static_cast<int>(p - run.begin));
        symbol = SymbolSpan{p - 1, 1};
        f.m_symbolValue = lastValue;
        f.codetype = KPM::LetterTables::TypeOfClass(lastClass);
    }

    // Up to kLetterChunk code points of a run: where the run stops.
    const int32_t* TakeLetterChunk(const int32_t* p, const int32_t* end, bool count, long& lastValue,
                                   int& lastClass)
    {
        const KPM::LetterTables tables = f.m_kpm.TablesForLetters();
        ScannerState::LetterCensus census = f.CensusOfLetters();
        std::vector<ScannerState::WordLetter>& letters = f.m_wordLetters;
        const size_t firstLetter = letters.size();
        const size_t room = static_cast<size_t>(end - p);
        letters.resize(firstLetter + room);
        ScannerState::WordLetter* const out = letters.data() + firstLetter;
        // The written form: the letter itself, or its small form when
        // capitals merge (written after the records).
        wchar_t* const form = merged ? nullptr : f.m_wordBuffer.Extend(room);
        const size_t known = knownCount, table = tableCount;
        size_t added = 0;
        for (; p < end; ++p) {
            const int32_t c = *p;
            long v;
            const int letterClass = tables.LetterClass(c, v);
            if (letterClass < 0)
                break;
            if (count && !census.Count(c, v)) {
                f.CountSymbol(SymbolSpan{p, 1}, v, KPM::LetterTables::TypeOfClass(letterClass));
                census = f.CensusOfLetters();
            }
            lastValue = v;
            lastClass = letterClass;
            if (letterClass == 0)
                continue;
            const long index = v / 10 - 1;
            const bool isKnown = index >= 0 && static_cast<size_t>(index) < known;
            const bool inTable = isKnown && static_cast<size_t>(index) < table && v - 10 * (index + 1) <= 1;
            out[added] = ScannerState::WordLetter(
                v, letterClass == 3 ? ScannerState::LETTER_DEFERRED : ScannerState::LETTER_ALPHA,
                inTable ? static_cast<int32_t>(index) : -1, 0, 0);
            if (form)
                form[added] = static_cast<wchar_t>(c);
            else if (isKnown)
                f.m_wordBuffer.Append(f.m_alphabetSmalls[index]);
            else
                f.m_wordBuffer.Append(p, 1);
            ++added;
        }
        letters.resize(firstLetter + added);
        if (form)
            f.m_wordBuffer.Shrink(room - added);
        return p;
    }

    void AddLigature()
    {
        const long v = f.m_symbolValue;
        const long index = v / 10 - 1;
        if (merged && index >= 0 && static_cast<size_t>(index) < f.m_alphabetSmalls.size())
            f.m_wordBuffer.Append(f.m_alphabetSmalls[index]);
        else
            f.m_wordBuffer.Append(symbol.codes, symbol.length);
        std::vector<int32_t>& codes = f.m_wordLigatureCodes;
        f.m_wordLetters.emplace_back(v, ScannerState::LETTER_LIGATURE, -1, static_cast<int32_t>(codes.size()),
                                     symbol.length);
        codes.insert(codes.end(), symbol.codes, symbol.codes + symbol.length);
    }

    MyFrameCore& f;
    const bool merged;
    SymbolSpan symbol;
    const size_t knownCount;  // entries with a small form and a letter number
    const size_t tableCount;  // and with key groups
};

}  // namespace

WordRead ReadWordForm(MyFrameCore& f, long& type, bool count)
{
    // A line the caller read (the first line of an input) is counted here.
    CountCurrentLine(f, false);
    long& codetype = f.codetype;
    // The symbol that ended the last word is current; it may begin this one.
    LetterReader r(f, SymbolSpan{f.m_wordSymbolCodes.data(), static_cast<int>(f.m_wordSymbolCodes.size())});
    auto next = [&]() { r.symbol = NextSymbol(f, &f.m_symbolValue, &codetype, count); };
    // The current symbol is kept for the next call (the machine's cells change).
    auto keep = [&]() {
        std::vector<int32_t>& kept = f.m_wordSymbolCodes;
        if (r.symbol.codes == kept.data())
            return;
        if (r.symbol.length == 1 && kept.size() == 1)
            kept[0] = r.symbol.codes[0];
        else
            kept.assign(r.symbol.codes, r.symbol.codes + r.symbol.length);
    };
    bool newLine = codetype == CODE_ACTUAL_EOL;
    for (;;) {
        if (codetype == CODE_ACTUAL_EOF || codetype == CODE_FINAL_EOF)
            f.FlushSymbolCensus();
        if (codetype == CODE_ACTUAL_EOF || codetype == CODE_FINAL_EOF) {
            type = codetype == CODE_FINAL_EOF ? CODE_FINAL_EOF : CODE_ACTUAL_EOF;
            keep();
            return WordRead::End;
        }
        if (newLine) {
            ReadNextLine(f, false);
            next();
        }
        f.m_wordBuffer.Clear();
        f.m_wordLetters.clear();
        f.m_wordLigatureCodes.clear();
        if (codetype == CODE_ACTUAL_EOF || codetype == CODE_FINAL_EOF) {
            keep();
            return WordRead::NoLetters;
        }
        while (!IsWordFormingType(codetype) && codetype != CODE_ACTUAL_EOL && codetype != CODE_ACTUAL_EOF &&
               codetype != CODE_FINAL_EOF)
            next();
        newLine = codetype == CODE_ACTUAL_EOL;
        if (IsWordFormingType(codetype))
            break;
    }

    // The first symbol: a letter that ends a word before it counts as a
    // deferred letter here; a unique letter forms a word by itself.
    bool ended = false;
    if (codetype == CODE_DRIGHT) {
        r.Add(ScannerState::LETTER_DEFERRED);
        next();
    } else if (codetype == CODE_UNIQUE) {
        r.Add(ScannerState::LETTER_ALPHA);
        next();
        ended = true;
    }
    while (!ended) {
        switch (codetype) {
        case CODE_ALPHA:
            r.Add(ScannerState::LETTER_ALPHA);
            r.TakeLetterRun(count);
            next();
            break;
        case CODE_DEFERRED:
            r.Add(ScannerState::LETTER_DEFERRED);
            r.TakeLetterRun(count);
            next();
            break;
        case CODE_DLEFT:
            r.Add(ScannerState::LETTER_DEFERRED);
            next();
            ended = true;
            break;
        case CODE_LIGATURE:
            r.AddLigature();
            next();
            break;
        case CODE_IGNORE:
            r.TakeLetterRun(count);
            next();
            break;
        case CODE_JUNK:
            // Dropped: the word goes on after it, as in the concordances.
            next();
            break;
        case CODE_ENDHYPHEN:
            // A word broken at the end of a line goes on on the next line.
            while (codetype == CODE_ENDHYPHEN) {
                next();
                if (codetype == CODE_EOL)
                    next();
                if (codetype == CODE_ACTUAL_EOL) {
                    ReadNextLine(f, false);
                    next();
                }
            }
            break;
        default:
            ended = true;
            break;
        }
    }
    keep();
    type = CODE_ALPHA;
    const long width = static_cast<long>(f.m_wordBuffer.Size());
    if (width > f.m_readCounts.widestWord)
        f.m_readCounts.widestWord = width;
    return WordRead::Letters;
}

WordRead ReadWordLetters(MyFrameCore& f, wxString& word, long& type, bool count)
{
    const WordRead read = ReadWordForm(f, type, count);
    switch (read) {
    case WordRead::Letters:
        f.m_wordBuffer.CopyTo(word);
        break;
    case WordRead::NoLetters:
        word.clear();
        break;
    case WordRead::End:
        word = type == CODE_FINAL_EOF ? "EOFF1" : "EOF2";
        break;
    }
    return read;
}

void MyFrameCore::GetWordA(wxString& word, long& type)
{
    const bool exact = m_exactMatch;
    auto atEnd = [&]() {
        if (codetype == CODE_ACTUAL_EOL || codetype == CODE_ACTUAL_EOF) {
            m_stringSymbolText.clear();
            type = codetype;
            return true;
        }
        if (codetype == CODE_FINAL_EOF) {
            m_stringSymbolText = "EOFF2";
            type = CODE_FINAL_EOF;
            return true;
        }
        return false;
    };
    auto next = [&]() { m_kpm.KPMsymbol(m_stringSymbolText, &m_symbolValue, &codetype); };
    if (atEnd())
        return;
    while (!IsWordFormingType(codetype)) {
        next();
        if (atEnd())
            return;
    }
    auto append = [&]() {
        const long index = m_symbolValue / 10 - 1;
        if (!exact && index >= 0 && static_cast<size_t>(index) < m_alphabetSmalls.size()) {
            long entry = index;
            if (m_letActive && static_cast<size_t>(index) < m_letterFirstEntry.size())
                entry = m_letterFirstEntry[index];
            if (static_cast<size_t>(entry) < m_alphabetSmalls.size())
                m_stringSymbolText = m_alphabetSmalls[entry];
        }
        word += m_stringSymbolText;
    };
    word.clear();
    bool first = true;
    for (bool ended = false; !ended; first = false) {
        switch (codetype) {
        case CODE_ALPHA:
        case CODE_DEFERRED:
        case CODE_LIGATURE:
            append();
            next();
            break;
        case CODE_UNIQUE:
            append();
            next();
            ended = first;
            break;
        case CODE_DLEFT:
            append();
            next();
            ended = true;
            break;
        case CODE_IGNORE:
        case CODE_JUNK: next(); break;
        case CODE_DRIGHT:
            // Ends the word before it; the next call starts a word with it.
            codetype = CODE_ALPHA;
            ended = true;
            break;
        default:
            ended = true;
            break;
        }
    }
    type = CODE_ALPHA;
}

void MyFrameCore::GetLineOfWords(const wxString& line, wxArrayString& words)
{
    KPMload();
    m_inComment = false;
    m_kpm.KPMstringin(line + "\n");
    codetype = 0;
    words.clear();
    wxString word;
    long type = 0;
    while (codetype != CODE_ACTUAL_EOL && codetype != CODE_ACTUAL_EOF && codetype != CODE_FINAL_EOF) {
        GetWordA(word, type);
        if (IsWordFormingType(type) && !word.empty())
            words.Add(word);
    }
}
