// A folder the program makes and then fills is filled only while it is the
// folder it made: whatever another user renames to its name in the moment
// between its mkdir and its open is left as it is, and nothing is written
// into it.

#include "files/output_file.h"
#include "files/temp_folder.h"
#include "files/work_names.h"
#include "support/test_env.h"
#include "support/user_access.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace testenv::team;

// What is put at the name of the folder just made, in place of it.
enum class Put { Nothing, TheirFolder, MyOpenFolder, MyClosedFolder, MyFullFolder, MyAclFolder, Link, File, Away };

// Puts what `put` says at the entry `name` of `parent` (the folder just
// made goes to "aside"), from "put" in it, once.
std::function<void(int parent, const char* name)> Swapper(Put put, bool& swapped)
{
    return [put, &swapped](int parent, const char* name) {
        if (swapped || put == Put::Nothing)
            return;
        swapped = ::renameat(parent, name, parent, "aside") == 0 &&
                  (put == Put::Away || ::renameat(parent, "put", parent, name) == 0);
    };
}

// Default ACLs that the owner of a folder gives it and takes away at each
// look: one that lets another user into all that is made below, and one
// that also gives a new entry's owner no right to read it, so that a file
// made with the bits 0400 shows none.
constexpr const char* kSharingAcl = "u::rwx,u:4244:rwx,g::r-x,m::rwx,o::r-x";
constexpr const char* kUnreadableAcl = "u::-wx,u:4244:rwx,g::r-x,m::rwx,o::r-x";

// Makes what `put` puts at "put" in `root`'s folder `folder` (made 0777: others may rename its entries).
void MakePut(const testenv::AccessRoot& root, const char* folder, Put put)
{
    const wxString at = root.path + "/" + folder + "/put";
    const std::string name = std::string(folder) + "/put";
    switch (put) {
    case Put::Nothing: break;
    case Put::TheirFolder: root.Folder(name.c_str(), kOther, kOtherGroup, 0777); break;
    case Put::MyOpenFolder: root.Folder(name.c_str(), ::geteuid(), ::getegid(), 0777); break;
    case Put::MyClosedFolder: root.Folder(name.c_str(), ::geteuid(), ::getegid(), 0700); break;
    case Put::MyFullFolder:
        root.Folder(name.c_str(), ::geteuid(), ::getegid(), 0700);
        testenv::WriteFile(at + "/mine.txt", "mine");
        break;
    case Put::MyAclFolder:
        // An older empty folder of the user's whose bits are those of one
        // made there, but whose ACL lets another user in, and passes them on
        // to all that is made in it.
        root.Folder(name.c_str(), ::geteuid(), ::getegid(), 0755);
        testenv::SetAcl(at, "u::rwx,u:4245:r-x,g::r-x,m::r-x,o::r-x");
        testenv::SetAcl(at, "u::rwx,u:4245:rwx,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT);
        break;
    case Put::Link: ASSERT_EQ(::symlink((root.path + "/theirs").fn_str(), at.fn_str()), 0); break;
    case Put::File: testenv::WriteFile(at, "theirs"); break;
    case Put::Away: break;
    }
}

// Makes in the folder `parent` what each maker makes there: the temporary
// folder (removed again), "web/texts" below it, and a script's
// "results/pages". Whether each was made, the temporary folder in `parent`
// and, where `tempMode` is given, with those bits.
bool MakeWithEachMaker(const wxString& parent, mode_t tempMode = 0)
{
    TempFolder temp;
    bool made = temp.Make(parent) && temp.Path().StartsWith(parent + "/") && wxFileName::DirExists(temp.Path()) &&
                (tempMode == 0 || testenv::ModeOf(temp.Path()) == tempMode);
    temp.Remove();
    const int dir = ::open(parent.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int below = MakeFoldersAt(dir, "web/texts", 0777);
    const int results = OpenOrMakeUserFolder(parent + "/results/pages", 0777);
    made = made && below >= 0 && results >= 0;
    for (const int fd : {dir, below, results})
        if (fd >= 0)
            ::close(fd);
    return made;
}

}  // namespace

// The one check: the folder found at the name holds nothing, is the user's,
// and is open to no one beyond what a folder made there with the same mode
// is: the group and others by the creation mask, or by a default ACL of
// the folder above, which gives a folder made 0700 a mask of none, and one
// made 0777 what it says whatever the mask; no user or group its ACL names
// beyond that default ACL's, nor more to one; no default ACL but the one
// above. It is asked, never changed, and the file it makes beside the
// folder to look is gone.
TEST(MadeFolder, WhatIsFoundAtTheNameOfAFolderJustMadeIsJudgedByItsDescriptor)
{
    const testenv::AccessRoot root;
    root.Folder("acl", ::geteuid(), ::getegid(), 0755);
    testenv::SetAcl(root.path + "/acl", "u::rwx,u:4244:rwx,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT);
    const bool acls = testenv::AclText(root.path + "/acl", ACL_TYPE_DEFAULT).find("4244") != std::string::npos;
    const mode_t mask = ::umask(022);
    const struct {
        const char* what;
        const char* in;                  // the folder it is made in
        mode_t mode;                     // made with, and asked of
        mode_t given;                    // then given these bits (0: as made)
        uid_t owner;                     // 0: the user's
        const char* holds;               // a file put in it, or null
        bool found;                      // found to be the folder made
        const char* acl = nullptr;       // then given this ACL
        const char* defaults = nullptr;  // and this default ACL
    } rows[] = {
        {"made closed", "", 0700, 0, 0, nullptr, true},
        {"made closed, in a folder with a default ACL", "acl", 0700, 0, 0, nullptr, true},
        {"made open, as the creation mask gives it", "", 0777, 0, 0, nullptr, true},
        {"made open, in a folder with a default ACL (no mask asked)", "acl", 0777, 0, 0, nullptr, true},
        {"made open, then closed further", "", 0777, 0700, 0, nullptr, true},
        {"open to others, asked closed", "", 0700, 0777, 0, nullptr, false},
        {"open to its group, asked closed", "", 0700, 0770, 0, nullptr, false},
        {"writable by others, asked as the creation mask gives it", "", 0777, 0777, 0, nullptr, false},
        {"holds a file", "", 0700, 0, 0, "file", false},
        {"holds a folder", "", 0777, 0, 0, "folder", false},
        {"another user's", "", 0700, 0, kOther, nullptr, false},
        {"another user's, asked open", "", 0777, 0, kOther, nullptr, false},
        {"another user's, open to all", "", 0777, 0777, kOther, nullptr, false},
        {"made open, then naming another user in its ACL (bits as made)", "", 0777, 0, 0, nullptr, false,
         "u::rwx,u:4245:r-x,g::r-x,m::r-x,o::r-x"},
        {"made closed, then given a default ACL naming another user", "", 0700, 0, 0, nullptr, false, nullptr,
         "u::rwx,u:4245:rwx,g::---,m::rwx,o::---"},
        {"in a folder with a default ACL, the user it names narrowed", "acl", 0777, 0, 0, nullptr, true,
         "u::rwx,u:4244:r-x,g::r-x,m::rwx,o::r-x"},
        {"in a folder with a default ACL, naming another user beside", "acl", 0777, 0, 0, nullptr, false,
         "u::rwx,u:4244:rwx,u:4245:r--,g::r-x,m::rwx,o::r-x"},
        {"in a folder with a default ACL, given a default ACL of its own", "acl", 0777, 0, 0, nullptr, false, nullptr,
         "u::rwx,u:4244:rwx,u:4245:rwx,g::r-x,m::rwx,o::r-x"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if ((row.owner != 0 && !testenv::IsAdministrator()) || ((*row.in || row.acl || row.defaults) && !acls))
            continue;
        const wxString in = *row.in ? root.path + "/" + row.in : root.path;
        const int parent = ::open(in.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(parent, 0);
        const std::string name = "made" + std::to_string(++n);
        ASSERT_EQ(::mkdirat(parent, name.c_str(), row.mode), 0);
        if (row.holds) {
            const std::string inside = name + "/" + row.holds;
            if (std::string(row.holds) == "folder") {
                ASSERT_EQ(::mkdirat(parent, inside.c_str(), 0700), 0);
            } else {
                testenv::WriteFile(in + "/" + inside, "mine");
            }
        }
        if (row.given != 0) {
            ASSERT_EQ(::fchmodat(parent, name.c_str(), row.given, 0), 0);
        }
        if (row.owner != 0) {
            ASSERT_EQ(::fchownat(parent, name.c_str(), row.owner, row.owner, 0), 0);
        }
        if (row.acl) {
            testenv::SetAcl(in + "/" + name, row.acl);
        }
        if (row.defaults) {
            testenv::SetAcl(in + "/" + name, row.defaults, ACL_TYPE_DEFAULT);
        }
        struct stat before {};
        ASSERT_EQ(::fstatat(parent, name.c_str(), &before, 0), 0);
        const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        EXPECT_EQ(IsFolderJustMade(parent, fd, row.mode), row.found);
        // Asked, never changed.
        struct stat after {};
        ASSERT_EQ(::fstatat(parent, name.c_str(), &after, 0), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        ::close(fd);
        ::close(parent);
    }
    ::umask(mask);
    // Nothing but the folders made stands beside them.
    for (const wxString& in : {root.path, root.path + "/acl"})
        for (const wxString& name : testenv::EntriesOf(in))
            EXPECT_TRUE(name == "acl" || name.StartsWith("made")) << name;
}

// Another user who may rename entries in the folder (0777, not sticky) puts
// the folder the program has just made aside and something else at its
// name: a folder of theirs, one of the user's that is open to all or holds
// anything or lets another in by its ACL, a link, a file. The temporary
// folder is made under another name, and what was put there stays as it
// was; a save's folders (MakeFoldersAt below a folder, and the folder a
// script's save makes for its results) are refused (EEXIST; a link: ELOOP;
// a file: ENOTDIR; the folder renamed away and nothing put: ENOENT), and
// nothing is made in what was put there. An empty folder of the user's, closed as the one made, is
// no wider open than it: the save goes on in it. The user's path tells that
// it made a folder, so that its caller writes nothing by that path.
// Where the one who renames also owns the folder and gives it a default ACL
// or takes it away each time the program makes a file there to look at its
// disk, nothing changes: the program's own folder is filled, and no other.
// All of it on a disk of Linux's own and on an overlay whose layers lie on
// two disks (its folders and files show different devices), as a live
// session or a container shows its disk.
TEST(MadeFolder, WhatIsPutAtTheNameOfAFolderJustMadeIsNotFilled)
{
    const mode_t mask = ::umask(022);
    enum class Maker { Temp, Below, Script };
    const struct {
        const char* what;
        Maker maker;
        Put put;
        int error;                   // the save's errno, 0 where it fills what it found
        const char* flip = nullptr;  // a default ACL given the folder above, or taken, at each look
    } rows[] = {
        {"temporary folder: another user's folder", Maker::Temp, Put::TheirFolder, 0},
        {"temporary folder: the user's folder open to all", Maker::Temp, Put::MyOpenFolder, 0},
        {"temporary folder: the user's folder holding a file", Maker::Temp, Put::MyFullFolder, 0},
        {"temporary folder: the user's folder whose ACL names another", Maker::Temp, Put::MyAclFolder, 0},
        {"temporary folder: a link", Maker::Temp, Put::Link, 0},
        {"below a folder: nothing put", Maker::Below, Put::Nothing, 0},
        {"below a folder: another user's folder", Maker::Below, Put::TheirFolder, EEXIST},
        {"below a folder: the user's empty closed folder", Maker::Below, Put::MyClosedFolder, 0},
        {"below a folder: the user's folder open to all", Maker::Below, Put::MyOpenFolder, EEXIST},
        {"below a folder: the user's folder holding a file", Maker::Below, Put::MyFullFolder, EEXIST},
        {"below a folder: the user's folder whose ACL names another", Maker::Below, Put::MyAclFolder, EEXIST},
        {"below a folder: a link", Maker::Below, Put::Link, ELOOP},
        {"below a folder: a file", Maker::Below, Put::File, ENOTDIR},
        {"below a folder: renamed away", Maker::Below, Put::Away, ENOENT},
        {"a script's results: nothing put", Maker::Script, Put::Nothing, 0},
        {"a script's results: another user's folder", Maker::Script, Put::TheirFolder, EEXIST},
        {"a script's results: the user's empty closed folder", Maker::Script, Put::MyClosedFolder, 0},
        {"a script's results: the user's folder open to all", Maker::Script, Put::MyOpenFolder, EEXIST},
        {"a script's results: the user's folder holding a file", Maker::Script, Put::MyFullFolder, EEXIST},
        {"a script's results: the user's folder whose ACL names another", Maker::Script, Put::MyAclFolder, EEXIST},
        {"a script's results: a link", Maker::Script, Put::Link, ELOOP},
        {"a script's results: a file", Maker::Script, Put::File, ENOTDIR},
        {"a script's results: renamed away", Maker::Script, Put::Away, ENOENT},
        {"temporary folder: the user's folder open to all, a sharing ACL above flipped", Maker::Temp, Put::MyOpenFolder,
         0, kSharingAcl},
        {"below a folder: nothing put, a sharing ACL above flipped", Maker::Below, Put::Nothing, 0, kSharingAcl},
        {"below a folder: the user's empty closed folder, a sharing ACL above flipped", Maker::Below,
         Put::MyClosedFolder, 0, kSharingAcl},
        {"below a folder: the user's folder open to all, an unreadable ACL above flipped", Maker::Below,
         Put::MyOpenFolder, EEXIST, kUnreadableAcl},
        {"a script's results: nothing put, a sharing ACL above flipped", Maker::Script, Put::Nothing, 0, kSharingAcl},
        {"a script's results: the user's folder open to all, a sharing ACL above flipped", Maker::Script,
         Put::MyOpenFolder, EEXIST, kSharingAcl},
        {"a script's results: the user's folder open to all, an unreadable ACL above flipped", Maker::Script,
         Put::MyOpenFolder, EEXIST, kUnreadableAcl},
        {"a script's results: the user's folder whose ACL names another, an unreadable ACL above flipped",
         Maker::Script, Put::MyAclFolder, EEXIST, kUnreadableAcl},
    };
    for (const bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "on an overlay" : "on a disk of Linux's own");
        const testenv::AccessRoot root;
        std::optional<testenv::OverlayMount> mount;
        if (overlay) {
            mount.emplace(root.path);
            if (!mount->mounted) {
                std::cout << "[ SKIPPED  ] on an overlay: needs " << mount->missing << std::endl;
                continue;
            }
        }
        root.Folder("theirs", ::geteuid(), ::getegid(), 0777);
        int n = 0;
        for (const auto& row : rows) {
            SCOPED_TRACE(row.what);
            if (row.put == Put::TheirFolder && !testenv::IsAdministrator())
                continue;
            // A row's failed assertion ends that row alone.
            [&] {
                const std::string folder = "shared" + std::to_string(++n);
                root.Folder(folder.c_str(), ::geteuid(), ::getegid(), 0777);
                const wxString shared = root.path + "/" + folder;
                MakePut(root, folder.c_str(), row.put);
                struct stat put {};
                ::lstat((shared + "/put").fn_str(), &put);
                const wxArrayString putHolds =
                    row.put == Put::MyFullFolder ? wxArrayString(1, "mine.txt") : wxArrayString();
                bool swapped = false;
                SetFolderMadeHookForTests(Swapper(row.put, swapped));
                int looks = 0;
                if (row.flip)
                    SetLookHookForTests([&](int) {
                        ++looks;
                        testenv::FlipDefaultAcl(shared, row.flip);
                    });
                wxString made;
                int error = 0;
                if (row.maker == Maker::Temp) {
                    TempFolder temp;
                    EXPECT_TRUE(temp.Make(shared));
                    made = temp.Path();
                } else {
                    const int dir = ::open(shared.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                    int folders = -1;
                    const int fd = row.maker == Maker::Script
                                       ? OpenOrMakeUserFolder(shared + "/results/pages", 0777, &folders)
                                       : MakeFoldersAt(dir, "results/pages", 0777, &folders);
                    error = fd < 0 ? errno : 0;
                    // Both made where nothing was put; the first, swapped as it
                    // was made, ends the making.
                    EXPECT_EQ(folders, row.error == 0 ? 2 : 1);
                    made = shared + "/results";
                    if (fd >= 0)
                        ::close(fd);
                    ::close(dir);
                }
                SetFolderMadeHookForTests(nullptr);
                SetLookHookForTests(nullptr);
                EXPECT_EQ(swapped, row.put != Put::Nothing);
                EXPECT_EQ(error, row.error);
                EXPECT_EQ(looks > 0, row.flip != nullptr);
                struct stat st {};
                if (row.put == Put::Away) {
                    EXPECT_NE(::lstat(made.fn_str(), &st), 0);
                    EXPECT_EQ(testenv::EntriesOf(shared + "/aside"), wxArrayString());
                    return;
                }
                ASSERT_EQ(::lstat(made.fn_str(), &st), 0);
                if (row.maker == Maker::Temp || row.error == 0) {
                    // The program's own folder, made elsewhere; what was put stays
                    // at the name it was put at.
                    EXPECT_EQ(st.st_ino == put.st_ino, row.put == Put::MyClosedFolder);
                } else {
                    EXPECT_EQ(st.st_ino, put.st_ino);
                    EXPECT_EQ(st.st_mode, put.st_mode);
                    if (S_ISDIR(st.st_mode)) {
                        EXPECT_EQ(testenv::EntriesOf(made), putHolds);
                    }
                }
                if (row.maker == Maker::Temp && row.put != Put::Nothing) {
                    wxArrayString left;
                    for (const wxString& name : testenv::EntriesOf(shared))
                        if (name.StartsWith(".tarvelo-") && name != made.AfterLast('/'))
                            left.Add(name);
                    ASSERT_EQ(left.size(), 1u);
                    struct stat now {};
                    ASSERT_EQ(::lstat((shared + "/" + left[0]).fn_str(), &now), 0);
                    EXPECT_EQ(now.st_ino, put.st_ino);
                    EXPECT_EQ(now.st_mode, put.st_mode);
                    if (!S_ISLNK(now.st_mode)) {
                        EXPECT_EQ(testenv::EntriesOf(shared + "/" + left[0]), putHolds);
                    }
                }
                EXPECT_EQ(testenv::EntriesOf(root.path + "/theirs"), wxArrayString());
            }();
        }
    }
    ::umask(mask);
}

// A disk whose files all show the owner and bits of its mount (NTFS through
// ntfs-3g, as a desktop mounts a USB disk): the folders the program makes
// show 0777 and cannot be closed, yet they are its own, and each maker
// fills its folder there, as the user whose disk it is and as the
// administrator.
TEST(MadeFolder, OnADiskThatShowsItsMountsBitsEachMakerFillsItsFolder)
{
    std::vector<uid_t> users{::geteuid()};
    if (testenv::IsAdministrator())
        users.push_back(kMe);
    for (const uid_t user : users) {
        SCOPED_TRACE(user);
        const testenv::MountsBitsDisk disk(kMe, kMyGroup);
        if (disk.path.empty())
            GTEST_SKIP() << "needs " << disk.missing;
        const wxString parent = disk.path + "/saves";
        ASSERT_TRUE(wxFileName::Mkdir(parent));
        const auto work = [&] { return MakeWithEachMaker(parent); };
        EXPECT_TRUE(user == ::geteuid() ? work() : testenv::AsUser(user, {kMyGroup}, work));
        wxArrayString names;
        names.Add("results");
        names.Add("web");
        EXPECT_EQ(testenv::EntriesOf(parent), names);
        EXPECT_EQ(testenv::EntriesOf(parent + "/results"), wxArrayString(1, "pages"));
    }
}

// An overlay whose upper layer is on a tmpfs and whose lower is a folder of
// the root disk (a live session, a container's writable layer): its folders
// show the overlay's device and its files the upper layer's. Each maker
// fills its own folder there, with the bits mkdir gives (0755 under the
// mask 022; the temporary folder 0700), as the user and as the
// administrator, in a folder of the image below and in one made on the
// overlay, and leaves nothing beside it.
TEST(MadeFolder, OnAnOverlayWhoseLayersLieOnTwoDisksEachMakerFillsItsFolder)
{
    const mode_t mask = ::umask(022);
    for (const uid_t user : {kMe, uid_t(0)}) {
        SCOPED_TRACE(user);
        const testenv::AccessRoot root;
        const testenv::OverlayMount mount(root.path, [](const wxString& lower) {
            ASSERT_EQ(::mkdir((lower + "/image").fn_str(), 0755), 0);
            ASSERT_EQ(::chown((lower + "/image").fn_str(), kMe, kMyGroup), 0);
        });
        if (!mount.mounted)
            GTEST_SKIP() << "needs " << mount.missing;
        root.Folder("made", user, user == 0 ? 0 : kMyGroup, 0755);
        for (const char* in : {"image", "made"}) {
            SCOPED_TRACE(in);
            const wxString parent = root.path + "/" + in;
            const auto work = [&] { return MakeWithEachMaker(parent, S_IRWXU); };
            EXPECT_TRUE(user == 0 ? work() : testenv::AsUser(user, {kMyGroup}, work));
            wxArrayString names;
            names.Add("results");
            names.Add("web");
            EXPECT_EQ(testenv::EntriesOf(parent), names);
            for (const char* folder : {"results", "results/pages", "web", "web/texts"})
                EXPECT_EQ(testenv::ModeOf(parent + "/" + folder), 0755u) << folder;
        }
    }
    ::umask(mask);
}

// A folder shown through bindfs. With --perms=0777 (a folder shared with a
// container) every entry shows 0777 while a change of bits is set below:
// the folders the makers make are left below as mkdir makes them (0755
// under the mask 022; the temporary folder 0700), never changed to learn
// anything, as the user and as the administrator. With --force-user the
// administrator's new entries show as the user's: its folders are its own.
// Where the owners shown are real (a plain mirror, --chmod-ignore,
// --perms), another user's empty folder put at the name of one just made
// is not filled by the administrator, whatever its bits do.
TEST(MadeFolder, ThroughBindfsEachMakerFillsItsOwnFolderAndNoOther)
{
    const mode_t mask = ::umask(022);
    const struct {
        const char* what;
        const char* options;
        uid_t user;   // 0: the administrator
        bool theirs;  // another user's empty folder put at the name made
    } rows[] = {
        {"--perms=0777, an ordinary user", "--perms=0777", kMe, false},
        {"--perms=0777, the administrator", "--perms=0777", 0, false},
        {"--force-user, the administrator", "--force-user=4243 --force-group=4243", 0, false},
        {"--perms=0777, the administrator given another's folder", "--perms=0777", 0, true},
        {"--chmod-ignore, the administrator given another's folder", "--chmod-ignore", 0, true},
        {"a plain mirror, the administrator given another's folder", "", 0, true},
    };
    enum class Maker { Temp, Below, Script };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const testenv::BindfsMount mount(row.options);
        if (mount.path.empty())
            GTEST_SKIP() << "needs " << mount.missing;
        for (const Maker maker : {Maker::Temp, Maker::Below, Maker::Script}) {
            SCOPED_TRACE(static_cast<int>(maker));
            const std::string folder = "shared" + std::to_string(static_cast<int>(maker));
            const wxString below = mount.below + "/" + folder, shared = mount.path + "/" + folder;
            ASSERT_EQ(::mkdir(below.fn_str(), 0777), 0);
            ASSERT_EQ(::chmod(below.fn_str(), 0777), 0);
            ASSERT_EQ(::chown(below.fn_str(), row.user, row.user), 0);
            struct stat put {};
            if (row.theirs) {
                ASSERT_EQ(::mkdir((below + "/put").fn_str(), 0777), 0);
                ASSERT_EQ(::chown((below + "/put").fn_str(), kOther, kOtherGroup), 0);
                ASSERT_EQ(::chmod((below + "/put").fn_str(), 0777), 0);
                ASSERT_EQ(::stat((below + "/put").fn_str(), &put), 0);
            }
            bool swapped = false;
            SetFolderMadeHookForTests(Swapper(row.theirs ? Put::TheirFolder : Put::Nothing, swapped));
            const auto work = [&] {
                if (maker == Maker::Temp) {
                    TempFolder temp;
                    const bool made = temp.Make(shared);
                    // Its own, as made, and nothing in another's.
                    const wxString name = temp.Path().AfterLast('/');
                    return made && temp.Path().StartsWith(shared + "/") &&
                           testenv::ModeOf(below + "/" + name) == (S_IRWXU);
                }
                const int dir = ::open(shared.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                const int fd = maker == Maker::Script ? OpenOrMakeUserFolder(shared + "/results/pages", 0777)
                                                      : MakeFoldersAt(dir, "results/pages", 0777);
                const bool refused = fd < 0 && errno == EEXIST;
                if (fd >= 0)
                    ::close(fd);
                ::close(dir);
                return row.theirs ? refused : fd >= 0;
            };
            EXPECT_TRUE(row.user == 0 ? work() : testenv::AsUser(row.user, {row.user}, work));
            SetFolderMadeHookForTests(nullptr);
            if (row.theirs) {
                // Their folder stays as it was, wherever the swap left it.
                EXPECT_TRUE(swapped);
                wxString theirs;
                for (const wxString& name : testenv::EntriesOf(below)) {
                    struct stat st {};
                    if (::lstat((below + "/" + name).fn_str(), &st) == 0 && st.st_ino == put.st_ino) {
                        theirs = below + "/" + name;
                        EXPECT_EQ(st.st_uid, kOther);
                        EXPECT_EQ(st.st_mode & 07777, 0777u);
                    }
                }
                ASSERT_FALSE(theirs.empty());
                EXPECT_EQ(testenv::EntriesOf(theirs), wxArrayString());
            } else if (maker != Maker::Temp) {
                EXPECT_EQ(testenv::ModeOf(below + "/results"), 0755u);
                EXPECT_EQ(testenv::ModeOf(below + "/results/pages"), 0755u);
            }
            // Nothing made to look is left.
            for (const wxString& name : testenv::EntriesOf(below))
                EXPECT_FALSE(name.EndsWith(".look")) << name;
        }
    }
    ::umask(mask);
}

// A path the user names is made as `mkdir -p` makes it: each missing folder
// through the one above it, a ".." after one going back to the folder above
// it, and one that stands followed as the system follows it (a folder of
// theirs they may write in but not list too). The descriptor given is the
// folder the path leads to, and a file is written through it. Where the
// program takes the names (MakeFoldersAt), a ".." is refused before
// anything is made.
TEST(MadeFolder, AUsersPathIsMadeAsMkdirPMakesIt)
{
    const testenv::AccessRoot root;
    const struct {
        const char* path;  // below the rows' folder, which holds "stands" and "closed" (0300)
        int made;          // folders made
    } rows[] = {
        {"missing/../KIV5P", 2},     // missing, then KIV5P beside it
        {"a/b/../../c/d", 4},        // a, a/b, then c and c/d beside a
        {"stands/../new", 1},        // new beside the folder that stands
        {"missing/..", 1},           // missing, and the folder above it given
        {"a/./b//c/", 3},            // "." and empty parts change nothing
        {"closed/new/../other", 2},  // in a folder of theirs they may not list
        {"stands", 0},               // nothing made
        {"closed", 0},               // given as a place to write in
    };
    // As the user alone: the administrator may list any folder.
    const bool admin = testenv::IsAdministrator();
    const uid_t me = admin ? kMe : ::geteuid();
    const gid_t group = admin ? kMyGroup : ::getegid();
    const auto asMe = [&](const std::function<bool()>& work) {
        return admin ? testenv::AsUser(me, {group}, work) : work();
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const wxString rowFolder = "row" + wxString::Format("%d", ++n);
        const wxString byMkdir = root.path + "/" + rowFolder + "mkdir", made = root.path + "/" + rowFolder + "made";
        for (const wxString& folder : {byMkdir, made}) {
            const std::string name(folder.AfterLast('/').fn_str());
            root.Folder(name.c_str(), me, group, 0755);
            root.Folder((name + "/stands").c_str(), me, group, 0755);
            root.Folder((name + "/closed").c_str(), me, group, 0300);
        }
        EXPECT_TRUE(asMe([&] {
            const std::string command = "mkdir -p '" + std::string((byMkdir + "/" + row.path).fn_str()) + "'";
            return std::system(command.c_str()) == 0;
        }));
        EXPECT_TRUE(asMe([&] {
            int folders = -1;
            const wxString path = made + "/" + row.path;
            const int fd = OpenOrMakeUserFolder(path, 0755, &folders);
            const int error = errno;
            bool written = false;
            if (fd >= 0) {
                OutputFile file(fd, "file.txt", path + "/file.txt");
                file.Write("text");
                written = file.Commit();
            }
            struct stat reached {};
            struct stat at {};
            const bool same =
                fd >= 0 && ::fstat(fd, &reached) == 0 && ::stat(path.fn_str(), &at) == 0 && reached.st_ino == at.st_ino;
            if (fd < 0 || !same || !written || folders != row.made)
                std::cout << "[ ROW      ] " << row.path << ": " << (fd < 0 ? std::strerror(error) : "opened")
                          << (same ? "" : ", not the folder of the path") << ", made " << folders
                          << (written ? ", written" : ", not written") << std::endl;  // the child ends without flushing
            return same && written && folders == row.made && ::unlinkat(fd, "file.txt", 0) == 0;
        }));
        for (const wxString& folder : {byMkdir, made})
            ::chmod((folder + "/closed").fn_str(), 0755);
        EXPECT_EQ(testenv::TreeOf(made), testenv::TreeOf(byMkdir));
    }

    // Names the program takes: nothing made.
    root.Folder("program", ::geteuid(), ::getegid(), 0755);
    const int dir = ::open((root.path + "/program").fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    for (const char* relative : {"a/../b", "..", "a/b/.."}) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(MakeFoldersAt(dir, relative, 0755), -1);
        EXPECT_EQ(errno, EINVAL);
    }
    ::close(dir);
    EXPECT_EQ(testenv::EntriesOf(root.path + "/program"), wxArrayString());
}
