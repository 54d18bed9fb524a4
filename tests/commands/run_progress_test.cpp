#include "commands/run_progress.h"

#include <gtest/gtest.h>

// The engine's same step or text again is known as such, so the share shown
// in its place meanwhile stays; a new range, a hidden progress and a new run
// forget the step, and only a new run forgets what was shown.
TEST(RunProgress, SameStepOrTextAgainIsKnownUntilForgotten)
{
    RunProgress progress;
    EXPECT_TRUE(progress.TakeStep(0));
    EXPECT_FALSE(progress.TakeStep(0));
    EXPECT_TRUE(progress.TakeStep(1));
    progress.TakeRange();
    EXPECT_TRUE(progress.TakeStep(1));

    EXPECT_FALSE(progress.TakeText("File 1/2  0%"));
    EXPECT_TRUE(progress.TakeText("File 1/2  0%"));
    progress.shown = "File 1/2  40%";
    progress.Hide();
    EXPECT_TRUE(progress.TakeStep(1));
    EXPECT_TRUE(progress.Asked().empty());
    EXPECT_EQ(progress.shown, "File 1/2  40%");

    EXPECT_FALSE(progress.TakeText("File 1/2  0%"));
    progress.Begin();
    EXPECT_TRUE(progress.TakeStep(1));
    EXPECT_FALSE(progress.TakeText("File 1/2  0%"));
    EXPECT_TRUE(progress.shown.empty());
}
