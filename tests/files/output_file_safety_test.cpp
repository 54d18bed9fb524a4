// What a save does to the files around it: a read-only target is refused,
// a long name can be saved, and a save that was killed leaves nothing that
// the next save in its folder does not remove.

#include "app/myframe_core.h"
#include "files/output_file.h"
#include "files/work_names.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <functional>
#include <unistd.h>

namespace {

mode_t ModeOf(const wxString& path)
{
    struct stat st {};
    ::stat(path.fn_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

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

// A save through a link writes the file the link names, in that file's own
// folder; the link stays a link. A link to no file yet makes that file.
TEST(OutputFileSafety, ASaveThroughALinkWritesTheFileItNames)
{
    const wxString dir = testenv::MakeTempDir("linked");
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/real"));
    testenv::WriteFile(dir + "/real/data.txt", "old");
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
