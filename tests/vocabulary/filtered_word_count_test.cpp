// The filtered vocabulary counts a word met before in the node its letters
// found then, without making its key again. Over texts that give one word
// several spellings, keys or kinds of letter, that count must equal a count
// that makes every word's key and puts it in the tree.

#include "concordance/concordance_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using conctest::Harness;

// One text with the settings it is read under. Null capitals keep the harness's alphabet, and
// smalls and codes are then not looked at; when capitals are given, all three are used together.
struct Case {
    const char* name;
    std::string text;
    const char* capitals = nullptr;  // UTF-8 alphabet instead of the Roman one
    const char* smalls = nullptr;
    const char* codes = nullptr;
    std::function<void(Harness&)> setUp = nullptr;
};

// GoogleTest finds this overload by argument lookup and prints the name for a failing parameter,
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// "word:freq" per entry, in the order given.
std::vector<std::string> Entries(const wxArrayString& words, const wxArrayLong& freqs)
{
    std::vector<std::string> out;
    // Stops at the shorter array, so lists of unequal length can be compared without reading past
    // an end.
    for (size_t i = 0; i < words.size() && i < freqs.size(); ++i)
        out.push_back(wxString::Format("%s:%ld", words[i], freqs[i]).utf8_string());
    return out;
}

// Every word's key made and put into the tree, as the reading counts.
std::vector<std::string> CountedWordByWord(MyFrameCore& f)
{
    f.m_letActive = f.m_optLet && !f.m_exactMatch;
    f.treeinitialize();
    if (f.BeginSymbolScan()) {
        long pos = f.m_ringStart;
        wxString word, key;
        for (;;) {
            // The loop never changes pos itself. It relies on PickoutWordSortkey and ConsumeSymbol
            // to move the reading on, so a new branch must call one of them or break.
            const long type = f.RingType(pos);
            if (IsWordFormingType(type)) {
                f.PickoutWordSortkey(pos, word, key);
                // Word-forming symbols may still yield an empty word, which must not enter the
                // tree as an entry of its own.
                if (!word.empty())
                    f.treeinsert(word, key, f.m_treeHead);
            } else if (type == CODE_FINAL_EOF) {
                break;
            } else {
                f.ConsumeSymbol(pos);
            }
        }
    }
    f.EndSymbolScan();
    wxArrayString words;
    wxArrayLong freqs;
    // The tree hangs from the head's right link. Its words and counts are copied into the arrays
    // first, because the next call deletes the nodes.
    f.treevocab(f.m_treeHead->right, words, freqs);
    f.treeDelete(f.m_treeHead->right);
    return Entries(words, freqs);
}

const std::string kText = "The cat and the CAT, tHe cat's cats\nthe end and THE END\n";
// The literal is split after \x80 because a hexadecimal escape takes in every hex digit that
// follows, and B to F would be read as part of it. The capitals and smalls must keep the same
// order, letter for letter.
const char* const kVariantCapitals = "A\xc3\x80" "BCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kVariantSmalls = "a\xc3\xa0" "bcdefghijklmnopqrstuvwxyz";

std::vector<Case> Cases()
{
    // The merge flag is set on the project's field, which works because the test calls setUp after
    // Project.
    const auto merged = [](Harness& h) { h.frame.m_project.capitaloption = true; };
    // Most texts repeat a word in forms that may or may not fall together, such as The, the and
    // tHe, so that a count remembered from one spelling is tested against the others.
    return {
        {"plain", kText},
        {"capitals merged", kText, nullptr, nullptr, nullptr, merged},
        {"variants", "\xc3\xa0" "dorned adorned \xc3\x80" "DORNED \xc3\xa0" "dorned\n", kVariantCapitals,
         kVariantSmalls, "121111111111111111111111111"},
        {"variants merged", "\xc3\xa0" "dorned adorned \xc3\x80" "DORNED \xc3\xa0" "dorned\n", kVariantCapitals,
         kVariantSmalls, "121111111111111111111111111", merged},
        {"variants let", "\xc3\xa0" "dorned adorned \xc3\xa0" "dorned\n", kVariantCapitals, kVariantSmalls,
         "121111111111111111111111111", [](Harness& h) { h.app.m_options.let = true; }},
        {"ligature", "\xc3\x86ther aether th\xc3\xa6r \xc3\x86THER\n",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc3\x86^", "abcdefghijklmnopqrstuvwxyzae", "11111111111111111111111111!^"},
        {"ignored and junk", "ador-ned ad_orned adorned -adorned_ ador-ned\n",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ-_", "abcdefghijklmnopqrstuvwxyz-_", "111111111111111111111111110:"},
        // '3' deferred, '4' and '5' deferred on one side, '6' a word of its own.
        {"deferred and unique", "ab'c abc ab'c <x>y<x> x&y x&y a'b ab\n",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ'<>&", "abcdefghijklmnopqrstuvwxyz'<>&", "11111111111111111111111111345" "6"},
        {"reference filter", "<B 1>the cat\n<B 2>the dog\n<B 2>The Dog\n<B 1>the end\n", nullptr, nullptr, nullptr,
         [](Harness& h) {
             // Replaces the "L" that the test assigns just before calling setUp. Pattern "2" keeps
             // the two middle lines, "the dog" and "The Dog".
             h.frame.m_referenceCodes = "BL";
             h.frame.m_filteredReferences = true;
             h.frame.m_filterRowCount = 1;
             h.frame.m_filterPatterns[0]['B'] = "2";
         }},
    };
}

class FilteredWordCountTest : public ::testing::TestWithParam<Case> {};

TEST_P(FilteredWordCountTest, CountsAsTheWordByWordReading)
{
    // The order of the steps matters: the alphabet comes before the project that is read with it,
    // and the case's own setUp comes last so that it can override the defaults. Both counts then
    // run on the same frame, hence with the same filter and options.
    const Case& c = GetParam();
    Harness h;
    if (c.capitals)
        h.Alphabet(wxString::FromUTF8(c.capitals), wxString::FromUTF8(c.smalls), c.codes);
    h.Project({c.text});
    h.frame.gettheoptions();
    h.frame.m_referenceCodes = "L";
    if (c.setUp)
        c.setUp(h);
    wxArrayString words;
    wxArrayLong freqs, indices;
    ASSERT_TRUE(h.frame.VocabFiltered(words, freqs, indices));
    const std::vector<std::string> counted = Entries(words, freqs);
    // Two empty lists would be equal too, so the comparison means something only when words were
    // found.
    EXPECT_FALSE(counted.empty());
    EXPECT_EQ(counted, CountedWordByWord(h.frame));
}

INSTANTIATE_TEST_SUITE_P(Texts, FilteredWordCountTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "capitals merged" becomes capitals_merged. Names
                             // must also differ from one another.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

}  // namespace
