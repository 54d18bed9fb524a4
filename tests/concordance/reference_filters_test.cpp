/*
 * Tests how a reference value is matched against a filter, and how those matches decide whether a
 * line passes. The first two tests call the matchers directly, with comma lists of wildcards and
 * of numeric ranges. The others set up rows of filters in a frame, indexed by row and column
 * letter, and read the verdict that MakeReference gives for a line number. A line passes when at
 * least one active row accepts it, or when no row is active.
 */
#include "app/myframe_core.h"
#include "concordance/reference_filters.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

namespace {

// A term must cover the whole value, so "12" fails "1,2" but passes "1*". Case and leading spaces
// count on both sides. An empty term ends the list: "2,,1" never gets as far as its 1, and an
// empty pattern matches nothing.
TEST(ReferenceFilters, Patterns)
{
    struct Case {
        const char* value;
        const char* pattern;
        bool expected;
    } cases[] = {
        {"1", "1,2", true},       {"2", "1,2", true},    {"12", "1,2", false}, {"12", "1*", true},
        {"x", "", false},         {"1", ",1", false},    {"1", "2,,1", false}, {"Ab", "a*", false},
        {"A", " A*", false},      {" A", " A*", true},   {"abc", "a?c", true}, {"", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameAsPattern(c.value, c.pattern), c.expected) << c.value << " / " << c.pattern;
}

// Both ends of a range belong to it, and "5-" or "9-*" has no upper limit. The value is read as a
// number past leading spaces and up to the first other character, so "12a" meets "12". Unlike in a
// pattern, an empty term accepts the value: "7" passes ",3" and the empty formula.
TEST(ReferenceFilters, Formulas)
{
    struct Case {
        const char* value;
        const char* formula;
        bool expected;
    } cases[] = {
        {"10", "10-20", true},  {"20", "10-20", true}, {"9", "10-20", false},  {"21", "10-20", false},
        {" 15", "10-20", true}, {"5", "5,9-*", true},  {"7", "5,9-*", false},  {"900", "5,9-*", true},
        {"1", "-5", true},      {"100", "-5", true},   {"12a", "12", true},    {"12", "+12", true},
        {"8", "3--1", true},    {"2", "3--1", false},  {"7", "", true},        {"7", ",3", true},
        {"7", "3,", true},      {"7", "x", false},     {"7", "a-9", false},    {"7", "1-b", false},
        {"7", "*", true},       {"7", "5-", true},     {"4", "5-", false},     {"-3", "-5--1", true},
        // A value without a number passes only the terms that need none.
        {"abc", "1-*", false},  {"abc", "*", true},    {"abc", "0", false},    {"", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameAsFormula(c.value, c.formula), c.expected) << c.value << " / " << c.formula;
}

// Gives each line test a new frame with filtering on and the line number as the only reference.
// The frame is built from app and host, so it must stay declared after them.
class LineTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};

    void SetUp() override
    {
        frame.m_filteredReferences = true;
        frame.m_referenceLayout = "L";
        frame.m_lineNumberFormat = "%3ld";
    }
    // Asks for a full reference and keeps only the verdict. The flag starts as false, so a call
    // that left it alone would count as a rejection.
    bool Passes(long line)
    {
        bool passes = false;
        wxString ref;
        frame.MakeReference(line, "", ref, passes, 0, 0);
        return passes;
    }
};

TEST_F(LineTest, OffOrWithoutRowsEveryLinePasses)
{
    frame.m_filterRowCount = 1;
    frame.m_filterPatterns[0]['L'] = "10-20";
    frame.m_filteredReferences = false;
    EXPECT_TRUE(Passes(5));
    frame.m_filteredReferences = true;
    frame.m_filterRowCount = 0;
    EXPECT_TRUE(Passes(5));
    frame.m_filterRowCount = 1;
    EXPECT_FALSE(Passes(5));
    EXPECT_TRUE(Passes(15));  // " 15" with the padded format
}

TEST_F(LineTest, AnyActiveRowSuffices)
{
    frame.m_referenceLayout = "~L";  // '~' is never tested
    frame.m_filterRowCount = 2;
    frame.m_filterPatterns[0]['L'] = "1-10";
    frame.m_filterPatterns[1]['L'] = "90-100";
    for (long line : {1L, 10L, 90L, 100L})
        EXPECT_TRUE(Passes(line)) << line;
    for (long line : {11L, 89L, 101L})
        EXPECT_FALSE(Passes(line)) << line;
    frame.m_filterRowActive[1] = false;
    EXPECT_FALSE(Passes(95));
    frame.m_filterRowActive[0] = false;
    EXPECT_TRUE(Passes(50));  // no active row: everything passes
}

TEST_F(LineTest, LetterStylesAndRegularExpressions)
{
    frame.m_referenceLayout = "LB";
    frame.m_filterRowCount = 1;
    struct Case {
        int kind;
        const char* pattern;
        const char* value;
        bool expected;
    } cases[] = {
        {FILTER_PATTERN, "1,2", "2", true},          {FILTER_PATTERN, "1,2", "12", false},
        {FILTER_NOT_PATTERN, "Intro*", "Introduction", false},
        {FILTER_NOT_PATTERN, "Intro*", "Chapter", true},
        {FILTER_FORMULA, "2-4", "3", true},          {FILTER_NOT_FORMULA, "2-4", "3", false},
        {FILTER_REGEXP, "^Ch[0-9]+$", "Ch12", true}, {FILTER_REGEXP, "^Ch[0-9]+$", "Ch12a", false},
        {FILTER_NOT_REGEXP, "^Ch", "Ch12", false},   {FILTER_NOT_REGEXP, "^Ch", "Intro", true},
        {FILTER_REGEXP, "^\\p{L}+$", "Café", true},  {FILTER_IGNORE, "zzz", "anything", true},
    };
    for (const Case& c : cases) {
        frame.m_filterKinds['B'] = c.kind;
        frame.m_filterPatterns[0]['B'] = wxString::FromUTF8(c.pattern);
        frame.m_referenceValues['B'] = wxString::FromUTF8(c.value);
        EXPECT_EQ(Passes(1), c.expected) << c.kind << " " << c.pattern << " " << c.value;
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(LineTest, InvalidExpressionMatchesNothingAndIsReportedOnce)
{
    frame.m_referenceLayout = "B";
    frame.m_filterRowCount = 1;
    frame.m_filterKinds['B'] = FILTER_REGEXP;
    frame.m_filterPatterns[0]['B'] = "(unclosed";
    // The value repeats the pattern's text, so a fallback to plain comparison would let the line
    // pass and show up here.
    frame.m_referenceValues['B'] = "(unclosed";
    EXPECT_FALSE(Passes(1));
    EXPECT_FALSE(Passes(2));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].Contains("(unclosed"));
    // Negation applies to the failed match as well: an expression that matches nothing accepts
    // every line once its style is the negated one.
    frame.m_filterKinds['B'] = FILTER_NOT_REGEXP;
    EXPECT_TRUE(Passes(3));
}

TEST_F(LineTest, InitialiseRestoresDefaults)
{
    frame.m_filterRowCount = 3;
    frame.m_filterKinds['B'] = FILTER_REGEXP;
    // Row 2 is changed because the reset must reach the stored rows themselves, not just the
    // count. Otherwise a row added later would bring back its old pattern and inactive state.
    frame.m_filterPatterns[2]['L'] = "5";
    frame.m_filterRowActive[2] = false;
    frame.Initialise();
    EXPECT_EQ(frame.m_filterRowCount, 0);
    EXPECT_EQ(frame.m_filterKinds['B'], FILTER_PATTERN);
    EXPECT_EQ(frame.m_filterKinds['L'], FILTER_FORMULA);
    EXPECT_EQ(frame.m_filterPatterns[2]['L'], "*");
    EXPECT_TRUE(frame.m_filterRowActive[2]);
    // The stop filters are a separate bank whose defaults are not the star used above.
    EXPECT_EQ(frame.m_stopFilterPatterns[0]['A'], "zzzz");
    EXPECT_EQ(frame.m_stopFilterPatterns[0]['L'], "0");
}

}  // namespace
