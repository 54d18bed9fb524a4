// The word and symbol readers: words and keys, comments, references, joins,
// end hyphens, line counts, the census, ligatures and the string readers.

#include "scanner_harness.h"

#include "scanner/symbol_types.h"

#include <gtest/gtest.h>

namespace {

using scantest::FullRules;
using scantest::Harness;
using scantest::Rules;
using scantest::Word;

const wxString kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const wxString kSmalls = "abcdefghijklmnopqrstuvwxyz";
// One code for each of the 26 letters, as the three strings have to be equally long.
const wxString kOnes = wxString('1', 26);

// Pads each number to five digits, so 20 becomes "00020" and comparing keys as text gives the
// order of the numbers. A number above 99999 would widen its group and upset that.
wxString Groups(std::initializer_list<long> numbers)
{
    wxString s;
    for (long n : numbers)
        s += wxString::Format("%05ld", n);
    return s;
}

// Builds the expected sort key from its four parts with "00000" between them. The zero group is
// lower than any letter's, so a word sorts before its longer continuations. Counting entries from
// 0, the letter number is (entry + 2) * 10 and the entry number (entry + 1) * 10; the case part
// adds 1 to the latter for a small letter.
wxString Key(std::initializer_list<long> letters, std::initializer_list<long> deferred,
             std::initializer_list<long> entries, std::initializer_list<long> cases)
{
    return Groups(letters) + "00000" + Groups(deferred) + "00000" + Groups(entries) + "00000" + Groups(cases);
}

TEST(WordReader, WordsAndKeysWithSeparateAndMergedCapitals)
{
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes));
    wxString path = scantest::WriteTemp("paris.txt", "Paris, paris\n");
    std::vector<Word> words = h.ReadWords(path);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "Paris");
    // P is entry 15 (letter 17), a 0 (2), r 17 (19), i 8 (10), s 18 (20).
    EXPECT_EQ(words[0].key, Key({170, 20, 190, 100, 200}, {}, {160, 10, 180, 90, 190}, {160, 11, 181, 91, 191}));
    // Differs from the key of "Paris" in one group of the last part, 161 against 160, so case
    // decides only between words that are otherwise equal.
    EXPECT_EQ(words[1].key, Key({170, 20, 190, 100, 200}, {}, {160, 10, 180, 90, 190}, {161, 11, 181, 91, 191}));
    EXPECT_EQ(h.frame.m_readCounts.widestWord, 5);

    Rules merged;
    merged.capitalsMerged = true;
    // Merging is a rule given to Compile, so the alphabet has to be compiled again before the same
    // file is read.
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes, merged));
    words = h.ReadWords(path);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "paris");
    EXPECT_EQ(words[1].text, "paris");
    EXPECT_EQ(words[0].key, words[1].key);
    EXPECT_TRUE(words[0].key.EndsWith("00190" "00000"));  // no case part
}

TEST(WordReader, LetterCodesShapeWords)
{
    // A 1, B 3 deferred, C 4 ends the word after it, D 5 ends the word
    // before it, E 6 a word by itself (and ends a word before it), ' 0
    // dropped, Z 2 a variant of Y.
    Harness h;
    ASSERT_TRUE(h.Compile("ABCDE'YZ", "abcde'yz", "13456012"));
    wxString path = scantest::WriteTemp("codes.txt", "aba acb adb eab ae a'b yz\n");
    // "acb" splits after c and "adb" before d, while "eab" and "ae" both set e apart. In "a'b" the
    // dropped mark does not split the word, which comes out as "ab".
    const std::vector<wxString> expected = {"aba", "ac", "b", "a", "db", "e", "ab", "a", "e", "ab", "yz"};
    EXPECT_EQ(h.WordTexts(path), expected);

    // The deferred b leaves the letter part, so "aba" is first compared as "aa"; the entry part
    // still lists all three letters in place, 10 20 10. For "yz", entries 6 and 7 share the letter
    // number 80 and are told apart by their entry numbers 70 and 80.
    std::vector<Word> words = h.ReadWords(path);
    // "aba": a a in the letter part, b in the deferred part.
    EXPECT_EQ(words[0].key, Key({20, 20}, {30}, {10, 20, 10}, {11, 21, 11}));
    // "yz": the variant shares the letter number of the letter before it.
    EXPECT_EQ(words[10].key, Key({80, 80}, {}, {70, 80}, {71, 81}));
}

TEST(WordReader, CommentsReferencesJoinsAndEndHyphens)
{
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes, FullRules()));
    // The comment runs over a line end, "+" drops the rest of its line, and the end hyphen joins
    // "fi" with "ve" on the next. The "/" ends a line in the middle of a physical one, so "six" is
    // read after it.
    wxString path = scantest::WriteTemp("rules.txt",
                                        "one ((skip this)) two\n"
                                        "<A 12>three ((across\n"
                                        "lines)) four + ignored rest\n"
                                        "fi-\n"
                                        "ve/ six<B9>\n");
    const std::vector<wxString> expected = {"one", "two", "three", "four", "five", "six"};
    EXPECT_EQ(h.WordTexts(path), expected);
    const project& p = h.frame.m_project;
    EXPECT_EQ(p.refInUse['A'], 1);
    EXPECT_EQ(p.refMaxLength['A'], 2);  // "12", after the separating space
    EXPECT_EQ(p.refInUse['B'], 1);
    EXPECT_EQ(p.refMaxLength['B'], 0);  // "9" was taken as the separator
    EXPECT_TRUE(h.host.messages.empty());
}

TEST(WordReader, LineReferenceSetsTheLineNumber)
{
    struct Case {
        const char* text;
        int line;
        const char* suffix;
    };
    // The first case is checked after its second line: 120 moves on to 121 and the suffix stays. A
    // reference of 0 or without digits leaves the line at 1, and numbers too large are held at
    // 2147483647, where counting on must not overflow.
    const std::vector<Case> cases = {
        {"<L 120a>w\nw\n", 121, "a"},
        {"<L 0>w\n", 1, ""},
        {"<L x>w\n", 1, "x"},
        {"<L 99999999999999999999>w\n", 2147483647, ""},
        {"<L 99999999999>a\nb\n", 2147483647, ""},  // the next line stays at the limit
    };
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes, FullRules()));
    for (const Case& c : cases) {
        h.ReadWords(scantest::WriteTemp("l.txt", c.text));
        EXPECT_EQ(h.frame.m_wordLineNumber, c.line) << c.text;
        EXPECT_EQ(h.frame.m_lineNumberSuffix, c.suffix) << c.text;
    }
}

TEST(WordReader, ProblemsAreReportedOncePerItemAndReadingGoesOn)
{
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes, FullRules()));
    // Holds three problems, a stray "))", a stray ">" and a comment left open, but only the first
    // is reported. The open comment swallows "open" and "never".
    wxString first = scantest::WriteTemp("first.txt", "a )) b\n> c ((open\nnever\n");
    const std::vector<wxString> firstWords = {"a", "b", "c"};
    EXPECT_EQ(h.WordTexts(first), firstWords);
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_EQ(h.host.messages[0], first + ": Unexpected End Comment symbol )) found near line 1");

    // A new file may report again, which brings the collected messages to two. The line named is
    // the one where the comment began, not the end of the file where the missing end is noticed.
    wxString second = scantest::WriteTemp("second.txt", "d\ne ((open\nf\n");
    const std::vector<wxString> secondWords = {"d", "e"};
    EXPECT_EQ(h.WordTexts(second), secondWords);
    ASSERT_EQ(h.host.messages.size(), 2u);
    EXPECT_EQ(h.host.messages[1], second +
                                      ": The Start Comment symbol (( near line 2 does not have a matching End "
                                      "Comment symbol ))");

    // An unclosed reference ends with its line, so "h" on the next line is still read as a word.
    wxString third = scantest::WriteTemp("third.txt", "g <A 1\nh\n");
    const std::vector<wxString> thirdWords = {"g", "h"};
    EXPECT_EQ(h.WordTexts(third), thirdWords);
    ASSERT_EQ(h.host.messages.size(), 3u);
    EXPECT_EQ(h.host.messages[2], third + ": Missing End Reference > found near line 1");
}

TEST(WordReader, LineCounts)
{
    struct Case {
        const char* text;
        long lines;
        long nonBlankLines;
    };
    // A last line counts with or without its line end. The line of blanks adds to the lines but
    // not to the content lines, whereas the empty line inside the comment adds to both, giving 3
    // and 3.
    const std::vector<Case> cases = {
        {"a", 1, 1},
        {"a\n", 1, 1},
        {"", 0, 0},
        {"a\n \t\nb\n", 3, 2},
        {"wo-\nrd\nx\n", 3, 3},        // the continued line counts
        {"a ((\n\n)) b\n", 3, 3},     // lines inside a comment count
    };
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes, FullRules()));
    for (const Case& c : cases) {
        // Cleared for each case, since the harness is shared and the counts are checked as totals
        // of one file.
        h.frame.m_readCounts = {};
        long endType = 0;
        h.ReadWords(scantest::WriteTemp("count.txt", c.text), false, &endType);
        EXPECT_EQ(h.frame.m_readCounts.lines, c.lines) << c.text;
        EXPECT_EQ(h.frame.m_readCounts.contentLines, c.nonBlankLines) << c.text;
        EXPECT_EQ(endType, CODE_ACTUAL_EOF);
    }
}

TEST(WordReader, EndOfInputAndStopRequest)
{
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes));
    wxString path = scantest::WriteTemp("end.txt", "a\n");
    // The steps a reading needs, done by hand: load the program, open the file, set the code type
    // and fetch the first line before the first word is asked for.
    h.frame.KPMload();
    ASSERT_FALSE(h.frame.m_kpm.KPMopen(path, 0, "UTF8"));
    h.frame.codetype = 1;
    h.frame.m_kpm.KPMlinein();
    wxString word, key;
    long type = 0;
    h.frame.kivGetWord(word, type, key, false);
    EXPECT_EQ(word, "a");
    h.frame.kivGetWord(word, type, key, false);
    EXPECT_TRUE(word.empty());
    // At a line end the word is empty and its key is just the three separators, 15 zeros. That
    // tells it from the end of input, where the word is "EOF2" and the key is empty.
    EXPECT_EQ(key, "000000000000000");
    for (int i = 0; i < 2; ++i) {
        h.frame.kivGetWord(word, type, key, false);
        EXPECT_EQ(word, "EOF2");
        EXPECT_EQ(type, CODE_ACTUAL_EOF);
        EXPECT_TRUE(key.empty());
    }

    // A stop requested during a yield ends the reading of the input.
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "word\n";
    // The request is made at yield 100, and the limit of 200 words out of 5000 leaves room for
    // some reading before it takes effect.
    h.host.onYield = [&](long n) {
        if (n == 100)
            h.frame.m_stopRequested = true;
    };
    h.host.yields = 0;
    EXPECT_LT(h.ReadWords(scantest::WriteTemp("many.txt", many)).size(), 200u);
}

TEST(SymbolReader, CensusCountsReturnedSymbols)
{
    Harness h;
    ASSERT_TRUE(h.Compile(kCapitals, kSmalls, kOnes, FullRules()));
    h.frame.ClearSymbolCensus();
    // The text delivers "A" once, "a" once and "b" twice, with three spaces around the comment and
    // after the comma.
    h.ReadWords(scantest::WriteTemp("census.txt", "Ab ((zz)) a, b\n"), true);
    const ScannerState& s = h.frame;
    EXPECT_EQ(s.symbolCoun('a'), 1);
    EXPECT_EQ(s.symbolCoun('b'), 2);
    EXPECT_EQ(s.symbolCoun('A'), 1);
    EXPECT_EQ(s.symbolCoun('z'), 0);  // comments are not returned
    EXPECT_EQ(s.symbolCoun(' '), 3);
    EXPECT_EQ(s.symbolTy('a'), 1);
    EXPECT_EQ(s.symbolTy(' '), 0);
    EXPECT_EQ(s.freqhashmapCLet.at("A"), 1);
    EXPECT_EQ(s.rankhashmapCLet.at("A"), 10);
    EXPECT_EQ(s.freqhashmapSLet.at("b"), 2);
    EXPECT_EQ(s.rankhashmapSLet.at("b"), 21);
    EXPECT_EQ(s.freqhashmapOth.at(","), 1);
    // These count different letters, not occurrences: the small letters occur three times in all,
    // but only "a" and "b" are met.
    EXPECT_EQ(s.CLetCount, 1);
    EXPECT_EQ(s.SLetCount, 2);
}

TEST(SymbolReader, CensusKeepsTheLastValueOfEachSymbol)
{
    // "_" is delivered as a space carrying its entry's value (20); a real
    // space has none. The maps keep the value met last.
    Harness h;
    ASSERT_TRUE(h.Compile("A_", "a_", "1#"));
    struct Case {
        const char* text;
        long rank;
    };
    // The same symbols in two orders: in the first text the real space comes last and leaves 0, in
    // the second "_" does and leaves 20. Both are counted under the one text " ", hence 2 each
    // time.
    for (const Case& c : {Case{"a_a a\n", 0}, Case{"a a_a\n", 20}}) {
        h.frame.ClearSymbolCensus();
        h.ReadWords(scantest::WriteTemp("spaces.txt", c.text), true);
        EXPECT_EQ(h.frame.freqhashmapOth.at(" "), 2) << c.text;
        EXPECT_EQ(h.frame.rankhashmapOth.at(" "), c.rank) << c.text;
        EXPECT_EQ(h.frame.freqhashmapSLet.at("a"), 3) << c.text;
    }
}

TEST(Ligatures, BuiltInTableKeysAndLookup)
{
    Harness h;
    MyFrameCore& f = h.frame;
    ASSERT_EQ(f.m_ligatureSymbols.size(), 12u);
    EXPECT_EQ(f.m_ligatureSymbols[4], wxString(wxUniChar(0xFB00)));
    EXPECT_EQ(f.m_ligatureExpansions[11], "oo");
    EXPECT_EQ(f.m_ligatureCapitalKeys[0], "00001");
    EXPECT_EQ(f.m_ligatureSmallKeys[1], "00000");

    // Before the conversion a ligature adds nothing to a key.
    wxString expansion, capitalKey, smallKey, key = "kept";
    f.ligatureLookup(wxString(wxUniChar(0xC6)), expansion, capitalKey, smallKey, key);
    EXPECT_EQ(expansion, "AE");
    EXPECT_EQ(key, "kept");

    // LigatureConvert builds the keys from these three project strings, so they have to be set
    // before it is called.
    f.m_project.capital = kCapitals + "-'";
    f.m_project.smaller = kSmalls + "-'";
    f.m_project.codings = kOnes + "33";
    f.LigatureConvert();
    // Uses the letter numbers of the spelled-out letters, with 1 added for capitals: A gives 20 +
    // 1 and E 60 + 1. The small "oe" stays at 160 and 60.
    EXPECT_EQ(f.m_ligatureCapitalKeys[2], "0002100061");  // AE
    EXPECT_EQ(f.m_ligatureSmallKeys[2], "");
    EXPECT_EQ(f.m_ligatureSmallKeys[1], "0016000060");    // oe
    EXPECT_EQ(f.m_ligatureCapitalKeys[4], "0007100071");  // FF
    key.clear();
    f.ligatureLookup(wxString(wxUniChar(0x153)), expansion, capitalKey, smallKey, key);
    EXPECT_EQ(key, "0016000060");
    f.ligatureLookup("x", expansion, capitalKey, smallKey, key);  // not a ligature: nothing changes
    EXPECT_EQ(expansion, "oe");

    // A ligature letter in a word sorts like the letters it stands for.
    ASSERT_TRUE(h.Compile(kCapitals + wxUniChar(0xC6), kSmalls + wxUniChar(0xE6), kOnes + "!"));
    f.m_project.capital = kCapitals;
    f.m_project.smaller = kSmalls;
    f.m_project.codings = kOnes;
    f.LigatureConvert();
    std::vector<Word> words = h.ReadWords(scantest::WriteTemp("lig.txt", "\xC3\xA6on\n"));
    ASSERT_EQ(words.size(), 1u);
    // The ligature puts 20 and 60, the letter numbers of a and e, into the letter, entry and case
    // parts alike. The plain letters o and n keep their usual numbers in each part.
    EXPECT_EQ(words[0].key, Key({20, 60, 160, 150}, {}, {20, 60, 150, 140}, {20, 60, 151, 141}));
}

TEST(StringReader, LinesOfWordsAndTheirForms)
{
    // E and its variant É, a dropped hyphen, D ends the word before it.
    Harness h;
    ASSERT_TRUE(h.Compile(wxString::FromUTF8("ABDE\xC3\x89-"), wxString::FromUTF8("abde\xC3\xA9-"), "115120"));
    wxArrayString words;
    // The hyphen vanishes inside its word, the comma separates, and "bd" splits before d while
    // "dab" stays whole because nothing precedes its d.
    h.frame.GetLineOfWords(wxString::FromUTF8("Ab \xC3\x89""A-b dab, bd"), words);
    const wxArrayString expected = [] {
        wxArrayString a;
        // The literal is split after the escape because a hex escape takes in all hex digits that
        // follow, and "ab" would be read as part of it.
        for (const char* w : {"ab", "\xC3\xA9" "ab", "dab", "b", "d"})
            a.Add(wxString::FromUTF8(w));
        return a;
    }();
    EXPECT_EQ(words, expected);

    // With this switch on, a variant is replaced by the letter it belongs to, so the accented
    // capital comes out as plain "e".
    h.frame.m_letActive = true;
    h.frame.GetLineOfWords(wxString::FromUTF8("\xC3\x89""A"), words);
    EXPECT_EQ(words, wxArrayString(1, wxString("ea")));

    // Takes precedence over m_letActive, which is still on: the word keeps its accent and
    // capitals. The "x" is not in the alphabet and yields no word.
    h.frame.m_exactMatch = true;
    h.frame.GetLineOfWords(wxString::FromUTF8("\xC3\x89""A x"), words);
    EXPECT_EQ(words, wxArrayString(1, wxString::FromUTF8("\xC3\x89""A")));

    // The array still holds the last result, so this shows that an empty line clears it and does
    // not leave old words behind.
    h.frame.GetLineOfWords("", words);
    EXPECT_TRUE(words.empty());
}

}  // namespace
