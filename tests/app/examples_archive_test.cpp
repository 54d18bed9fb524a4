// The example projects unpacker: a good archive lands whole, hostile entries
// are refused and nothing lands outside the target folder.

#include "app/examples_archive.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Entry {
    const char* name;
    const char* data;       // null: a folder entry
    // Zero leaves the attributes as the toolkit sets them, for an ordinary file or folder.
    unsigned type = 0;      // a Unix file type for link and device entries
};

// Builds the archive in a temporary folder of its own and returns its path. The text "@/" is
// reserved for names to be made absolute, since the patch at the end replaces it wherever it
// occurs in the file.
wxString MakeArchive(const wxString& name, std::initializer_list<Entry> entries)
{
    const wxString path = testenv::MakeTempDir("zips_" + name) + "/" + name + ".zip";
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const Entry& e : entries) {
        // PutNextEntry takes ownership of the entry, so it is not deleted here. Its settings must
        // be made before that call, which writes the entry's header.
        auto* entry = new wxZipEntry(e.name);
        if (!e.data)
            entry->SetIsDir();
        // A zip entry made on Unix keeps its mode in the upper 16 bits of the external attributes,
        // hence the shift. The system is set to Unix because the mode has no meaning otherwise.
        // 0777 adds full permissions to the file type.
        if (e.type) {
            entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
            entry->SetExternalAttributes((e.type | 0777u) << 16);
        }
        zip.PutNextEntry(entry);
        // A folder has no data. The fifo entry has an empty string, so it is a non-folder entry of
        // zero bytes.
        if (e.data)
            zip.Write(e.data, strlen(e.data));
    }
    // Closing the zip stream writes the central directory into the file, so it comes before the
    // file is closed, and both come before the bytes are read back.
    zip.Close();
    file.Close();
    // The toolkit's writer makes every name relative: store a name beginning
    // with "@" as an absolute one by patching the bytes (same length).
    std::string bytes = testenv::ReadFile(path);
    // A name is stored twice, beside its data and in the central directory, so one replacement is
    // not enough. "@/abs.txt" becomes "//abs.txt"; the equal length keeps the recorded offsets and
    // name sizes right.
    for (size_t at = bytes.find("@/"); at != std::string::npos; at = bytes.find("@/", at))
        bytes.replace(at, 2, "//");
    testenv::WriteFile(path, bytes);
    return path;
}

TEST(ExamplesArchive, GoodArchiveUnpacksAndReplacesExampleFiles)
{
    const wxString zip = MakeArchive("good", {{"demo/", nullptr}, {"demo/demo.kiv", "project"},
                                              {"demo/texts/", nullptr}, {"demo/texts/a.txt", "text"}});
    const wxString target = testenv::MakeTempDir("good_target");
    // Not in the archive, so unpacking must leave it as it is, unlike demo.kiv below, which the
    // archive also holds.
    testenv::WriteFile(target + "/mine.txt", "keep");
    wxFileName::Mkdir(target + "/demo", wxS_DIR_DEFAULT, 0);
    testenv::WriteFile(target + "/demo/demo.kiv", "old example");
    UnpackReport report;
    ASSERT_EQ(UnpackArchive(zip, target, report), UnpackResult::Done);
    // The archive has four entries; the two folders are not counted as written.
    EXPECT_EQ(report.written, 2);
    EXPECT_TRUE(report.refused.empty());
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(testenv::ReadFile(target + "/demo/demo.kiv"), "project");
    EXPECT_EQ(testenv::ReadFile(target + "/demo/texts/a.txt"), "text");
    EXPECT_EQ(testenv::ReadFile(target + "/mine.txt"), "keep");
}

TEST(ExamplesArchive, HostileEntriesAreRefusedAndNothingLandsOutside)
{
    // Target and outside share a parent made for this test, so "../evil.txt" would land in root,
    // where its absence can be checked.
    const wxString root = testenv::MakeTempDir("hostile");
    const wxString target = root + "/target";
    const wxString outside = root + "/outside";
    wxFileName::Mkdir(target, wxS_DIR_DEFAULT, 0);
    wxFileName::Mkdir(outside, wxS_DIR_DEFAULT, 0);
    // A folder of the target that is a link to a folder outside it, and a
    // file that is a link to a file outside.
    ASSERT_EQ(::symlink(outside.fn_str(), (target + "/linked").fn_str()), 0);
    // Written before the link to it is made. Unpacking "victim.txt" through that link would change
    // this text, which is read again at the end.
    testenv::WriteFile(outside + "/victim.txt", "safe");
    ASSERT_EQ(::symlink((outside + "/victim.txt").fn_str(), (target + "/victim.txt").fn_str()), 0);

    const wxString zip = MakeArchive("hostile", {{"../evil.txt", "x"},
                                                 {"demo/../../evil2.txt", "x"},
                                                 {"@/abs.txt", "x"},
                                                 {"link", "/etc/passwd", S_IFLNK},
                                                 {"fifo", "", S_IFIFO},
                                                 {"linked/inside.txt", "x"},
                                                 {"linked/new/deep.txt", "x"},
                                                 {"linked/sub/", nullptr},
                                                 {"victim.txt", "overwritten"},
                                                 {"ok.txt", "fine"}});
    UnpackReport report;
    // Refused entries do not make the unpacking fail: the result is still Done. Of the ten entries
    // nine are refused and ok.txt, the last, is written, so a refusal does not stop the ones after
    // it either.
    ASSERT_EQ(UnpackArchive(zip, target, report), UnpackResult::Done);
    EXPECT_EQ(report.written, 1);
    EXPECT_EQ(report.refused.size(), 9u) << wxJoin(report.refused, ',');
    EXPECT_EQ(testenv::ReadFile(target + "/ok.txt"), "fine");
    EXPECT_FALSE(wxFileName::Exists(root + "/evil.txt"));
    EXPECT_FALSE(wxFileName::Exists(root + "/evil2.txt"));
    EXPECT_FALSE(wxFileName::Exists("/abs.txt"));
    EXPECT_FALSE(wxFileName::Exists(target + "/link"));
    EXPECT_FALSE(wxFileName::Exists(target + "/fifo"));
    EXPECT_FALSE(wxFileName::Exists(outside + "/inside.txt"));
    EXPECT_FALSE(wxFileName::Exists(outside + "/sub"));
    // For "linked/new/deep.txt" it is not enough that the file is missing: the folder "new" must
    // not have been made through the link on the way to it.
    EXPECT_FALSE(wxFileName::Exists(outside + "/new"));
    EXPECT_EQ(testenv::ReadFile(outside + "/victim.txt"), "safe");
    // An absolute name is refused outright, not cut down to a relative one and unpacked inside the
    // target.
    EXPECT_FALSE(wxFileName::Exists(target + "/abs.txt"));
}

TEST(ExamplesArchive, FoldersWithoutTheirEntriesAndBadArchives)
{
    // An archive made without folder entries: each file's folders are made.
    const wxString zip =
        MakeArchive("nofolder", {{"demo/demo.kiv", "project"}, {"demo/texts/deep/a.txt", "text"}, {"top.txt", "t"}});
    const wxString target = testenv::MakeTempDir("nofolder_target");
    UnpackReport report;
    ASSERT_EQ(UnpackArchive(zip, target, report), UnpackResult::Done);
    EXPECT_EQ(report.written, 3);
    EXPECT_TRUE(report.failed.empty()) << wxJoin(report.failed, ',');
    EXPECT_EQ(testenv::ReadFile(target + "/demo/demo.kiv"), "project");
    // None of the folders demo, texts and deep has an entry in the archive, so a whole chain has
    // to be made for one file.
    EXPECT_EQ(testenv::ReadFile(target + "/demo/texts/deep/a.txt"), "text");
    EXPECT_EQ(testenv::ReadFile(target + "/top.txt"), "t");

    const wxString dir = testenv::MakeTempDir("bad_archives");
    testenv::WriteFile(dir + "/text.zip", "this is not an archive at all");
    UnpackReport none;
    // A file that is not there and a file that can be read but is no zip give different results,
    // and neither adds to the written count in the shared report.
    EXPECT_EQ(UnpackArchive(dir + "/missing.zip", target, none), UnpackResult::CannotOpen);
    EXPECT_EQ(UnpackArchive(dir + "/text.zip", target, none), UnpackResult::NotAnArchive);
    EXPECT_EQ(none.written, 0);
}

}  // namespace
