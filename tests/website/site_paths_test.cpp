// The web root, the target folder and its removal, and the text page names.

#include "support/test_env.h"
#include "files/remove_tree.h"
#include "website/site_paths.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string U(const wxString& s)
{
    return s.utf8_string();
}

bool Exists(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0;
}

void Link(const wxString& to, const wxString& at)
{
    ASSERT_EQ(symlink(to.fn_str(), at.fn_str()), 0);
}

TEST(WebRoot, IsNormalisedAsTyped)
{
    // Nothing left stays empty (refused by the builder), never a name of its own.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {".site", "site"}, {"my site", "mysite"}, {"..x", ".x"}, {"", ""},           {".", ""},
        {" ", ""},         {"web", "web"},        {"..", "."},   {"a/../..", "a/../.."}, {".hidden", "hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(NormaliseWebRoot(wxString::FromUTF8(c.typed))), c.kept) << c.typed;
}

TEST(WebRoot, OnlyOneFolderNameIsAccepted)
{
    for (const char* bad : {"", ".", "..", "a/../..", "a/b", "/", "a\\b"})
        EXPECT_FALSE(WebRootProblem(bad).empty()) << bad;
    for (const char* good : {"web", ".x", "...", "site-1", "Ελληνικά"})
        EXPECT_TRUE(WebRootProblem(wxString::FromUTF8(good)).empty()) << good;
}

class Target : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = testenv::MakeTempDir("website_target");
        project = base + "/project";
        wxFileName::Mkdir(project, 0777);
        testenv::WriteFile(project + "/text.txt", "keep me\n");
    }
    TargetState Evaluate(const wxString& root = "web", const wxString& home = wxString())
    {
        return EvaluateTarget(base, root, project, home);
    }
    wxString base, project;
};

TEST_F(Target, StatesOfTheFolder)
{
    TargetState s = Evaluate();
    EXPECT_EQ(s.kind, TargetKind::Missing);
    EXPECT_EQ(U(s.target), U(RealPath(base) + "/web"));
    EXPECT_TRUE(s.message.empty());
    EXPECT_TRUE(s.okEnabled());
    EXPECT_FALSE(s.removeFirst());

    wxFileName::Mkdir(base + "/web", 0777);
    s = Evaluate();
    EXPECT_EQ(s.kind, TargetKind::Empty);
    EXPECT_FALSE(s.removeFirst());

    testenv::WriteFile(base + "/web/empty.txt", "");  // a zero-byte file counts
    s = Evaluate();
    EXPECT_EQ(s.kind, TargetKind::HasEntries);
    EXPECT_EQ(U(s.message), "This subdirectory 'web', and its contents will be deleted");
    EXPECT_TRUE(s.removeFirst());
    EXPECT_TRUE(s.okEnabled());

    wxRemoveFile(base + "/web/empty.txt");
    wxFileName::Mkdir(base + "/web/sub", 0777);  // so does an empty folder
    EXPECT_EQ(Evaluate().kind, TargetKind::HasEntries);
}

TEST_F(Target, AnUnreadableEntryStillCountsAsAnEntry)
{
    wxFileName::Mkdir(base + "/web/locked", 0777, wxPATH_MKDIR_FULL);
    chmod((base + "/web/locked").fn_str(), 0);
    EXPECT_EQ(Evaluate().kind, TargetKind::HasEntries);
    chmod((base + "/web/locked").fn_str(), 0700);
}

TEST_F(Target, RefusedPlaces)
{
    testenv::WriteFile(base + "/web", "a file");
    TargetState s = Evaluate();
    EXPECT_EQ(s.kind, TargetKind::Refused);
    EXPECT_FALSE(s.okEnabled());
    EXPECT_EQ(U(s.message), "'web' is a file, not a folder.");

    // The project folder itself, or a folder holding it.
    EXPECT_EQ(Evaluate("project").kind, TargetKind::Refused);
    EXPECT_EQ(EvaluateTarget(base + "/..", wxFileName(base).GetFullName(), project, "").kind, TargetKind::Refused);
    // The home folder.
    EXPECT_EQ(Evaluate("project", base + "/project").kind, TargetKind::Refused);
    EXPECT_EQ(EvaluateTarget(wxFileName(base).GetPath(), wxFileName(base).GetFullName(), "", base).kind,
              TargetKind::Refused);
    // No website folder, or one that does not exist; bad roots.
    EXPECT_EQ(EvaluateTarget("", "web", project, "").kind, TargetKind::Refused);
    EXPECT_EQ(EvaluateTarget(base + "/nowhere", "web", project, "").kind, TargetKind::Refused);
    for (const char* root : {"..", ".", "a/../..", ""})
        EXPECT_EQ(Evaluate(root).kind, TargetKind::Refused) << root;
}

TEST_F(Target, ALinkAtTheTargetIsRemovedItselfOnly)
{
    Link(project, base + "/web");
    TargetState s = Evaluate();
    EXPECT_EQ(s.kind, TargetKind::HasEntries);
    EXPECT_EQ(s.question, "Remove the link " + s.target + "? What it points at stays as it is.");
    wxString failed;
    ASSERT_TRUE(RemoveTree(s.target, failed)) << U(failed);
    EXPECT_FALSE(Exists(base + "/web"));
    EXPECT_EQ(testenv::ReadFile(project + "/text.txt"), "keep me\n");
}

TEST_F(Target, RemovalNeverEntersALinkInside)
{
    const wxString outside = base + "/outside";
    wxFileName::Mkdir(outside, 0777);
    testenv::WriteFile(outside + "/survivor.txt", "still here");
    wxFileName::Mkdir(base + "/web/deep/deeper", 0777, wxPATH_MKDIR_FULL);
    testenv::WriteFile(base + "/web/.hidden", "x");
    testenv::WriteFile(base + "/web/deep/deeper/a.html", "x");
    Link(outside + "/survivor.txt", base + "/web/deep/file_link");
    Link(outside, base + "/web/deep/dir_link");
    wxString failed;
    ASSERT_TRUE(RemoveTree(base + "/web", failed)) << U(failed);
    EXPECT_FALSE(Exists(base + "/web"));
    EXPECT_EQ(testenv::ReadFile(outside + "/survivor.txt"), "still here");
}

TEST_F(Target, AFailedRemovalNamesThePath)
{
    wxFileName::Mkdir(base + "/web/locked", 0777, wxPATH_MKDIR_FULL);
    testenv::WriteFile(base + "/web/locked/inside.txt", "x");
    chmod((base + "/web/locked").fn_str(), 0500);
    wxString failed;
    const bool removed = RemoveTree(base + "/web", failed);
    chmod((base + "/web/locked").fn_str(), 0700);
    if (geteuid() == 0)
        GTEST_SKIP() << "root removes anything";
    EXPECT_FALSE(removed);
    EXPECT_EQ(U(failed), U(base + "/web/locked/inside.txt"));
}

TEST(TextPageNames, UniqueInItemOrder)
{
    wxArrayString items;
    for (const char* e : {"x/a.txt", "y/a.txt", "a", "/abs/b.c.txt", ".txt", "https://example.org/dir/page.html?q=1",
                          "https://example.org/", "texts.zip#zip:sub/c.txt", "file:///tmp/my%20file.txt",
                          "with space #1 %x \"q\".txt", "texts.zip#zip:d#e:f.txt"})
        items.Add(wxString::FromUTF8(e));
    const std::vector<wxString> names = TextPageNames(items);
    const char* expected[] = {
        "a", "a_2", "a_3", "b.c", "text5", "page", "text7", "c", "my file", "with space #1 %x \"q\"", "d#e:f"};
    ASSERT_EQ(names.size(), std::size(expected));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(U(names[i]), expected[i]) << i;
}

TEST(TextPageNames, PercentEncodedForLinks)
{
    EXPECT_EQ(U(PercentEncode(wxString::FromUTF8("a b#%\"<é"))), "a%20b%23%25%22%3C%C3%A9");
    EXPECT_EQ(U(PercentEncode("plain-name_1.x~")), "plain-name_1.x~");
}

}  // namespace
