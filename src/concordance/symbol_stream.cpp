// The concordance symbol stream: the symbols of all project items in reading
// order, with comments marked as separators, reference codes swallowed (their
// values stored and the line's reference rebuilt), joined and end-hyphenated
// lines continued, line numbers counted, and the words of lines that fail the
// reference filters blanked.

#include "app/myframe_core.h"
#include "concordance/ordinary_symbol.h"
#include "project/project_limits.h"
#include "scanner/counters.h"
#include "scanner/symbol_types.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

// A new physical line is read: no content yet, no line end held.
bool MyFrameCore::KPMscan()
{
    m_lineHasContent = false;
    m_lineEndHeld = false;
    return true;
}

// Opens project items from m_scanFileIndex on until one opens, reporting
// those that cannot be opened with `failure`. False when none is left.
bool MyFrameCore::OpenNextItem(const wxString& failure)
{
    const int count = static_cast<int>(m_project.urllist.size());
    for (; m_scanFileIndex < count; ++m_scanFileIndex) {
        if (!KPMload())
            return false;
        m_inComment = false;
        const wxString location = ResolveLocation(m_project.urllist[m_scanFileIndex]);
        const wxString encoding =
            static_cast<size_t>(m_scanFileIndex) < m_project.enc.size() ? m_project.enc[m_scanFileIndex] : wxString();
        if (!m_kpm.KPMopen(location, m_scanFileIndex, encoding))
            return true;
        // A web item that is no text is told with the command's notes.
        if (!m_kpm.OpenFailureNoted())
            m_kpm.Note(ReadingNotes::Kind::Unopened, location, failure);
    }
    return false;
}

bool MyFrameCore::ReadLineIntoBuffer()
{
    const bool read = !m_kpm.KPMlinein();
    if (read)
        m_scanLineNumber = m_scanLinesRead++;
    KPMscan();
    if (read)
        PassOverLineWithoutHit();
    return read;
}

// The symbols of a line come from the machine one by one; before the line
// end an end-of-line entry is handed out (the project's end-of-line mark, or
// "/" when it has none) and the line end is held for the next call.
void MyFrameCore::kpmGetSymbol0(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber)
{
    if (type == CODE_FINAL_EOF) {
        text = wxS(" ");
        m_inComment = false;
        return;
    }
    if (type == CODE_ACTUAL_EOF) {
        m_kpm.KPMclose();
        text = wxS(" ");
        m_inComment = false;
        ++m_scanFileIndex;
        if (m_stopRequested || !OpenNextItem(_(" cannot be opened, it will be ignored"))) {
            type = CODE_FINAL_EOF;
            text = wxS(" ");
            m_scanFileIndex = static_cast<int>(m_project.urllist.size());
            return;
        }
        m_host->Yield();
        m_fileLineOffset = m_scanLinesRead;
        ReadLineIntoBuffer();
        m_itemReferencePending = true;
    } else if (type == CODE_ACTUAL_EOL) {
        ReadLineIntoBuffer();
    }
    fileIndex = m_scanFileIndex;
    lineNumber = m_scanLineNumber;
    if (m_lineEndHeld) {
        m_lineEndHeld = false;
        text.clear();
        type = CODE_ACTUAL_EOL;
        value = 0;
        codetype = type;
        return;
    }
    for (;;) {
        m_kpm.KPMsymbol(text, &value, &type);
        codetype = type;
        if (type != CODE_JUNK && !(text.length() == 1 && text[0] == 0))
            break;
    }
    if (type == CODE_ACTUAL_EOL) {
        m_lineEndHeld = true;
        text = m_project.eol.empty() ? wxString(wxS("/")) : m_project.eol;
        type = CODE_EOL;
        value = 0;
    }
}

namespace {

bool IsBlank(const wxString& text)
{
    return text.length() == 1 && text[0] == ' ';
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The reference letter of a symbol text: A to Z, a to z folded; 0 for none.
int ReferenceLetter(const wxString& text)
{
    if (text.empty())
        return 0;
    const wxUniChar c = text[0];
    if (c >= 'A' && c <= 'Z')
        return static_cast<int>(c.GetValue());
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c.GetValue() - 'a' + 'A');
    return 0;
}

bool EndsReference(long type)
{
    return type == CODE_REFERENCE_END || type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF;
}

}  // namespace

void MyFrameCore::SetLineNumberFromReference(const wxString& rawValue)
{
    wxString value = rawValue;
    value.Trim(true).Trim(false);
    if (value.empty() || !IsDigit(value[0])) {
        m_contentLineNumber = 1;
        m_lineNumberSuffix = value;
        return;
    }
    size_t digits = 0;
    while (digits < value.length() && IsDigit(value[digits]))
        ++digits;
    unsigned long number = 0;
    if (value.substr(0, digits).ToULong(&number) && number <= static_cast<unsigned long>(LONG_MAX))
        m_contentLineNumber = static_cast<long>(number);
    m_lineNumberSuffix = digits < value.length() ? value.substr(digits) : wxString();
    if (m_contentLineNumber == 0)
        m_contentLineNumber = 1;
}

// The next buffered symbol; when a new item has just been opened, its first
// line's reference is made (the item may not be the one after the last).
void MyFrameCore::NextStreamSymbol(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber,
                                   wxString& reference)
{
    kpmGetSymbol0(text, type, value, fileIndex, lineNumber);
    if (m_itemReferencePending) {
        m_itemReferencePending = false;
        MakeReference(m_contentLineNumber, m_lineNumberSuffix, reference, m_linePassesFilters, m_scanLineNumber,
                      m_scanFileIndex);
    }
}

// A reference code: the letter, one blank, then the value up to the end
// symbol. A code its line ends before the end symbol ends there, as the word
// reader ends it, with the same message; its value keeps the symbols that
// fit in kLongestReferenceValue code points, as the word reader's. Leaves
// the symbol after the code, or the scanner's mark before the line end or
// the item end that cut it, as the current symbol.
void MyFrameCore::ReadReferenceCode(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber,
                                    wxString& reference)
{
    const auto ends = [&] { return EndsReference(type) || m_lineEndHeld || type == CODE_ACTUAL_EOL; };
    NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
    const int letter = ends() ? 0 : ReferenceLetter(text);
    bool valid = letter != 0;
    if (valid) {
        NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
        valid = IsBlank(text) && !ends();
    }
    wxString collected;
    if (valid) {
        while (IsBlank(text) && !ends())
            NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
    }
    const size_t room = static_cast<size_t>(std::min(m_kpm.LineRoom(), kLongestReferenceValue));
    bool full = false;
    while (!ends()) {
        if (valid && !full && type != CODE_EOL) {
            full = collected.length() + text.length() > room;
            if (!full)
                collected += text;
        }
        NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
    }
    if (type != CODE_REFERENCE_END)
        ReportMissingEndReference();
    if (valid) {
        if (letter == 'L')
            SetLineNumberFromReference(collected);
        m_referenceValues[letter] = collected;
        MakeReference(m_contentLineNumber, m_lineNumberSuffix, reference, m_linePassesFilters, lineNumber,
                      fileIndex);
    }
    if (type == CODE_REFERENCE_END)
        NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
}

namespace {

// The outputs of the stream's reads, passed on together.
struct StreamRead {
    wxString& text;
    long& type;
    long& value;
    int& fileIndex;
    long& lineNumber;
    wxString& reference;

    void Next(MyFrameCore& f) { f.NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference); }
};

// An end-comment symbol outside a comment is reported once per item, with
// the command's notes.
void ReportStrayCommentEnd(MyFrameCore& f, int fileIndex, long lineNumber)
{
    if (f.m_strayCommentReported == fileIndex)
        return;
    f.m_strayCommentReported = fileIndex;
    f.m_kpm.Note(ReadingNotes::Kind::Problem, f.m_kpm.Location(),
                 _("An End Comment Symbol has been found before a Start Comment") + " " + _("near line") +
                     wxString::Format(" %ld", lineNumber - f.m_fileLineOffset + 1));
}

// A comment where a broken word goes on is passed over whole, as the word
// reader passes it, so that the word stays one; its physical line ends
// still end lines as line ends inside a comment do. Leaves the symbol
// after the end symbol, or the item end, current.
void PassOverComment(MyFrameCore& f, StreamRead& r)
{
    for (;;) {
        r.Next(f);
        if (r.type == CODE_ACTUAL_EOF || r.type == CODE_FINAL_EOF)
            return;
        if (r.type == CODE_COMMENT_END) {
            f.m_lineHasContent = true;
            r.Next(f);
            return;
        }
        if (f.m_lineEndHeld) {
            // The scanner's mark: the line, which holds the comment, ends.
            CountUp(f.m_contentLineNumber);
            f.MakeReference(f.m_contentLineNumber, f.m_lineNumberSuffix, r.reference, f.m_linePassesFilters,
                            r.lineNumber + 1, r.fileIndex);
        }
    }
}

// The next symbol where a broken word goes on: comments, reference codes
// and stray end symbols are read through as the word reader reads
// through them; with `joinsTaken` a join takes the rest of its line, whose
// line end becomes current.
void NextWithinBrokenWord(MyFrameCore& f, StreamRead& r, bool joinsTaken)
{
    r.Next(f);
    for (;;) {
        if (r.type == CODE_COMMENT_START) {
            PassOverComment(f, r);
        } else if (r.type == CODE_COMMENT_END) {
            ReportStrayCommentEnd(f, r.fileIndex, r.lineNumber);
            r.Next(f);
        } else if (r.type == CODE_REFERENCE_END) {
            r.Next(f);
        } else if (r.type == CODE_REFERENCE_START) {
            f.ReadReferenceCode(r.text, r.type, r.value, r.fileIndex, r.lineNumber, r.reference);
        } else if (r.type == CODE_JOIN && joinsTaken) {
            while (r.type != CODE_ACTUAL_EOL && r.type != CODE_ACTUAL_EOF && r.type != CODE_FINAL_EOF)
                r.Next(f);
            return;
        } else {
            return;
        }
    }
}

// After an end hyphen the word goes on where the word reader takes it on:
// past one end-of-line mark written after the hyphen, past the line end
// (the scanner's own mark, then the line end itself), and past whatever
// the word reader reads through on the way. The hyphen, the marks and the
// line end are not handed on, and no mark is counted: the line runs on in
// the next physical line, which is a new logical line. Another end hyphen
// there does the same again. Leaves the symbol the word goes on with current.
void ContinueAfterEndHyphen(MyFrameCore& f, StreamRead& r)
{
    while (r.type == CODE_ENDHYPHEN) {
        NextWithinBrokenWord(f, r, true);
        if (r.type == CODE_EOL && !f.m_lineEndHeld)
            NextWithinBrokenWord(f, r, true);
        if (r.type == CODE_EOL && f.m_lineEndHeld)
            r.Next(f);
        if (r.type != CODE_ACTUAL_EOL)
            return;
        CountUp(f.m_contentLineNumber);
        f.MakeReference(f.m_contentLineNumber, f.m_lineNumberSuffix, r.reference, f.m_linePassesFilters,
                        r.lineNumber + 1, r.fileIndex);
        // A join first on the next line ends the word, as a join does.
        NextWithinBrokenWord(f, r, false);
    }
}

// Whether a word goes on past the current symbol, a comment, a reference
// code or a stray end symbol that follows a symbol of type `before`, as the
// word reader carries a word on within a line: past all of them that follow
// on the line, to a letter or an ignored symbol that continues the word, or
// to an end hyphen. Only where the word's line passes the filters (elsewhere
// its letters are blanks). The machine is read ahead on the line and left
// where it stood.
bool WordGoesOnPast(MyFrameCore& f, long before, long type)
{
    if (!f.m_linePassesFilters || !IsWordFormingType(before) || before == CODE_UNIQUE || before == CODE_DLEFT)
        return false;
    KPM& kpm = f.m_kpm;
    const KPM::Position start = kpm.ReadingPosition();
    wxString text;
    long value = 0;
    auto next = [&] {
        do
            kpm.KPMsymbol(text, &value, &type);
        while (type == CODE_JUNK || (text.length() == 1 && text[0] == 0));
    };
    // To the end symbol on this line; false when the line ends first.
    auto passTo = [&](long end) {
        do
            next();
        while (type != end && type != CODE_ACTUAL_EOL && type != CODE_ACTUAL_EOF && type != CODE_FINAL_EOF);
        return type == end;
    };
    bool goesOn = false;
    for (;;) {
        if ((type == CODE_COMMENT_START && !passTo(CODE_COMMENT_END)) ||
            (type == CODE_REFERENCE_START && !passTo(CODE_REFERENCE_END)))
            break;
        if (type != CODE_COMMENT_END && type != CODE_REFERENCE_END) {
            goesOn = type == CODE_ENDHYPHEN || (IsWordFormingType(type) && type != CODE_UNIQUE && type != CODE_DRIGHT);
            break;
        }
        next();
    }
    kpm.ReturnTo(start);
    return goesOn;
}

// A comment inside a word is handed on whole as one ignored symbol: the word
// reads on past it, and the line shows it as written. The comment ends on
// its line (WordGoesOnPast has seen its end symbol there).
void TakeCommentInsideWord(MyFrameCore& f, StreamRead& r)
{
    wxString comment = r.text;
    do {
        r.Next(f);
        comment += r.text;
    } while (r.type != CODE_COMMENT_END && !f.m_lineEndHeld && r.type != CODE_ACTUAL_EOF && r.type != CODE_FINAL_EOF);
    r.text = comment;
    r.type = CODE_IGNORE;
    r.value = 0;
}

}  // namespace

void MyFrameCore::GetSymbolConc(wxString& text, long& type, long& value, int& fileIndex, long& lineNumber,
                                wxString& reference)
{
    if (TakeOrdinaryStreamSymbol(*this, text, type, value, fileIndex, lineNumber))
        return;
    // Only a line read here, between two symbols, may be passed over.
    const long before = type;  // the symbol handed on last
    m_streamBetweenSymbols = true;
    NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
    m_streamBetweenSymbols = false;
    for (;;) {
        if (type == CODE_FINAL_EOF) {
            m_inComment = false;
            break;
        }
        if (type == CODE_ACTUAL_EOF) {
            // The next item's first reference is made when it opens.
            m_inComment = false;
            break;
        }
        if (m_inComment) {
            if (type == CODE_COMMENT_END) {
                m_inComment = false;
                type = CODE_SPACE;
            } else if (type != CODE_ACTUAL_EOL) {
                type = CODE_SPACE;
                // Comment text is shown as written, and the mark the scanner
                // adds before a line end is none of it: it reads as a blank.
                if (m_lineEndHeld)
                    text = wxS(" ");
            }
            break;
        }
        if (type == CODE_COMMENT_END) {
            // A stray end symbol is reported once per item and read as a
            // blank, or inside a word as an ignored symbol.
            ReportStrayCommentEnd(*this, fileIndex, lineNumber);
            type = WordGoesOnPast(*this, before, type) ? CODE_IGNORE : CODE_SPACE;
            break;
        }
        if (type == CODE_COMMENT_START) {
            if (WordGoesOnPast(*this, before, type)) {
                StreamRead read{text, type, value, fileIndex, lineNumber, reference};
                TakeCommentInsideWord(*this, read);
                break;
            }
            m_inComment = true;
            type = CODE_SPACE;
            break;
        }
        if (type == CODE_REFERENCE_END && WordGoesOnPast(*this, before, type)) {
            type = CODE_IGNORE;  // a stray end symbol inside a word
            break;
        }
        if (type == CODE_ENDHYPHEN) {
            StreamRead read{text, type, value, fileIndex, lineNumber, reference};
            ContinueAfterEndHyphen(*this, read);
            continue;  // the symbol now current is handled like a fresh one
        }
        if (type == CODE_JOIN) {
            while (type != CODE_ACTUAL_EOL && type != CODE_ACTUAL_EOF && type != CODE_FINAL_EOF)
                NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
            if (type != CODE_ACTUAL_EOL)
                continue;
            // The logical line goes on in the next physical line, whose words
            // name their own line. The line end the join took reads as a
            // blank, so the words on either side stay apart as the word
            // reader keeps them; at the end of the item nothing stands there.
            // What the joined line held stays its content, so it ends as a
            // line with content even where the next physical line is empty.
            type = CODE_BREAKWORD;
            const bool joinedHadContent = m_lineHasContent;
            if (!ReadLineIntoBuffer()) {
                NextStreamSymbol(text, type, value, fileIndex, lineNumber, reference);
                continue;
            }
            m_lineHasContent = joinedHadContent;
            text = wxS(" ");
            value = 0;
            MakeReference(m_contentLineNumber, m_lineNumberSuffix, reference, m_linePassesFilters, m_scanLineNumber,
                          fileIndex);
            break;
        }
        if (type == CODE_REFERENCE_START) {
            ReadReferenceCode(text, type, value, fileIndex, lineNumber, reference);
            continue;
        }
        if (type == CODE_ACTUAL_EOL && lineNumber % 100 == 0)
            m_host->Yield();
        break;
    }
    FinishStreamSymbol(text, type, lineNumber, fileIndex, reference);
}

// Line numbering, as this reader decides it:
// - "#", "=", ";" and "$" name the physical line a symbol stands on. The
//   mark the scanner adds before a physical line end, and the line end after
//   it, already carry the next line's reference (not the reference of the
//   line they end): a reader that starts a line there finds its reference
//   made. An end-of-line mark written inside a line (the "/" of "and/or")
//   ends the logical line only, so the rest of that physical line keeps its
//   number. A join's continuation line, and the line after an end hyphen,
//   get their own number too.
// - L counts logical lines: a line that had content ends at every
//   end-of-line mark, at an end hyphen, and at every physical line end
//   inside a comment (the line after a comment that spans lines is a new
//   line). Text inside comments is content, so the lines of a comment count
//   in the total like any other; a join does not end the logical line.
// - "/" counts the end-of-line marks outside comments, but not the marks an
//   end hyphen takes with it (the one written after it and the scanner's).
void MyFrameCore::FinishStreamSymbol(wxString& text, long& type, long lineNumber, int fileIndex, wxString& reference)
{
    // Inside a comment the scanner's mark reads as a separator; it still ends
    // the physical line.
    const bool physicalLineEnd = m_lineEndHeld;
    if (type == CODE_EOL || physicalLineEnd) {
        if (type == CODE_EOL)
            CountUp(m_markedLineNumber);
        if (m_lineHasContent) {
            CountUp(m_contentLineNumber);
            m_lineHasContent = false;
        }
        MakeReference(m_contentLineNumber, m_lineNumberSuffix, reference, m_linePassesFilters,
                      physicalLineEnd ? lineNumber + 1 : lineNumber, fileIndex);
    } else if (!IsBlank(text)) {
        m_lineHasContent = true;
    }
    if (!m_linePassesFilters && IsWordFormingType(type)) {
        type = CODE_BREAKWORD;
        text = wxS(" ");
    }
}
