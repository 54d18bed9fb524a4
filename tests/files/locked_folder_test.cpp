// A folder that others can open (the system's temporary folder, a shared
// folder) may be held locked by any of them: nothing the program makes or
// saves there waits for that lock.

#include "files/output_file.h"
#include "files/temp_folder.h"
#include "support/held_folder_lock.h"
#include "support/test_env.h"
#include "website/staged_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether some entry of `dir` is work in progress of the program (a save's
// temporary file, a website being built).
bool HoldsWork(const wxString& dir)
{
    // Only the endings .part and .site count: the temporary folder of the first case also has a
    // name that starts with .tarvelo- and stands in the folder through all later cases.
    for (const wxString& name : testenv::EntriesOf(dir))
        if (name.StartsWith(".tarvelo-") && (name.EndsWith(".part") || name.EndsWith(".site")))
            return true;
    return false;
}

// The cases run in order and build on each other: the second saves into the temporary folder the
// first made, "a save over a file" needs the a.txt of the case before it, and the second website
// replaces the first.
TEST(LockedFolder, NothingMadeOrSavedThereWaitsForAnotherProcesssLock)
{
    const wxString dir = testenv::MakeTempDir("shared");
    testenv::WriteFile(dir + "/source.txt", "copied");
    TempFolder temp;
    const wxString site = dir + "/web";
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<void()> check;
    };
    // Set by each run and reset before the next, so a case cannot pass on the result of the one
    // before.
    bool ok = false;
    // The staged folder is local, so its destructor also runs while the lock is held. A commit
    // that succeeds but leaves a note in the error counts as failed.
    const auto build = [&](const char* page) {
        StagedFolder folder(site);
        testenv::WriteFile(folder.Path() + "/index.html", page);
        wxString error;
        ok = folder.IsOk() && folder.Commit(error) && error.empty();
    };
    const Case cases[] = {
        {"the program's temporary folder", [&] { ok = temp.Make(dir); },
         [&] {
             // Made elsewhere, the folder would show nothing about the lock held on this one.
             EXPECT_EQ(wxFileName(temp.Path()).GetPath(), dir);
             EXPECT_TRUE(
                 wxFileName(temp.Path()).GetFullName().StartsWith(wxString::Format(".tarvelo-%d-", ::getpid())));
             struct stat st {};
             ASSERT_EQ(::stat(temp.Path().fn_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 0777, 0700u);
             // Its own lock is held.
             const int fd = ::open(temp.Path().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             // flock belongs to the open file description, so this second open conflicts with the
             // lock even within one process; LOCK_NB makes it fail at once instead of hanging.
             EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
             ::close(fd);
         }},
        {"a save into the program's folder", [&] { ok = WriteFileAtomically(temp.Path() + "/0kivAbc123.htm", "page"); },
         [&] { EXPECT_EQ(testenv::ReadFile(temp.Path() + "/0kivAbc123.htm"), "page"); }},
        {"a save", [&] { ok = WriteFileAtomically(dir + "/a.txt", "saved"); },
         [&] { EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "saved"); }},
        {"a save over a file", [&] { ok = WriteFileAtomically(dir + "/a.txt", "saved again"); },
         [&] { EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "saved again"); }},
        {"a copy", [&] { ok = CopyFileAtomically(dir + "/source.txt", dir + "/b.txt"); },
         [&] { EXPECT_EQ(testenv::ReadFile(dir + "/b.txt"), "copied"); }},
        {"a website", [&] { build("first"); },
         [&] { EXPECT_EQ(testenv::EntriesOf(site), wxArrayString(1, "index.html")); }},
        {"a website in an old one's place", [&] { build("second"); },
         [&] {
             EXPECT_EQ(testenv::EntriesOf(site), wxArrayString(1, "index.html"));
             // Both builds leave a lone index.html, so only its text tells that the new site took
             // the old one's place.
             EXPECT_EQ(testenv::ReadFile(site + "/index.html"), "second");
         }},
    };

    HeldFolderLock lock(dir);
    ASSERT_TRUE(lock.Held());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ok = false;
        ASSERT_TRUE(EndsWithoutWaitingFor(lock, c.run)) << "it waited for the lock";
        // Had the lock gone during the run, not waiting would prove nothing.
        ASSERT_TRUE(lock.Held());
        EXPECT_TRUE(ok);
        c.check();
        EXPECT_FALSE(HoldsWork(dir)) << testenv::EntriesOf(dir).size();
    }
    lock.Release();
    temp.Remove();
}

}  // namespace
