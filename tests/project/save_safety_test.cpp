// Every file the program writes is written beside its target and renamed
// over it once complete: a full disk leaves the old file as it was and
// nothing else behind, and a replaced file keeps its permission bits.

#include "alphabet/alphabet_file.h"
#include "app/myframe_core.h"
#include "project/font_host.h"
#include "support/disk_limit.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>

namespace {

// Bytes that do not compress, so an archive grows with them.
std::string Noise(size_t n)
{
    std::string bytes(n, '\0');
    uint32_t x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>('a' + (x >> 16) % 26);
    }
    return bytes;
}

size_t FileCount(const wxString& dir)
{
    wxArrayString names;
    return wxDir::GetAllFiles(dir, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

mode_t Mode(const wxString& path)
{
    struct stat st {};
    stat(path.fn_str(), &st);
    return st.st_mode & 07777;
}

struct Frame {
    Frame() : core(app, host) {}
    Kiv5AppCore app;
    FontHost host;
    MyFrameCore core;
};

TEST(SaveSafety, AFullDiskLeavesTheOldProjectAndNothingElse)
{
    Frame f;
    const wxString dir = testenv::MakeTempDir("fulldisk"), measure = testenv::MakeTempDir("measure");
    for (const wxString& folder : {dir, measure})
        testenv::WriteFile(folder + "/item.txt", Noise(5000));
    f.core.m_project.urllist.Add("item.txt");
    f.core.m_project.enc.Add("UTF8");
    for (const wxString name : {"p.zip", "p.kiv"}) {
        const bool zipped = name == "p.zip";
        auto save = [&](const wxString& folder) {
            f.core.m_projectDirectory = folder;
            const wxString target = folder + "/" + name;
            return zipped ? f.core.Data2XMLZipFile(f.core.m_project, target, 0)
                          : f.core.Data2XML(f.core.m_project, target, 0);
        };
        ASSERT_TRUE(save(measure));
        const rlim_t size = wxFileName::GetSize(measure + "/" + name).GetValue();
        // The disk fills while the project file, the items or the
        // archive's directory are written.
        for (rlim_t room : {rlim_t(300), size / 2, size - 10}) {
            const wxString target = dir + "/" + name;
            testenv::WriteFile(target, "old");
            f.host.messages.clear();
            bool saved = true;
            {
                DiskLimit limit(room);
                saved = save(dir);
            }
            EXPECT_FALSE(saved) << name << " " << room;
            EXPECT_EQ(testenv::ReadFile(target), "old") << name;
            EXPECT_EQ(FileCount(dir), zipped ? 2u : 3u) << name;
            ASSERT_EQ(f.host.messages.size(), 1u);
            EXPECT_TRUE(f.host.messages[0].Contains(target));
        }
    }
}

TEST(SaveSafety, AReplacedFileKeepsItsPermissionBits)
{
    Frame f;
    const wxString dir = testenv::MakeTempDir("modes");
    const wxString project = dir + "/p.kiv", zip = dir + "/p.zip", alphabet = dir + "/a.dat";
    for (const wxString& path : {project, zip, alphabet}) {
        testenv::WriteFile(path, "old");
        chmod(path.fn_str(), 0600);
    }
    ASSERT_TRUE(f.core.Data2XML(f.core.m_project, project, 0));
    ASSERT_TRUE(f.core.Data2XMLZipFile(f.core.m_project, zip, 0));
    ASSERT_TRUE(WriteSchemesFile(alphabet, {RomanScheme("")}, nullptr));
    for (const wxString& path : {project, zip, alphabet}) {
        EXPECT_EQ(Mode(path), 0600u) << path;
        EXPECT_NE(testenv::ReadFile(path), "old") << path;
    }
    EXPECT_EQ(FileCount(dir), 3u);
}

}  // namespace
