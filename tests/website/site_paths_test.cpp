// The web root, the target folder and its removal, and the text page names.

#include "support/test_env.h"
#include "support/user_access.h"
#include "files/remove_tree.h"
#include "website/site_paths.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pins down how the website builder picks and clears its output folder and names its text pages.
// The WebRoot and TextPageNames tests run tables of strings through the functions and touch no
// files. The Target tests work on disk: the fixture makes a temporary folder holding a project, a
// test puts something at a name such as "web" beside it, and EvaluateTarget must classify it or
// RemoveTree delete it. Results pass through U so that mismatches are compared and printed as
// UTF-8.
std::string U(const wxString& s)
{
    return s.utf8_string();
}

// Uses lstat, so a link counts as existing even when what it points at is gone.
bool Exists(const wxString& path)
{
    struct stat st;
    return lstat(path.fn_str(), &st) == 0;
}

// A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test runs
// on.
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
    // Only one leading dot goes, so "..x" keeps ".x" and ".." becomes ".", which WebRootProblem
    // refuses in the next test. Spaces are dropped ("my site" gives "mysite"), while "a/../.."
    // comes through unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(U(NormaliseWebRoot(wxString::FromUTF8(c.typed))), c.kept) << c.typed;
}

TEST(WebRoot, OnlyOneFolderNameIsAccepted)
{
    for (const char* bad : {"", ".", "..", "a/../..", "a/b", "/", "a\\b"})
        EXPECT_FALSE(WebRootProblem(bad).empty()) << bad;
    // "..." is an ordinary folder name; only "." and ".." are special. FromUTF8 is needed for the
    // Greek name.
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
        // ALinkAtTheTargetIsRemovedItselfOnly reads this text back to prove that the project was
        // not touched.
        testenv::WriteFile(project + "/text.txt", "keep me\n");
    }
    // Looks at the disk anew on every call, so a test must call it again after changing the
    // folder.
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
    // The expected path goes through RealPath because the temporary folder may itself be reached
    // through a link.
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

    // With the file gone, the empty folder made next is the only entry that can give HasEntries.
    wxRemoveFile(base + "/web/empty.txt");
    wxFileName::Mkdir(base + "/web/sub", 0777);  // so does an empty folder
    EXPECT_EQ(Evaluate().kind, TargetKind::HasEntries);
}

TEST_F(Target, AnUnreadableEntryStillCountsAsAnEntry)
{
    wxFileName::Mkdir(base + "/web/locked", 0777, wxPATH_MKDIR_FULL);
    chmod((base + "/web/locked").fn_str(), 0);
    EXPECT_EQ(Evaluate().kind, TargetKind::HasEntries);
    // Gives the rights back so that the folder can be cleaned up; the EXPECT above does not stop
    // the test, so this runs even when it fails.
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
    // Parent plus the folder's own name is base again, which holds the project. The ".." in the
    // path means a plain text comparison would miss it.
    EXPECT_EQ(EvaluateTarget(base + "/..", wxFileName(base).GetFullName(), project, "").kind, TargetKind::Refused);
    // The home folder.
    EXPECT_EQ(Evaluate("project", base + "/project").kind, TargetKind::Refused);
    // The project is passed empty, so the refusal can only come from the home folder.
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
    // The link points at the project, yet the target is not Refused: the link itself is judged,
    // not the folder behind it.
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
    // A dot file has to be removed too, or its folder would not be empty and could not go.
    testenv::WriteFile(base + "/web/.hidden", "x");
    testenv::WriteFile(base + "/web/deep/deeper/a.html", "x");
    Link(outside + "/survivor.txt", base + "/web/deep/file_link");
    // Following this link would delete survivor.txt, which lies outside the tree being removed.
    Link(outside, base + "/web/deep/dir_link");
    wxString failed;
    ASSERT_TRUE(RemoveTree(base + "/web", failed)) << U(failed);
    EXPECT_FALSE(Exists(base + "/web"));
    EXPECT_EQ(testenv::ReadFile(outside + "/survivor.txt"), "still here");
}

// Another user's folder in the site, closed to the user, is not opened up:
// its file stays, and the removal names it.
TEST_F(Target, AFailedRemovalNamesThePath)
{
    using namespace testenv::team;
    if (!testenv::IsAdministrator())
        GTEST_SKIP() << "only the administrator can give a folder to another user";
    const testenv::AccessRoot root;
    root.Folder("web", kMe, kMyGroup, 0755);
    root.Folder("web/theirs", kOther, kOtherGroup, 0755);
    testenv::WriteFile(root.path + "/web/theirs/inside.txt", "x");
    // Deleting a file needs write permission on its folder, so at 0555 kMe can list inside.txt but
    // not remove it.
    ASSERT_EQ(::chmod((root.path + "/web/theirs").fn_str(), 0555), 0);
    EXPECT_TRUE(testenv::AsUser(kMe, {kMyGroup}, [&] {
        wxString failed;
        const bool removed = RemoveTree(root.path + "/web", failed);
        // The path reported is the file that could not be deleted, not the folders above it that
        // stay as a result. The verdict is returned as a bool for the EXPECT outside.
        return !removed && failed == root.path + "/web/theirs/inside.txt";
    }));
    EXPECT_EQ(testenv::ReadFile(root.path + "/web/theirs/inside.txt"), "x");
    // Unchanged bits show that the removal did not try to open the folder up.
    EXPECT_EQ(testenv::ModeOf(root.path + "/web/theirs") & 07777, 0555u);
}

TEST(TextPageNames, UniqueInItemOrder)
{
    wxArrayString items;
    for (const char* e : {"x/a.txt", "y/a.txt", "a", "/abs/b.c.txt", ".txt", "https://example.org/dir/page.html?q=1",
                          "https://example.org/", "texts.zip#zip:sub/c.txt", "file:///tmp/my%20file.txt",
                          "with space #1 %x \"q\".txt", "texts.zip#zip:d#e:f.txt"})
        items.Add(wxString::FromUTF8(e));
    // A name is the last path part without its extension, and repeats get _2, _3. Where nothing is
    // left, the item's position counted from 1 is used: ".txt" is fifth, so "text5". A file URL is
    // decoded ("my%20file" gives "my file"), but the "%x" of a plain path stays.
    const std::vector<wxString> names = TextPageNames(items);
    const char* expected[] = {
        "a", "a_2", "a_3", "b.c", "text5", "page", "text7", "c", "my file", "with space #1 %x \"q\"", "d#e:f"};
    // Must stop the test on a mismatch, as the loop indexes expected by the size of names.
    ASSERT_EQ(names.size(), std::size(expected));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(U(names[i]), expected[i]) << i;
}

// As encodeURIComponent encodes a name: what Next matches its public files
// by, and what a plain file server decodes.
TEST(TextPageNames, PercentEncodedForLinks)
{
    const struct {
        const char* name;
        const char* link;
    } cases[] = {
        {"a b#%\"<é", "a%20b%23%25%22%3C%C3%A9"},
        {"plain-name_1.x~", "plain-name_1.x~"},
        {"Genesis (KJV)", "Genesis%20(KJV)"},
        {"copy (2)", "copy%20(2)"},
        {"Jonah's book", "Jonah's%20book"},
        {"wow!*", "wow!*"},
        {"a&b=c?d+e,f;g:h@i$j/k", "a%26b%3Dc%3Fd%2Be%2Cf%3Bg%3Ah%40i%24j%2Fk"},
        {"[x]{y}|z^`\\", "%5Bx%5D%7By%7D%7Cz%5E%60%5C"},
        {"tab\tnl\n", "tab%09nl%0A"},
        {"Ελληνικά 𝄞", "%CE%95%CE%BB%CE%BB%CE%B7%CE%BD%CE%B9%CE%BA%CE%AC%20%F0%9D%84%9E"},
    };
    // Encoding works on UTF-8 bytes, so "é" becomes %C3%A9. "/" becomes %2F, which keeps a name
    // within one path segment.
    for (const auto& c : cases)
        EXPECT_EQ(U(PercentEncode(wxString::FromUTF8(c.name))), c.link) << c.name;
}

}  // namespace
