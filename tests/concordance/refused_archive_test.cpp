// Items that are members of a zip archive refused whole (its members share
// their data): each scan reads the other items and tells the archive once,
// by its name, instead of a "cannot be opened" for every member.

#include "concordance_harness.h"

#include "app/zip_members.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using conctest::Harness;
using conctest::U;

TEST(RefusedArchive, ItsMembersAreToldOncePerScan)
{
    Harness h;
    h.Project({"one cherry\n"});
    const wxString archive = h.dir + "/bomb.zip";
    for (const wxString& member : testenv::WriteZipOfOverlappingMembers(archive, "two cherry\n", 200))
        h.AddMissingItem(member);
    h.AddMissingItem("gone.txt");
    // One message per command about its inputs.
    const std::vector<wxString> expected = {h.dir + "/gone.txt cannot be opened, it will be ignored\n\n" +
                                            OverlappingMembersText(archive)};
    const struct {
        const char* name;
        std::function<wxString()> run;
    } scans[] = {
        {"Line", [&] { return h.Line("Keys", "word", "cherry"); }},
        {"KWIC", [&] { return h.Kwic("Keys", "word", "cherry"); }},
        {"co-occurrence", [&] { return h.Cooccurrence("one", 1, "cherry", false); }},
    };
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.name);
        h.host.messages.clear();
        scan.run();
        EXPECT_EQ(h.count, 1);  // the plain item's only
        ASSERT_EQ(h.host.messages.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(U(h.host.messages[i]), U(expected[i]));
    }

    // The vocabulary build, then the collocations' pass over the texts.
    project& p = h.frame.m_project;
    ASSERT_TRUE(h.frame.GetVocabulary(p));
    EXPECT_EQ(p.vocabWords.size(), 2u);  // "one cherry"
    h.host.messages.clear();
    long records = 0;
    h.frame.MakeCollocationsFile(p, h.dir + "/positions.bin", records);
    EXPECT_EQ(h.host.messages, (std::vector<wxString>{h.dir + "/gone.txt cannot be opened, trying the next file\n\n" +
                                                      OverlappingMembersText(archive)}));
}

}  // namespace
