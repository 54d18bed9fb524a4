// The word reader takes a run of letters the tables cut alone in one go; it
// must read the same words, keys, line counts and census as the scanner
// program cutting every symbol.

#include "scanner_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using scantest::Harness;
using scantest::Rules;
using scantest::Word;

// Snapshot of one pass over a file, so that two passes through the same harness can be compared
// after the second has reset the first one's totals. The maps are ordered copies that compare by
// content.
struct Reading {
    std::vector<Word> words;
    long endType = 0;
    long lines = 0, contentLines = 0, widest = 0;
    std::vector<long> counts;
    std::vector<unsigned char> types;
    std::map<wxString, long> capitals, smalls, others, ranks;
};

Reading Read(Harness& h, const wxString& path)
{
    // Census and read counts live in the frame, which both passes share, so they are cleared
    // before reading; otherwise the second result could include the first.
    h.frame.ClearSymbolCensus();
    h.frame.m_readCounts = {};
    Reading r;
    r.words = h.ReadWords(path, true, &r.endType);
    r.lines = h.frame.m_readCounts.lines;
    r.contentLines = h.frame.m_readCounts.contentLines;
    r.widest = h.frame.m_readCounts.widestWord;
    const ScannerState& s = h.frame;
    r.counts = s.symbolCounts;
    r.types = s.symbolTypes;
    for (const auto& [text, n] : s.freqhashmapCLet)
        r.capitals[text] = n;
    for (const auto& [text, n] : s.freqhashmapSLet)
        r.smalls[text] = n;
    for (const auto& [text, n] : s.freqhashmapOth)
        r.others[text] = n;
    // The three rank maps are folded into one by symbol text; a text found in two of them keeps
    // the value from the later map in this list. The frequency maps stay apart above, so a symbol
    // filed under another class still shows.
    for (const auto* ranks : {&s.rankhashmapCLet, &s.rankhashmapSLet, &s.rankhashmapOth})
        for (const auto& [text, value] : *ranks)
            r.ranks[text] = value;
    return r;
}

TEST(LetterRun, ReadsAsTheProgramCuttingEverySymbol)
{
    // The three alphabet strings run in parallel: in the "codes" case E, e and 6 stand at the same
    // position and form one entry. A "^" in the codes continues the entry before it, so "ACHCB"
    // with "11^11" is A, CH, C and B.
    struct Case {
        const char* name;
        wxString capitals, smalls, codes;
        bool fullRules;
        const char* text;
    };
    const wxString capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const wxString smalls = "abcdefghijklmnopqrstuvwxyz";
    const wxString ones('1', 26);
    const std::vector<Case> cases = {
        {"plain", capitals, smalls, ones, false, "In the Beginning, God\ncreated  the HEAVEN.\n\n\tand earth"},
        {"rules", capitals, smalls, ones, true,
         "one ((skip this)) two\n<A 12>three ((across\nlines)) four + ignored rest\nfi-\nve/ six<B9>\nend-\n"},
        // ' ignored, b deferred, c ends the word after it, d before it, e
        // alone, z a variant of y.
        {"codes", "ABCDE'YZ", "abcde'yz", "13456012", false, "aba acb adb eab ae a'b yz 'a'b'' ''a Y'Z'a\nbbb' 'a\n"},
        // "ch" is one entry: words through it leave the table-only path.
        {"digraph", "ACHCB", "achcb", "11^11", false, "chacha cab Chb cHa ach cccch\n"},
        {"beyond the alphabet", capitals, smalls, ones, true,
         "caf\xC3\xA9 a\xF0\x9F\x98\x80" "b a\xF0\xA0\x80\x80" "b \xCE\xB1\xCE\xB2 x\r\ny\rz"},
    };
    for (const Case& c : cases) {
        for (bool merged : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (merged ? ", capitals merged" : ""));
            Rules rules = c.fullRules ? scantest::FullRules() : Rules();
            rules.capitalsMerged = merged;
            Harness h;
            ASSERT_TRUE(h.Compile(c.capitals, c.smalls, c.codes, rules));
            const wxString path = scantest::WriteTemp("run.txt", c.text);
            // Must come before m_routineStarts is cleared, as nothing compiles the harness again
            // between the two readings.
            const Reading fast = Read(h, path);
            // Without the routine starts the program cuts every symbol.
            h.frame.m_routineStarts.clear();
            const Reading full = Read(h, path);

            // Two empty readings would agree with each other, so emptiness is ruled out first. The
            // size check must also stop the test, because the loop uses one index for both
            // vectors.
            ASSERT_FALSE(full.words.empty());
            ASSERT_EQ(fast.words.size(), full.words.size());
            for (size_t k = 0; k < full.words.size(); ++k) {
                EXPECT_EQ(fast.words[k].text, full.words[k].text) << k;
                EXPECT_EQ(fast.words[k].key, full.words[k].key) << k;
            }
            EXPECT_EQ(fast.endType, full.endType);
            EXPECT_EQ(fast.lines, full.lines);
            EXPECT_EQ(fast.contentLines, full.contentLines);
            EXPECT_EQ(fast.widest, full.widest);
            EXPECT_TRUE(fast.counts == full.counts);
            EXPECT_TRUE(fast.types == full.types);
            EXPECT_EQ(fast.capitals, full.capitals);
            EXPECT_EQ(fast.smalls, full.smalls);
            EXPECT_EQ(fast.others, full.others);
            EXPECT_EQ(fast.ranks, full.ranks);
        }
    }
}

}  // namespace
