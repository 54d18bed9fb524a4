// The scanning machine and the program generator: symbols cut from lines
// by compiled alphabets, and the program text itself.

#include "scanner_harness.h"

#include "scanner/symbol_types.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

namespace {

using scantest::Harness;
using scantest::Rules;
using scantest::Sym;

wxString U(unsigned code)
{
    return wxString(wxUniChar(code));
}

// One alphabet with an entry of every kind:
//  0 A/a 1   1 B/b 2   2 C/c 3   3 D/d 4   4 E/e 5   5 F/f 6   6 '/' 0
//  7 space .  8 _ #  9 OE-ligature !  10 CH/ch 1  11 AE-ligature/ae 1
// 12 OE/oe !  13 "7" 7  14 * :  15 XY/xy 9
// then references < >, comments (( )), end of line /, join +, end hyphen -.
class Machine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Compile refuses strings of different lengths, so all three have 20 characters for the 16
        // entries. The "^" in the capitals pads the shorter form of entry 11, which pairs one
        // character with the two of "ae".
        wxString capitals = "ABCDEF' _" + U(0x152) + "CH" + U(0xC6) + "^OE7*XY";
        wxString smalls = "abcdef' _" + U(0x153) + "chae" + "oe7*xy";
        wxString codes = "1234560.#!1^1^!^7:9^";
        ASSERT_TRUE(h.Compile(capitals, smalls, codes, scantest::FullRules()));
    }
    Harness h;
};

// One line and the symbols it must be cut into, as text, type and value. The value is ten times
// the entry number counted from one, plus 1 for the small form: "b" in entry 1 gives 21, "ae" in
// entry 11 gives 121. Breaks, line ends, joins and end hyphens are expected with 0.
struct Case {
    const char* input;  // UTF-8
    std::vector<Sym> symbols;
};

TEST_F(Machine, CutsEveryKindOfSymbol)
{
    // The longer entry is tried before the shorter: "CH" is one symbol, while a lone "C" falls
    // back to entry 2. In mixed forms the first letter decides the value, so "Ch" gives 110 and
    // "cH" 111.
    const std::vector<Case> cases = {
        {"Ab", {{"A", CODE_ALPHA, 10}, {"b", CODE_ALPHA, 21}}},
        {"cdef", {{"c", CODE_DEFERRED, 31}, {"d", CODE_DLEFT, 41}, {"e", CODE_DRIGHT, 51}, {"f", CODE_UNIQUE, 61}}},
        {"'", {{"'", CODE_IGNORE, 70}}},  // one character for both forms: the capital value
        {" _", {{" ", CODE_SPACE, 80}, {" ", CODE_SPACE, 90}}},
        {"\xC5\x92\xC5\x93", {{U(0x152), CODE_LIGATURE, 100}, {U(0x153), CODE_LIGATURE, 101}}},
        {"CHChcHch", {{"CH", CODE_ALPHA, 110}, {"Ch", CODE_ALPHA, 110}, {"cH", CODE_ALPHA, 111}, {"ch", CODE_ALPHA, 111}}},
        {"C", {{"C", CODE_DEFERRED, 30}}},
        // The single and the multiple form of one entry keep their own values.
        {"\xC3\x86" "ae", {{U(0xC6), CODE_ALPHA, 120}, {"ae", CODE_ALPHA, 121}}},
        {"AE", {{"A", CODE_ALPHA, 10}, {"E", CODE_DRIGHT, 50}}},
        // A multi-character entry coded "!" is a ligature, like a single one.
        {"OEoe", {{"OE", CODE_LIGATURE, 130}, {"oe", CODE_LIGATURE, 131}}},
        {"7*", {{"7", CODE_BREAKWORD, 0}, {"*", CODE_JUNK, 150}}},
        {"XYxy", {{"XY", CODE_BREAKWORD, 0}, {"xy", CODE_BREAKWORD, 0}}},
        {"x9", {{"x", CODE_BREAKWORD, 0}, {"9", CODE_BREAKWORD, 0}}},
        {"<a>", {{"<", CODE_REFERENCE_START, 170}, {"a", CODE_ALPHA, 11}, {">", CODE_REFERENCE_END, 180}}},
        {"((b))(", {{"((", CODE_COMMENT_START, 190}, {"b", CODE_ALPHA, 21}, {"))", CODE_COMMENT_END, 200},
                    {"(", CODE_BREAKWORD, 0}}},
        {"a/b+", {{"a", CODE_ALPHA, 11}, {"/", CODE_EOL, 0}, {"b", CODE_ALPHA, 21}, {"+", CODE_JOIN, 0}}},
        // An end hyphen only before the line end or the end-of-line marker.
        {"a-", {{"a", CODE_ALPHA, 11}, {"-", CODE_ENDHYPHEN, 0}}},
        {"a-/", {{"a", CODE_ALPHA, 11}, {"-", CODE_ENDHYPHEN, 0}, {"/", CODE_EOL, 0}}},
        {"a-b", {{"a", CODE_ALPHA, 11}, {"-", CODE_BREAKWORD, 0}, {"b", CODE_ALPHA, 21}}},
        // Above U+1FFFF: kept as it is, never a line end, never a letter.
        {"\xF0\xA0\x80\x80" "a", {{U(0x20000), CODE_BREAKWORD, 0}, {"a", CODE_ALPHA, 11}}},
        {"\xF0\xA0\x80\x8B", {{U(0x2000B), CODE_BREAKWORD, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(h.CutLine(wxString::FromUTF8(c.input)), c.symbols) << c.input;
}

TEST_F(Machine, EmptyLineEndsAtOnceAndExhaustedInputAnswersEndOfInput)
{
    h.frame.KPMload();
    h.frame.m_kpm.KPMstringin("");
    // Text and value start out filled to show that an empty line overwrites them both.
    wxString text = "x";
    long value = 5, type = 0;
    h.frame.m_kpm.KPMsymbol(text, &value, &type);
    EXPECT_EQ(type, CODE_ACTUAL_EOL);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(value, 0);

    // KPMopen answers true for failure. The end of input is then asked for twice, since it has to
    // last and not just appear once.
    EXPECT_TRUE(h.frame.m_kpm.KPMopen("/nonexistent/file.txt", 0, "UTF8"));
    for (int i = 0; i < 2; ++i) {
        h.frame.m_kpm.KPMsymbol(text, &value, &type);
        EXPECT_EQ(type, CODE_ACTUAL_EOF);
    }
    EXPECT_TRUE(h.frame.m_kpm.KPMlinein());
    EXPECT_TRUE(h.host.messages.empty());  // a local location reports nothing itself
}

TEST_F(Machine, SymbolsJoinedGiveBackTheLine)
{
    const wxString line = wxString::FromUTF8("Ab ((x)) CH\xC3\x86x-y/z+ \xF0\x9F\x98\x80 _q-");
    wxString joined;
    // Entry 8 is written "_" but delivered as a space; its value 90 tells it from a real space
    // with 80, so it can be turned back before the comparison.
    for (const Sym& s : h.CutLine(line))
        joined += s.text == " " && s.value == 90 ? wxString("_") : s.text;
    EXPECT_EQ(joined, line);
}

TEST(ProgramGenerator, SmallAlphabetCompilesToThisProgram)
{
    Harness h;
    Rules rules;
    rules.begincomment = "((";
    rules.endcomment = "))";
    rules.eol = "/";
    rules.endhyphen = "-";
    ASSERT_TRUE(h.Compile("AB", "ab", "11", rules));
    const wxString expected =
        "1: L0 T 2\n2: 28 3 4\n3: S12 1 00\n4: S15 1 00\n5: 28 6 7\n6: S11 T 00\n7: S14 T 00\n"
        "8: S1 T C0\n9: S1 T C1\n10: S1 T C2\n11: S1 T C3\n12: S1 T C4\n13: S1 T C5\n14: S1 T C6\n"
        "15: S1 T C7\n16: S1 T C8\n17: S1 T C9\n18: S1 T C(\n19: S1 T C)\n20: S1 T C<\n21: S1 T C>\n"
        "22: S1 T C/\n23: S1 T C+\n24: S1 T C-\n25: S1 T C.\n26: S1 T C#\n27: S1 T C:\n\n"
        "28: 30 29 32\n29: S7 18 L30\n30: C( 31 F\n31: C( T F\n\n"
        "32: 34 33 36\n33: S7 19 L40\n34: C) 35 F\n35: C) T F\n\n"
        "36: 37 43 38\n37: 40 F T\n38: C- 39 F\n39: S7 24 L60\n40: C- 41 F\n41: S8 T 42\n42: C/ T F\n\n\n"
        "43: S6 T 44\n44: S3 F F\n::\n";
    EXPECT_EQ(h.frame.m_scannerProgram, expected);
    // Single characters are looked up in tables by character. The rule symbols are numbered after
    // the letters, "((" 30, "))" 40, "/" 50 and "-" 60, which is why "/" has a rank here but no
    // routine of its own in the program.
    EXPECT_EQ(h.frame.SingleRank['A'], 10);
    EXPECT_EQ(h.frame.SingleRank['b'], 21);
    EXPECT_EQ(h.frame.SingleRank['/'], 50);
    EXPECT_EQ(h.frame.SingleSymbolType['/'], '/');

    const std::vector<Sym> expectedSymbols = {
        {"A", CODE_ALPHA, 10},       {"b", CODE_ALPHA, 21},        {" ", CODE_BREAKWORD, 0},
        {"((", CODE_COMMENT_START, 30}, {"x", CODE_BREAKWORD, 0},  {"))", CODE_COMMENT_END, 40},
        {" ", CODE_BREAKWORD, 0},    {"b", CODE_ALPHA, 21},        {"-", CODE_ENDHYPHEN, 0},
    };
    EXPECT_EQ(h.CutLine("Ab ((x)) b-"), expectedSymbols);

    // The copy of the program for readers of the temporary folder.
    h.app.MakeTempPaths();
    // Compiled a second time because the copy is written during compilation and the first one ran
    // before the temporary paths were made.
    ASSERT_TRUE(h.Compile("AB", "ab", "11", rules));
    wxFFile copy(h.app.m_tempPath0, "rb");
    wxString copied;
    ASSERT_TRUE(copy.ReadAll(&copied, wxConvUTF8));
    EXPECT_EQ(copied, expected);
}

TEST(ProgramGenerator, SingleLettersNeedOnlyTheLookup)
{
    Harness h;
    ASSERT_TRUE(h.Compile("ABC", "abc", "111"));
    EXPECT_TRUE(h.frame.m_scannerProgram.EndsWith("27: S1 T C:\n\n\n28: S6 T 29\n29: S3 F F\n::\n"));
}

TEST(ProgramGenerator, MultiCharacterEndOfLineAndHyphenOutsideTheVisibleRange)
{
    Harness h;
    Rules rules;
    rules.eol = U(0xB6);  // pilcrow
    rules.endhyphen = "=-";
    ASSERT_TRUE(h.Compile("A", "a", "1", rules));
    // 0xB6 is 182, and this mark is tested by number where "/" gets a "C/" line. The end hyphen
    // needs that test because it counts only before a line end or the mark.
    EXPECT_TRUE(h.frame.m_scannerProgram.Contains(": L182 T F\n"));
    const std::vector<Sym> atEnd = {{"a", CODE_ALPHA, 11}, {"=-", CODE_ENDHYPHEN, 0}, {U(0xB6), CODE_EOL, 0}};
    EXPECT_EQ(h.CutLine("a=-" + U(0xB6)), atEnd);
    const std::vector<Sym> inside = {{"=", CODE_BREAKWORD, 0}, {"-", CODE_BREAKWORD, 0}, {"a", CODE_ALPHA, 11}};
    EXPECT_EQ(h.CutLine("=-a"), inside);

    Rules two;
    two.eol = "//";
    ASSERT_TRUE(h.Compile("A", "a", "1", two));
    // Cutting goes from left to right: the first two slashes make the marker and the third is left
    // over as a break.
    const std::vector<Sym> marker = {{"a", CODE_ALPHA, 11}, {"//", CODE_EOL, 0}, {"/", CODE_BREAKWORD, 0}};
    EXPECT_EQ(h.CutLine("a///"), marker);
}

TEST(ProgramGenerator, LettersAboveTheTablesGetTheirOwnRoutine)
{
    Harness h;
    ASSERT_TRUE(h.Compile("A" + U(0x20000), "a" + U(0x20001), "11"));
    const std::vector<Sym> expected = {{U(0x20001), CODE_ALPHA, 21}, {U(0x20000), CODE_ALPHA, 20},
                                       {U(0x20002), CODE_BREAKWORD, 0}};
    EXPECT_EQ(h.CutLine(U(0x20001) + U(0x20000) + U(0x20002)), expected);
}

TEST(ProgramGenerator, LaterEntryOfTheSameCharacterWins)
{
    Harness h;
    // "A" is the capital of both entries, so it takes code 3 and value 20 from the second; "a"
    // occurs only in the first and keeps 11.
    ASSERT_TRUE(h.Compile("AA", "ab", "13"));
    const std::vector<Sym> expected = {{"A", CODE_DEFERRED, 20}, {"a", CODE_ALPHA, 11}};
    EXPECT_EQ(h.CutLine("Aa"), expected);
}

TEST(ProgramGenerator, RefusedAlphabetsKeepThePreviousCompilation)
{
    Harness h;
    ASSERT_TRUE(h.Compile("AB", "ab", "11"));
    const wxString before = h.frame.m_scannerProgram;

    EXPECT_FALSE(h.Compile("AB", "ab", "111"));  // strings of different lengths
    ASSERT_EQ(h.host.messages.size(), 1u);

    // A program that does not fit the machine.
    wxString capitals, smalls, codes;
    // Each pass adds one two-letter entry, coded "1^". The first letter changes fastest, so the
    // pairs repeat after 26 * 26 = 676 entries.
    for (int i = 0; i < 9000; ++i) {
        wxString letter = wxString::Format("%c%c", 'A' + i % 26, 'A' + (i / 26) % 26);
        capitals += letter;
        smalls += letter.Lower();
        codes += "1^";
    }
    EXPECT_FALSE(h.Compile(capitals, smalls, codes));
    ASSERT_EQ(h.host.messages.size(), 2u);
    EXPECT_TRUE(h.host.messages[1].Contains("MSIZE=200000"));

    // Program text, tables and cutting must all still be those of the first alphabet, so a refusal
    // may not leave them half replaced.
    EXPECT_EQ(h.frame.m_scannerProgram, before);
    EXPECT_EQ(h.frame.SingleRank['b'], 21);
    const std::vector<Sym> expected = {{"a", CODE_ALPHA, 11}, {"B", CODE_ALPHA, 20}};
    EXPECT_EQ(h.CutLine("aB"), expected);
}

TEST(MachineProgram, DamagedOrOversizedProgramsAreRefused)
{
    Harness h;
    KPM& kpm = h.frame.m_kpm;
    // KPMload answers true for success, the reverse of KPMopen. After a refusal the machine
    // reports end of input even though a string is waiting.
    EXPECT_FALSE(kpm.KPMload("1: 500 T F\n::\n"));  // calls past the program
    wxString text;
    long value = 0, type = 0;
    kpm.KPMstringin("a");
    kpm.KPMsymbol(text, &value, &type);
    EXPECT_EQ(type, CODE_ACTUAL_EOF);

    // A program may fill the cells up to 199999, no further.
    wxString program;
    // A line takes three cells and the program starts at cell 10. With 200000 cells that allows
    // 199990 / 3 = 66663 lines, ending at 10 + 199989 = 199999; one more line would end at 200002
    // and must be refused.
    const int lines = (MSIZE - 10) / 3;
    for (int i = 1; i <= lines; ++i)
        program << i << ": S3 T F\n";
    EXPECT_TRUE(kpm.KPMload(program + "::\n"));
    EXPECT_EQ(kpm.m_programEnd, 10 + 3 * lines);
    program << lines + 1 << ": S3 T F\n";
    EXPECT_FALSE(kpm.KPMload(program + "::\n"));
    ASSERT_FALSE(h.host.messages.empty());
    EXPECT_EQ(h.host.messages.back(), "Alphabet is too large MSIZE=200000");
}

}  // namespace
