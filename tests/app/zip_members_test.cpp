// Archives as other programs make them (the fixtures are written by Python's
// zipfile): File > Open offers, and the examples unpacker writes, only the
// ordinary texts, however the archive is laid out and whatever the names'
// encoding. This file also runs under the C locale (see CMakeLists.txt).

#include "app/examples_archive.h"
#include "projectdialogs/project_dialog_logic.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <string>

namespace {

struct Layout {
    const char* what;
    const char* fixture;
    std::string before;  // bytes in front of the archive
    wxString offered;    // the members File > Open offers, comma-separated
};

TEST(ZipMembers, OnlyOrdinaryMembersAreOfferedOrUnpackedInEveryLayout)
{
    const Layout layouts[] = {
        {"as written", "hostile_members.zip", "", "one.txt,sub/two.txt"},
        // A self-extracting archive: the directory's offsets count from
        // the archive's own start, not the file's.
        {"behind a program", "hostile_members.zip", "#!/bin/sh\nexit 0\n" + std::string(1000, 'x'),
         "one.txt,sub/two.txt"},
        // The directory found through the zip64 end records only: what
        // cannot be looked at is not taken.
        {"zip64", "hostile_members_zip64.zip", "", ""},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        const wxString dir = testenv::MakeTempDir("zip_members");
        const wxString archive = dir + "/archive.zip";
        testenv::WriteFile(archive, layout.before + testenv::ReadFile(testenv::Fixture(
                                                        wxString("projectdialogs/fixtures/") + layout.fixture)));

        wxArrayString members;
        wxString error;
        ASSERT_TRUE(ZipTextMembers(archive, members, error)) << error;
        for (wxString& member : members)
            member = member.AfterFirst('#').AfterFirst(':');
        EXPECT_EQ(wxJoin(members, ',').utf8_string(), layout.offered.utf8_string());

        UnpackReport report;
        wxFileName::Mkdir(dir + "/target", wxS_DIR_DEFAULT, 0);
        ASSERT_EQ(UnpackArchive(archive, dir + "/target", report), UnpackResult::Done);
        wxArrayString written;
        wxDir::GetAllFiles(dir, &written, "", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        written.Remove(archive);
        for (wxString& file : written)
            file = file.Mid(dir.length() + 1);
        written.Sort();
        wxString expected;
        for (const wxString& member : wxSplit(layout.offered, ',', '\0'))
            expected << (expected.empty() ? "" : ",") << "target/" << member;
        EXPECT_EQ(wxJoin(written, ',').utf8_string(), expected.utf8_string());
        EXPECT_TRUE(report.failed.empty()) << wxJoin(report.failed, ',');
    }
}

}  // namespace
