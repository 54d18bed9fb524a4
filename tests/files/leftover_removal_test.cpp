// Work that ended processes left, and the program's own work folders, are
// removed only through the folder that was checked and locked, never through
// a name looked up again (a folder swapped for a link meanwhile takes the
// removal nowhere else), and a leftover only when it is the user's own.

#include "files/output_file.h"
#include "files/remove_tree.h"
#include "files/temp_folder.h"
#include "files/work_names.h"
#include "support/held_folder_lock.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "website/staged_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kPlanted[] = {"Documents", "thesis.txt", "notes.txt", "zzz.txt"};

// Entries named as the user's own files: a subfolder, then files.
void Plant(const wxString& folder, const std::string& text)
{
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/Documents", 0777, wxPATH_MKDIR_FULL));
    testenv::WriteFile(folder + "/Documents/thesis.txt", text);
    testenv::WriteFile(folder + "/notes.txt", text);
    testenv::WriteFile(folder + "/zzz.txt", text);
}

void ExpectWhole(const wxString& folder)
{
    wxArrayString names;
    for (const char* name : {"Documents", "notes.txt", "zzz.txt"})
        names.Add(name);
    EXPECT_EQ(testenv::EntriesOf(folder), names);
    EXPECT_EQ(testenv::ReadFile(folder + "/Documents/thesis.txt"), "mine");
    EXPECT_EQ(testenv::ReadFile(folder + "/notes.txt"), "mine");
    EXPECT_EQ(testenv::ReadFile(folder + "/zzz.txt"), "mine");
}

// What another user who can rename entries in a shared folder puts in the
// place of a folder being removed, after putting it aside: a link to the
// user's folder `mine`, or `mine` itself.
enum class SwapIn { Link, Folder };

void Swap(const wxString& folder, const wxString& mine, SwapIn what)
{
    ASSERT_EQ(::rename(folder.fn_str(), (folder + ".aside").fn_str()), 0);
    if (what == SwapIn::Link) {
        ASSERT_EQ(::symlink(mine.fn_str(), folder.fn_str()), 0);
    } else {
        ASSERT_EQ(::rename(mine.fn_str(), folder.fn_str()), 0);
    }
}

// Swaps `folder`: for a link, when the removal comes to the first of the
// planted entries; for a folder, at the removal's first step, before it
// touches anything.
class SwapAtFirstRemoval {
public:
    SwapAtFirstRemoval(const wxString& folder, const wxString& mine, SwapIn what)
    {
        SetRemovalHookForTests([this, folder, mine, what](const char* name) {
            if (swapped_ || (what == SwapIn::Link && std::find(std::begin(kPlanted), std::end(kPlanted),
                                                               std::string(name)) == std::end(kPlanted)))
                return;
            swapped_ = true;
            Swap(folder, mine, what);
        });
    }
    ~SwapAtFirstRemoval() { SetRemovalHookForTests(nullptr); }
    bool Swapped() const { return swapped_; }

private:
    bool swapped_ = false;
};

bool IsLink(const wxString& path)
{
    struct stat st {};
    return ::lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

// A link to the user's folder, or the user's folder itself, put in the
// place of a folder being removed: the removal empties the folder it took
// wherever it was put, and what stands at its name stays whole.
TEST(LeftoverRemoval, WhatIsSwappedInMidwayIsLeftWhole)
{
    struct Case {
        const char* name;
        SwapIn what;
        // Makes the folder in `parent`, has it swapped for `mine` (or a link
        // to it), and removes it; returns the folder's path.
        std::function<wxString(const wxString& parent, const wxString& mine, SwapIn what)> run;
        bool emptiedAside;  // the folder put aside was emptied where it went
    };
    // The old site, which stands at the hidden name of the new one once they
    // are exchanged, removed while the folder's guard is held or while
    // another holds the folder.
    const auto oldSite = [](bool othersHold) {
        return [othersHold](const wxString& parent, const wxString& mine, SwapIn what) {
            Plant(parent + "/web", "old");
            StagedFolder staged(parent + "/web");
            EXPECT_TRUE(staged.IsOk());
            testenv::WriteFile(staged.Path() + "/index.html", "new");
            const wxString hidden = staged.Path();
            std::unique_ptr<HeldFolderLock> lock;
            if (othersHold) {
                lock = std::make_unique<HeldFolderLock>(parent);
                EXPECT_TRUE(lock->Held());
            }
            SwapAtFirstRemoval swap(hidden, mine, what);
            wxString error;
            EXPECT_TRUE(staged.Commit(error)) << error;
            EXPECT_TRUE(swap.Swapped());
            EXPECT_EQ(testenv::ReadFile(parent + "/web/index.html"), "new");
            if (what == SwapIn::Folder) {  // a note names what was left
                EXPECT_NE(error.Find(wxFileName(hidden).GetFullName()), wxNOT_FOUND) << error;
            }
            return hidden;
        };
    };
    const Case cases[] = {
        {"a killed build's folder, found by the next build", SwapIn::Link,
         [](const wxString& parent, const wxString& mine, SwapIn what) {
             const wxString left = wxString::Format("%s/.tarvelo-%d-1.site", parent, int(testenv::EndedProcess()));
             Plant(left, "left");
             testenv::WriteFile(left + "/.tarvelo.lock", "");  // made by the build that was killed
             SwapAtFirstRemoval swap(left, mine, what);
             StagedFolder next(parent + "/web");
             EXPECT_TRUE(next.IsOk());
             EXPECT_TRUE(swap.Swapped());
             return left;
         },
         true},
        {"an old site, while another holds the folder", SwapIn::Link, oldSite(true), true},
        {"a failed build's own folder", SwapIn::Link,
         [](const wxString& parent, const wxString& mine, SwapIn what) {
             StagedFolder staged(parent + "/web");
             EXPECT_TRUE(staged.IsOk());
             Plant(staged.Path(), "built");
             Swap(staged.Path(), mine, what);
             return staged.Path();
         },
         true},
        {"the program's temporary folder", SwapIn::Link,
         [](const wxString& parent, const wxString& mine, SwapIn what) {
             TempFolder temp;
             EXPECT_TRUE(temp.Make(parent));
             Plant(temp.Path(), "page");
             const wxString path = temp.Path();
             Swap(path, mine, what);
             temp.Remove();
             return path;
         },
         true},
        {"an old site", SwapIn::Folder, oldSite(false), true},
        {"an old site, while another holds the folder", SwapIn::Folder, oldSite(true), true},
        {"a build's own folder, once it could not take the target's place", SwapIn::Folder,
         [](const wxString& parent, const wxString& mine, SwapIn what) {
             std::unique_ptr<SwapAtFirstRemoval> swap;  // outlives the folder
             wxString hidden;
             {
                 StagedFolder staged(parent + "/" + wxString('w', 300));  // too long a name to take
                 EXPECT_TRUE(staged.IsOk());
                 Plant(staged.Path(), "built");
                 hidden = staged.Path();
                 swap = std::make_unique<SwapAtFirstRemoval>(hidden, mine, what);
                 wxString error;
                 EXPECT_FALSE(staged.Commit(error));
             }
             EXPECT_TRUE(swap->Swapped());
             return hidden;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString parent = testenv::MakeTempDir("swapped");
        const wxString mine = testenv::MakeTempDir("mine") + "/folder";
        Plant(mine, "mine");
        const wxString folder = c.run(parent, mine, c.what);
        if (c.what == SwapIn::Link) {
            ExpectWhole(mine);
            EXPECT_TRUE(IsLink(folder));  // what stands at the name now is not touched
        } else {
            ExpectWhole(folder);  // the user's folder, renamed into the name
        }
        if (c.emptiedAside) {
            EXPECT_EQ(testenv::EntriesOf(folder + ".aside"), wxArrayString());
        }
    }
}

// Another user's leftovers in a shared folder are not entered, locked or
// removed; the user's own beside them go.
TEST(LeftoverRemoval, AnotherUsersLeftoversAreLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const uid_t other = 4242;
    const wxString parent = testenv::MakeTempDir("shared_leftovers");
    const int ended = static_cast<int>(testenv::EndedProcess());
    const auto name = [&](int n, const char* suffix) {
        return wxString::Format("%s/.tarvelo-%d-%d%s", parent, ended, n, suffix);
    };
    for (const char* suffix : {".site", ".temp"}) {
        for (int n : {1, 2}) {
            ASSERT_TRUE(wxFileName::Mkdir(name(n, suffix), 0777));
            testenv::WriteFile(name(n, suffix) + "/0kivAbc123", "theirs");
            testenv::WriteFile(name(n, suffix) + "/.tarvelo.lock", "");
        }
    }
    for (int n : {1, 2})
        testenv::WriteFile(name(n, ".part"), "theirs");
    for (const char* suffix : {".site", ".temp", ".part"}) {
        ASSERT_EQ(::lchown(name(2, suffix).fn_str(), other, other), 0);
        if (std::string(suffix) != ".part") {
            ASSERT_EQ(::lchown((name(2, suffix) + "/0kivAbc123").fn_str(), other, other), 0);
            ASSERT_EQ(::lchown((name(2, suffix) + "/.tarvelo.lock").fn_str(), other, other), 0);
        }
    }

    StagedFolder site(parent + "/web");
    ASSERT_TRUE(site.IsOk());
    TempFolder temp;
    ASSERT_TRUE(temp.Make(parent));
    ASSERT_TRUE(WriteFileAtomically(parent + "/saved.txt", "saved"));

    for (const char* suffix : {".site", ".temp", ".part"}) {
        SCOPED_TRACE(suffix);
        EXPECT_FALSE(wxFileName::Exists(name(1, suffix)));
        struct stat st {};
        if (::lstat(name(2, suffix).fn_str(), &st) != 0) {
            ADD_FAILURE() << "another user's leftover was removed";
            continue;
        }
        EXPECT_EQ(st.st_uid, other);
        if (std::string(suffix) == ".part") {
            EXPECT_EQ(testenv::ReadFile(name(2, suffix)), "theirs");
        } else {  // its lock file not taken either
            wxArrayString theirs;
            theirs.Add(".tarvelo.lock");
            theirs.Add("0kivAbc123");
            EXPECT_EQ(testenv::EntriesOf(name(2, suffix)), theirs);
        }
    }
    temp.Remove();
}

// On a disk that shows all the user makes as its mount's (NTFS through
// ntfs-3g mounted for an ordinary user, used by the administrator), what a
// killed build, temporary folder and save left shows as that user's, as
// all the administrator's work there does: it is the administrator's, and
// goes as on a disk of Linux's own.
TEST(LeftoverRemoval, OnADiskThatShowsTheUsersWorkAsItsMountsItGoes)
{
    const testenv::MountsBitsDisk disk(testenv::team::kMe, testenv::team::kMyGroup);
    if (disk.path.empty())
        GTEST_SKIP() << "needs " << disk.missing;
    const wxString parent = disk.path + "/shared";
    ASSERT_TRUE(wxFileName::Mkdir(parent));
    const int ended = static_cast<int>(testenv::EndedProcess());
    const auto name = [&](const char* suffix) { return wxString::Format("%s/.tarvelo-%d-1%s", parent, ended, suffix); };
    for (const char* suffix : {".site", ".temp"}) {
        ASSERT_TRUE(wxFileName::Mkdir(name(suffix)));
        testenv::WriteFile(name(suffix) + "/0kivAbc123", "left");
        testenv::WriteFile(name(suffix) + "/.tarvelo.lock", "");
    }
    testenv::WriteFile(name(".part"), "left");

    {
        StagedFolder site(parent + "/web");
        ASSERT_TRUE(site.IsOk());
    }
    TempFolder temp;
    ASSERT_TRUE(temp.Make(parent));
    temp.Remove();
    ASSERT_TRUE(WriteFileAtomically(parent + "/saved.txt", "saved"));
    EXPECT_EQ(testenv::EntriesOf(parent), wxArrayString(1, "saved.txt"));
}

// A folder of the user's that another user renamed to the name of a killed
// build's folder (it holds no lock file) keeps its files through every
// later build beside it.
TEST(LeftoverRemoval, AFolderOfTheUsersUnderAKilledBuildsNameKeepsItsFiles)
{
    const wxString parent = testenv::MakeTempDir("renamed_mine");
    const wxString renamed = wxString::Format("%s/.tarvelo-%d-1.site", parent, int(testenv::EndedProcess()));
    Plant(renamed, "mine");
    for (const char* page : {"first", "second"}) {
        StagedFolder staged(parent + "/web");
        ASSERT_TRUE(staged.IsOk());
        testenv::WriteFile(staged.Path() + "/index.html", page);
        wxString error;
        ASSERT_TRUE(staged.Commit(error)) << error;
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(testenv::ReadFile(parent + "/web/index.html"), page);
    }
    ExpectWhole(renamed);
}

// A file or a link the program removes by its descriptor (the import's own
// file, a link that stood where a site goes) is moved from its name before
// it is removed: a file of the user's renamed to that name in the moment
// before stays there whole, however the removal was timed.
TEST(LeftoverRemoval, AFileRenamedToTheNameOfWorkAsItIsRemovedStays)
{
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        const wxString dir = testenv::MakeTempDir("work_file_swap");
        const wxString work = dir + "/p5.kiv";
        if (link)
            ASSERT_EQ(::symlink("nowhere", work.fn_str()), 0);
        else
            testenv::WriteFile(work, "the import's");
        testenv::WriteFile(dir + "/mine.kiv", "the user's");
        const int parent = ::open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int opened = OpenWorkAt(parent, "p5.kiv");
        ASSERT_GE(opened, 0);
        bool swapped = false;
        SetRemovalHookForTests([&](const char*) {
            if (!swapped) {
                EXPECT_EQ(::rename((dir + "/mine.kiv").fn_str(), work.fn_str()), 0);
            }
            swapped = true;
        });
        wxString failed;
        bool replaced = false;
        EXPECT_FALSE(RemoveWorkAt(parent, "p5.kiv", opened, work, &failed, &replaced));
        SetRemovalHookForTests(nullptr);
        EXPECT_TRUE(replaced);
        EXPECT_EQ(testenv::ReadFile(work), "the user's");
        EXPECT_EQ(testenv::EntriesOf(dir), wxArrayString(1, "p5.kiv"));
        ::close(opened);
        ::close(parent);
    }
}
