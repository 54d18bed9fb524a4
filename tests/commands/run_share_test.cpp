// The percentage of a run over the project's items: the share of the
// items' bytes read, which only climbs through a pass.

#include "commands/run_share.h"
#include "scanner/kpm.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

#include <string>
#include <vector>

namespace {

struct Step {
    int item;
    double read;
    double percent;
};

void Walk(RunShare& share, const std::vector<Step>& steps)
{
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(share.Percent(s.item, s.read), s.percent) << s.item << " " << s.read;
}

TEST(RunShare, WeighsTheItemsByTheirBytes)
{
    KPM reader;
    RunShare share;
    // 100 bytes, then 300: the first item is a quarter of the run.
    share.Start({100, 300}, reader);
    ASSERT_TRUE(share.Started());
    Walk(share, {{0, 0, 0}, {0, 0.5, 12.5}, {0, 1, 25}, {1, -1, 25}, {1, 0.5, 62.5},
                 {1, -1, 62.5},  // a place not known keeps the figure
                 {1, 1, 100}});
    // The next pass over the items starts again.
    Walk(share, {{0, 0.2, 5}, {0, 1, 25}});

    // Sizes not known weigh the mean of the known ones, or all alike.
    share.Start({100, -1, 300}, reader);
    Walk(share, {{1, 0, 100.0 / 6}, {2, 0, 50}});
    share.Start({-1, -1}, reader);
    Walk(share, {{1, 0, 50}});
    share.Start({0, 0, 0, 0}, reader);
    Walk(share, {{3, 0.5, 87.5}});
    // An item beyond the list keeps the figure.
    Walk(share, {{7, 0.5, 87.5}});
    share.Clear();
    EXPECT_FALSE(share.Started());
}

TEST(RunShare, FollowsTheReaderThroughTheItems)
{
    const wxString dir = testenv::MakeTempDir("run_share");
    testenv::WriteFile(dir + "/small.txt", std::string(1000, 'a'));
    testenv::WriteFile(dir + "/large.txt", std::string(3000, 'b'));
    wxArrayString locations;
    for (const char* name : {"small.txt", "large.txt", "gone.txt"})
        locations.Add(dir + "/" + name);
    const std::vector<double> sizes = LocationSizes(locations);
    EXPECT_EQ(sizes, (std::vector<double>{1000, 3000, -1}));

    // The missing item weighs the mean, 2000 bytes: 6000 in all.
    KPM reader;
    reader.KPMopen(locations[1], 1, "UTF8");  // an earlier run
    reader.KPMclose();
    RunShare share;
    share.Start(sizes, reader);
    EXPECT_DOUBLE_EQ(share.Percent(reader), 0) << "nothing opened yet in this run";
    ASSERT_FALSE(reader.KPMopen(locations[0], 0, "UTF8"));
    EXPECT_DOUBLE_EQ(share.Percent(reader), 0);
    char bytes[500];
    reader.m_inputStream->Read(bytes, sizeof bytes);
    EXPECT_DOUBLE_EQ(share.Percent(reader), 100.0 * 500 / 6000);
    reader.KPMclose();
    EXPECT_DOUBLE_EQ(share.Percent(reader), 100.0 * 1000 / 6000) << "a closed item was read through";
    ASSERT_FALSE(reader.KPMopen(locations[1], 1, "UTF8"));
    reader.m_inputStream->Read(bytes, sizeof bytes);
    EXPECT_DOUBLE_EQ(share.Percent(reader), 100.0 * 1500 / 6000);
    reader.KPMclose();
    EXPECT_TRUE(reader.KPMopen(locations[2], 2, "UTF8"));  // cannot be opened: passed over
    EXPECT_DOUBLE_EQ(share.Percent(reader), 100);
}

}  // namespace
