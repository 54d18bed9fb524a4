// The references dialog's grid content: filled from the project and the
// filter bank, checked, and applied back.

#include "app/myframe_core.h"
#include "concordance/reference_filters.h"
#include "concordance/references_grid.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

namespace {

// Starts each test from the frame's defaults with only columns L and B in use, so X stands for a
// hidden column. The reference p is bound to a member of frame and must stay declared after it.
class ReferencesGridTest : public ::testing::Test {
protected:
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};
    project& p = frame.m_project;

    void SetUp() override
    {
        frame.Initialise();
        p.refInUse['L'] = 1;
        p.refInUse['B'] = 1;
    }
};

TEST_F(ReferencesGridTest, OnlyColumnsInUseAreFilledWithTheirStyleNames)
{
    p.refMeaning['B'] = "book";
    // The project holds a value for X, yet the grid leaves the cell empty because the column is
    // not in use.
    p.refValue['X'] = "hidden";
    ReferencesGrid grid = FillReferencesGrid(p, frame);
    EXPECT_TRUE(grid.shown['L']);
    EXPECT_TRUE(grid.shown['B']);
    EXPECT_FALSE(grid.shown['X']);
    EXPECT_EQ(grid.style['L'], "Formula");
    EXPECT_EQ(grid.style['B'], "Pattern");
    EXPECT_EQ(grid.meaning['B'], "book");
    EXPECT_EQ(grid.value['X'], "");
    EXPECT_EQ(grid.FilterRows(), 0);
}

// The mapping is not one to one. "Ignore", "NotIgnore" and the empty name all give 0, and 0 reads
// back as "Ignore". The stored value 7 still shows as "NotIgnore", though no name listed here
// produces it.
TEST_F(ReferencesGridTest, StyleNamesAndStoredValuesMapBothWays)
{
    const std::pair<const char*, int> names[] = {{"Pattern", 1},    {"Formula", 2},    {"RegExp", 8},
                                                 {"Ignore", 0},     {"NotPattern", 3}, {"NotFormula", 4},
                                                 {"NotRegExp", 5},  {"NotIgnore", 0},  {"", 0}};
    for (const auto& [name, value] : names)
        EXPECT_EQ(FilterStyleValue(name), value) << name;
    EXPECT_EQ(FilterStyleName(0), "Ignore");
    EXPECT_EQ(FilterStyleName(6), "Ignore");
    EXPECT_EQ(FilterStyleName(7), "NotIgnore");
    EXPECT_EQ(FilterStyleName(8), "RegExp");
}

TEST_F(ReferencesGridTest, ApplyWritesShownColumnsAndKeepsHiddenOnes)
{
    // X gets a style and a meaning before the grid is filled, so the checks at the end can tell
    // whether applying the grid overwrote a hidden column with blank cells.
    frame.m_filterKinds['X'] = FILTER_FORMULA;
    p.refMeaning['X'] = "kept";
    ReferencesGrid grid = FillReferencesGrid(p, frame);
    ASSERT_TRUE(grid.AddFilterRow());
    grid.style['B'] = "NotIgnore";
    grid.meaning['L'] = "line";
    grid.patterns[0]['B'] = "b*";
    grid.active[0] = false;
    grid.patterns[0]['X'] = "ignored";  // a hidden column
    ApplyReferencesGrid(grid, p, frame);
    EXPECT_EQ(frame.m_filterRowCount, 1);
    EXPECT_FALSE(frame.m_filterRowActive[0]);
    EXPECT_EQ(frame.m_filterKinds['B'], 0);
    EXPECT_EQ(frame.m_filterPatterns[0]['B'], "b*");
    EXPECT_EQ(p.refMeaning['L'], "line");
    EXPECT_EQ(frame.m_filterKinds['X'], FILTER_FORMULA);
    EXPECT_EQ(p.refMeaning['X'], "kept");
    EXPECT_EQ(frame.m_filterPatterns[0]['X'], "*");
    // Stored as 0, shown as "Ignore" next time.
    EXPECT_EQ(FillReferencesGrid(p, frame).style['B'], "Ignore");
}

TEST_F(ReferencesGridTest, TenFilterRowsAtMost)
{
    ReferencesGrid grid = FillReferencesGrid(p, frame);
    for (int i = 0; i < kFilterRows; ++i)
        EXPECT_TRUE(grid.AddFilterRow());
    // A refused row must leave the count as it was. Accepted rows start active with the star
    // pattern, which the last one, index 9, shows below.
    EXPECT_FALSE(grid.AddFilterRow());
    EXPECT_EQ(grid.FilterRows(), kFilterRows);
    EXPECT_EQ(grid.patterns[9]['L'], "*");
    EXPECT_TRUE(grid.active[9]);
}

// The check returns an empty string when all is well and otherwise a message with the column
// letter. Negated expressions are compiled as well, so "NotRegExp" with "([ab" is reported.
TEST_F(ReferencesGridTest, RegularExpressionThatDoesNotCompileIsNamedByItsColumn)
{
    ReferencesGrid grid = FillReferencesGrid(p, frame);
    ASSERT_TRUE(grid.AddFilterRow());
    grid.style['B'] = "NotRegExp";
    grid.patterns[0]['B'] = "^[ab]+$";
    EXPECT_EQ(CheckReferencesGrid(grid), "");
    grid.patterns[0]['B'] = "([ab";
    const wxString message = CheckReferencesGrid(grid);
    EXPECT_TRUE(message.Contains("column B")) << message;
    // A hidden column's text is not checked.
    grid.patterns[0]['B'] = "b";
    grid.style['X'] = "RegExp";
    grid.patterns[0]['X'] = "([";
    EXPECT_EQ(CheckReferencesGrid(grid), "");
}

}  // namespace
