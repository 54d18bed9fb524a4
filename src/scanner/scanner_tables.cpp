// The alphabet compiler's operations on the main window: scanning symbols
// added to the alphabet, the alphabet tables, the scanner program and its
// single-character tables, and the ligature table.

#include "app/myframe_core.h"
#include "files/output_file.h"
#include "scanner/alphabet_entries.h"
#include "scanner/program_generator.h"
#include "scanner/symbol_types.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>

namespace {

// Appends a scanning symbol: its text to both letter strings, its code
// character and one "^" per further character to the codes.
void AppendSymbol(wxString& capitals, wxString& smalls, wxString& codes, const wxString& text, wxUniChar code,
                  size_t continuations)
{
    // The three strings must stay equally long, so `continuations` has to be the text's length
    // less one. A three-character text with code '<' adds "<^^" to the codes.
    capitals += text;
    smalls += text;
    codes += code;
    codes += wxString('^', continuations);
}

void AppendKeyGroup(wxString& key, long n)
{
    // Keys are runs of five-character groups, so 31 becomes "00031". A number above 99999 would
    // take six characters and shift every group after it.
    key += wxString::Format("%05ld", n);
}

}  // namespace

void MyFrameCore::InitScanner()
{
    // The machine gets plain pointers to members and to the buffers of the single-character
    // tables. Whoever replaces those vectors must hand over the new pointers, as ProcessAndCompile
    // does.
    m_kpm.Attach(m_host, &m_app, &m_stopRequested, &codetype);
    m_kpm.SetSingleTables(SingleRank.data(), SingleSymbolType.data());
    FillLigatureTable();
}

bool MyFrameCore::KPMload()
{
    // Counts still kept per code point go into the census maps before the machine is given a
    // program again.
    FlushSymbolCensus();
    return m_kpm.KPMload(m_scannerProgram, m_routineStarts.empty() ? nullptr : m_routineStarts.data());
}

bool MyFrameCore::Create_code_tablesKPM(project& p)
{
    // The strings are read in parallel, position by position. Unequal ones are refused before
    // anything is replaced, so the last program and tables stay in use.
    if (p.capital.length() != p.smaller.length() || p.capital.length() != p.codings.length()) {
        m_host->Message(_("The alphabet cannot be used: its capital letters, small letters and codes "
                          "differ in length."));
        return false;
    }
    // The marks below are added to copies, which leaves the project's own alphabet without them.
    wxString capitals = p.capital, smalls = p.smaller, codes = p.codings, eolText;
    // Both marks of a pair must have text. This also keeps `length() - 1` from wrapping round on
    // an empty string.
    if (!p.referoption && !p.begin.empty() && !p.end.empty()) {
        AppendSymbol(capitals, smalls, codes, p.begin, '<', p.begin.length() - 1);
        AppendSymbol(capitals, smalls, codes, p.end, '>', p.end.length() - 1);
    }
    if (p.commentsOn && !p.begincomment.empty() && !p.endcomment.empty()) {
        AppendSymbol(capitals, smalls, codes, p.begincomment, '(', p.begincomment.length() - 1);
        AppendSymbol(capitals, smalls, codes, p.endcomment, ')', p.endcomment.length() - 1);
    }
    // A single space means that no end-of-line symbol is set. The end hyphen further down depends
    // on this as well.
    const bool eolOn = !p.eol.empty() && p.eol != " ";
    if (eolOn) {
        AppendSymbol(capitals, smalls, codes, p.eol, '/', p.eol.length() - 1);
        eolText = p.eol;
    }
    if (!p.join.empty())
        AppendSymbol(capitals, smalls, codes, p.join, '+', p.join.length() - 1);
    if (!p.endhyphen.empty() && eolOn) {
        // Two U+0000 close the end hyphen's entry; they are never compared.
        wxString text = p.endhyphen;
        text += wxUniChar(0);
        text += wxUniChar(0);
        // The text is two characters longer than the hyphen, hence length + 1 continuations: a
        // hyphen of one character is coded "-^^", three codes for three characters.
        AppendSymbol(capitals, smalls, codes, text, '-', p.endhyphen.length() + 1);
    }
    // The program is compiled first. When that fails, the alphabet tables are not touched and
    // still belong to the program in use.
    if (!ProcessAndCompile(capitals, smalls, codes, eolText))
        return false;
    // The result can be ignored: the lengths were compared above, and AppendSymbol adds equally to
    // all three strings.
    Process(capitals, smalls, codes);
    return true;
}

bool MyFrameCore::ProcessAndCompile(const wxString& capitals, const wxString& smalls, const wxString& codes,
                                    const wxString& eol)
{
    // Generated apart from the scanner's state, so both failures below return with the old program
    // still in place.
    ScannerProgram program;
    switch (GenerateScannerProgram(SplitAlphabetEntries(capitals, smalls, codes), eol, program)) {
    case CompileResult::EmptyForm:
        m_host->Message(_("no more choices"));
        return false;
    case CompileResult::TooLarge:
        m_host->Message(wxString::Format(_("Alphabet is too large MSIZE=%d"), MSIZE));
        return false;
    case CompileResult::Ok:
        break;
    }
    // Only the first compilation of a change hands its tables to the keeper, since those belong to
    // the old project. Tables from a later compilation in the same change end up in `program` and
    // are freed.
    if (m_replaced && !m_replaced->hasTables) {
        // A change of project keeps the tables replaced now.
        m_replaced->hasTables = true;
        ExchangeTables(m_replaced->tables);
    }
    ExchangeTables(program);  // those replaced and not kept are freed with `program`
    // The exchange swapped the vectors' buffers, so the machine's pointers now lead to the
    // replaced tables and must be set anew before `program` goes out of scope.
    m_kpm.SetSingleTables(SingleRank.data(), SingleSymbolType.data());

    // A copy of the program for whoever wants to read it.
    const wxString& copy = m_app.m_tempPath0;
    if (!copy.empty())
        WriteFileAtomically(copy, m_scannerProgram);
    return true;
}

bool MyFrameCore::Process(const wxString& capitals, const wxString& smalls, const wxString& codes)
{
    // Cleared before the length check, so strings of unequal length leave empty tables, not those
    // of an earlier alphabet.
    m_alphabetSmalls.clear();
    m_alphabetCodes.clear();
    m_letterNumbers.clear();
    m_letterFirstEntry.clear();
    m_keyGroups.clear();
    if (capitals.length() != smalls.length() || capitals.length() != codes.length())
        return false;
    // Starts at 1 and is raised before use, so the first letter normally gets number 2. Entries
    // coded "1", "2", "1" get the letter numbers 2, 2, 3 and the first entries 0, 0, 2.
    int letter = 1;
    int first = 0;
    const std::vector<AlphabetEntry> entries = SplitAlphabetEntries(capitals, smalls, codes);
    for (size_t i = 0; i < entries.size(); ++i) {
        m_alphabetSmalls.Add(entries[i].small);
        m_alphabetCodes.Add(entries[i].codes);
        if (entries[i].codes != "2") {
            ++letter;
            first = static_cast<int>(i);
        }
        m_letterNumbers.push_back(letter);
        m_letterFirstEntry.push_back(first);
        // Entry 2 with letter number 3 gives 30, 31 and 30, that is "00030", "00031" and "00030".
        // These 15 characters per entry put the groups of entry i at 15 * i in m_keyGroups.
        WideBuffer groups;
        groups.Group(10 * static_cast<long>(i) + 10);
        groups.Group(10 * static_cast<long>(i) + 11);
        groups.Group(10L * letter);
        m_keyGroups.insert(m_keyGroups.end(), groups.Data(), groups.Data() + 15);
    }
    return true;
}

void MyFrameCore::Text2RowGrid(const wxString& capitals, const wxString& smalls, const wxString& codes,
                               wxArrayString& capitalEntries, wxArrayString& smallEntries,
                               wxArrayString& codeEntries)
{
    capitalEntries.clear();
    smallEntries.clear();
    codeEntries.clear();
    // Each entry adds one element to each list, so an index means the same entry in all three. The
    // code list takes Code(), whereas Process keeps the entry's whole codes.
    for (const AlphabetEntry& e : SplitAlphabetEntries(capitals, smalls, codes)) {
        capitalEntries.Add(e.capital);
        smallEntries.Add(e.small);
        codeEntries.Add(wxString(e.Code()));
    }
}

void MyFrameCore::FillLigatureTable()
{
    struct Row {
        unsigned symbol;
        const char* expansion;
        bool capital;
    };
    static const Row rows[] = {
        {0x0152, "OE", true},  {0x0153, "oe", false}, {0x00C6, "AE", true},  {0x00E6, "ae", false},
        {0xFB00, "FF", true},  {0xFB00, "ff", false}, {0xFB01, "FI", true},  {0xFB01, "fi", false},
        {0xA732, "AA", true},  {0xA733, "aa", false}, {0xA74E, "OO", true},  {0xA74F, "oo", false},
    };
    // Emptied first so that a second call does not double the rows. The five lists are read by a
    // common index and must grow together.
    m_ligatureSymbols.clear();
    m_ligatureExpansions.clear();
    m_ligatureCaseFlags.clear();
    m_ligatureCapitalKeys.clear();
    m_ligatureSmallKeys.clear();
    for (const Row& row : rows) {
        m_ligatureSymbols.Add(wxString(wxUniChar(row.symbol)));
        m_ligatureExpansions.Add(row.expansion);
        m_ligatureCaseFlags.Add(row.capital ? "1" : "0");
        // Starting values only, which LigatureConvert replaces with keys made from the project's
        // alphabet.
        m_ligatureCapitalKeys.Add(row.capital ? "00001" : "00000");
        m_ligatureSmallKeys.Add(row.capital ? "00001" : "00000");
    }
}

void MyFrameCore::LigatureConvert()
{
    const wxString& capitals = m_project.capital;
    const wxString& smalls = m_project.smaller;
    const wxString& codes = m_project.codings;
    // Letter numbers run over character positions; a position coded "2"
    // shares the number of the one before it (a position without a code
    // counts as a new letter).
    auto keyOf = [&](const wxString& letters, const wxString& expansion, long caseDigit) {
        // With capitals "ABCDE" all coded '1', "AE" finds A as letter 2 and E as letter 6, and the
        // key for case digit 1 is "0002100061". A character not in `letters` adds nothing, so the
        // key may stay empty.
        wxString key;
        for (wxUniChar ch : expansion) {
            long letter = 1;
            for (size_t pos = 0; pos < letters.length(); ++pos) {
                if (pos >= codes.length() || codes[pos] != '2')
                    ++letter;
                // The search goes on after a match: a character standing at two positions adds two
                // groups.
                if (letters[pos] == ch)
                    AppendKeyGroup(key, 10 * letter + caseDigit);
            }
        }
        return key;
    };
    // Needs the rows of FillLigatureTable. A capital expansion usually finds nothing among the
    // small letters, and the empty key this leaves is what ligatureLookup chooses by.
    for (size_t r = 0; r < m_ligatureExpansions.size(); ++r) {
        const wxString& expansion = m_ligatureExpansions[r];
        m_ligatureCapitalKeys[r] = keyOf(capitals, expansion, 1);
        m_ligatureSmallKeys[r] = keyOf(smalls, expansion, 0);
    }
}

void MyFrameCore::ligatureLookup(const wxString& symbol, wxString& expansion, wxString& capitalKey,
                                 wxString& smallKey, wxString& key)
{
    // The first matching row wins, so row order matters for a symbol with two rows. Without a
    // match the caller's strings stay as they were.
    for (size_t r = 0; r < m_ligatureSymbols.size(); ++r) {
        if (m_ligatureSymbols[r] != symbol)
            continue;
        expansion = m_ligatureExpansions[r];
        capitalKey = m_ligatureCapitalKeys[r];
        // Index 4 is the last digit of the first group, which takes the row's case flag; later
        // groups keep theirs.
        if (capitalKey.length() >= 5 && !m_ligatureCaseFlags[r].empty())
            capitalKey[4] = m_ligatureCaseFlags[r][0];
        smallKey = m_ligatureSmallKeys[r];
        // `key` is set only when at least one of the two keys is empty; otherwise it keeps the
        // caller's value.
        if (capitalKey.empty())
            key = smallKey;
        else if (smallKey.empty())
            key = capitalKey;
        return;
    }
}
