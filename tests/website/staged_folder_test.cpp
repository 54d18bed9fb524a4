// A website built beside its target: the old site stays until the new one
// is whole, and a build that is killed leaves nothing the next one keeps.

#include "files/remove_tree.h"
#include "files/work_names.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "website/staged_folder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

wxString OldSite(const wxString& parent)
{
    const wxString target = parent + "/web";
    wxFileName::Mkdir(target + "/texts", 0777, wxPATH_MKDIR_FULL);
    testenv::WriteFile(target + "/index.html", "old");
    testenv::WriteFile(target + "/texts/a.html", "old a");
    return target;
}

// The entries of a whole site, as OldSite and WritePagesAt make them (no
// lock file).
wxArrayString SiteEntries()
{
    wxArrayString names;
    names.Add("index.html");
    names.Add("texts");
    return names;
}

// The old site's entries and texts, as OldSite made them.
void ExpectOldSite(const wxString& folder)
{
    EXPECT_EQ(testenv::EntriesOf(folder), SiteEntries());
    EXPECT_EQ(testenv::ReadFile(folder + "/index.html"), "old");
    EXPECT_EQ(testenv::ReadFile(folder + "/texts/a.html"), "old a");
}

// A folder of the user's with files, as another user finds it.
wxString MyFolder()
{
    const wxString mine = testenv::MakeTempDir("mine") + "/folder";
    wxFileName::Mkdir(mine, 0777);
    testenv::WriteFile(mine + "/index.html", "mine");
    testenv::WriteFile(mine + "/notes.txt", "mine");
    return mine;
}

void ExpectMyFolder(const wxString& mine)
{
    wxArrayString names;
    names.Add("index.html");
    names.Add("notes.txt");
    EXPECT_EQ(testenv::EntriesOf(mine), names);
    EXPECT_EQ(testenv::ReadFile(mine + "/index.html"), "mine");
    EXPECT_EQ(testenv::ReadFile(mine + "/notes.txt"), "mine");
}

bool IsLink(const wxString& path)
{
    struct stat st {};
    return ::lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// A whole build of `target`: its folder made, a page written, and put in
// place.
void BuildAgain(const wxString& target, const std::string& page)
{
    StagedFolder next(target);
    ASSERT_TRUE(next.IsOk());
    testenv::WriteFile(next.Path() + "/index.html", page);
    wxString error;
    EXPECT_TRUE(next.Commit(error)) << error;
}

// Writes a site's pages, an index and a text under texts/, into the open
// folder `folder` as the site generator writes them: through its
// descriptor, never by a path.
bool WritePagesAt(int folder, const std::string& text)
{
    bool written = ::mkdirat(folder, "texts", 0777) == 0 || errno == EEXIST;
    const int texts = ::openat(folder, "texts", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    for (const auto& [dir, name] : {std::pair(folder, "index.html"), std::pair(texts, "a.html")}) {
        const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        written = written && fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0)
            ::close(fd);
    }
    if (texts >= 0)
        ::close(texts);
    return written && texts >= 0;
}

// A whole build of `target` with WritePagesAt: true where it is in place
// and nothing was said.
bool BuildPages(const wxString& target, const std::string& text)
{
    StagedFolder staged(target);
    wxString error;
    return staged.IsOk() && WritePagesAt(staged.Folder(), text) && staged.Commit(error) && error.empty();
}

// Builds `target` with WritePagesAt twice ("one", "two"), drops a third
// build unfinished (its hidden folder goes) and builds it again ("three"):
// true where each whole build was put in place.
bool BuildTwiceDropAndBuild(const wxString& target)
{
    bool built = BuildPages(target, "one") && BuildPages(target, "two");
    {
        StagedFolder dropped(target);
        built = built && dropped.IsOk() && WritePagesAt(dropped.Folder(), "dropped");
    }
    return built && BuildPages(target, "three");
}

// Who builds: the user the suite runs as, and, where it runs as the
// system's administrator, an ordinary user (in a child process).
struct Builder {
    const char* who;
    uid_t uid;
    gid_t gid;
};

std::vector<Builder> Builders()
{
    std::vector<Builder> builders{{"the suite's user", ::geteuid(), ::getegid()}};
    if (testenv::IsAdministrator())
        builders.push_back({"an ordinary user", testenv::team::kMe, testenv::team::kMyGroup});
    return builders;
}

// Runs `work` as the builder: true where it returned true.
bool As(const Builder& builder, const std::function<bool()>& work)
{
    return builder.uid == ::geteuid() ? work() : testenv::AsUser(builder.uid, {builder.gid}, work);
}

}  // namespace

// Also on file systems that cannot exchange two names, or whose renames
// take no flags at all (NFS).
TEST(StagedFolder, TheOldSiteStaysUntilTheNewOneIsWhole)
{
    const struct {
        bool twoRenames, plainRenames;
    } systems[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& system : systems) {
        for (const bool hadSite : {true, false}) {
            SCOPED_TRACE(wxString::Format("two renames %d, plain %d, old site %d", system.twoRenames,
                                          system.plainRenames, hadSite));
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
            SetCommitHookForTests(nullptr, system.twoRenames, system.plainRenames);
            const bool committed = staged.Commit(error);
            SetCommitHookForTests(nullptr);
            ASSERT_TRUE(committed) << error;
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
            EXPECT_FALSE(wxFileName::DirExists(target + "/texts"));
            EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
        }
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

// A file system that shows the folders the user makes as another user's
// (sshfs without idmap, NFS that squashes root) makes every hidden folder
// look swapped in: the build gives up after a few, says why, writes into
// none and leaves no more than those few.
TEST(StagedFolder, FoldersThatNeverShowAsTheUsersEndTheBuildAfterAFew)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const wxString parent = testenv::MakeTempDir("staged_never_mine");
    const wxString target = OldSite(parent);
    int made = 0;
    SetFolderMadeHookForTests([&](int dir, const char* name) {
        ++made;
        ASSERT_EQ(::fchownat(dir, name, 4243, 4243, AT_SYMLINK_NOFOLLOW), 0);
    });
    StagedFolder staged(target);
    SetFolderMadeHookForTests(nullptr);
    EXPECT_FALSE(staged.IsOk());
    EXPECT_EQ(made, 3);
    const wxString reason = staged.FailureReason();
    EXPECT_TRUE(reason.StartsWith("the folders the build made to build the site in were found not to be its own "
                                  "(not yours, or open to others) as it came to fill them; what stood in their places "
                                  "was left as it is: "))
        << reason;
    ExpectOldSite(target);
    int left = 0;
    for (const wxString& name : testenv::EntriesOf(parent)) {
        if (name == "web")
            continue;
        ++left;
        EXPECT_TRUE(name.StartsWith(".tarvelo-")) << name;
        EXPECT_EQ(testenv::EntriesOf(parent + "/" + name), wxArrayString()) << name;
        EXPECT_TRUE(reason.Contains(parent + "/" + name)) << name;
    }
    EXPECT_EQ(left, 3);
}

// A link in the target's place goes under a hidden name of its own to be
// removed. Another user who takes it out of its name first, puts a folder
// of the user's there, then takes the name again as that folder is to go
// back, leaves the folder under that hidden name: the message names it.
TEST(StagedFolder, WhatTwoRenamesLeaveAsTheOldLinkGoesIsNamed)
{
    const wxString parent = testenv::MakeTempDir("staged_link_renames");
    const wxString elsewhere = OldSite(testenv::MakeTempDir("staged_elsewhere"));
    const wxString target = parent + "/web";
    ASSERT_EQ(::symlink(elsewhere.fn_str(), target.fn_str()), 0);
    const wxString mine = MyFolder();
    StagedFolder staged(target);
    ASSERT_TRUE(staged.IsOk());
    testenv::WriteFile(staged.Path() + "/index.html", "new");
    wxString oldAt, kept;
    SetRemovalHookForTests([&](const char* name) {
        const wxString entry(name);
        if (oldAt.empty()) {  // the link, about to go under its hidden name
            oldAt = entry;
            ASSERT_EQ(::rename((parent + "/" + entry).fn_str(), (parent + "/link.moved").fn_str()), 0);
            ASSERT_EQ(::rename(mine.fn_str(), (parent + "/" + entry).fn_str()), 0);
        } else if (kept.empty()) {  // the folder, about to go back
            kept = entry;
            testenv::WriteFile(parent + "/" + oldAt, "theirs");
        }
    });
    wxString error;
    const bool committed = staged.Commit(error);
    SetRemovalHookForTests(nullptr);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(committed) << error;
    EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
    ExpectMyFolder(parent + "/" + kept);
    EXPECT_EQ(testenv::ReadFile(parent + "/" + oldAt), "theirs");
    EXPECT_EQ(testenv::ReadFile(elsewhere + "/index.html"), "old");
    EXPECT_EQ(error, wxString::Format("While the old site was removed, something else was renamed to %s in %s; it is "
                                      "kept as %s/%s.",
                                      oldAt, parent, parent, kept));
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

// A build killed as its site takes the target's place. Killed once the new
// site stands at the target's name, the old site holds its lock under a
// hidden name, and the next build removes it. On a file system that cannot
// exchange two names, killed between its two renames, the old site stands
// under a hidden name without a lock file: no later build removes it.
TEST(StagedFolder, AKillAsTheSiteGoesInPlaceLeavesTheOldSiteToTheNextBuildOnlyOnceItIsOut)
{
    const struct {
        const char* step;
        bool twoRenames;
        bool removedNext;  // the old site, by the next build
    } cases[] = {{"placed", false, true}, {"placed", true, true}, {"between", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.twoRenames ? ", two renames" : ", one exchange"));
        const wxString parent = testenv::MakeTempDir("staged_kill_commit");
        const wxString target = OldSite(parent);
        const pid_t child = ::fork();
        if (child == 0) {
            StagedFolder staged(target);
            testenv::WriteFile(staged.Path() + "/index.html", "new");
            SetCommitHookForTests(
                [&c](const char* step) {
                    if (std::strcmp(step, c.step) == 0)
                        ::kill(::getpid(), SIGKILL);
                },
                c.twoRenames);
            wxString error;
            staged.Commit(error);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        wxString oldAt;
        for (const wxString& name : testenv::EntriesOf(parent))
            if (testenv::ReadFile(parent + "/" + name + "/index.html") == "old")
                oldAt = parent + "/" + name;
        ASSERT_TRUE(wxFileName(oldAt).GetFullName().StartsWith(".tarvelo-")) << oldAt;
        EXPECT_EQ(wxFileExists(oldAt + "/.tarvelo.lock"), c.removedNext);
        EXPECT_EQ(testenv::ReadFile(target + "/index.html"), c.step == std::string("placed") ? "new" : "");

        for (const char* page : {"next", "last"})
            BuildAgain(target, page);
        EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "last");
        if (c.removedNext) {
            EXPECT_FALSE(wxFileName::Exists(oldAt));
        } else {
            ExpectOldSite(oldAt);
        }
    }
}

// Another user who may rename entries in the site's folder puts the build's
// folder aside just before it takes the target's place, and puts a link to a
// folder of the user's, or that folder itself, at its name. The build fails
// and says so; what was swapped in goes back to the hidden name and stays
// whole through later builds; the old site stays where it was without a lock
// file that would make it a leftover; the build's own folder is emptied
// where it was put.
TEST(StagedFolder, WhatIsSwappedInJustBeforeTheExchangeFailsTheBuildAndIsKept)
{
    for (const bool twoRenames : {false, true}) {
        for (const bool hadSite : {true, false}) {
            for (const bool link : {true, false}) {
                SCOPED_TRACE(wxString::Format("two renames %d, old site %d, link %d", twoRenames, hadSite, link));
                const wxString parent = testenv::MakeTempDir("staged_swapped");
                const wxString target = hadSite ? OldSite(parent) : parent + "/web";
                const wxString mine = MyFolder();
                wxString hidden, error;
                bool committed = true;
                {
                    StagedFolder staged(target);
                    ASSERT_TRUE(staged.IsOk());
                    hidden = staged.Path();
                    testenv::WriteFile(hidden + "/index.html", "new");
                    SetCommitHookForTests(
                        [&](const char* step) {
                            if (std::strcmp(step, "exchange") != 0)
                                return;
                            ASSERT_EQ(::rename(hidden.fn_str(), (hidden + ".aside").fn_str()), 0);
                            ASSERT_EQ(link ? ::symlink(mine.fn_str(), hidden.fn_str())
                                           : ::rename(mine.fn_str(), hidden.fn_str()),
                                      0);
                        },
                        twoRenames);
                    committed = staged.Commit(error);
                    SetCommitHookForTests(nullptr);
                }
                EXPECT_FALSE(committed);
                const wxString told = wxString::Format(
                    "The new site was not put in place: as it was to take the place of %s, something else was put "
                    "at the name of the folder it was built in, %s in %s. Everything was put back: %s is as it "
                    "was, and what was put at that name was left there.",
                    target, wxFileName(hidden).GetFullName(), parent, target);
                EXPECT_EQ(error, told);
                EXPECT_EQ(IsLink(hidden), link);
                if (hadSite) {
                    ExpectOldSite(target);
                } else {
                    EXPECT_FALSE(wxFileName::Exists(target));
                }
                EXPECT_EQ(testenv::EntriesOf(hidden + ".aside"), wxArrayString());
                for (const char* page : {"next", "last"})
                    BuildAgain(target, page);
                ExpectMyFolder(link ? mine : hidden);
            }
        }
    }
}

// Another user puts the old site aside just before the new one takes its
// place and renames a folder of the user's to the target's name: as the
// build looks at the target ("exchange"), or, on a file system that cannot
// exchange two names, in the moment between that look and the first of two
// renames ("checked"), which takes the folder out and puts it back. On a
// first build only the first moment is there. The build fails and says what
// it found; the folder keeps its files at the target's name; the old site
// stays where it was put, without a lock file that would make it a
// leftover.
TEST(StagedFolder, AFolderRenamedToTheTargetJustBeforeTheExchangeStaysThere)
{
    const struct {
        const char* step;
        bool hadSite, twoRenames, plainRenames;
    } cases[] = {
        {"exchange", false, false, false}, {"exchange", true, false, false}, {"checked", true, true, false},
        {"exchange", false, true, true},   {"checked", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s, old site %d, two renames %d, plain %d", c.step, c.hadSite, c.twoRenames,
                                      c.plainRenames));
        const wxString parent = testenv::MakeTempDir("staged_target_swapped");
        const wxString target = c.hadSite ? OldSite(parent) : parent + "/web";
        const wxString aside = parent + "/web.old";
        const wxString mine = MyFolder();
        wxString error;
        bool committed = true, moved = false;
        {
            StagedFolder staged(target);
            ASSERT_TRUE(staged.IsOk());
            testenv::WriteFile(staged.Path() + "/index.html", "new");
            SetCommitHookForTests(
                [&](const char* step) {
                    if (moved || std::strcmp(step, c.step) != 0)
                        return;
                    moved = true;
                    if (c.hadSite) {
                        ASSERT_EQ(::rename(target.fn_str(), aside.fn_str()), 0);
                    }
                    ASSERT_EQ(::rename(mine.fn_str(), target.fn_str()), 0);
                },
                c.twoRenames, c.plainRenames);
            committed = staged.Commit(error);
            SetCommitHookForTests(nullptr);
        }
        EXPECT_TRUE(moved);
        EXPECT_FALSE(committed);
        EXPECT_EQ(error, wxString::Format("The new site was not put in place: a folder was found at %s, where %s when "
                                          "the build began. It was left there as it is.",
                                          target, c.hadSite ? "something else stood" : "nothing stood"));
        ExpectMyFolder(target);
        wxArrayString left;
        left.Add("web");
        if (c.hadSite) {
            ExpectOldSite(aside);
            left.Add("web.old");
        }
        EXPECT_EQ(testenv::EntriesOf(parent), left);
    }
}

// Another user puts the old site aside as the new one takes its place and
// renames a folder of the user's to the name where the old site went: just
// after the exchange ("exchanged"), once the build has checked it
// ("placed"), or, with one exchange, to the target's name just before it
// ("checked": the exchange takes the folder out, which looks the same). The
// new site stays at the target's name, and the folder stays whole under
// the hidden name, which the message names. An old site the build did not
// see go out is not removed; one it saw go out is emptied where it went.
TEST(StagedFolder, WhatComesOutOfTheExchangeAndIsNotTheOldSiteStaysWholeUnderTheHiddenName)
{
    const struct {
        const char* step;
        bool twoRenames, plainRenames;
        bool oldKept;  // the old site, whole where it was put
    } cases[] = {
        {"exchanged", false, false, true}, {"checked", false, false, true}, {"placed", false, false, false},
        {"exchanged", true, false, false}, {"placed", true, false, false},  {"exchanged", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s, two renames %d, plain %d", c.step, c.twoRenames, c.plainRenames));
        const wxString parent = testenv::MakeTempDir("staged_out_swapped");
        const wxString target = OldSite(parent);
        const wxString aside = parent + "/web.old";
        const wxString mine = MyFolder();
        wxString error, hidden, left;
        bool committed = false;
        {
            StagedFolder staged(target);
            ASSERT_TRUE(staged.IsOk());
            hidden = wxFileName(staged.Path()).GetFullName();
            testenv::WriteFile(staged.Path() + "/index.html", "new");
            SetCommitHookForTests(
                [&](const char* step) {
                    if (!left.empty() || std::strcmp(step, c.step) != 0)
                        return;
                    left = hidden;
                    wxString old = "web";
                    for (const wxString& name : testenv::EntriesOf(parent))
                        if (name.StartsWith(".tarvelo-") &&
                            testenv::ReadFile(parent + "/" + name + "/index.html") == "old")
                            old = left = name;
                    ASSERT_EQ(::rename((parent + "/" + old).fn_str(), aside.fn_str()), 0);
                    ASSERT_EQ(::rename(mine.fn_str(), (parent + "/" + old).fn_str()), 0);
                },
                c.twoRenames, c.plainRenames);
            committed = staged.Commit(error);
            SetCommitHookForTests(nullptr);
        }
        ASSERT_FALSE(left.empty());
        EXPECT_TRUE(committed) << error;
        EXPECT_EQ(testenv::EntriesOf(target), wxArrayString(1, "index.html"));
        EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
        ExpectMyFolder(parent + "/" + left);
        if (c.oldKept) {
            ExpectOldSite(aside);
            EXPECT_EQ(error, wxString::Format("The new site was built and stands at %s. As it took that place, a "
                                              "folder was put at the name the old site was to go to, %s in %s: it "
                                              "was left there as it is, and the old site was not removed.",
                                              target, left, parent));
        } else {
            EXPECT_EQ(testenv::EntriesOf(aside), wxArrayString());
            EXPECT_EQ(error, wxString::Format("While the old site was removed, something else was renamed to %s in "
                                              "%s; it was left as it is.",
                                              left, parent));
        }
        wxArrayString entries;
        for (const wxString& name : {left, wxString("web"), wxString("web.old")})
            entries.Add(name);
        entries.Sort();
        EXPECT_EQ(testenv::EntriesOf(parent), entries);
        BuildAgain(target, "next");  // the folder is no leftover of a build
        ExpectMyFolder(parent + "/" + left);
    }
}

// Another user who may rename entries in the site's folder (0777, not
// sticky) puts the build's hidden folder aside the moment it is made, and
// puts at its name a folder of their own, empty and open to all; a folder
// of the user's, empty but open to all; or a link to a folder of theirs.
// None of them is the folder the build made: nothing is written into it, it
// does not become the site, and it stays at the hidden name as it was put
// there; so does the build's folder where it was put. The site is built in
// another folder, and stands at the target's name with its pages. As the
// user the suite runs as (the administrator, where it may play others) and
// as an ordinary user.
TEST(StagedFolder, WhatIsPutInPlaceOfTheHiddenFolderAsItIsMadeIsNotTheBuilds)
{
    using namespace testenv::team;
    enum class Put { TheirFolder, MyOpenFolder, LinkToTheirs };
    const struct {
        const char* what;
        Put put;
    } rows[] = {
        {"another user's empty folder open to all", Put::TheirFolder},
        {"the user's own empty folder open to all", Put::MyOpenFolder},
        {"a link to another user's folder", Put::LinkToTheirs},
    };
    for (const Builder& builder : Builders()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(builder.who) + ": " + row.what);
            if (row.put == Put::TheirFolder && !testenv::IsAdministrator())
                continue;  // only the administrator can make a folder another user's
            const testenv::AccessRoot root;
            root.Folder("shared", builder.uid, builder.gid, 0777);
            root.Folder("theirs", kOther, kOtherGroup, 0777);
            const wxString shared = root.path + "/shared", target = shared + "/web";
            const wxString put = shared + "/put", theirs = root.path + "/theirs";
            if (row.put == Put::LinkToTheirs) {
                ASSERT_EQ(::symlink(theirs.fn_str(), put.fn_str()), 0);
            } else if (row.put == Put::TheirFolder) {
                root.Folder("shared/put", kOther, kOtherGroup, 0777);
            } else {
                root.Folder("shared/put", builder.uid, builder.gid, 0777);
            }
            struct stat planted {};
            ASSERT_EQ(::lstat(put.fn_str(), &planted), 0);

            const bool built = As(builder, [&] {
                bool swapped = false;
                SetFolderMadeHookForTests([&](int parent, const char* name) {
                    if (swapped)
                        return;
                    swapped =
                        ::renameat(parent, name, parent, "aside") == 0 && ::renameat(parent, "put", parent, name) == 0;
                });
                const bool ok = BuildPages(target, "new");
                SetFolderMadeHookForTests(nullptr);
                return swapped && ok;
            });
            EXPECT_TRUE(built);
            EXPECT_EQ(testenv::ReadFile(target + "/index.html"), "new");
            EXPECT_EQ(testenv::ReadFile(target + "/texts/a.html"), "new");
            wxArrayString hidden;
            for (const wxString& name : testenv::EntriesOf(shared))
                if (name != "web" && name != "aside")
                    hidden.Add(name);
            EXPECT_EQ(hidden.size(), 1u) << testenv::TreeOf(shared);
            if (hidden.size() != 1)
                continue;
            EXPECT_TRUE(hidden[0].StartsWith(".tarvelo-") && hidden[0].EndsWith(".site")) << hidden[0];
            const wxString at = shared + "/" + hidden[0];
            struct stat now {};
            EXPECT_EQ(::lstat(at.fn_str(), &now), 0);
            EXPECT_TRUE(SameEntry(now, planted));
            EXPECT_EQ(now.st_mode, planted.st_mode);
            EXPECT_EQ(testenv::EntriesOf(at), wxArrayString());
            EXPECT_EQ(testenv::EntriesOf(theirs), wxArrayString());
            EXPECT_EQ(testenv::ModeOf(theirs), 0777u);
            // The build's own folder, empty, where it was put.
            EXPECT_EQ(testenv::EntriesOf(shared + "/aside"), wxArrayString());
        }
    }
}

// The same to the administrator on a disk through FUSE whose owners are
// real and whose bits are kept or never change (bindfs as a plain mirror,
// and with --chmod-ignore): a closed site rebuilt in a 0777 folder, whose
// hidden folder another user puts aside for an empty folder of theirs as it
// is made. Nothing of the site goes into their folder, which stays as it
// was, and the site stands at its name.
TEST(StagedFolder, ThroughFuseTheAdministratorFillsNoFolderOfAnotherUsersPutInPlaceOfTheHiddenFolder)
{
    using namespace testenv::team;
    for (const char* options : {"--chmod-ignore", ""}) {
        SCOPED_TRACE(options);
        const testenv::BindfsMount mount(options);
        if (mount.path.empty())
            GTEST_SKIP() << "needs " << mount.missing;
        const wxString below = mount.below + "/shared", shared = mount.path + "/shared", target = shared + "/web";
        ASSERT_EQ(::mkdir(below.fn_str(), 0777), 0);
        ASSERT_EQ(::chmod(below.fn_str(), 0777), 0);
        ASSERT_TRUE(BuildPages(target, "old"));
        ASSERT_EQ(::chmod(target.fn_str(), 0700), 0);
        ASSERT_EQ(::mkdir((below + "/put").fn_str(), 0777), 0);
        ASSERT_EQ(::chown((below + "/put").fn_str(), kOther, kOtherGroup), 0);
        ASSERT_EQ(::chmod((below + "/put").fn_str(), 0777), 0);
        struct stat planted {};
        ASSERT_EQ(::lstat((below + "/put").fn_str(), &planted), 0);
        bool swapped = false;
        SetFolderMadeHookForTests([&](int parent, const char* name) {
            if (!swapped)
                swapped =
                    ::renameat(parent, name, parent, "aside") == 0 && ::renameat(parent, "put", parent, name) == 0;
        });
        EXPECT_TRUE(BuildPages(target, "new"));
        SetFolderMadeHookForTests(nullptr);
        EXPECT_TRUE(swapped);
        EXPECT_EQ(testenv::ReadFile(target + "/texts/a.html"), "new");
        bool found = false;
        for (const wxString& name : testenv::EntriesOf(below)) {
            struct stat now {};
            if (::lstat((below + "/" + name).fn_str(), &now) != 0 || now.st_ino != planted.st_ino)
                continue;
            found = true;
            EXPECT_EQ(now.st_uid, kOther);
            EXPECT_EQ(now.st_mode, planted.st_mode);
            EXPECT_EQ(testenv::EntriesOf(below + "/" + name), wxArrayString());
        }
        EXPECT_TRUE(found);
    }
}

// A site the user made read-only to themselves too (0555, perhaps with
// `chmod -R a-w`, so that its texts/ is 0555 as well) is rebuilt whole,
// again and again: each time the old site goes with all its folders, the
// program's lock file is not in the new site, and nothing is left beside it.
// The new site is no more open to others than the old one, and stays one
// its user may rebuild and write into. A build killed once the new site
// stands at the target's name leaves the old site to the next build, which
// removes it. As the user the suite runs as, and as an ordinary user.
TEST(StagedFolder, AReadOnlySiteIsRebuiltWholeAndLeavesNothingBehind)
{
    const struct {
        const char* what;
        bool textsReadOnly;  // texts/ too (chmod -R a-w)
        bool killed;         // each build killed once the new site is in place, then built again
    } rows[] = {
        {"a read-only site", false, false},
        {"a site read-only throughout", true, false},
        {"a site read-only throughout, the build killed as the new site is in place", true, true},
    };
    for (const Builder& builder : Builders()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(builder.who) + ": " + row.what);
            const testenv::AccessRoot root;
            root.Folder("mine", builder.uid, builder.gid, 0755);
            const wxString mine = root.path + "/mine", site = mine + "/web";
            ASSERT_TRUE(As(builder, [&] { return BuildPages(site, "first"); }));
            for (int round = 1; round <= 3; ++round) {
                SCOPED_TRACE(round);
                if (row.textsReadOnly) {
                    ASSERT_EQ(::chmod((site + "/texts").fn_str(), 0555), 0);
                }
                ASSERT_EQ(::chmod(site.fn_str(), 0555), 0);
                const std::string text = "round " + std::to_string(round);
                EXPECT_TRUE(As(builder, [&] {
                    if (row.killed) {
                        const pid_t child = ::fork();
                        if (child == 0) {
                            SetCommitHookForTests([](const char* step) {
                                if (std::strcmp(step, "placed") == 0)
                                    ::kill(::getpid(), SIGKILL);
                            });
                            BuildPages(site, "killed");
                            ::_exit(1);
                        }
                        int status = 0;
                        if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status))
                            return false;
                    }
                    return BuildPages(site, text);
                }));
                EXPECT_EQ(testenv::EntriesOf(mine), wxArrayString(1, "web"));
                EXPECT_EQ(testenv::ReadFile(site + "/index.html"), text);
                EXPECT_EQ(testenv::ReadFile(site + "/texts/a.html"), text);
                EXPECT_FALSE(wxFileName::Exists(site + "/" + WorkFolderLockName()));
                const mode_t mode = testenv::ModeOf(site);
                EXPECT_EQ(mode & 0700, 0700u) << std::oct << mode;
                EXPECT_EQ(mode & 077 & ~0555u, 0u) << std::oct << mode;
                EXPECT_EQ(testenv::AclText(site), "");
                EXPECT_TRUE(As(builder, [&] { return ::access(site.fn_str(), W_OK | X_OK) == 0; }));
            }
        }
    }
}

// A disk whose files all show the owner and bits of its mount (NTFS through
// ntfs-3g, as a desktop mounts a USB disk): the hidden folder a build makes
// shows 0777 and cannot be closed, yet it is the build's own. A site is built
// and rebuilt there, by the user whose disk it is (an ordinary user, and the
// administrator), and by the administrator on a disk mounted for a user,
// where all it makes shows as that user's; nothing is left beside it, nor by
// a build dropped unfinished. Through bindfs --perms=0777 (every entry shows
// 0777, while a change of bits is set below) the site's folders are left
// below as mkdir makes them (0755 under the mask 022), rebuilt too.
TEST(StagedFolder, OnADiskThatShowsItsMountsBitsASiteIsBuiltAndRebuilt)
{
    const mode_t mask = ::umask(022);
    std::vector<std::pair<Builder, uid_t>> rows;  // who builds, on a disk of whom
    for (const Builder& builder : Builders())
        rows.emplace_back(builder, builder.uid);
    if (testenv::IsAdministrator())
        rows.emplace_back(Builder{"the administrator on a user's disk", 0, 0}, testenv::team::kMe);
    for (const auto& [builder, owner] : rows) {
        SCOPED_TRACE(builder.who);
        const testenv::MountsBitsDisk disk(owner, owner == 0 ? 0 : testenv::team::kMyGroup);
        if (disk.path.empty())
            GTEST_SKIP() << "needs " << disk.missing;
        const wxString parent = disk.path + "/sites";
        ASSERT_TRUE(wxFileName::Mkdir(parent));
        EXPECT_TRUE(As(builder, [&] { return BuildTwiceDropAndBuild(parent + "/web"); }));
        EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
        EXPECT_EQ(testenv::EntriesOf(parent + "/web"), SiteEntries());
        EXPECT_EQ(testenv::ReadFile(parent + "/web/texts/a.html"), "three");
    }
    for (const Builder& builder : Builders()) {
        SCOPED_TRACE(std::string(builder.who) + " through bindfs --perms=0777");
        const testenv::BindfsMount mount("--perms=0777");
        if (mount.path.empty())
            GTEST_SKIP() << "needs " << mount.missing;
        const wxString below = mount.below + "/sites", parent = mount.path + "/sites";
        ASSERT_EQ(::mkdir(below.fn_str(), 0755), 0);
        ASSERT_EQ(::chown(below.fn_str(), builder.uid, builder.gid), 0);
        EXPECT_TRUE(
            As(builder, [&] { return BuildPages(parent + "/web", "one") && BuildPages(parent + "/web", "two"); }));
        EXPECT_EQ(testenv::EntriesOf(below), wxArrayString(1, "web"));
        EXPECT_EQ(testenv::ReadFile(below + "/web/texts/a.html"), "two");
        for (const char* folder : {"web", "web/texts"})
            EXPECT_EQ(testenv::ModeOf(below + "/" + folder), 0755u) << folder;
    }
    ::umask(mask);
}

// On an overlay whose layers lie on two disks (its folders show the
// overlay's device, its files the upper layer's), a site is built, rebuilt,
// dropped unfinished and built again, as the user and as an ordinary user,
// with nothing left beside it. Such an overlay numbers a folder anew once
// no one holds it (here: the system's caches dropped as a build writes its
// pages): the old site is held from the start of a build to its end, and
// goes as on a disk of Linux's own.
TEST(StagedFolder, OnAnOverlayWhoseLayersLieOnTwoDisksASiteIsBuiltAndRebuilt)
{
    for (const Builder& builder : Builders()) {
        SCOPED_TRACE(builder.who);
        const testenv::AccessRoot root;
        const testenv::OverlayMount mount(root.path);
        if (!mount.mounted)
            GTEST_SKIP() << "needs " << mount.missing;
        root.Folder("sites", builder.uid, builder.gid, 0755);
        const wxString parent = root.path + "/sites";
        EXPECT_TRUE(As(builder, [&] { return BuildTwiceDropAndBuild(parent + "/web"); }));
        EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
        EXPECT_EQ(testenv::EntriesOf(parent + "/web"), SiteEntries());
        EXPECT_EQ(testenv::ReadFile(parent + "/web/texts/a.html"), "three");
        if (builder.uid != ::geteuid())
            continue;  // only the administrator drops the caches
        StagedFolder staged(parent + "/web");
        ASSERT_TRUE(staged.IsOk());
        ASSERT_TRUE(WritePagesAt(staged.Folder(), "four"));
        ::sync();
        const int caches = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
        const bool dropped = caches >= 0 && ::write(caches, "2", 1) == 1;
        if (caches >= 0)
            ::close(caches);
        if (!dropped) {
            std::cout << "[ SKIPPED  ] a build with the caches dropped: they cannot be dropped here" << std::endl;
            continue;
        }
        wxString error;
        EXPECT_TRUE(staged.Commit(error)) << error;
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "web"));
        EXPECT_EQ(testenv::ReadFile(parent + "/web/texts/a.html"), "four");
    }
}

// A user closes a site (0700) in a folder of theirs that another may
// change (played here by the user: the program cannot tell), who gives
// that folder a default ACL naming them, or takes it away, each time the
// program makes a file there to look at its disk: one that lets them in,
// or one that also gives a new entry's owner no right to read it (a file
// made 0400 then shows none). The rebuilt site stays as closed as the old
// one.
TEST(StagedFolder, AChangeToTheFolderAboveAtEachLookOpensNoRebuiltSite)
{
    using namespace testenv::team;
    const mode_t mask = ::umask(022);
    const struct {
        const char* acl;
        bool on;  // given before the build
    } rows[] = {
        {"u::rwx,u:4245:rwx,g::r-x,m::rwx,o::r-x", false},
        {"u::rwx,u:4245:rwx,g::r-x,m::rwx,o::r-x", true},
        {"u::-wx,u:4245:rwx,g::r-x,m::rwx,o::r-x", false},
    };
    for (const Builder& builder : Builders()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(builder.who) + ", " + row.acl + (row.on ? ", on at first" : ", off at first"));
            const testenv::AccessRoot root;
            root.Folder("shared", builder.uid, builder.gid, 0777);
            const wxString shared = root.path + "/shared", site = shared + "/web";
            EXPECT_TRUE(As(builder, [&] {
                if (!BuildPages(site, "old") || ::chmod(site.fn_str(), 0700) != 0)
                    return false;
                if (row.on)
                    testenv::FlipDefaultAcl(shared, row.acl);
                int looks = 0;
                SetLookHookForTests([&](int) {
                    ++looks;
                    testenv::FlipDefaultAcl(shared, row.acl);
                });
                const bool built = BuildPages(site, "new");
                SetLookHookForTests(nullptr);
                return built && looks > 0;
            }));
            EXPECT_EQ(testenv::ModeOf(site), 0700u) << std::oct << testenv::ModeOf(site);
            EXPECT_EQ(testenv::AclText(site), "");
            EXPECT_EQ(testenv::ReadFile(site + "/texts/a.html"), "new");
            if (testenv::IsAdministrator()) {
                EXPECT_EQ(testenv::MaySee(site, "index.html", kOther, {kOtherGroup}), "-");
            }
            EXPECT_EQ(testenv::EntriesOf(shared), wxArrayString(1, "web"));
        }
    }
    ::umask(mask);
}

namespace {

// Gives the user their rights back on every folder under `path` (one they
// closed to themselves included), so that what a failing row left can be
// removed.
void OpenUpTree(const wxString& path)
{
    ::chmod(path.fn_str(), 0700);
    DIR* dir = ::opendir(path.fn_str());
    if (!dir)
        return;
    std::vector<wxString> folders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && entry->d_type == DT_DIR)
            folders.push_back(path + "/" + wxString(name.c_str(), *wxConvFileName));
    }
    ::closedir(dir);
    for (const wxString& folder : folders)
        OpenUpTree(folder);
}

}  // namespace

// Folders of the user's in an old site that the user closed to themselves
// (0000, a 0000 one inside a 0500 one, 0300 that may not be listed) get the
// user's rights back and go with the old site: nothing is left beside the
// new site (no hidden copy, no lock) and nothing is said. Another user's
// folder closed to the user is never opened up: it stays as it was, with
// the user's folders that hold it (their bits back), under the old site's
// hidden name, and the build says so. As the user the suite runs as, and as
// an ordinary user, who alone meets such folders closed (the administrator
// reads anything).
TEST(StagedFolder, FoldersClosedToTheUserGoWithTheOldSite)
{
    using namespace testenv::team;
    struct Entry {
        const char* path;  // within the site; "" is the site itself
        bool folder;
        mode_t mode;
        bool theirs = false;  // another user's (where the suite runs as the administrator)
    };
    const struct {
        const char* what;
        std::vector<Entry> entries;  // made in this order, given their bits in the reverse
    } rows[] = {
        {"a folder closed to the user", {{"closed", true, 0000}, {"closed/a.html", false, 0644}}},
        {"a closed folder in a read-only one",
         {{"old", true, 0500}, {"old/closed", true, 0000}, {"old/closed/a.html", false, 0644}}},
        {"closed folders one in another",
         {{"closed", true, 0000}, {"closed/inner", true, 0000}, {"closed/inner/a.html", false, 0644}}},
        {"a folder that may not be listed", {{"unlisted", true, 0300}, {"unlisted/a.html", false, 0644}}},
        {"a closed file in a read-only folder", {{"old", true, 0500}, {"old/a.html", false, 0000}}},
        {"an empty closed folder", {{"closed", true, 0000}}},
        {"the site itself closed, with a closed folder in it",
         {{"", true, 0000}, {"closed", true, 0000}, {"closed/a.html", false, 0644}}},
        {"another user's closed folder in a read-only one, which stays",
         {{"old", true, 0500}, {"old/theirs", true, 0000, true}, {"old/theirs/a.html", false, 0644, true}}},
    };
    for (const Builder& builder : Builders()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(builder.who) + ": " + row.what);
            bool stays = false;
            for (const Entry& entry : row.entries)
                stays = stays || entry.theirs;
            if (stays && (!testenv::IsAdministrator() || builder.uid == 0))
                continue;  // only the administrator can give a folder to another user, and reads it all the same
            const testenv::AccessRoot root;
            root.Folder("mine", builder.uid, builder.gid, 0755);
            const wxString mine = root.path + "/mine", site = mine + "/web";
            ASSERT_TRUE(As(builder, [&] {
                if (!BuildPages(site, "old"))
                    return false;
                for (const Entry& entry : row.entries) {
                    const wxString path = site + "/" + entry.path;
                    if (entry.folder && *entry.path && ::mkdir(path.fn_str(), 0700) != 0)
                        return false;
                    if (!entry.folder)
                        testenv::WriteFile(path, "old");
                }
                return true;
            }));
            // The suite's user is the builder or the administrator: either
            // gives every entry its owner and bits.
            for (auto entry = row.entries.rbegin(); entry != row.entries.rend(); ++entry) {
                const wxString path = site + "/" + entry->path;
                if (entry->theirs) {
                    ASSERT_EQ(::chown(path.fn_str(), kOther, kOtherGroup), 0);
                }
                ASSERT_EQ(::chmod(path.fn_str(), entry->mode), 0);
            }

            EXPECT_TRUE(As(builder, [&] {
                StagedFolder staged(site);
                wxString error;
                return staged.IsOk() && WritePagesAt(staged.Folder(), "new") && staged.Commit(error) &&
                       error.empty() != stays;
            }));
            EXPECT_EQ(testenv::EntriesOf(site), SiteEntries());
            EXPECT_EQ(testenv::ReadFile(site + "/index.html"), "new");
            EXPECT_EQ(testenv::ReadFile(site + "/texts/a.html"), "new");
            if (stays) {
                wxArrayString left = testenv::EntriesOf(mine);
                left.Remove("web");
                ASSERT_EQ(left.size(), 1u) << testenv::TreeOf(mine);
                for (const Entry& entry : row.entries) {
                    SCOPED_TRACE(entry.path);
                    struct stat st {};
                    ASSERT_EQ(::lstat((mine + "/" + left[0] + "/" + entry.path).fn_str(), &st), 0);
                    EXPECT_EQ(st.st_mode & 07777, entry.mode);
                    EXPECT_EQ(st.st_uid, entry.theirs ? kOther : builder.uid);
                }
            } else {
                OpenUpTree(mine);
                EXPECT_EQ(testenv::EntriesOf(mine), wxArrayString(1, "web")) << testenv::TreeOf(mine);
            }
        }
    }
}
