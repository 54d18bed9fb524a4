// The word reader keeps the keys of words read lately; a kept key must be
// the key the word's letters make afresh, also after the alphabet or the
// capitals option changed between two readings of the same text.

#include "scanner_harness.h"
#include "scanner/word_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using scantest::Harness;
using scantest::Rules;

struct Alphabet {
    wxString capitals, smalls, codes;
};

// Reads every word of `path` through the reader (kept keys) and checks each
// against the key made afresh from the same letters; returns the keys read.
std::vector<wxString> ReadAndCheck(Harness& h, const wxString& path)
{
    std::vector<wxString> keys;
    MyFrameCore& f = h.frame;
    f.KPMload();
    if (f.m_kpm.KPMopen(path, 0, "UTF8")) {
        ADD_FAILURE() << "cannot open " << path;
        return keys;
    }
    f.codetype = 1;
    f.m_kpm.KPMlinein();
    wxString word, key, fresh;
    long type = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        f.kivGetWord(word, type, key, false);
        if (type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF)
            break;
        if (word.empty())
            continue;
        MakeWordKey(f, fresh);
        EXPECT_EQ(key, fresh) << word;
        keys.push_back(key);
    }
    return keys;
}

// The keys a reader that never read anything before gives.
std::vector<wxString> FirstReading(const Alphabet& a, bool merged, const wxString& path)
{
    Harness h;
    Rules rules;
    rules.capitalsMerged = merged;
    EXPECT_TRUE(h.Compile(a.capitals, a.smalls, a.codes, rules));
    return ReadAndCheck(h, path);
}

TEST(WordKeyCache, KeptKeysAreTheKeysMadeAfresh)
{
    const char* text = "ab Ab ba ab AB a b ba bab ab c'a ca ab ba\nab ba Ab ab ba cab\n";
    // Each change keeps the letters' values (a word's letter records stay
    // the same) but changes what its key is made of.
    struct Change {
        const char* name;
        Alphabet before, after;
        bool mergedBefore, mergedAfter;
    };
    const Alphabet plain{"ABC'", "abc'", "1110"};
    const std::vector<Change> changes = {
        {"same alphabet read twice", plain, plain, false, false},
        {"b becomes a variant of a", plain, {"ABC'", "abc'", "1210"}, false, false},
        {"c becomes a deferred letter", plain, {"ABC'", "abc'", "1130"}, false, false},
        {"capitals merged", plain, plain, false, true},
        {"capitals no longer merged", plain, plain, true, false},
        {"variant and merged", plain, {"ABC'", "abc'", "1210"}, false, true},
    };
    const wxString path = scantest::WriteTemp("kept.txt", text);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Harness h;
        Rules rules;
        rules.capitalsMerged = c.mergedBefore;
        ASSERT_TRUE(h.Compile(c.before.capitals, c.before.smalls, c.before.codes, rules));
        const std::vector<wxString> first = ReadAndCheck(h, path);
        ASSERT_FALSE(first.empty());
        rules.capitalsMerged = c.mergedAfter;
        ASSERT_TRUE(h.Compile(c.after.capitals, c.after.smalls, c.after.codes, rules));
        EXPECT_EQ(ReadAndCheck(h, path), FirstReading(c.after, c.mergedAfter, path));
    }
}

TEST(WordKeyCache, OptionChangedWithoutNewTables)
{
    const wxString path = scantest::WriteTemp("option.txt", "Ab ab AB aB ba Ba\n");
    Harness h;
    ASSERT_TRUE(h.Compile("AB", "ab", "11"));
    const std::vector<wxString> separate = ReadAndCheck(h, path);
    h.frame.m_project.capitaloption = true;
    const std::vector<wxString> merged = ReadAndCheck(h, path);
    EXPECT_EQ(merged, FirstReading({"AB", "ab", "11"}, true, path));
    EXPECT_NE(merged, separate);
    h.frame.m_project.capitaloption = false;
    EXPECT_EQ(ReadAndCheck(h, path), separate);
}

// More words than the cache has slots: words that share a slot replace
// each other and every key stays right.
TEST(WordKeyCache, ManyWords)
{
    std::string text;
    const char letters[] = "abcd";
    for (int n = 0; n < 3 * 4096; ++n) {
        for (int k = n; k > 0; k /= 4)
            text += letters[k % 4];
        text += n % 7 == 0 ? "\n" : " ";
    }
    const wxString path = scantest::WriteTemp("many.txt", text + text);
    Harness h;
    ASSERT_TRUE(h.Compile("ABCD", "abcd", "1111"));
    const std::vector<wxString> keys = ReadAndCheck(h, path);
    ASSERT_EQ(keys.size() % 2, 0u);
    EXPECT_TRUE(std::equal(keys.begin(), keys.begin() + keys.size() / 2, keys.begin() + keys.size() / 2));
}

}  // namespace
