/*
 * Checks the model behind the alphabet editor and the helpers around it. The model holds an
 * alphabet twice: as parallel lists of entries, each with a capital, a small form and a code, and
 * as three strings in which the shorter parts of an entry are filled up with "^". SetStrings
 * splits strings into entries, textFill joins entries into strings, and SetEntryField and
 * writechar change one entry and bring the strings up to date. An edit is refused if the strings
 * could not be split back into the same entries. The later tests cover the checks made on a whole
 * alphabet and the titles, codes and readouts of the key pages.
 */
#include "alphabet/alphabet_model.h"
#include "app/shell_state.h"

#include <gtest/gtest.h>

namespace {

wxString U(unsigned long code)
{
    return wxString(wxUniChar(code));
}

// Reads the items as UTF-8, so a letter given as two escaped bytes becomes one character of its
// entry.
wxArrayString List(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(wxString::FromUTF8(item));
    return list;
}

// Sets the entry lists only; the three strings stay empty until the test calls textFill.
AlphabetModel ModelOf(std::initializer_list<const char*> capitals, std::initializer_list<const char*> smalls,
                      std::initializer_list<const char*> codes)
{
    AlphabetModel m;
    m.m_capitalEntries = List(capitals);
    m.m_smallEntries = List(smalls);
    m.m_codeEntries = List(codes);
    return m;
}

// Each entry is made as wide as its longest form. With the codes 1, 2, 1 for A, CH, B the second
// entry is two wide, so its code becomes "2^" and the string "12^1".
TEST(AlphabetModel, EntriesBecomeStringsThatSplitBackIntoThem)
{
    struct Case {
        AlphabetModel model;
        const char *capitals, *smalls, *codes;
    } cases[] = {
        {ModelOf({"CH"}, {"ch"}, {"1"}), "CH", "ch", "1^"},
        {ModelOf({"CH"}, {"c"}, {"1"}), "CH", "c^", "1^"},
        {ModelOf({"A", "CH", "B"}, {"a", "ch", "b"}, {"1", "2", "1"}), "ACHB", "achb", "12^1"},
        {ModelOf({"X"}, {"xyz"}, {"1"}), "X^^", "xyz", "1^^"},
        // A code longer than the letters stays as it is.
        {ModelOf({"A"}, {"a"}, {"1~~"}), "A", "a", "1~~"},
    };
    for (Case& c : cases) {
        // Copied before textFill, so that the entries can be compared with what they were.
        AlphabetModel before = c.model;
        c.model.textFill();
        EXPECT_EQ(c.model.m_aeCapitals, c.capitals);
        EXPECT_EQ(c.model.m_aeSmalls, c.smalls);
        EXPECT_EQ(c.model.m_aeCodes, c.codes);
        // Leaves out the case "1~~", whose code string has three characters against one letter.
        if (wxString(c.codes).length() == wxString(c.capitals).length()) {
            EXPECT_EQ(c.model.m_capitalEntries, before.m_capitalEntries) << c.capitals;
            EXPECT_EQ(c.model.m_smallEntries, before.m_smallEntries) << c.capitals;
        }
    }
}

TEST(AlphabetModel, EmptyFormsLeaveUnequalStrings)
{
    // The first entry is two wide because of "ab". Its capital adds nothing, so the capitals come
    // to 1 character while the smalls and codes come to 3.
    AlphabetModel m = ModelOf({" ", "B"}, {"ab", "b"}, {"1", "1"});
    m.textFill();
    // A form of one space counts as empty: the capitals lose a position.
    EXPECT_EQ(m.m_aeCapitals, "B");
    EXPECT_EQ(m.m_aeSmalls, "abb");
    EXPECT_EQ(m.m_aeCodes, "1^1");
    AlphabetModel none;
    none.textFill();
    EXPECT_TRUE(none.m_aeCapitals.empty() && none.m_aeSmalls.empty() && none.m_aeCodes.empty());
}

// The index counts from 0 and may lie past the last entry, in which case the gap is filled with
// placeholder entries.
TEST(AlphabetModel, WritecharBeyondTheEndLandsOnTheEntryClicked)
{
    AlphabetModel m;
    m.SetStrings("AB", "ab", "11");
    // Entry 4 (the fifth): entries 2..4 are made, the character in entry 4.
    ASSERT_TRUE(m.writechar(4, EntryField::Small, U(0xDF)));
    ASSERT_EQ(m.EntryCount(), 5u);
    EXPECT_EQ(m.m_smallEntries[4], U(0xDF));
    // A form nobody has typed yet is "?", and a code nobody has typed yet is "1".
    EXPECT_EQ(m.m_capitalEntries[4], "?");
    EXPECT_EQ(m.m_codeEntries[4], "1");
    EXPECT_EQ(m.m_smallEntries[2], "?");
    EXPECT_EQ(m.m_aeSmalls, "ab??" + U(0xDF));
    EXPECT_EQ(m.m_aeCodes, "11111");

    // An existing letter grows; a code is replaced; a letter is no code.
    ASSERT_TRUE(m.writechar(0, EntryField::Capital, "H"));
    EXPECT_EQ(m.m_capitalEntries[0], "AH");
    // "AH" makes the first entry two wide, so its small form is filled up from "a" to "a^".
    EXPECT_EQ(m.m_aeSmalls.Left(2), "a^");
    ASSERT_TRUE(m.writechar(1, EntryField::Code, "!"));
    EXPECT_EQ(m.m_codeEntries[1], "!");
    // A refused character leaves the entry as it was: the code stays "!".
    EXPECT_FALSE(m.writechar(1, EntryField::Code, "x"));
    EXPECT_EQ(m.m_codeEntries[1], "!");
}

TEST(AlphabetModel, CellEditPadsAndAnEmptyCodeBecomesOne)
{
    AlphabetModel m;
    m.SetStrings("A", "a", "1");
    m.SetEntryField(2, EntryField::Capital, "C");
    EXPECT_EQ(m.EntryCount(), 3u);
    EXPECT_EQ(m.m_aeCapitals, "A?C");
    EXPECT_EQ(m.m_aeSmalls, "a??");
    EXPECT_EQ(m.m_aeCodes, "111");
    // A code is never left empty, because the splitting needs a code for each entry; clearing the
    // cell stores "1" instead.
    m.SetEntryField(0, EntryField::Code, "");
    EXPECT_EQ(m.m_codeEntries[0], "1");
    m.SetEntryField(0, EntryField::Code, "#");
    EXPECT_EQ(m.m_aeCodes, "#11");
}

// The strings the model shows split back into the entries it holds.
void ExpectStringsCarryTheEntries(const AlphabetModel& m)
{
    // Splits the strings in a fresh model, so that nothing the edited model remembers can hide a
    // string that has lost an entry.
    AlphabetModel split;
    split.SetStrings(m.m_aeCapitals, m.m_aeSmalls, m.m_aeCodes);
    EXPECT_EQ(split.m_capitalEntries, m.m_capitalEntries) << m.m_aeCapitals;
    EXPECT_EQ(split.m_smallEntries, m.m_smallEntries) << m.m_aeSmalls;
    EXPECT_EQ(split.m_codeEntries, m.m_codeEntries) << m.m_aeCodes;
}

TEST(AlphabetModel, AnEmptyFormIsRefusedAndNoOtherEntryMoves)
{
    // A single space is treated like an empty text, and the rule holds for both forms.
    for (const char* cleared : {"", " "}) {
        for (EntryField field : {EntryField::Capital, EntryField::Small}) {
            AlphabetModel m;
            m.SetStrings("ABC", "abc", "111");
            wxString refusal;
            EXPECT_FALSE(m.SetEntryField(1, field, cleared, &refusal));
            // The message counts entries from 1, so index 1 is called entry 2.
            EXPECT_TRUE(refusal.StartsWith("A letter cannot be empty: entry 2 keeps")) << refusal;
            EXPECT_EQ(m.m_capitalEntries, List({"A", "B", "C"}));
            EXPECT_EQ(m.m_smallEntries, List({"a", "b", "c"}));
            // The strings have to be unchanged too, not just the entries: dropping "B" would shift
            // the letters after it against their codes.
            EXPECT_EQ(m.m_aeCapitals + m.m_aeSmalls + m.m_aeCodes, "ABCabc111");
            // The next edit still finds every entry in its place.
            ASSERT_TRUE(m.SetEntryField(2, EntryField::Small, "cc"));
            EXPECT_EQ(m.m_capitalEntries, List({"A", "B", "C"}));
            EXPECT_EQ(m.m_smallEntries, List({"a", "b", "cc"}));
            ExpectStringsCarryTheEntries(m);
        }
    }
}

// In the codes "^" is filler, and "~" marks a position that belongs to the entry before it and
// holds a real character. Each case edits one entry and then looks at all three strings, since the
// other entries must keep their marks.
TEST(AlphabetModel, EditsKeepCaretsAndTildeContinuations)
{
    struct Case {
        const char *capitals, *smalls, *codes;  // the alphabet read
        size_t entry;
        EntryField field;
        const char* text;  // the cell edit
        const char *afterCapitals, *afterSmalls, *afterCodes;
    } cases[] = {
        // A "~" continuation stays "~" when another entry is edited.
        {"CHX", "chx", "1~1", 1, EntryField::Small, "xy", "CHX^", "chxy", "1~1^"},
        // A literal "^" in both forms survives.
        {"A^B", "a^b", "1^1", 1, EntryField::Capital, "BB", "A^BB", "a^b^", "1~1^"},
        // A literal "^" facing a letter of the other form is carried by "~".
        {"AXB", "axb", "1^1", 0, EntryField::Small, "a^", "AXB", "a^b", "1~1"},
        {"AB", "ab", "11", 1, EntryField::Capital, "^B", "A^B", "ab^", "11^"},
    };
    for (const Case& c : cases) {
        AlphabetModel m;
        // The strings are taken as they would be read from a file, so the marks in the codes have
        // to be understood before the edit.
        m.SetStrings(wxString::FromUTF8(c.capitals), c.smalls, c.codes);
        ASSERT_TRUE(m.SetEntryField(c.entry, c.field, c.text)) << c.capitals << " " << c.text;
        EXPECT_EQ(m.m_aeCapitals, c.afterCapitals) << c.capitals << " " << c.text;
        EXPECT_EQ(m.m_aeSmalls, c.afterSmalls) << c.capitals << " " << c.text;
        EXPECT_EQ(m.m_aeCodes, c.afterCodes) << c.capitals << " " << c.text;
        ExpectStringsCarryTheEntries(m);
    }
}

// A real "^" can be told from filler only if the other form has a character at that place. An edit
// that would break this is refused and changes nothing.
TEST(AlphabetModel, ACaretTheStringsWouldReadAsFillerIsRefused)
{
    AlphabetModel m;
    m.SetStrings("AB", "ab", "11");
    wxString refusal;
    // "a^" beside "A": the "^" would face the capital's filler.
    EXPECT_FALSE(m.writechar(0, EntryField::Small, "^", &refusal));
    // The message shows the pair that was asked for, with entries counted from 1.
    EXPECT_TRUE(refusal.StartsWith("Entry 1 cannot hold \"a^\" beside \"A\"")) << refusal;
    EXPECT_EQ(m.m_smallEntries[0], "a");
    // Shortening a form that faces a "^" is refused for the same reason.
    ASSERT_TRUE(m.SetEntryField(1, EntryField::Capital, "BC"));
    ASSERT_TRUE(m.SetEntryField(1, EntryField::Small, "b^"));
    // Emptied so that the text checked below can only come from the next call.
    refusal.clear();
    EXPECT_FALSE(m.SetEntryField(1, EntryField::Capital, "B", &refusal));
    EXPECT_FALSE(refusal.empty());
    EXPECT_EQ(m.m_capitalEntries[1], "BC");
    ExpectStringsCarryTheEntries(m);
}

// The number returned tells which check failed first; 0 means that the strings were split. Empty
// strings are looked for before unequal lengths, and lengths before duplicates.
TEST(AlphabetModel, SplittingChecksInOrder)
{
    struct Case {
        const char *capitals, *smalls, *codes;
        int code;
        const char* message;
    } cases[] = {
        {"", "a", "1", 1, "capital box is empty"},
        {"A", "", "1", 2, "smaller box is empty"},
        {"A", "a", "", 3, "codings box is empty"},
        {"AB", "a", "11", 4, "the lengths of the capital box and smaller box differ"},
        {"AB", "ab", "1", 5, "the lengths of the capital box and codings box differ"},
        {"AB", "aA", "11", 8, "a duplicate symbol (A) has been found"},
        {"AB", "ba", "11", 0, ""},
        {"AA", "AA", "11", 8, "a duplicate symbol (A) has been found"},
        {"CHC", "chc", "1^1", 0, ""},
    };
    for (const Case& c : cases) {
        wxArrayString capitals, smalls, codes;
        wxString message;
        EXPECT_EQ(alphabet2symbols(c.capitals, c.smalls, c.codes, capitals, smalls, codes, &message), c.code)
            << c.capitals << "/" << c.smalls << "/" << c.codes;
        EXPECT_EQ(message, c.code ? c.message : "") << c.capitals;
    }
}

// Only the first rule broken is reported, so a row may break later ones as well. The order is:
// missing texts, name, lengths, spaces, duplicates or characters that cannot be used.
TEST(AlphabetModel, ValidationRulesInTheirOrder)
{
    const wxArrayString taken = List({"English", "Roman"});
    struct Case {
        wxString capitals, smalls, codes, name;
        const char* message;
    } cases[] = {
        {"", "", "", "", "No capital alphabet provided"},
        {"A", "", "", "", "No small alphabet provided"},
        {"A", "a", "", "", "No codes provided"},
        {"A", "a", "1", "  ", "The known-as name is missing"},
        {"A", "a", "1", " Roman ", "You cannot overwrite this known-as name because it already exists"},
        {"A", "a", "1", "ROMAN", "You cannot overwrite this known-as name because it already exists"},
        {"ABC", "abc", "11", "New", "Length of capital alphabet(3), small alphabet(3), and codes(2) must be made equal"},
        {"AB", "a ", "11", "New", "Spaces are not allowed in the small alphabet"},
        {"A ", "a b", "11", "New", "Length of capital alphabet(2), small alphabet(3), and codes(2) must be made equal"},
        {"A B", "abc", "1 1", "New", "Spaces are not allowed in the capital alphabet"},
        {"AB", "ab", "1 ", "New", "Spaces are not allowed in the codes"},
        {"AB", "aA", "11", "New", "a duplicate symbol (A) has been found"},
        {"AB", "ba", "11", "New", ""},
        {"A" + U(1), "ab", "11", "New", "The capital alphabet holds the character U+0001, which cannot be part of an alphabet"},
        {"AB", "a" + U(0xFFFE), "11", "New", "The small alphabet holds the character U+FFFE, which cannot be part of an alphabet"},
        {"AB", "a" + U(0xD800), "11", "New", "The small alphabet holds the character U+D800, which cannot be part of an alphabet"},
        {"A" + U(0x20000), "ab", "11", "New", "The capital alphabet holds the character U+20000, which cannot be part of an alphabet"},
        {"A" + U(0x1FFFF), "ab", "11", "New", ""},
    };
    for (const Case& c : cases) {
        AlphabetToValidate a{c.capitals, c.smalls, c.codes, c.name, taken};
        EXPECT_EQ(ValidateAlphabet(a), c.message) << c.capitals << "/" << c.smalls << "/" << c.codes;
    }
}

// Messages and the answer whether to go on are separate results: an entry may give a message and
// still pass.
TEST(AlphabetModel, CodesAndLigaturesAtOk)
{
    const wxArrayString ligatures = List({"\xC5\x92", "\xC5\x93"});  // OE, oe
    struct Case {
        wxArrayString capitals, smalls, codes;
        bool goesOn;
        std::vector<wxString> messages;
    } cases[] = {
        {List({"A"}), List({"a"}), List({"1"}), true, {}},
        {List({"A"}), List({"a"}), List({"^"}), false, {"The coding ^ is not known to KIV5"}},
        {List({"\xC5\x92"}), List({"\xC5\x93"}), List({"!"}), true, {}},
        {List({"Q"}), List({"\xC5\x93"}), List({"!"}), true, {"The capital Q is not a ligature known to KIV5"}},
        {List({"Q", "B"}), List({"q", "b"}), List({"!", "1"}), false,
         {"The capital Q is not a ligature known to KIV5", "The smaller q is not a ligature known to KIV5"}},
    };
    for (const Case& c : cases) {
        std::vector<wxString> messages;
        EXPECT_EQ(CheckEntryCodes(c.capitals, c.smalls, c.codes, ligatures, messages), c.goesOn);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(KeyPages, TitlesSizesCodesAndReadouts)
{
    // A range holds 1024 codes and starts at its number times 1024: range 127 starts at 130048.
    EXPECT_EQ(RangeTitle(0), "0-1023(0-3FF)");
    EXPECT_EQ(RangeTitle(127), "130048-131071(1FC00-1FFFF)");
    EXPECT_EQ(PageTitle(1, 0), "1024-1279(400-4FF)");
    // A range has four pages of 256 codes: range 1, page 3 starts at 1024 + 768 = 1792.
    EXPECT_EQ(PageTitle(1, 3), "1792-2047(700-7FF)");
    EXPECT_EQ(PageTitle(127, 3), "130816-131071(1FF00-1FFFF)");
    // One size for each of the zoom steps 0 to 5, the steps being turned into factors by the shell
    // state.
    const int sizes[] = {35, 42, 50, 60, 72, 87};
    for (int step = 0; step <= 5; ++step)
        EXPECT_EQ(KeySize(ShellState::ZoomFactorFor(step)), sizes[step]) << step;
    // Keys count from 1, so key 1 has the first code of its page: 1024 + 2 * 256 + 0 = 1536.
    EXPECT_EQ(KeypadCode(1, 1, 2), 1536);
    EXPECT_EQ(KeypadCode(16 * 4 + 1 + 1, 0, 0), 65);
    // The last key of the last page: 130048 + 768 + 255 = 131071.
    EXPECT_EQ(KeypadCode(256, 127, 3), 131071);
    // The decimal code comes first, then the hexadecimal one. The editor writes hexadecimal
    // letters small and the keypad writes them large, as 1ffff and FF show.
    EXPECT_EQ(EditorCodeReadout(65), "65 41");
    EXPECT_EQ(EditorCodeReadout(131071), "131071 1ffff");
    EXPECT_EQ(KeypadCodeReadout(1536), "1536 600");
    EXPECT_EQ(KeypadCodeReadout(255), "255 FF");
    EXPECT_EQ(CellCodesReadout("ch"), "99 63, 104 68");
    EXPECT_EQ(KeyLabel('A'), "A");
    EXPECT_EQ(KeyLabel(0), U(0x2400));
    EXPECT_EQ(KeyLabel(0xD800), U(0xFFFD));
    EXPECT_EQ(KeyLabel(0x13EB), U(0x13EB));
}

}  // namespace
