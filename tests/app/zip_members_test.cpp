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
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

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

// An archive cut short anywhere, or whose end record points at a directory
// shorter than one signature, is no archive; its bytes are read only within
// what the file holds (the sanitizer build reports any read past them).
TEST(ZipMembers, TruncatedArchivesAreNotArchives)
{
    const wxString dir = testenv::MakeTempDir("truncated");
    const wxString whole = dir + "/whole.zip";
    {
        wxFFileOutputStream file(whole);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("sub/one.txt");
        zip.Write("one\n", 4);
        zip.Close();
    }
    const std::string bytes = testenv::ReadFile(whole);
    wxArrayString members;
    wxString error;
    ASSERT_TRUE(ZipTextMembers(whole, members, error)) << error;
    ASSERT_EQ(members.size(), 1u);

    std::vector<std::string> archives;
    // The end record, at offset 3, says the directory is the 3 bytes at 0.
    archives.push_back(std::string("PK\x01PK\x05\x06\0\0\0\0\x01\0\x01\0\x03\0\0\0\0\0\0\0\0\0", 25));
    for (size_t length = 0; length < bytes.size(); ++length)
        archives.push_back(bytes.substr(0, length));
    for (const std::string& archive : archives) {
        SCOPED_TRACE(archive.size());
        const wxString path = dir + "/cut.zip";
        testenv::WriteFile(path, archive);
        EXPECT_FALSE(ZipTextMembers(path, members, error));
        EXPECT_EQ(error, "'" + path + "' is not a zip archive.");
        EXPECT_TRUE(members.empty());
    }
}

}  // namespace
