// The line prefilter: a line concordance that passes over the lines without
// a hit gives the same document, count and messages as the full reading,
// on texts with capitals, variants, ligatures, ignored and junk symbols,
// joins and end hyphens at line ends, reference codes inside and across
// lines, comments, line-end marks, reference filters and several items.

#include "concordance_harness.h"

#include "concordance/line_prefilter.h"
#include "concordance/reference_filters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using conctest::Harness;
using conctest::Rules;
using conctest::U;

// "/" is the end-of-line mark in both uses; the four arguments set the join, the end hyphen and
// the two comment marks. Other rules keep their defaults.
Rules WithMarks(const char* join, const char* endhyphen, const char* beginComment, const char* endComment)
{
    Rules r;
    r.eol = "/";
    r.join = join;
    r.endhyphen = endhyphen;
    r.begincomment = beginComment;
    r.endcomment = endComment;
    return r;
}

// One project to read both ways. With, Alphabet and Set return the fixture itself so that calls
// chain, and the finished entry is copied into the list before its temporary dies. The char
// pointers are not owned, so they must point to literals or other storage that lasts through the
// run.
struct Fixture {
    const char* name;
    std::vector<std::string> texts;
    const char* keys;
    Rules rules;
    // Alphabet strings (UTF-8) to use instead of the Roman one.
    const char* capitals = nullptr;
    const char* smalls = nullptr;
    const char* codes = nullptr;
    // Runs after the project is set up, so it can override project and frame settings and add
    // further items; an empty function is skipped.
    std::function<void(Harness&)> setUp;

    Fixture(const char* n, std::vector<std::string> t, const char* k) : name(n), texts(std::move(t)), keys(k) {}
    Fixture& With(const Rules& r)
    {
        rules = r;
        return *this;
    }
    Fixture& Alphabet(const char* c, const char* s, const char* k)
    {
        capitals = c;
        smalls = s;
        codes = k;
        return *this;
    }
    Fixture& Set(std::function<void(Harness&)> f)
    {
        setUp = std::move(f);
        return *this;
    }
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Fixture& f, std::ostream* out)
{
    *out << f.name;
}

// Two lines that no fixture key but the bare "*" matches. They stand between the hits to give the
// prefilter something to pass over; a fixture in which nothing is passed over fails the test.
const std::string kPlain = "and it came to pass\nin those days\n";

// The three strings correspond place by place: the accented letter is second, after "A", and its
// code is the second one. Each literal is split after the escape because the "B" or "b" that
// follows is a hex digit and would be read as part of it.
const char* const kVariantCapitals = "A\xc3\x80" "BCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kVariantSmalls = "a\xc3\xa0" "bcdefghijklmnopqrstuvwxyz";
const char* const kVariantCodes = "121111111111111111111111111";

// The filler before and between hits makes the prefilter start again after passing over lines,
// with its counts intact. In "comments" and "references" filler also stands inside a comment or a
// reference code left open by an earlier line, where a line that looks plain must still be read in
// that state.
std::vector<Fixture> Fixtures()
{
    const Rules marks = WithMarks("+", "=", "((", "))");
    return {
        Fixture("plain", {kPlain + "the adorned bride\n" + kPlain + "adornment is\nADORNED\n"}, "adorned orn"),
        Fixture("capitals merged", {kPlain + "Adorned and ADORNED\n" + kPlain + "adorned\n"}, "adorned orn")
            .Set([](Harness& h) { h.frame.m_project.capitaloption = true; }),
        Fixture("exact", {kPlain + "Adorned and ADORNED\n" + kPlain + "adorned\n"}, "Adorned ORN")
            .Set([](Harness& h) { h.frame.m_exactMatch = true; }),
        Fixture("variants", {kPlain + "\xc3\xa0" "dorned here\n" + kPlain + "adorned \xc3\x80" "DORNED\n"},
                "adorned dor")
            .Alphabet(kVariantCapitals, kVariantSmalls, kVariantCodes),
        Fixture("variants let", {kPlain + "\xc3\xa0" "dorned here\n" + kPlain + "adorned\n"}, "adorned")
            .Alphabet(kVariantCapitals, kVariantSmalls, kVariantCodes)
            .Set([](Harness& h) { h.app.m_options.let = true; }),
        Fixture("ligature", {kPlain + "\xc3\x86ther and aether\n" + kPlain + "th\xc3\xa6r\n"}, "aether the")
            .Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc3\x86^", "abcdefghijklmnopqrstuvwxyzae",
                      "11111111111111111111111111!^"),
        Fixture("single ligature", {kPlain + "\xc5\x93uvre and oeuvre\n" + kPlain + "\xc5\x92UVRE\n"}, "oeuvre")
            .Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc5\x92", "abcdefghijklmnopqrstuvwxyz\xc5\x93",
                      "11111111111111111111111111!"),
        Fixture("ignored and junk", {kPlain + "ador-ned and ad_orned\n" + kPlain + "-adorned_\n"}, "adorned")
            .Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ-_", "abcdefghijklmnopqrstuvwxyz-_", "111111111111111111111111110:"),
        Fixture("join at line end", {kPlain + "the ador+ rest skipped\nned line\n" + kPlain + "adorned\n"}, "adorned")
            .With(marks),
        Fixture("end hyphen", {kPlain + "the ador=\nned line\n" + kPlain + "ador= \nned\nadorned\n"}, "adorned")
            .With(marks),
        Fixture("comments",
                {kPlain + "a ((adorned\n" + kPlain + "adorned inside\nstill)) adorned\n" + kPlain
                 + "x)) stray adorned\n"},
                "adorned")
            .With(marks),
        Fixture("line end mark in text", {kPlain + "a line / adorned\n" + kPlain + "adorned / b\n"}, "adorned")
            .With(marks),
        Fixture("references",
                {"<L 10> " + kPlain + "adorned\n<L 20>x\n" + kPlain + "more <L 30a> adorned\n" + kPlain
                 + "<L 4\n0> span\n" + kPlain + "<B \nchapter\ntwo> " + kPlain + "adorned\n"},
                "adorned")
            .Set([](Harness& h) { h.frame.m_referenceCodes = "LB~#=:"; }),
        Fixture("blank lines and tabs", {"\t\n   \n" + kPlain + "adorned\n\n  \t x\n" + kPlain + "\nadorned\n"},
                "adorned")
            .Set([](Harness& h) { h.frame.m_referenceCodes = "L#=:"; }),
        Fixture("reference filters",
                {kPlain + "adorned one\n" + kPlain + "adorned two\n" + kPlain + "adorned three\n"}, "adorned")
            .Set([](Harness& h) {
                h.frame.m_filteredReferences = true;
                h.frame.m_filterRowCount = 1;
                h.frame.m_filterKinds['L'] = FILTER_REGEXP;
                h.frame.m_filterPatterns[0]['L'] = "^[1-6]$";
            }),
        Fixture("several items", {kPlain + "adorned\n", "", kPlain, "adorned at the end without a line end"},
                "adorned")
            .Set([](Harness& h) {
                // Joins the list after the four texts, one of them empty. The layout then cites
                // the item number and the line within the item next to L, so a count carried
                // wrongly from one item to the next shows in the document.
                h.AddMissingItem("gone.txt");
                h.frame.m_referenceCodes = "L~#";
            }),
        Fixture("wildcards", {kPlain + "adorned cat\n" + kPlain + "cut the adored\n"}, "ad*ed c?t"),
        // "*" leaves every line to the full reading, except where every key
        // must be met.
        Fixture("key without a literal part", {kPlain + "adorned\n"}, "* adorned"),
    };
}

// A line concordance of every group and mode, as a line concordance and as
// a line index, read in full and with the prefilter.
class LinePrefilterTest : public ::testing::TestWithParam<Fixture> {};

// Each of the 40 combinations of group, mode and index is read twice on one harness, first in full
// and then with the prefilter. The full reading is the expected value, so no fixture needs a
// hand-written result.
TEST_P(LinePrefilterTest, GivesTheFullReadingsDocuments)
{
    const Fixture& f = GetParam();
    Harness h;
    h.app.m_options.bold = true;
    // A default layout, set before setUp runs so that a fixture can replace it.
    h.frame.m_referenceCodes = "L";
    if (f.capitals)
        h.Alphabet(wxString::FromUTF8(f.capitals), wxString::FromUTF8(f.smalls), wxString::FromUTF8(f.codes));
    h.Project(f.texts, f.rules);
    if (f.setUp)
        f.setUp(h);
    long passed = 0;
    for (const char* group : {"Keys", "anyKey", "Series", "allKeys", "Phrase"})
        for (const char* mode : {"prefix", "suffix", "word", "anywhere"})
            for (bool index : {false, true}) {
                SCOPED_TRACE(std::string(group) + " " + mode + (index ? " index" : ""));
                // The host collects messages from call to call, so the list is emptied before each
                // of the two readings; otherwise the second would also hold those of the first.
                h.host.messages.clear();
                h.frame.m_linePrefilterOff = true;
                const std::string full = U(h.Line(group, mode, f.keys, index));
                // Count and messages are copied here because the second reading reports through
                // the same harness members.
                const int fullCount = h.count;
                const auto fullMessages = h.host.messages;
                h.host.messages.clear();
                h.frame.m_linePrefilterOff = false;
                EXPECT_EQ(U(h.Line(group, mode, f.keys, index)), full);
                EXPECT_EQ(h.count, fullCount);
                EXPECT_EQ(h.host.messages, fullMessages);
                // The filter pointer may be null after a reading, which then adds nothing to the
                // sum.
                passed += h.frame.m_linePrefilter ? h.frame.m_linePrefilter->PassedOver() : 0;
            }
    // Keeps the comparison from passing for nothing: two full readings would also agree. The sum
    // runs over all combinations, so single ones may pass over no line, as when a "*" key can
    // match any word.
    EXPECT_GT(passed, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LinePrefilterTest, ::testing::ValuesIn(Fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so blanks are replaced. Fixture names must hold no
                             // other punctuation and must stay distinct after the replacement.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += *p == ' ' ? '_' : *p;
                             return name;
                         });

// The passing over itself: which lines the test lets go.
TEST(LinePrefilter, PassesOverOnlyPlainLinesWithoutAKeyPart)
{
    // The project serves only to fill the frame's tables with the alphabet and the marks; its text
    // "x" is never searched. The filter gets its lines directly below.
    Harness h;
    h.Project({"x\n"}, WithMarks("+", "=", "((", "))"));
    MyFrameCore& f = h.frame;
    LinePrefilter filter;
    // The lambda reaches the frame by reference, so the harness has to outlive the filter's use of
    // these tables.
    const LinePrefilter::Tables tables{f.m_routineStarts, f.SingleRank, f.SingleSymbolType, f.m_alphabetSmalls,
                                       [&f](long value) { return f.LetterIndexOfValue(value); }, false};
    wxArrayString keys;
    keys.Add("orn");
    keys.Add("ca*t");
    ASSERT_TRUE(filter.Prepare(tables, keys, false));
    // The expected content flag is compared only for lines that are passed over; for the others
    // its value here has no effect.
    struct Line {
        const char* text;
        bool passed;
        bool content;
    };
    // A key part must stand unbroken: "o r n" and "or no ron" pass. A failed start must not hide a
    // later one: in "oorn" the match begins at the second "o", and in "xx oro orn" after "oro" has
    // broken off. Marks and reference codes hold a line back even without a key part, since they
    // can affect how it or the next line is read.
    const Line lines[] = {
        {"and it was so", true, true},
        {"   ", true, false},
        {"", true, false},
        {"adorned", false, false},
        {"ADORNED", false, false},
        {"o r n", true, true},
        {"orn", false, false},
        {"oorn", false, false},
        {"xx oro orn", false, false},
        {"or no ron", true, true},
        {"the cattle", false, false},
        {"the ca", false, false},  // "ca" is the longest part of "ca*t"
        {"ador+", false, false},   // a join
        {"ador=", false, false},   // an end hyphen
        {"a (( b", false, false},  // a comment
        {"a <L 2>", false, false}, // a reference code
        {"a / b", false, false},   // a line-end mark
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        std::vector<int32_t> codes;
        // The filter works on whole code points, given as a begin and an end pointer; the empty
        // line gives an empty range.
        for (wxUniChar c : wxString(line.text))
            codes.push_back(static_cast<int32_t>(c.GetValue()));
        // Reset for each line so that a value left by the line before cannot satisfy the check.
        // Blank and empty lines are passed over with the flag false, which tells them from lines
        // with words.
        bool content = false;
        EXPECT_EQ(filter.CanPassOver(codes.data(), codes.data() + codes.size(), content), line.passed);
        if (line.passed) {
            EXPECT_EQ(content, line.content);
        }
    }
    // A key that every word may match leaves every line to the full reading.
    keys.Add("*");
    EXPECT_FALSE(filter.Prepare(tables, keys, false));
    // With the last argument true every key must be met, so the parts of "orn" and "ca*t" are
    // enough to rule a line out although "*" tests nothing. With false, "*" alone could give a hit
    // on any line.
    EXPECT_TRUE(filter.Prepare(tables, keys, true));
}

}  // namespace
