// One line of a project's text holding a word far longer than the others (a
// pasted script, base64, OCR output): the saved word list and collocations
// keep every other row as the same project without that line has it, and
// stay about as large.

#include "concordance_harness.h"

#include "output/concordance_writers.h"
#include "output/wordlist_writers.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using conctest::Harness;

struct Saved {
    wxString left, right, collocations;
};

// The project of `text` analysed and saved as a user does: the word list in
// both column layouts with frequencies, and the collocations of every word
// (four words each side, every pair met) as text.
Saved AnalyseAndSave(const std::string& text)
{
    Harness h;
    h.Project({text});
    MyFrameCore& f = h.frame;
    project& p = f.m_project;
    f.gettheoptions();
    f.m_referenceCodes = "L";
    Saved saved;
    if (!f.GetVocabulary(p) || f.MakeWordList(false) <= 0)
        return saved;
    WriterSettings s = f.MakeWriterSettings();
    s.lowestPairFrequency = 1;
    const wxString file = h.dir + "/positions.bin";
    long records = 0;
    f.MakeCollocationsFile(p, file, records);
    f.FindCollocations(p, file, records, 4, 4, p.vocabWords, p.vocabIndex);
    f.ShowCollocates(1);
    const wxString out = h.dir + "/saved.txt";
    auto read = [&](bool written) { return written ? wxString::FromUTF8(testenv::ReadFile(out)) : "(failed)"; };
    saved.left = read(DoWordListXmlSaveText(f.m_wordListDoc, s, "Columns Left Aligned", true, out));
    saved.right = read(DoWordListXmlSaveText(f.m_wordListDoc, s, "Columns Right Aligned", true, out));
    saved.collocations = read(DoConcordanceXmlSaveText(f.m_collocationsDoc, s, h.host, true, out));
    return saved;
}

std::vector<wxString> Lines(const wxString& text)
{
    std::vector<wxString> lines;
    for (const wxString& line : wxStringTokenize(text, "\n", wxTOKEN_RET_EMPTY_ALL))
        lines.push_back(line);
    return lines;
}

TEST(LongWordResults, ALongWordWidensNoOtherRowOfTheSavedWordListAndCollocations)
{
    // About 16 KB of words of 2 to 11 letters, then the line of one word of
    // 3,000 letters that sorts after them all.
    const char* words[] = {"of",      "the",      "land",      "river",      "stones",     "morning",
                           "harvest", "shepherd", "beginning", "wilderness", "countenance"};
    std::string text;
    unsigned seed = 7;
    for (int line = 0; text.size() < 16000; ++line) {
        for (int k = 0; k < 8; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += std::string(words[(seed >> 16) % 11]) + (k < 7 ? " " : "\n");
        }
    }
    std::string longWord = "zz";
    while (longWord.size() < 3000)
        longWord += "abcdefghijklmnopqrstuvwxyz";
    longWord.resize(3000);
    const wxString word = wxString::FromUTF8(longWord);

    const Saved without = AnalyseAndSave(text);
    const Saved with = AnalyseAndSave(text + longWord + "\n");

    // The word lists: the long word is the last item, in the last line;
    // every line before it is the same, and the last one holds what it held
    // and then the long word, set apart by its 3 spaces.
    for (const auto& [what, a, b] : {std::tuple("left aligned", without.left, with.left),
                                     std::tuple("right aligned", without.right, with.right)}) {
        SCOPED_TRACE(what);
        std::vector<wxString> plain = Lines(a), wide = Lines(b);
        ASSERT_GE(plain.size(), 3u);
        EXPECT_EQ(wide.size(), plain.size());
        if (wide.size() != plain.size())
            continue;
        EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 2, wide.begin()));
        EXPECT_TRUE(wide[wide.size() - 2].StartsWith(plain[plain.size() - 2]));
        EXPECT_TRUE(wide[wide.size() - 2].Contains("   " + word) || wide[wide.size() - 2].Contains("1 " + word));
        EXPECT_LT(b.length(), a.length() + word.length() + 100);
    }

    // The collocations: the same heading, and the rows without the long word
    // the same (rows of one frequency and node come in no fixed order); the
    // long word's own rows overflow its cell, 3 spaces before what follows.
    std::vector<wxString> plain = Lines(without.collocations), wide = Lines(with.collocations);
    ASSERT_GT(plain.size(), 10u);
    EXPECT_EQ(wide[0], plain[0]);
    std::vector<wxString> others;
    size_t own = 0;
    for (const wxString& row : wide) {
        if (!row.Contains(word)) {
            others.push_back(row);
            continue;
        }
        ++own;
        EXPECT_TRUE(row.Contains(word + "   ")) << row.Left(40);
        EXPECT_LT(row.length(), word.length() + 2 * 80 + 60);
    }
    EXPECT_GT(own, 0u);
    std::sort(plain.begin(), plain.end());
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, plain);
}

}  // namespace
