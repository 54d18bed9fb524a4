#pragma once
// Another user's links at the names the program writes, for the tests of
// its writers (window-free and window ones): a folder of the user's that
// such a link points into, holding a private file, and the other user's
// steps, taken beforehand or in the moment before a save is put in place.

#include "files/output_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plantedlinks {

// A folder of the user's that another user's link points into: a private
// file there (mode 600), and the name of one not made yet.
struct Victim {
    wxString folder, file, absent;
    explicit Victim(const wxString& name)
        : folder(testenv::MakeTempDir(name)), file(folder + "/secret.txt"), absent(folder + "/made_by_save")
    {
        testenv::WriteFile(file, "private");
        ::chmod(file.fn_str(), 0600);
    }
    void ExpectUntouched() const
    {
        struct stat st {};
        EXPECT_EQ(::lstat(file.fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(testenv::ReadFile(file), "private");
        EXPECT_FALSE(wxFileName::Exists(absent));
        EXPECT_EQ(testenv::EntriesOf(folder), wxArrayString(1, "secret.txt"));
    }
};

// What the link names: nothing (the save would make it) or the private file
// (the save would replace it).
enum class Aim { Nothing, UsersFile };
constexpr Aim kAims[] = {Aim::Nothing, Aim::UsersFile};

inline const wxString& Aimed(const Victim& victim, Aim aim)
{
    return aim == Aim::Nothing ? victim.absent : victim.file;
}

inline const char* AimName(Aim aim)
{
    return aim == Aim::Nothing ? "a link to no file" : "a link to the user's file";
}

// The other user's steps at `at`: whatever stands there is renamed aside
// (to `at` + ".aside"), and a link to `to` is put in its place.
inline void PlantLink(const wxString& at, const wxString& to)
{
    struct stat st;
    if (::lstat(at.fn_str(), &st) == 0) {
        EXPECT_EQ(::rename(at.fn_str(), (at + ".aside").fn_str()), 0) << std::strerror(errno);
    }
    EXPECT_EQ(::symlink(to.fn_str(), at.fn_str()), 0) << at << ": " << std::strerror(errno);
}

// The program's file is a file of its own where it was to be (no link), and
// nothing beside it holds the user's private text.
inline void ExpectProgramsFile(const wxString& path)
{
    struct stat st {};
    ASSERT_EQ(::lstat(path.fn_str(), &st), 0) << path;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
    EXPECT_GT(st.st_size, 0) << path;
    const wxString folder = wxFileName(path).GetPath();
    for (const wxString& entry : testenv::EntriesOf(folder)) {
        if (wxFileName::FileExists(folder + "/" + entry)) {
            EXPECT_NE(testenv::ReadFile(folder + "/" + entry), "private") << entry;
        }
    }
}

// Takes `step` (the other user's) once, in the moment before the program's
// file `name` (one name, no folder) is put in place: the moment of the race,
// after every check the program made.
class AtCommitOf {
public:
    AtCommitOf(const wxString& name, std::function<void()> step)
    {
        SetCommitHookForTests([this, name = std::string(name.fn_str()), step](const char* at) {
            if (!taken_ && name == at) {
                taken_ = true;
                step();
            }
        });
    }
    ~AtCommitOf() { SetCommitHookForTests(nullptr); }
    AtCommitOf(const AtCommitOf&) = delete;
    AtCommitOf& operator=(const AtCommitOf&) = delete;
    bool Taken() const { return taken_; }

private:
    bool taken_ = false;
};

}  // namespace plantedlinks
