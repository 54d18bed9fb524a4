// What a save does to the files around it: a read-only target is refused,
// a long name can be saved, and a save that was killed leaves nothing that
// the next save in its folder does not remove.

#include "app/myframe_core.h"
#include "files/output_file.h"
#include "files/remove_tree.h"
#include "files/work_names.h"
#include "support/disk_limit.h"
#include "support/failing_allocations.h"
#include "support/planted_links.h"
#include "support/recording_host.h"
#include "support/test_env.h"
#include "support/user_access.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/acl.h>
#include <vector>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace testenv::team;
using testenv::AccessRoot;
using testenv::AclText;
using testenv::IsAdministrator;
using testenv::MayDo;
using testenv::ModeOf;
using testenv::SetAcl;

TEST(OutputFileSafety, AReadOnlyTargetIsRefusedAndKept)
{
    const wxString dir = testenv::MakeTempDir("readonly");
    const wxString path = dir + "/kept.txt";
    testenv::WriteFile(path, "old");
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);

    OutputFile out(path);
    out << "new";
    EXPECT_FALSE(out.IsOpen());
    EXPECT_FALSE(out.Commit());
    EXPECT_EQ(out.FailureReason(), "Permission denied");
    wxString reason;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &reason));
    EXPECT_EQ(reason, "Permission denied");

    EXPECT_EQ(testenv::ReadFile(path), "old");
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(testenv::EntriesOf(dir).size(), 1u);
    // Made writable again, it is replaced and keeps its bits.
    ASSERT_EQ(::chmod(path.fn_str(), 0640), 0);
    EXPECT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(testenv::ReadFile(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
}

// What the user is told when a save meets a read-only file: the save's
// own message and the system's reason; the file is kept as it was. Any
// other failed save names its reason as well.
TEST(OutputFileSafety, WritersNameTheReasonOfARefusal)
{
    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame{app, host};
    frame.AddKey("Keys", "word", "walk");
    const struct {
        const char* name;
        std::function<bool(const wxString&)> save;
    } writers[] = {
        {"keys", [&](const wxString& path) { return frame.ExportKeys(path, "Keys", "word", ""); }},
        {"keywords", [&](const wxString& path) { return frame.ExportKeywordFile(path); }},
        {"project", [&](const wxString& path) { return frame.Data2XML(frame.m_project, path, 0); }},
    };
    for (const auto& w : writers) {
        const wxString path = testenv::MakeTempDir("refusal") + "/kept.txt";
        testenv::WriteFile(path, "old");
        ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
        host.messages.clear();
        EXPECT_FALSE(w.save(path)) << w.name;
        ASSERT_EQ(host.messages.size(), 1u) << w.name;
        EXPECT_TRUE(host.messages[0].Contains(path)) << host.messages[0];
        EXPECT_TRUE(host.messages[0].EndsWith("\nPermission denied")) << host.messages[0];
        EXPECT_EQ(testenv::ReadFile(path), "old") << w.name;
        // Any other failure names its reason too (here a folder that is gone).
        host.messages.clear();
        EXPECT_FALSE(w.save(path + ".gone/new.txt")) << w.name;
        ASSERT_EQ(host.messages.size(), 1u) << w.name;
        EXPECT_TRUE(host.messages[0].EndsWith("\nNo such file or directory")) << host.messages[0];
    }
}

TEST(OutputFileSafety, NamesUpToTheSystemsLimitCanBeSaved)
{
    const wxString greek = wxString::FromUTF8("λόγοςλόγος");  // 10 letters, 20 bytes
    wxString name120;
    for (int i = 0; i < 12; ++i)
        name120 += greek;
    for (const wxString& name : {name120 + ".kiv", wxString('n', 255)}) {
        const wxString dir = testenv::MakeTempDir("longname");
        wxString reason;
        EXPECT_TRUE(WriteFileAtomically(dir + "/" + name, "text", &reason)) << reason;
        EXPECT_EQ(testenv::ReadFile(dir + "/" + name), "text");
        EXPECT_EQ(testenv::EntriesOf(dir).size(), 1u);
    }
}

// Only the program's own work whose lock no one holds is a leftover: the
// save of a copy of the program in another PID namespace (its process looks
// ended from here) holds its lock and keeps its file; a user's hidden file
// of a similar shape is never touched.
TEST(OutputFileSafety, TheNextSaveRemovesWhatKilledSavesLeftAndNothingElse)
{
    const wxString dir = testenv::MakeTempDir("killed");
    testenv::WriteFile(dir + "/a.txt", "old");
    // A save killed before its commit.
    const pid_t child = ::fork();
    if (child == 0) {
        OutputFile out(dir + "/a.txt");
        out << wxString('x', 100000);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(testenv::EntriesOf(dir).size(), 2u);  // a.txt and the leftover
    const pid_t ended = testenv::EndedProcess();
    const auto work = [&](int n) { return wxString::Format(".tarvelo-%d-%d.part", static_cast<int>(ended), n); };
    const wxString running = wxString::Format(".tarvelo-%d-1.part", static_cast<int>(::getppid()));
    const wxString live = work(7), left = work(8);
    const wxArrayString kept = [&] {
        wxArrayString names;
        for (const wxString& name : {wxString("a.txt"), wxString("thesis.docx"), wxString(".thesis.docx.2024-05.part"),
                                     wxString::Format(".a.txt.%d-1.part", static_cast<int>(ended)), running, live})
            names.Add(name);
        return names;
    }();
    for (const wxString& name : kept)
        if (name != "a.txt")
            testenv::WriteFile(dir + "/" + name, "kept");
    testenv::WriteFile(dir + "/" + left, "half");
    const int liveFd = ::open((dir + "/" + live).fn_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(liveFd, 0);
    ASSERT_EQ(::flock(liveFd, LOCK_EX | LOCK_NB), 0);

    // While another save makes its temporary file here, nothing is removed;
    // the next save tries again.
    {
        const WorkFolderGuard making(dir);
        ASSERT_TRUE(WriteFileAtomically(dir + "/b.txt", "b"));
    }
    EXPECT_EQ(testenv::EntriesOf(dir).size(), kept.size() + 3);  // b.txt and two leftovers
    ASSERT_TRUE(WriteFileAtomically(dir + "/c.txt", "c"));
    wxArrayString expected = kept;
    expected.Add("b.txt");
    expected.Add("c.txt");
    expected.Sort();
    EXPECT_EQ(testenv::EntriesOf(dir), expected);
    EXPECT_EQ(testenv::ReadFile(dir + "/a.txt"), "old");
    // The live save still ends well.
    EXPECT_EQ(::rename((dir + "/" + live).fn_str(), (dir + "/d.txt").fn_str()), 0);
    ::close(liveFd);
}

// A save to the user's name through a link writes the file the link names,
// in that file's own folder, which keeps its mode; the link stays a link. A
// link to no file yet makes that file. (At a name the program chose, the
// link is replaced: tests/files/chosen_names_test.cpp.)
TEST(OutputFileSafety, ASaveThroughALinkWritesTheFileItNames)
{
    const wxString dir = testenv::MakeTempDir("linked");
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/real"));
    testenv::WriteFile(dir + "/real/data.txt", "old");
    ASSERT_EQ(::chmod((dir + "/real/data.txt").fn_str(), 0600), 0);
    ASSERT_EQ(::symlink("real/data.txt", (dir + "/link.txt").fn_str()), 0);
    ASSERT_EQ(::symlink("real/new.txt", (dir + "/dangling.txt").fn_str()), 0);

    for (const char* link : {"/link.txt", "/dangling.txt"}) {
        wxString reason;
        ASSERT_TRUE(WriteFileAtomically(dir + link, "new", &reason)) << reason;
        struct stat st {};
        ASSERT_EQ(::lstat((dir + link).fn_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
        EXPECT_EQ(testenv::ReadFile(dir + link), "new") << link;
    }
    EXPECT_EQ(testenv::ReadFile(dir + "/real/data.txt"), "new");
    EXPECT_EQ(ModeOf(dir + "/real/data.txt"), 0600u);
    EXPECT_EQ(testenv::ReadFile(dir + "/real/new.txt"), "new");
    EXPECT_EQ(testenv::EntriesOf(dir + "/real").size(), 2u);
}

// A target that is a folder is refused, and the folder keeps what it holds.
TEST(OutputFileSafety, AFolderInTheTargetsPlaceIsRefused)
{
    const wxString dir = testenv::MakeTempDir("folder");
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/a.kiv"));
    testenv::WriteFile(dir + "/a.kiv/inside.txt", "kept");
    wxString reason;
    EXPECT_FALSE(WriteFileAtomically(dir + "/a.kiv", "new", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(testenv::ReadFile(dir + "/a.kiv/inside.txt"), "kept");
    EXPECT_EQ(testenv::EntriesOf(dir).size(), 1u);
}

// A copy is whole or absent: one killed in the middle (here by the file-size
// limit's signal) or refused by the system leaves no file of the copy's
// name; the next copy is the file byte for byte, with its permission bits.
TEST(OutputFileSafety, ACopyIsWholeOrAbsent)
{
    const wxString dir = testenv::MakeTempDir("copy");
    std::string text;
    for (int i = 0; text.size() < 300000; ++i)
        text += std::to_string(i) + (i % 7 ? " " : "\n") + char(i % 256);
    const wxString from = dir + "/p.kiv", to = dir + "/p.kiv.bak";
    testenv::WriteFile(from, text);
    ASSERT_EQ(::chmod(from.fn_str(), 0600), 0);
    for (const bool killed : {true, false}) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            const rlimit limit{100000, 100000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            wxString reason;
            const bool copied = CopyFileAtomically(from, to, &reason);
            ::_exit(!copied && reason == "File too large" ? 3 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (killed)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        EXPECT_FALSE(wxFileName::Exists(to));
        EXPECT_EQ(testenv::ReadFile(from), text);
    }
    wxString reason;
    ASSERT_TRUE(CopyFileAtomically(from, to, &reason)) << reason;
    EXPECT_EQ(testenv::ReadFile(to), text);
    EXPECT_EQ(ModeOf(to), 0600u);
    EXPECT_EQ(testenv::EntriesOf(dir).size(), 2u);  // the killed copy's leftover is gone
    EXPECT_FALSE(CopyFileAtomically(dir + "/none.kiv", dir + "/none.kiv.bak", &reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_FALSE(wxFileName::Exists(dir + "/none.kiv.bak"));
}

namespace {

bool IsLinkAt(const wxString& path)
{
    struct stat st {};
    return ::lstat(path.fn_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsFileAt(const wxString& path)
{
    struct stat st {};
    return ::lstat(path.fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

using plantedlinks::Victim;

}  // namespace

// Another user who may make entries in the folder puts a link at a name the
// program chose: a dangling one (the save would make the file it names), or
// one to a private file of the user's (the save would replace it). Every way
// of saving under a chosen name replaces the link with the program's file in
// the folder; what the link named stays absent or as it was.
TEST(OutputFileSafety, ALinkAtANameTheProgramChoseIsReplacedNeverFollowed)
{
    const struct {
        const char* name;
        std::function<bool(const wxString& path)> save;
    } writers[] = {
        {"a chosen path",
         [](const wxString& path) {
             OutputFile out(path, false, NameKind::Chosen);
             out << "program's";
             return out.Commit();
         }},
        {"a name in an open folder",
         [](const wxString& path) {
             const int dir = ::open(wxFileName(path).GetPath().fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             OutputFile out(dir, wxFileName(path).GetFullName(), path);
             ::close(dir);
             out << "program's";
             return out.Commit();
         }},
        {"a path a ChosenName covers",
         [](const wxString& path) {
             const ChosenName chosen(path);
             return WriteFileAtomically(path, "program's");
         }},
        {"a copy",
         [](const wxString& path) {
             const wxString from = path + ".from";
             testenv::WriteFile(from, "program's");
             const bool copied = CopyFileAtomically(from, path, nullptr, NameKind::Chosen);
             ::unlink(from.fn_str());
             return copied;
         }},
    };
    for (const auto& w : writers) {
        for (const bool dangling : {true, false}) {
            SCOPED_TRACE(wxString::Format("%s, %s link", w.name, dangling ? "a dangling" : "an existing file's"));
            const Victim victim("victim");
            const wxString dir = testenv::MakeTempDir("scratch");
            const wxString name = dir + "/results.html";
            ASSERT_EQ(::symlink((dangling ? victim.absent : victim.file).fn_str(), name.fn_str()), 0);
            EXPECT_TRUE(w.save(name));
            EXPECT_TRUE(IsFileAt(name));
            EXPECT_EQ(testenv::ReadFile(name), "program's");
            EXPECT_EQ(testenv::EntriesOf(dir), wxArrayString(1, "results.html"));
            victim.ExpectUntouched();
        }
    }
}

// The temporary file's name cannot be known beforehand: names made ready in
// the folder (files, links) stop no save and are left as they are.
TEST(OutputFileSafety, TemporaryNamesMadeReadyByOthersStopNoSave)
{
    const wxString dir = testenv::MakeTempDir("ready_names");
    const Victim victim("ready_victim");
    for (int n = 0; n <= 200; ++n) {
        const wxString name = wxString::Format("%s/.tarvelo-%d-%d.part", dir, static_cast<int>(::getpid()), n);
        if (n % 2)
            testenv::WriteFile(name, "ready");
        else
            ASSERT_EQ(::symlink(victim.absent.fn_str(), name.fn_str()), 0);
    }
    for (const char* file : {"/a.txt", "/b.txt", "/c.txt"}) {
        wxString reason;
        ASSERT_TRUE(WriteFileAtomically(dir + file, "saved", &reason)) << reason;
        EXPECT_EQ(testenv::ReadFile(dir + file), "saved");
    }
    EXPECT_EQ(testenv::EntriesOf(dir).size(), 201u + 3u);
    victim.ExpectUntouched();
}

// A save that fails, or is dropped, through a link to no file leaves no file
// where the link points: the empty file the kernel made there for it goes.
TEST(OutputFileSafety, ADroppedSaveThroughALinkToNoFileLeavesNone)
{
    const wxString dir = testenv::MakeTempDir("dropped");
    ASSERT_EQ(::symlink("real.txt", (dir + "/link.txt").fn_str()), 0);
    {
        OutputFile out(dir + "/link.txt");
        ASSERT_TRUE(out.IsOpen());
        out << "never";
    }
    EXPECT_EQ(testenv::EntriesOf(dir), wxArrayString(1, "link.txt"));
    EXPECT_TRUE(IsLinkAt(dir + "/link.txt"));
}

// Two renames race the removal of a file a failed save made (the disk was
// full): the first moves that file away and puts a folder of the user's at
// its name, so the folder is taken out of it instead; the next puts a file
// of the user's at the name before the folder can go back. Both stay whole,
// and the failure's reason names where the folder is kept: for the file a
// link to no file made, and for the save's temporary file alike.
TEST(OutputFileSafety, WhatTwoRenamesLeaveAsAFailedSaveIsTakenBackIsNamed)
{
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "the file a link to no file made" : "the temporary file");
        const wxString dir = testenv::MakeTempDir("two_renames");
        ASSERT_TRUE(wxFileName::Mkdir(dir + "/real"));
        ASSERT_EQ(::symlink("real/new.txt", (dir + "/link.txt").fn_str()), 0);
        const wxString real = std::filesystem::canonical((dir + "/real").utf8_string()).string();
        const wxString thesis = real + "/thesis", notes = real + "/notes.txt";
        ASSERT_TRUE(wxFileName::Mkdir(thesis, 0700));
        testenv::WriteFile(thesis + "/chapter1.txt", "the user's chapter");
        testenv::WriteFile(notes, "the user's notes");
        int step = 0;
        wxString raced;
        SetRemovalHookForTests([&](const char* name) {
            const wxString entry(name);
            if (step == 0 && (made ? entry == "new.txt" : entry.EndsWith(".part"))) {
                ++step;
                raced = real + "/" + entry;
                EXPECT_EQ(::rename(raced.fn_str(), (dir + "/away").fn_str()), 0);
                EXPECT_EQ(::rename(thesis.fn_str(), raced.fn_str()), 0);
            } else if (step == 1) {
                ++step;
                EXPECT_EQ(::rename(notes.fn_str(), raced.fn_str()), 0);
            }
        });
        wxString reason;
        {
            const DiskLimit full(100);
            OutputFile out(dir + "/link.txt");
            out << wxString(4096, 'x');
            EXPECT_FALSE(out.Commit());
            reason = out.FailureReason();
        }
        SetRemovalHookForTests(nullptr);
        EXPECT_EQ(step, 2);
        EXPECT_EQ(testenv::ReadFile(raced), "the user's notes");
        wxString hidden;
        for (const wxString& name : testenv::EntriesOf(real))
            if (name.EndsWith(".kept") &&
                testenv::ReadFile(real + "/" + name + "/chapter1.txt") == "the user's chapter")
                hidden = real + "/" + name;
        ASSERT_FALSE(hidden.empty()) << reason;
        EXPECT_EQ(reason, wxSysErrorMsgStr(EFBIG) + "\nAs the save was taken back, something else was put at " + raced +
                              " in the moment its file was removed; it is kept as " + hidden);
    }
}

// A save dropped while memory has run out (an exception unwinds through its
// writer) ends without a crash and leaves no file at its name.
TEST(OutputFileSafety, ASaveDroppedWhenMemoryRanOutLeavesNoFileAtItsName)
{
    const wxString dir = testenv::MakeTempDir("dropped_no_memory");
    ASSERT_EQ(::symlink("real.txt", (dir + "/link.txt").fn_str()), 0);
    for (const char* name : {"/saved.txt", "/link.txt"}) {
        std::optional<OutputFile> out(std::in_place, dir + name);
        ASSERT_TRUE(out->IsOpen());
        *out << "never";
        const FailingAllocations none(1);
        out.reset();
    }
    EXPECT_FALSE(wxFileName::Exists(dir + "/saved.txt"));
    EXPECT_TRUE(IsLinkAt(dir + "/link.txt"));
}

// A dropped save takes out only the temporary file it made, known by its
// device and inode: a file of the user's another user renames to its name
// in the moment it goes stays whole.
TEST(OutputFileSafety, ADroppedSaveRemovesOnlyItsOwnTemporaryFile)
{
    const wxString dir = testenv::MakeTempDir("dropped_race");
    testenv::WriteFile(dir + "/notes.txt", "the user's notes");
    wxString raced;
    SetRemovalHookForTests([&](const char* name) {
        if (!raced.empty())
            return;
        raced = dir + "/" + wxString(name);
        EXPECT_EQ(::rename(raced.fn_str(), (dir + "/away").fn_str()), 0);
        EXPECT_EQ(::rename((dir + "/notes.txt").fn_str(), raced.fn_str()), 0);
    });
    {
        OutputFile out(dir + "/saved.txt");
        out << "never";
    }
    SetRemovalHookForTests(nullptr);
    ASSERT_TRUE(raced.EndsWith(".part")) << raced;
    EXPECT_EQ(testenv::ReadFile(raced), "the user's notes");
    EXPECT_FALSE(wxFileName::Exists(dir + "/saved.txt"));
}

namespace {

enum class Via { UserName, ChosenName, CopyOf };

struct AccessRow {
    const char* what;
    const char* folder;  // "mine", "team" (setgid), "team-plain" (no setgid), "open" (0777)
    uid_t owner;
    gid_t group;
    mode_t mode;
    mode_t umask;
    Via via;
    bool admin;  // saved by the system's administrator, not by the user
    gid_t expectedGroup;
    mode_t expectedMode;
};

// The user a row's file belongs to: kMe where the administrator plays the
// team, else whoever runs the suite (and their own group).
uid_t Me()
{
    return IsAdministrator() ? kMe : ::geteuid();
}
gid_t MyGroup()
{
    return IsAdministrator() ? kMyGroup : ::getegid();
}

// How a save ended in the child that made it.
enum Ended { Saved = 0, Failed = 1, OpenWhileWritten = 2 };

// Runs `work` in a child process under `mask`, as the user kMe (in kTeam
// too) or, `admin`, as root in no group but root's (where the suite does not
// run as the administrator, as whoever runs it); what the save did. Every
// file a save writes into must be private while its text is written: no
// group or other bits, so no ACL entry beyond the owner's counts either.
int AsTheUser(bool admin, mode_t mask, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kMyGroup, kTeam};
        const gid_t none[] = {0};
        const bool dropped = !IsAdministrator() ||
                             (admin ? ::setgroups(1, none) == 0 && ::setresgid(0, 0, 0) == 0
                                    : ::setgroups(2, groups) == 0 && ::setresgid(kMyGroup, kMyGroup, kMyGroup) == 0 &&
                                          ::setresuid(kMe, kMe, kMe) == 0);
        ::umask(mask);
        SetWriteHookForTests([](int folder, const char* temp) {
            struct stat st {};
            if (::fstatat(folder, temp, &st, AT_SYMLINK_NOFOLLOW) != 0 || (st.st_mode & 077) != 0)
                ::_exit(OpenWhileWritten);
        });
        ::_exit(dropped && work() ? Saved : Failed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A save as `via` says of `file` (to `saved` for a copy); its new text is
// "new", a copy's "old".
bool SaveAs(Via via, const wxString& file, const wxString& saved)
{
    if (via == Via::CopyOf)
        return CopyFileAtomically(file, saved, nullptr, NameKind::Chosen);
    OutputFile out(file, false, via == Via::ChosenName ? NameKind::Chosen : NameKind::User);
    out << "new";
    return out.Commit();
}

}  // namespace

// A file saved over keeps who may read and write it, as `sed -i` keeps it:
// its group where the user may give it, then its bits. Another user's file
// lends no write for others, and where its group cannot be kept the group's
// bits are at most those the user's mask allows: a team-mate's file in a
// team's folder stays the team's, and nothing saved is wider than the file
// it replaces. A copy (a backup) takes the same from the file it copies.
// While it is written, each is private.
TEST(OutputFileSafety, ASavedFileKeepsWhoMayReadAndWriteIt)
{
    std::cout << "[ RUNS AS  ] uid " << ::geteuid() << (IsAdministrator() ? " (every row)\n" : " (rows of one user)\n");
    const AccessRoot root;
    root.Folder("mine", kMe, kMyGroup, 0755);
    if (IsAdministrator()) {
        root.Folder("team", kMate, kTeam, 02770);
        root.Folder("team-plain", kMate, kTeam, 0770);
        root.Folder("open", 0, 0, 0777);
    }

    const AccessRow rows[] = {
        {"the user's private file", "mine", kMe, kMyGroup, 0600, 022, Via::UserName, false, kMyGroup, 0600},
        {"the user's file, mask 077", "mine", kMe, kMyGroup, 0664, 077, Via::ChosenName, false, kMyGroup, 0664},
        {"a copy of the user's 0640", "mine", kMe, kMyGroup, 0640, 022, Via::CopyOf, false, kMyGroup, 0640},
        {"the user's file of the team's", "mine", kMe, kTeam, 0640, 022, Via::UserName, false, kTeam, 0640},
        {"a team-mate's 0660, setgid folder", "team", kMate, kTeam, 0660, 022, Via::UserName, false, kTeam, 0660},
        {"a team-mate's 0664, chosen name, mask 077", "team", kMate, kTeam, 0664, 077, Via::ChosenName, false, kTeam,
         0664},
        {"a team-mate's 0660, folder not setgid", "team-plain", kMate, kTeam, 0660, 022, Via::UserName, false, kTeam,
         0660},
        {"another user's 0666", "open", kOther, kOtherGroup, 0666, 022, Via::UserName, false, kMyGroup, 0644},
        {"another user's 0666, chosen name", "open", kOther, kOtherGroup, 0666, 022, Via::ChosenName, false, kMyGroup,
         0644},
        {"another user's 0666, mask 077", "open", kOther, kOtherGroup, 0666, 077, Via::UserName, false, kMyGroup, 0604},
        {"a copy of a team-mate's 0640", "team", kMate, kTeam, 0640, 022, Via::CopyOf, false, kTeam, 0640},
        {"a copy of another user's 0666", "open", kOther, kOtherGroup, 0666, 022, Via::CopyOf, false, kMyGroup, 0644},
        // The administrator may give any group, but is in none of theirs:
        // not even in the group a setgid folder gives the new file.
        {"another user's 0666, by the administrator", "open", kOther, kOtherGroup, 0666, 022, Via::UserName, true, 0,
         0644},
        {"a team-mate's 0640, setgid folder, by the administrator", "team", kMate, kTeam, 0640, 022, Via::UserName,
         true, kTeam, 0640},
        {"a team-mate's 0660, setgid folder, by the administrator", "team", kMate, kTeam, 0660, 022, Via::UserName,
         true, kTeam, 0640},
        {"a team-mate's 0660, folder not setgid, by the administrator", "team-plain", kMate, kTeam, 0660, 022,
         Via::UserName, true, 0, 0640},
    };
    int n = 0;
    for (const AccessRow& row : rows) {
        SCOPED_TRACE(row.what);
        const bool oneUser = row.owner == kMe && row.group == kMyGroup && !row.admin;
        if (!oneUser && !IsAdministrator())
            continue;
        const wxString file = wxString::Format("%s/%s/file%d.kiv", root.path, row.folder, ++n);
        testenv::WriteFile(file, "old");
        if (IsAdministrator()) {
            ASSERT_EQ(::chown(file.fn_str(), row.owner, row.group), 0);
        }
        ASSERT_EQ(::chmod(file.fn_str(), row.mode), 0);
        // A copy goes to a new name in the user's own folder.
        const wxString saved = row.via == Via::CopyOf ? wxString::Format("%s/mine/file%d.bak", root.path, n) : file;
        EXPECT_EQ(AsTheUser(row.admin, row.umask, [&] { return SaveAs(row.via, file, saved); }), Saved);
        struct stat st {};
        ASSERT_EQ(::stat(saved.fn_str(), &st), 0);
        EXPECT_EQ(testenv::ReadFile(saved), row.via == Via::CopyOf ? "old" : "new");
        EXPECT_EQ(st.st_uid, row.admin ? 0 : Me());
        EXPECT_EQ(st.st_gid, row.expectedGroup == kMyGroup ? MyGroup() : row.expectedGroup);
        EXPECT_EQ(st.st_mode & 07777, row.expectedMode) << std::oct << (st.st_mode & 07777);
    }
}

namespace {

struct AclRow {
    const char* what;
    const char* folder;  // "mine", "defaults" (the user's, with a default ACL), "team" or "open"
    const char* acl;     // the replaced file's ACL; "" none beyond its bits; null: a new name
    mode_t mode;         // the replaced file's bits where it has no ACL
    Via via;
    bool others;           // the file is another user's: only the administrator can play it
    const char* expected;  // the ACL saved; "" none beyond its bits; null: as a plain open makes it
    mode_t expectedMode;
    // Who may then read and write it (tried where the suite runs as the
    // administrator): the team-mate kMate, a member of the team named in no
    // ACL, and kOther, in no group of the team's.
    const char* mate;
    const char* member;
    const char* other;
};

}  // namespace

// A file shared through an ACL keeps it when it is saved over, as `sed -i`
// and `cp -p` keep it: its group's bits are the ACL's mask, and the mask is
// no right of the group's. Another user's file lends those the ACL names no
// more than a new file's group gets, where its group cannot be kept. A
// folder's default ACL gives a new name what a plain open would, and gives
// nothing to a file saved over that had no ACL. Every file is private while
// it is written.
TEST(OutputFileSafety, ASavedFileKeepsItsAccessControlList)
{
    const AccessRoot root;
    root.Folder("mine", kMe, kMyGroup, 0755);
    root.Folder("defaults", kMe, kMyGroup, 0755);
    SetAcl(root.path + "/defaults", "u::rwx,u:4244:rwx,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT);
    if (AclText(root.path + "/defaults", ACL_TYPE_DEFAULT).find("4244") == std::string::npos)
        GTEST_SKIP() << "the file system of /tmp keeps no ACLs";
    if (IsAdministrator()) {
        root.Folder("team", kMate, kTeam, 02770);
        root.Folder("open", 0, 0, 0777);
    }
    const char* const kWriteShared = "u::rw-,u:4244:rw-,g::r--,m::rw-,o::---";
    const char* const kReadShared = "u::rw-,u:4244:r--,g::---,m::r--,o::---";
    const char* const kGroupShared = "u::rw-,g::---,g:4300:rw-,m::rw-,o::---";
    const AclRow rows[] = {
        {"shared for writing with a team-mate", "mine", kWriteShared, 0, Via::UserName, false, kWriteShared, 0660, "rw",
         "r", "-"},
        {"0600, shared for reading with a team-mate", "mine", kReadShared, 0, Via::ChosenName, false, kReadShared, 0640,
         "r", "-", "-"},
        {"shared with the team by name", "mine", kGroupShared, 0, Via::UserName, false, kGroupShared, 0660, "rw", "rw",
         "-"},
        {"a copy of a file shared for writing", "mine", kWriteShared, 0, Via::CopyOf, false, kWriteShared, 0660, "rw",
         "r", "-"},
        {"a file without one, where the folder has a default", "defaults", "", 0640, Via::UserName, false, "", 0640,
         "r", "r", "-"},
        {"a new name where the folder has a default", "defaults", nullptr, 0, Via::UserName, false, nullptr, 0664, "rw",
         "r", "r"},
        {"a new name", "mine", nullptr, 0, Via::UserName, false, "", 0644, "r", "r", "r"},
        // Another user's, in a folder all may write in: what the ACL
        // names gets at most a new file's group's rights.
        {"another user's 0666 shared for writing", "open", "u::rw-,u:4244:rw-,g::rw-,m::rw-,o::rw-", 0, Via::UserName,
         true, "u::rw-,u:4244:r--,g::r--,m::r--,o::r--", 0644, "r", "r", "r"},
        // A team-mate's in the team's folder stays the team's, ACL and all.
        // (kOther may not enter the team's folder.)
        {"a team-mate's shared with another user", "team", "u::rw-,u:4245:rw-,g::rw-,m::rw-,o::---", 0, Via::UserName,
         true, "u::rw-,u:4245:rw-,g::rw-,m::rw-,o::---", 0660, "rw", "rw", "-"},
    };
    int n = 0;
    for (const AclRow& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.others && !IsAdministrator())
            continue;
        const wxString file = wxString::Format("%s/%s/file%d.kiv", root.path, row.folder, ++n);
        const wxString saved = row.via == Via::CopyOf ? wxString::Format("%s/mine/file%d.bak", root.path, n) : file;
        const wxString plain = wxString::Format("%s/%s/plain%d.kiv", root.path, row.folder, n);
        if (row.acl) {
            testenv::WriteFile(file, "old");
            // The user's own files are the team's.
            const bool team = row.folder == std::string("team"), open = row.folder == std::string("open");
            if (IsAdministrator()) {
                ASSERT_EQ(::chown(file.fn_str(), team ? kMate : open ? kOther : kMe, open ? kOtherGroup : kTeam), 0);
            }
            if (*row.acl) {
                SetAcl(file, row.acl);
            } else {  // none beyond its bits, whatever the folder's default gave it
                acl_t bare = acl_from_mode(row.mode);
                EXPECT_EQ(acl_set_file(file.fn_str(), ACL_TYPE_ACCESS, bare), 0);
                acl_free(bare);
                ASSERT_EQ(AclText(file), "");
            }
        }
        EXPECT_EQ(AsTheUser(false, 022,
                            [&] {
                                // What a plain open makes here, beside it.
                                const int fd = ::open(plain.fn_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                                return fd >= 0 && ::close(fd) == 0 && SaveAs(row.via, file, saved);
                            }),
                  Saved);
        EXPECT_EQ(testenv::ReadFile(saved), row.via == Via::CopyOf ? "old" : "new");
        EXPECT_EQ(AclText(saved), row.expected ? row.expected : AclText(plain));
        EXPECT_EQ(ModeOf(saved), row.expected ? row.expectedMode : ModeOf(plain)) << std::oct << ModeOf(saved);
        if (IsAdministrator()) {
            EXPECT_EQ(MayDo(saved, kMate, {kMate, kTeam}), row.mate);
            EXPECT_EQ(MayDo(saved, kTeamMember, {kTeamMember, kTeam}), row.member);
            EXPECT_EQ(MayDo(saved, kOther, {kOtherGroup}), row.other);
        }
    }
}

// A link at a name the user typed is followed by the kernel, not read by the
// program: where the system protects links (fs.protected_symlinks), another
// user's link in a sticky folder that all may write in is refused, as it is
// for any program, and what it names stays as it was.
TEST(OutputFileSafety, TheKernelsProtectionOfLinksHoldsForTheUsersNames)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    if (testenv::ReadFile("/proc/sys/fs/protected_symlinks").substr(0, 1) != "1")
        GTEST_SKIP() << "the system does not protect links (fs.protected_symlinks is 0)";
    const wxString shared = testenv::MakeTempDir("sticky") + "/shared";
    ASSERT_TRUE(wxFileName::Mkdir(shared));
    ASSERT_EQ(::chmod(shared.fn_str(), 01777), 0);
    const Victim victim("protected_victim");
    for (const bool dangling : {true, false}) {
        const wxString link = shared + (dangling ? "/dangling.txt" : "/file.txt");
        ASSERT_EQ(::symlink((dangling ? victim.absent : victim.file).fn_str(), link.fn_str()), 0);
        ASSERT_EQ(::lchown(link.fn_str(), 4242, 4242), 0);
        wxString reason;
        EXPECT_FALSE(WriteFileAtomically(link, "through", &reason));
        EXPECT_EQ(reason, "Permission denied");
        EXPECT_TRUE(IsLinkAt(link));
        victim.ExpectUntouched();
    }
}
