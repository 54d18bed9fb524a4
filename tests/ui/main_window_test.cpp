/*
 * Checks the main window of the running application as the test finds it, without opening or
 * changing anything.
 */
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindow, OpensTitledAtItsSize)
{
    MyFrame* frame = wxGetApp().m_mainFrame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Tarvelo 5.0");
    EXPECT_EQ(frame->GetId(), 11100);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetSize(), wxSize(930, 540));
    // Compares addresses, so a copy of the application would fail.
    EXPECT_EQ(&frame->m_app, static_cast<Kiv5AppCore*>(&wxGetApp()));
}

}  // namespace
