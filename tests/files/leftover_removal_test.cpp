// Work that ended processes left, and the program's own work folders, are
// removed only through the folder that was checked and locked, never through
// a name looked up again (a folder swapped for a link meanwhile takes the
// removal nowhere else), and a leftover only when it is the user's own.

#include "files/output_file.h"
#include "files/remove_tree.h"
#include "files/temp_folder.h"
#include "support/held_folder_lock.h"
#include "support/test_env.h"
#include "website/staged_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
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

// Puts `folder` aside and a link to `outside` in its place, as another user
// who can rename it in a shared folder would.
void SwapForLink(const wxString& folder, const wxString& outside)
{
    ASSERT_EQ(::rename(folder.fn_str(), (folder + ".aside").fn_str()), 0);
    ASSERT_EQ(::symlink(outside.fn_str(), folder.fn_str()), 0);
}

// Swaps `folder` for a link to `outside` when the removal comes to the first
// of the planted entries.
class SwapAtFirstRemoval {
public:
    SwapAtFirstRemoval(const wxString& folder, const wxString& outside)
    {
        SetRemovalHookForTests([this, folder, outside](const char* name) {
            if (swapped_ ||
                std::find(std::begin(kPlanted), std::end(kPlanted), std::string(name)) == std::end(kPlanted))
                return;
            swapped_ = true;
            SwapForLink(folder, outside);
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

TEST(LeftoverRemoval, AFolderSwappedForALinkMidwayTakesNothingFromWhereTheLinkLeads)
{
    struct Case {
        const char* name;
        // Makes the folder in `parent`, has it swapped for a link to
        // `outside`, and removes it; returns the folder's path.
        std::function<wxString(const wxString& parent, const wxString& outside)> run;
        bool emptiedAside;  // the folder put aside was emptied where it went
    };
    const Case cases[] = {
        {"a killed build's folder, found by the next build",
         [](const wxString& parent, const wxString& outside) {
             const wxString left = wxString::Format("%s/.tarvelo-%d-1.site", parent, int(testenv::EndedProcess()));
             Plant(left, "left");
             SwapAtFirstRemoval swap(left, outside);
             StagedFolder next(parent + "/web");
             EXPECT_TRUE(next.IsOk());
             EXPECT_TRUE(swap.Swapped());
             return left;
         },
         true},
        {"an old site, while another holds the folder",
         [](const wxString& parent, const wxString& outside) {
             Plant(parent + "/web", "old");
             StagedFolder staged(parent + "/web");
             EXPECT_TRUE(staged.IsOk());
             testenv::WriteFile(staged.Path() + "/index.html", "new");
             const wxString hidden = staged.Path();  // the old site's name once exchanged
             HeldFolderLock lock(parent);
             EXPECT_TRUE(lock.Held());
             SwapAtFirstRemoval swap(hidden, outside);
             wxString error;
             EXPECT_TRUE(staged.Commit(error)) << error;
             EXPECT_TRUE(swap.Swapped());
             EXPECT_EQ(testenv::ReadFile(parent + "/web/index.html"), "new");
             return hidden;
         },
         true},
        {"a failed build's own folder",
         [](const wxString& parent, const wxString& outside) {
             StagedFolder staged(parent + "/web");
             EXPECT_TRUE(staged.IsOk());
             Plant(staged.Path(), "built");
             SwapForLink(staged.Path(), outside);
             return staged.Path();
         },
         false},
        {"the program's temporary folder",
         [](const wxString& parent, const wxString& outside) {
             TempFolder temp;
             EXPECT_TRUE(temp.Make(parent));
             Plant(temp.Path(), "page");
             const wxString path = temp.Path();
             SwapForLink(path, outside);
             temp.Remove();
             return path;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString parent = testenv::MakeTempDir("swapped");
        const wxString outside = testenv::MakeTempDir("outside");
        Plant(outside, "mine");
        const wxString folder = c.run(parent, outside);
        ExpectWhole(outside);
        EXPECT_TRUE(IsLink(folder));  // what stands at the name now is not touched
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
        }
    }
    for (int n : {1, 2})
        testenv::WriteFile(name(n, ".part"), "theirs");
    for (const char* suffix : {".site", ".temp", ".part"}) {
        ASSERT_EQ(::lchown(name(2, suffix).fn_str(), other, other), 0);
        if (std::string(suffix) != ".part") {
            ASSERT_EQ(::lchown((name(2, suffix) + "/0kivAbc123").fn_str(), other, other), 0);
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
        } else {  // no lock file made in it either
            EXPECT_EQ(testenv::EntriesOf(name(2, suffix)), wxArrayString(1, "0kivAbc123"));
        }
    }
    temp.Remove();
}
