/*
 * Turns the alphabet's entries into the text of a numbered instruction program, plus lookup tables
 * for forms of one character. A fixed header takes the low labels; each entry then appends a group
 * of lines whose exits are worked out from the group's first label. A group's first line calls its
 * own matching routine and, on failure, goes on to the next group, so entries are tried in order.
 * All groups write through one Writer, which alone counts labels, so the lines a group writes must
 * agree with its exit arithmetic.
 */
#include "scanner/program_generator.h"

#include "scanner/kpm.h"
#include "scanner/symbol_types.h"

namespace {

// Labels start at 1, so 0 and -1 can share a variable with them as exits.
constexpr long kT = 0;   // exit: return with success
constexpr long kF = -1;  // exit: return with failure
// Must stay one above the header's last label and the label Writer starts from.
constexpr long kMainRoutine = 28;
// Stands for the label of the ligature type line until that label is known.
const wxUniChar kLigaturePlaceholder = 1;

const char* const kHeader[] = {
    "1: L0 T 2",     "2: %ld 3 4",    "3: S12 1 00",   "4: S15 1 00",   "5: %ld 6 7",    "6: S11 T 00",
    "7: S14 T 00",   "8: S1 T C0",    "9: S1 T C1",    "10: S1 T C2",   "11: S1 T C3",   "12: S1 T C4",
    "13: S1 T C5",   "14: S1 T C6",   "15: S1 T C7",   "16: S1 T C8",   "17: S1 T C9",   "18: S1 T C(",
    "19: S1 T C)",   "20: S1 T C<",   "21: S1 T C>",   "22: S1 T C/",   "23: S1 T C+",   "24: S1 T C-",
    "25: S1 T C.",   "26: S1 T C#",   "27: S1 T C:",
};

// The header line that sets the type of a code character. A code without a
// type of its own goes to the line of "7", which clears the value as a
// single character of that code does.
wxString TypeLabel(wxUniChar code)
{
    if (code >= '0' && code <= '9')
        return wxString::Format("%d", 8 + static_cast<int>(code - '0'));
    switch (code.GetValue()) {
    case '(': return "18";
    case ')': return "19";
    case '<': return "20";
    case '>': return "21";
    case '/': return "22";
    case '+': return "23";
    case '-': return "24";
    case '.': return "25";
    case '#': return "26";
    case ':': return "27";
    case '!': return wxString(kLigaturePlaceholder);
    default: return "15";
    }
}

class Writer {
public:
    explicit Writer(wxString& text) : m_text(text) {}

    // The label the next Line will take. A group must read it before writing anything, since its
    // exits are offsets from it.
    long Next() const { return m_label + 1; }
    long Lines() const { return m_label; }

    // Takes no label, so header lines, blank lines and the closing mark leave the numbering alone.
    void Raw(const wxString& line) { m_text << line << "\n"; }
    void Blank() { m_text << "\n"; }

    static wxString Exit(long e)
    {
        return e == kT ? wxString("T") : e == kF ? wxString("F") : wxString::Format("%ld", e);
    }
    static wxString Test(int32_t c)
    {
        // 65 becomes "CA", while a space becomes "L32", since spaces separate the fields.
        // Character 1 becomes "L1", so a form's text can never be mistaken for the ligature
        // placeholder.
        if (c >= 33 && c <= 127)
            return wxString("C") + wxUniChar(static_cast<unsigned>(c));
        return wxString::Format("L%ld", static_cast<long>(c));
    }

    void Line(const wxString& fields) { m_text << ++m_label << ": " << fields << "\n"; }
    void Call(long routine, long t, long f) { Line(wxString::Format("%ld ", routine) + Exit(t) + " " + Exit(f)); }
    // The exits are swapped: the line succeeds when the routine fails.
    void NegatedCall(long routine) { Line(wxString::Format("%ld F T", routine)); }
    void Value(wxUniChar code, long value) { Line("S7 " + TypeLabel(code) + wxString::Format(" L%ld", value)); }
    void TestLine(int32_t c, long t, long f) { Line(Test(c) + " " + Exit(t) + " " + Exit(f)); }

private:
    wxString& m_text;
    long m_label = 27;
};

int32_t At(const wxString& s, size_t k)
{
    return static_cast<int32_t>(s[k].GetValue());
}

// Takes n + 2 labels: the call, the value line, then one test per character from g + 2. For n = 3
// the tests are g + 2 to g + 4 and the next group starts at g + 5.
void SameText(Writer& w, const wxString& t, wxUniChar code, long value)
{
    const long g = w.Next(), n = t.length();
    w.Call(g + 2, g + 1, g + n + 2);
    w.Value(code, value);
    for (long k = 0; k <= n - 2; ++k)
        w.TestLine(At(t, k), g + 3 + k, kF);
    w.TestLine(At(t, n - 1), kT, kF);
}

void EndHyphen(Writer& w, const wxString& hyphen, const wxString& eol, long value)
{
    // Line g + 1 succeeds when the hyphen is not followed by what the S8 and eol lines accept, and
    // the group is then skipped. Otherwise control falls to g + 2, which tests the hyphen again
    // and sets the value. With m = 1 and e = 1 the next group starts at g + 7.
    const long g = w.Next(), m = hyphen.length(), e = eol.length();
    w.Call(g + 1, g + 2 * m + e + 4, g + 2);
    w.NegatedCall(g + m + 3);
    for (long k = 0; k < m; ++k)
        w.TestLine(At(hyphen, k), g + 3 + k, kF);
    w.Value('-', value);
    for (long k = 0; k < m; ++k)
        w.TestLine(At(hyphen, k), g + m + 4 + k, kF);
    // With an empty eol there are no lines to go on to, so a failed S8 fails the lookahead.
    w.Line("S8 T " + Writer::Exit(e > 0 ? g + 2 * m + 4 : kF));
    for (long j = 0; j + 1 < e; ++j)
        w.TestLine(At(eol, j), g + 2 * m + 5 + j, kF);
    if (e > 0)
        w.TestLine(At(eol, e - 1), kT, kF);
}

// Positions 1..last of a two-form ladder: either form's character is taken.
void Ladder(Writer& w, long g, const AlphabetEntry& a, long last, bool lastReturns)
{
    for (long k = 1; k <= last; ++k) {
        // Position k owns two lines, the capital's and the small form's: g + 3 and g + 4 for k =
        // 1. A match on either jumps past the pair.
        const long at = g + 1 + 2 * k;
        const bool returns = lastReturns && k == last;
        w.TestLine(At(a.capital, k), returns ? kT : at + 2, at + 1);
        w.TestLine(At(a.small, k), returns ? kT : at + 2, kF);
    }
}

// The first character alone chooses the value; later positions take either case. With forms "CH"
// and "ch", "Ch" gets the capital value and "cH" the small one.
void TwoCases(Writer& w, const AlphabetEntry& a, long capitalValue, long smallValue)
{
    const long g = w.Next(), n = a.capital.length();
    w.Call(g + 2, g + 1, g + 2 * n + 1);
    w.Value(a.Code(), capitalValue);
    w.TestLine(At(a.capital, 0), g + 3, kF);
    Ladder(w, g, a, n - 1, true);
    w.Call(g + 2 * n + 3, g + 2 * n + 2, g + 2 * n + 4);
    w.Value(a.Code(), smallValue);
    // Jumps back into the ladder written for the capital, so the later positions are written once.
    w.TestLine(At(a.small, 0), g + 3, kF);
}

// The longer form goes first, as the shorter could otherwise match its beginning. The ladder
// covers the positions both forms have; the rest of the longer form is tested exactly.
void DifferentLengths(Writer& w, const AlphabetEntry& a, long capitalValue, long smallValue)
{
    const bool capitalLonger = a.capital.length() > a.small.length();
    const wxString& longer = capitalLonger ? a.capital : a.small;
    const wxString& shorter = capitalLonger ? a.small : a.capital;
    const long l = longer.length(), s = shorter.length();
    long g = w.Next();
    w.Call(g + 2, g + 1, g + s + l + 1);
    w.Value(a.Code(), capitalLonger ? capitalValue : smallValue);
    w.TestLine(At(longer, 0), g + 3, kF);
    // The last rung must not return here: it leads to g + 2s + 1, the first test beyond the
    // shorter form.
    Ladder(w, g, a, s - 1, false);
    for (long k = s; k <= l - 2; ++k)
        w.TestLine(At(longer, k), g + s + 2 + k, kF);
    w.TestLine(At(longer, l - 1), kT, kF);

    const long h = w.Next();
    w.Call(h + 2, h + 1, h + 2 * s + 1);
    w.Value(a.Code(), capitalLonger ? smallValue : capitalValue);
    w.TestLine(At(shorter, 0), h + 3, kF);
    Ladder(w, h, a, s - 1, true);
}

// One form a single character, the other longer: the longer form is tried
// first; each form is delivered with its own value.
void SingleAndMultiple(Writer& w, const wxString& multiple, long multipleValue, int32_t single,
                       long singleValue, wxUniChar code)
{
    // Read before SameText writes, whose m + 2 lines put the second call at g + m + 2.
    const long g = w.Next(), m = multiple.length();
    SameText(w, multiple, code, multipleValue);
    w.Call(g + m + 4, g + m + 3, g + m + 5);
    w.Value(code, singleValue);
    w.TestLine(single, kT, kF);
}

// A one-character form that the tables cannot hold (above U+1FFFE).
void SingleRoutine(Writer& w, int32_t c, long value, wxUniChar code)
{
    const long g = w.Next();
    w.Call(g + 2, g + 1, g + 3);
    w.Value(code, value);
    w.TestLine(c, kT, kF);
}

bool InTables(int32_t c)
{
    return c > 0 && c < kNoEntryCode;
}

bool IsEndHyphen(const AlphabetEntry& a)
{
    // At least three characters, so that something is left once WriteEntry drops the two closing
    // NULs.
    const size_t n = a.capital.length();
    return a.Code() == '-' && a.capital == a.small && n >= 3 && a.capital[n - 1] == 0 && a.capital[n - 2] == 0;
}

// Writes the group of one entry; false for an entry with an empty form.
bool WriteEntry(Writer& w, const AlphabetEntry& a, long index, const wxString& eol,
                std::vector<uint8_t>& routineStarts)
{
    const long cl = a.capital.length(), sl = a.small.length();
    // Entry 0 gets 10 and 11, entry 3 gets 40 and 41.
    const long capitalValue = 10 * index + 10, smallValue = 10 * index + 11;
    if (cl == 0 || sl == 0)
        return false;
    const int32_t c = At(a.capital, 0), s = At(a.small, 0);
    if (cl == 1 && sl == 1) {
        if (!InTables(c) && c != 0)
            SingleRoutine(w, c, capitalValue, a.Code());
        // When both forms are the same character one routine is enough, and the capital value
        // stands.
        if (!InTables(s) && s != 0 && s != c)
            SingleRoutine(w, s, smallValue, a.Code());
        if (!InTables(c) || !InTables(s))
            routineStarts[kNoEntryCode] = 1;
        return true;
    }
    // Every routine's first test is for the first character of a form.
    routineStarts[LookupCode(c)] = 1;
    routineStarts[LookupCode(s)] = 1;
    // Must come before the equal-forms case, which would also accept this entry.
    if (IsEndHyphen(a))
        EndHyphen(w, a.capital.Left(cl - 2), eol, capitalValue);
    else if (cl == sl && a.capital == a.small)
        SameText(w, a.capital, a.Code(), capitalValue);
    else if (cl == sl)
        TwoCases(w, a, capitalValue, smallValue);
    else if (cl >= 2 && sl >= 2)
        DifferentLengths(w, a, capitalValue, smallValue);
    else if (cl == 1)
        SingleAndMultiple(w, a.small, smallValue, At(a.capital, 0), capitalValue, a.Code());
    else
        SingleAndMultiple(w, a.capital, capitalValue, At(a.small, 0), smallValue, a.Code());
    w.Blank();
    return true;
}

// The small form is set first, so the capital value wins when both are the same character; a later
// entry likewise overwrites an earlier one. The single form of a mixed-length entry is entered
// here besides having its routine.
void FillTables(const std::vector<AlphabetEntry>& entries, ScannerProgram& out)
{
    out.singleRank.assign(kCodeTableSize, 0);
    out.singleSymbolType.assign(kCodeTableSize, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const AlphabetEntry& a = entries[i];
        const int32_t code = static_cast<int32_t>(a.Code().GetValue());
        auto set = [&](const wxString& form, long value) {
            if (form.length() != 1 || !InTables(At(form, 0)))
                return;
            out.singleRank[At(form, 0)] = static_cast<int32_t>(value);
            out.singleSymbolType[At(form, 0)] = code;
        };
        set(a.small, 10 * static_cast<long>(i) + 11);
        set(a.capital, 10 * static_cast<long>(i) + 10);
    }
}

}  // namespace

// On EmptyForm or TooLarge the text and routineStarts are already partly or wholly written, while
// the single-character tables keep their former contents.
CompileResult GenerateScannerProgram(const std::vector<AlphabetEntry>& entries, const wxString& eol,
                                     ScannerProgram& out)
{
    out.text.clear();
    out.routineStarts.assign(kCodeTableSize, 0);
    Writer w(out.text);
    for (const char* line : kHeader) {
        wxString text = line;
        text.Replace("%ld", wxString::Format("%ld", kMainRoutine));
        w.Raw(text);
    }
    w.Blank();
    for (size_t i = 0; i < entries.size(); ++i)
        if (!WriteEntry(w, entries[i], static_cast<long>(i), eol, out.routineStarts))
            return CompileResult::EmptyForm;
    w.Blank();
    const long g = w.Next();
    w.Line(wxString::Format("S6 T %ld", g + 1));
    w.Line("S3 F F");
    // The ligature line exists only if some value line refers to it. Its label is known only now,
    // after all groups are written.
    if (out.text.Contains(wxString(kLigaturePlaceholder))) {
        const long ligature = w.Next();
        w.Line("S1 T C!");
        out.text.Replace(wxString(kLigaturePlaceholder), wxString::Format("%ld", ligature));
    }
    w.Raw("::");
    // The header's 27 lines count too: 100 labelled lines give 310. A total equal to MSIZE still
    // passes.
    if (10 + 3 * w.Lines() > MSIZE)
        return CompileResult::TooLarge;
    FillTables(entries, out);
    return CompileResult::Ok;
}
