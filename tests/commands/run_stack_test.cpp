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

// A run past what a stop can end (its result being shown) says so until it
// ends; the run around it, and the next run, can be stopped again.
TEST(RunStack, OnlyTheInnermostRunGoesPastStop)
{
    RunStack runs;
    EXPECT_TRUE(runs.CanStop());
    runs.Begin(RunPage::None);
    runs.Begin(RunPage::Concordance);
    runs.PastStop();
    EXPECT_FALSE(runs.CanStop());
    runs.End();
    EXPECT_TRUE(runs.CanStop());
    runs.Begin(RunPage::Cooccurrence);
    EXPECT_TRUE(runs.CanStop());
    runs.End();
    runs.End();
    runs.PastStop();  // no run: nothing to mark
    EXPECT_TRUE(runs.CanStop());
}
