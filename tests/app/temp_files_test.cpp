#include "app/kiv5_core.h"
#include "files/temp_folder.h"
#include "support/held_folder_lock.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(TempFiles, PrivateFolderHoldsEveryNameAndGoesAtExit)
{
    Kiv5AppCore app;
    app.MakeTempPaths();
    wxString dir = app.TempDir();
    ASSERT_FALSE(dir.empty());
    struct stat st {};
    ASSERT_EQ(stat(dir.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_TRUE(wxFileName::FileExists(app.m_tempPath0));
    EXPECT_TRUE(wxFileName(app.m_tempPath0).GetFullName().StartsWith("0kiv"));
    EXPECT_TRUE(app.m_tempPath1.EndsWith(".htm"));
    EXPECT_TRUE(app.m_tempPath4.EndsWith(".htm"));
    EXPECT_FALSE(wxFileName(app.m_tempPath5).GetFullName().Contains("."));
    EXPECT_FALSE(wxFileName::FileExists(app.m_tempPath5));  // a name only
    for (const wxString* p : {&app.m_tempPath0, &app.m_tempPath3, &app.m_tempPath8})
        EXPECT_EQ(wxFileName(*p).GetPath(), dir);

    wxString a = app.CreateTempFileWithExtension("12x", "htm");
    wxString b = app.CreateTempFileWithExtension("13x", ".htm");
    wxString c = app.CreateTempFileWithExtension("", "");
    EXPECT_TRUE(a.EndsWith(".htm"));
    EXPECT_TRUE(b.EndsWith(".htm"));
    EXPECT_FALSE(b.EndsWith("..htm"));
    EXPECT_TRUE(wxFileName(a).GetFullName().StartsWith("12x"));
    for (const wxString& p : {a, b, c}) {
        EXPECT_TRUE(wxFileName::FileExists(p)) << p;
        EXPECT_EQ(wxFileName::GetSize(p), 0u);
    }
    EXPECT_NE(a, b);

    app.RemoveTempFiles();
    EXPECT_FALSE(wxFileName::DirExists(dir));
    EXPECT_FALSE(wxFileName::FileExists(a));
}

// The folders of processes that are gone go when a new folder is made
// beside them, with the files the program writes there; the folder of a
// process that runs, one whose lock is held (a copy of the program this
// process cannot see), folders of other names, what the program does not
// write and what a link names are left alone. So is a folder of the user's
// that another user renamed to a killed run's name (in a shared folder that
// is not sticky): it lacks the mark the program makes in its own, and keeps
// its files through every later start, work-like names and all.
TEST(TempFiles, AKilledProcesssFolderGoesAtTheNextStartAndNothingElse)
{
    const wxString parent = testenv::MakeTempDir("temp_parent");
    const wxString outside = testenv::MakeTempDir("temp_outside");
    testenv::WriteFile(outside + "/0kivAbc123.htm", "the user's");
    const pid_t ended = testenv::EndedProcess();
    const auto folder = [&](long pid, int n) { return wxString::Format("%s/.tarvelo-%ld-%d.temp", parent, pid, n); };
    const wxString left = folder(ended, 1), stranger = folder(ended, 2), held = folder(ended, 3),
                   linked = folder(ended, 4), running = folder(::getppid(), 5), renamed = folder(ended, 6);
    const char* const usersFiles[] = {"README", "thesis", "report.htm", "0kivAbc123"};
    ASSERT_TRUE(wxFileName::Mkdir(renamed, 0755));
    for (const char* name : usersFiles)
        testenv::WriteFile(renamed + "/" + name, "the user's");
    for (const wxString& dir : {left, stranger, held, running}) {
        ASSERT_TRUE(wxFileName::Mkdir(dir, 0700));
        testenv::WriteFile(dir + "/.tarvelo.lock", "");  // the program's mark
        for (const char* name : {"0kivAbc123", "7kivQ1w2E3.htm", "11kivzzzzzz", "13xA1B2C3.htm", "Xy12Ab.htm"})
            testenv::WriteFile(dir + "/" + name, "page");
        testenv::WriteFile(wxString::Format("%s/.tarvelo-%ld-9.part", dir, static_cast<long>(ended)), "half");
        ASSERT_EQ(::symlink((outside + "/0kivAbc123.htm").fn_str(), (dir + "/9kivLinked.htm").fn_str()), 0);
    }
    testenv::WriteFile(stranger + "/thesis.docx", "not the program's");
    ASSERT_EQ(::symlink(outside.fn_str(), linked.fn_str()), 0);
    for (const wxString& other : {wxString::Format("%s/tarvelo-%ld-1.temp", parent, static_cast<long>(ended)),
                                  wxString::Format("%s/.tarvelo-%ld-1.part", parent, static_cast<long>(ended)),
                                  wxString::Format("%s/.tarvelo-%ld-x.temp", parent, static_cast<long>(ended))}) {
        ASSERT_TRUE(wxFileName::Mkdir(other, 0700));
        testenv::WriteFile(other + "/0kivAbc123", "page");
    }
    const int lock = ::open(held.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_SH | LOCK_NB), 0);

    {
        TempFolder mine;
        ASSERT_TRUE(mine.Make(parent));
        EXPECT_TRUE(wxFileName(mine.Path()).GetFullName().StartsWith(wxString::Format(".tarvelo-%d-", ::getpid())));
        EXPECT_FALSE(wxFileName::Exists(left));
        EXPECT_EQ(testenv::EntriesOf(stranger).size(), 1u);  // thesis.docx alone
        EXPECT_EQ(testenv::ReadFile(stranger + "/thesis.docx"), "not the program's");
        EXPECT_EQ(testenv::EntriesOf(held).size(), 8u);
        EXPECT_EQ(testenv::EntriesOf(running).size(), 8u);
        EXPECT_EQ(testenv::EntriesOf(outside).size(), 1u);
        EXPECT_EQ(testenv::ReadFile(outside + "/0kivAbc123.htm"), "the user's");
        EXPECT_EQ(testenv::EntriesOf(parent).size(), 9u);  // all but `left`, and `mine`

        // This process's own folder, locked while it lives, is no leftover
        // to another start.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(RemoveAbandonedTempFolders(parent));
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(wxFileName::DirExists(mine.Path()));
        mine.Remove();
        EXPECT_FALSE(wxFileName::Exists(mine.Path()));
    }
    // Once its lock is let go, the held folder is a leftover too.
    ::close(lock);
    EXPECT_EQ(RemoveAbandonedTempFolders(parent), 1);
    EXPECT_FALSE(wxFileName::Exists(held));
    EXPECT_TRUE(wxFileName::DirExists(running));
    EXPECT_EQ(testenv::EntriesOf(renamed).size(), std::size(usersFiles));
    for (const char* name : usersFiles)
        EXPECT_EQ(testenv::ReadFile(renamed + "/" + name), "the user's") << name;
}

// The program makes its folder in the system's temporary folder ($TMPDIR)
// as TempFolder makes it: named after its process and locked while it
// lives, after removing what ended processes left beside it. While another
// process holds the temporary folder locked, the folder is made at once
// and the removal is left to a later start.
TEST(TempFiles, TheProgramsFolderIsMadeAtOnceWhileAnotherHoldsTheTemporaryFolderLocked)
{
    const wxString tmp = testenv::MakeTempDir("system_tmp");
    const wxString left = wxString::Format("%s/.tarvelo-%ld-1.temp", tmp, static_cast<long>(testenv::EndedProcess()));
    ASSERT_TRUE(wxFileName::Mkdir(left, 0700));
    testenv::WriteFile(left + "/0kivAbc123", "page");
    testenv::WriteFile(left + "/.tarvelo.lock", "");
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    ::setenv("TMPDIR", tmp.fn_str(), 1);
    const auto expectOwn = [&](const wxString& dir) {
        EXPECT_EQ(wxFileName(dir).GetPath(), tmp);
        const wxString name = wxFileName(dir).GetFullName();
        EXPECT_TRUE(name.StartsWith(wxString::Format(".tarvelo-%d-", ::getpid())) && name.EndsWith(".temp")) << name;
        const int fd = ::open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "its lock is not held";
        ::close(fd);
    };
    {
        Kiv5AppCore first;
        wxString dir;
        HeldFolderLock lock(tmp);
        ASSERT_TRUE(lock.Held());
        ASSERT_TRUE(EndsWithoutWaitingFor(lock, [&] {
            first.MakeTempPaths();
            dir = first.TempDir();
        })) << "the start waited for the lock";
        EXPECT_TRUE(lock.Held());
        expectOwn(dir);
        EXPECT_EQ(wxFileName(first.m_tempPath0).GetPath(), dir);
        EXPECT_TRUE(wxFileName::FileExists(first.m_tempPath0));
        EXPECT_TRUE(wxFileName::DirExists(left));  // for a later start
        lock.Release();

        Kiv5AppCore second;
        const wxString next = second.TempDir();
        expectOwn(next);
        EXPECT_NE(next, dir);
        EXPECT_FALSE(wxFileName::Exists(left));
        EXPECT_TRUE(wxFileName::DirExists(dir));  // its process lives
    }
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(testenv::EntriesOf(tmp), wxArrayString());
}

// A temporary folder ($TMPDIR) in which others may rename entries (writable
// by others and not sticky, here or in a folder above it) would let another
// user put the program's folder aside and something of theirs in its place:
// the program makes its folder elsewhere, in a folder only the user and the
// system may change.
TEST(TempFiles, AFolderOthersMayRenameEntriesInIsNotUsed)
{
    const wxString base = testenv::MakeTempDir("tmpdir_modes");
    const auto make = [&](const wxString& name, mode_t mode) {
        const wxString dir = base + "/" + name;
        EXPECT_TRUE(wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL));
        EXPECT_EQ(::chmod(dir.fn_str(), mode), 0);
        return dir;
    };
    const wxString open = make("open", 0777), groupOpen = make("group", 0770), sticky = make("sticky", 01777),
                   mine = make("mine", 0700), below = make("open/private", 0700);
    const struct {
        wxString dir;
        bool safe;
    } cases[] = {{open, false}, {groupOpen, false}, {below, false}, {sticky, true}, {mine, true}, {base, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsSafeTempParent(c.dir), c.safe) << c.dir;
        wxString opened;
        const int fd = OpenTempParent(c.dir, opened);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(opened == c.dir, c.safe) << c.dir;
        if (fd >= 0)
            ::close(fd);
    }

    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    for (const wxString& unsafe : {open, below}) {
        ::setenv("TMPDIR", unsafe.fn_str(), 1);
        Kiv5AppCore app;
        app.MakeTempPaths();
        const wxString dir = app.TempDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_FALSE(dir.StartsWith(unsafe + "/")) << dir;
        EXPECT_TRUE(IsSafeTempParent(wxFileName(dir).GetPath())) << dir;
        EXPECT_TRUE(wxFileName::FileExists(app.m_tempPath0));
        app.RemoveTempFiles();
        EXPECT_FALSE(wxFileName::Exists(dir));
    }
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(testenv::EntriesOf(open), wxArrayString(1, "private"));
    EXPECT_EQ(testenv::EntriesOf(below), wxArrayString());
}

// A $TMPDIR the user may write in and search but not list (a hardening some
// systems use: 1733, or 0300) is used all the same: it is judged, and the
// program's folder made, checked and removed, through a descriptor that
// needs no reading. What an ended process left in it cannot be found
// without listing it, and stays; in a folder the user may list it goes.
// Each row runs as an ordinary user, as the system's administrator may list
// any folder.
TEST(TempFiles, AFolderTheUserMayWriteInButNotListIsUsed)
{
    constexpr uid_t kUser = 4243;
    constexpr gid_t kGroup = 4243;
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        mode_t mode;
        bool systems;   // the administrator's, else the user's
        bool listable;  // by the user
    } rows[] = {
        {"the user's, 1733", 01733, false, true},
        {"the user's, 0300", 0300, false, false},
        {"the system's, 1733", 01733, true, false},
    };
    char base[] = "/tmp/tarvelo-unlisted-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    ASSERT_EQ(::chmod(base, 0755), 0);
    const pid_t ended = testenv::EndedProcess();
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.systems && !root)
            continue;  // only the administrator can make one
        const wxString dir = wxString::Format("%s/tmp%d", base, ++n);
        const wxString left = wxString::Format("%s/.tarvelo-%ld-1.temp", dir, static_cast<long>(ended));
        ASSERT_TRUE(wxFileName::Mkdir(left, 0700, wxPATH_MKDIR_FULL));
        testenv::WriteFile(left + "/0kivAbc123", "page");
        testenv::WriteFile(left + "/.tarvelo.lock", "");
        if (root) {
            for (const wxString& path : {left + "/0kivAbc123", left + "/.tarvelo.lock", left})
                ASSERT_EQ(::chown(path.fn_str(), kUser, kGroup), 0);
            if (!row.systems) {
                ASSERT_EQ(::chown(dir.fn_str(), kUser, kGroup), 0);
            }
        }
        ASSERT_EQ(::chmod(dir.fn_str(), row.mode), 0);

        const auto run = [&] {
            const gid_t groups[] = {kGroup};
            if (root && !(::setgroups(1, groups) == 0 && ::setresgid(kGroup, kGroup, kGroup) == 0 &&
                          ::setresuid(kUser, kUser, kUser) == 0))
                return 1;
            wxString opened;
            const int fd = OpenTempParent(dir, opened);
            if (fd >= 0)
                ::close(fd);
            if (fd < 0 || opened != dir)
                return 2;
            ::setenv("TMPDIR", dir.fn_str(), 1);
            Kiv5AppCore app;
            app.MakeTempPaths();
            const wxString made = app.TempDir();
            if (!made.StartsWith(dir + "/"))
                return 3;
            if (!wxFileName::FileExists(app.m_tempPath0))
                return 4;
            app.RemoveTempFiles();
            return wxFileName::Exists(made) ? 5 : 0;
        };
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(run());
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not run as the user, 2 not judged safe, 3 not made there, "
                                             "4 nothing written in it, 5 not removed";
        EXPECT_EQ(wxFileName::DirExists(left), !row.listable);
        ASSERT_EQ(::chmod(dir.fn_str(), 0700), 0);
        EXPECT_EQ(testenv::EntriesOf(dir).size(), row.listable ? 0u : 1u);
    }
    EXPECT_TRUE(wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE));
}

// A TMPDIR that is a link, in a folder others may rename entries in, to a
// safe folder: the temporary folder is made in the folder that was judged,
// through its descriptor, and named by its own path, not the link's, which
// the other user may point elsewhere at any moment.
TEST(TempFiles, TheFolderJudgedIsTheFolderUsed)
{
    const wxString base = testenv::MakeTempDir("tmpdir_link");
    const wxString open = base + "/open", mine = base + "/mine", theirs = base + "/theirs", link = open + "/tmp";
    for (const wxString& dir : {open, mine, theirs})
        ASSERT_TRUE(wxFileName::Mkdir(dir, 0700));
    ASSERT_EQ(::chmod(open.fn_str(), 0777), 0);
    ASSERT_EQ(::symlink(mine.fn_str(), link.fn_str()), 0);
    const auto repoint = [&](const wxString& to) {
        ASSERT_EQ(::unlink(link.fn_str()), 0);
        ASSERT_EQ(::symlink(to.fn_str(), link.fn_str()), 0);
    };

    // The link is pointed elsewhere between the judging and the making.
    wxString judged;
    const int fd = OpenTempParent(link, judged);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(judged, mine);
    repoint(theirs);
    {
        TempFolder temp;
        ASSERT_TRUE(temp.MakeIn(fd, judged));
        ::close(fd);
        EXPECT_TRUE(temp.Path().StartsWith(mine + "/")) << temp.Path();
        EXPECT_EQ(testenv::EntriesOf(mine).size(), 1u);
        temp.Remove();
    }
    EXPECT_EQ(testenv::EntriesOf(mine), wxArrayString());

    // The program's own folder goes by the judged folder's path.
    repoint(mine);
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    ::setenv("TMPDIR", link.fn_str(), 1);
    {
        Kiv5AppCore app;
        const wxString dir = app.TempDir();
        EXPECT_TRUE(dir.StartsWith(mine + "/")) << dir;
        repoint(theirs);
        app.MakeTempPaths();
        EXPECT_TRUE(app.m_tempPath0.StartsWith(mine + "/")) << app.m_tempPath0;
        app.RemoveTempFiles();
    }
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(testenv::EntriesOf(mine), wxArrayString());
    EXPECT_EQ(testenv::EntriesOf(theirs), wxArrayString());
}

TEST(TempFiles, TheProgramsFileNamesAndNoOthers)
{
    for (const char* name :
         {"0kivAbc123", "7kivQ1w2E3.htm", "11kivzzzzzz", "12xA1B2C3.htm", "Xy12Ab", "kiv0a1B2c", ".tarvelo-12-3.part"})
        EXPECT_TRUE(IsTempFolderFileName(name)) << name;
    for (const char* name : {"thesis.docx", "0kivAbc12", "0kivAbc123.html", "123kivAbc123", "0yAbc123", "Xy12A_.htm",
                             ".tarvelo.lock", ".tarvelo-12-3.temp", "0kivAbc123.", "", "0kivAbc123.h1"})
        EXPECT_FALSE(IsTempFolderFileName(name)) << name;
}

}  // namespace
