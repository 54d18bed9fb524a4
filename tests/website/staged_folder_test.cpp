// A website built beside its target: the old site stays until the new one
// is whole, and a build that is killed leaves nothing the next one keeps.

#include "files/remove_tree.h"
#include "support/test_env.h"
#include "website/staged_folder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

wxString OldSite(const wxString& parent)
{
    const wxString target = parent + "/web";
    wxFileName::Mkdir(target + "/texts", 0777, wxPATH_MKDIR_FULL);
    testenv::WriteFile(target + "/index.html", "old");
    testenv::WriteFile(target + "/texts/a.html", "old a");
    return target;
}

}  // namespace

TEST(StagedFolder, TheOldSiteStaysUntilTheNewOneIsWhole)
{
    for (const bool hadSite : {true, false}) {
        const wxString parent = testenv::MakeTempDir("staged");
        const wxString target = hadSite ? OldSite(parent) : parent + "/web";
        StagedFolder staged(target);
        ASSERT_TRUE(staged.IsOk());
        EXPECT_EQ(wxFileName(staged.Path()).GetPath(), parent);
        testenv::WriteFile(staged.Path() + "/index.html", "new");
        if (hadSite) {
            EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "old");
            EXPECT_EQ(testenv::ReadFile(target + "/texts/a.html"), "old a");
        }
        wxString error;
        ASSERT_TRUE(staged.Commit(error)) << error;
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
        EXPECT_FALSE(wxFileName::DirExists(target + "/texts"));
        EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
    }
}

TEST(StagedFolder, AFailedBuildLeavesTheOldSiteAndNothingElse)
{
    const wxString parent = testenv::MakeTempDir("staged_failed");
    const wxString target = OldSite(parent);
    {
        StagedFolder staged(target);
        testenv::WriteFile(staged.Path() + "/index.html", "half");
    }
    EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "old");
    EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
}

// A build of another copy of the program in another PID namespace (its
// process looks ended from here) holds the lock file in its folder and
// keeps its folder. A folder under such a name without the lock file its
// maker makes in it is no build's (a folder of the user's that another user
// renamed there): it keeps its files.
TEST(StagedFolder, TheNextBuildRemovesWhatAKilledBuildLeft)
{
    const wxString parent = testenv::MakeTempDir("staged_killed");
    const wxString target = OldSite(parent);
    const pid_t child = ::fork();
    if (child == 0) {
        StagedFolder staged(target);
        testenv::WriteFile(staged.Path() + "/index.html", "half");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "old");
    ASSERT_EQ(testenv::EntriesOf(parent).size(), 2u);
    // Builds of a process that ended: one holds its lock, one does not; and
    // a folder without a lock file.
    const wxString live = wxString::Format(".tarvelo-%d-900001.site", static_cast<int>(child));
    const wxString left = wxString::Format(".tarvelo-%d-900002.site", static_cast<int>(child));
    const wxString bare = wxString::Format(".tarvelo-%d-900003.site", static_cast<int>(child));
    ASSERT_TRUE(wxFileName::Mkdir(parent + "/" + bare));
    testenv::WriteFile(parent + "/" + bare + "/index.html", "half");
    int liveFd = -1;
    for (const wxString& name : {live, left}) {
        ASSERT_TRUE(wxFileName::Mkdir(parent + "/" + name));
        testenv::WriteFile(parent + "/" + name + "/.tarvelo.lock", "");
        if (name == live) {
            liveFd = ::open((parent + "/" + name + "/.tarvelo.lock").fn_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);
        }
    }

    StagedFolder next(target);
    ASSERT_TRUE(next.IsOk());
    wxArrayString expected;
    for (const wxString& name : {next.Path().AfterLast('/'), live, bare, wxString("web")})
        expected.Add(name);
    expected.Sort();
    EXPECT_EQ(testenv::EntriesOf(parent), expected);
    EXPECT_EQ(testenv::ReadFile(parent + "/" + bare + "/index.html"), "half");
    ::close(liveFd);
    // The folder it builds holds its own lock; what it builds does not.
    wxString error;
    ASSERT_TRUE(next.Commit(error)) << error;
    EXPECT_EQ(testenv::EntriesOf(target), wxArrayString());
}

// A link in the target's place is replaced by the new site; what it points
// at stays as it was. The folders of a live build and another program's
// hidden folders are not the leftovers of a killed build.
TEST(StagedFolder, ALinkGoesAndWhatItNamesStays)
{
    const wxString parent = testenv::MakeTempDir("staged_link");
    const wxString elsewhere = OldSite(testenv::MakeTempDir("staged_elsewhere"));
    const wxString target = parent + "/web";
    ASSERT_EQ(::symlink(elsewhere.fn_str(), target.fn_str()), 0);
    const wxString live = wxString::Format(".tarvelo-%d-1.site", static_cast<int>(::getppid()));
    for (const wxString& name : {live, wxString(".x.site"), wxString(".tarvelo-x-1.site")})
        ASSERT_TRUE(wxFileName::Mkdir(parent + "/" + name));

    StagedFolder staged(target);
    ASSERT_TRUE(staged.IsOk());
    testenv::WriteFile(staged.Path() + "/index.html", "new");
    wxString error;
    ASSERT_TRUE(staged.Commit(error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    struct stat st {};
    ASSERT_EQ(::lstat(target.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));  // a folder now, no longer a link
    EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
    EXPECT_EQ(testenv::ReadFile(elsewhere + "/index.html"), "old");
    EXPECT_EQ(testenv::ReadFile(elsewhere + "/texts/a.html"), "old a");
    wxArrayString expected;
    for (const wxString& name : {live, wxString(".x.site"), wxString(".tarvelo-x-1.site"), wxString("web")})
        expected.Add(name);
    expected.Sort();
    EXPECT_EQ(testenv::EntriesOf(parent), expected);
}

// Another copy of the program (in another PID namespace, its search for
// leftovers took the old site at its hidden name) may remove the old site
// before this build comes to it: the build is whole, and says nothing failed.
TEST(StagedFolder, AnOldSiteAlreadyRemovedByAnotherIsNoFailure)
{
    const wxString parent = testenv::MakeTempDir("staged_gone");
    const wxString target = OldSite(parent);
    StagedFolder staged(target);
    ASSERT_TRUE(staged.IsOk());
    testenv::WriteFile(staged.Path() + "/index.html", "new");
    const wxString hidden = staged.Path();
    bool removed = false;
    SetRemovalHookForTests([&](const char*) {
        if (!removed)
            removed = wxFileName::Rmdir(hidden, wxPATH_RMDIR_RECURSIVE);
    });
    wxString error;
    const bool committed = staged.Commit(error);
    SetRemovalHookForTests(nullptr);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(committed);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
    EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
}

// An old site of another user's (in a web root that a group may write)
// gives the target's place to the new one and stays whole where it went,
// with a message; only the user's own is removed.
TEST(StagedFolder, AnotherUsersOldSiteStaysWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const wxString parent = testenv::MakeTempDir("staged_theirs");
    const wxString target = OldSite(parent);
    ASSERT_EQ(::lchown(target.fn_str(), 4242, 4242), 0);
    StagedFolder staged(target);
    ASSERT_TRUE(staged.IsOk());
    testenv::WriteFile(staged.Path() + "/index.html", "new");
    const wxString hidden = staged.Path();
    wxString error;
    ASSERT_TRUE(staged.Commit(error)) << error;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
    EXPECT_EQ(testenv::ReadFile(hidden + "/index.html"), "old");
    EXPECT_EQ(testenv::ReadFile(hidden + "/texts/a.html"), "old a");
}
