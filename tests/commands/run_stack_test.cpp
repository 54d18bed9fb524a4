#include "commands/run_stack.h"

#include <gtest/gtest.h>

// A script's run holds the runs of its commands: the innermost page shows,
// only the outermost run counts as ended, and an end without a run is
// nothing.
TEST(RunStack, NestedRunsShowTheInnermostPageAndCountTheOutermost)
{
    RunStack runs;
    EXPECT_FALSE(runs.End());
    EXPECT_FALSE(runs.Running());
    EXPECT_EQ(runs.Page(), RunPage::None);

    EXPECT_TRUE(runs.Begin(RunPage::None));  // the script
    EXPECT_FALSE(runs.Begin(RunPage::Concordance));
    EXPECT_EQ(runs.Page(), RunPage::Concordance);
    EXPECT_FALSE(runs.End());
    EXPECT_TRUE(runs.Running());
    EXPECT_EQ(runs.Page(), RunPage::None);
    EXPECT_EQ(runs.Ended(), 0);
    EXPECT_TRUE(runs.End());
    EXPECT_FALSE(runs.Running());
    EXPECT_EQ(runs.Ended(), 1);
    EXPECT_FALSE(runs.End());
    EXPECT_EQ(runs.Ended(), 1);
}
