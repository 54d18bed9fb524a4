// The names a script's run chooses, on the real main window, met by another
// user's link: the replaced project's backup, the results a `save` without
// a name writes (into the project's folder or its `dir`), and the project
// file an `open` of a text makes beside it. The link is replaced, never
// followed. The window-free writers are in tests/files/chosen_names_test.cpp.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/planted_links.h"
#include "files/output_file.h"
#include "files/work_names.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "ui/script_test_support.h"

#include "analysis_fixture.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <acl/libacl.h>
#include <functional>
#include <sys/acl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using plantedlinks::Aim;
using plantedlinks::PlantLink;
using plantedlinks::Victim;

constexpr const char* kNewProject = "<new project=\"p.kiv\"><filepath>a.txt</filepath></new>";

void OldProject(const wxString& dir)
{
    testenv::WriteFile(dir + "/p.kiv", "the user's old project");
}

// Each row: a script, run in a folder with a text, where the other user has
// put the link at the name `linked` (relative to the folder) beforehand, to
// no file or to the user's private file: the link gives way to the
// program's file, and what it named stays absent or as it was. The backup
// is the old project's copy; a link at the project file that an `open` of a
// text names is no project of the user's to keep.
TEST(ChosenNamesWindow, AScriptsRunReplacesALinkAtTheNamesItChooses)
{
    const struct {
        const char* row;
        std::string script;
        const char* linked;
        std::function<void(const wxString&)> before, after;  // given the folder
    } rows[] = {
        {"the replaced project's backup", kNewProject, "p.kiv.bak", OldProject,
         [](const wxString& dir) { EXPECT_EQ(testenv::ReadFile(dir + "/p.kiv.bak"), "the user's old project"); }},
        {"a save without a name", std::string(kNewProject) + "<wordlist/><save type=\"txt\"/>", "p.wordlist.txt",
         nullptr, nullptr},
        {"a save without a name into dir", std::string(kNewProject) + "<wordlist/><save dir=\"out\" type=\"txt\"/>",
         "out/p.wordlist.txt", [](const wxString& dir) { wxFileName::Mkdir(dir + "/out", 0700); }, nullptr},
        {"the project of a text opened", "<open>a.txt</open>", "a.kiv", nullptr,
         [](const wxString& dir) { EXPECT_FALSE(wxFileName::Exists(dir + "/a.kiv.bak")); }},
    };
    MyFrame& f = *wxGetApp().m_mainFrame;
    for (const auto& r : rows)
        for (Aim aim : plantedlinks::kAims) {
            SCOPED_TRACE(wxString(r.row) + ", " + plantedlinks::AimName(aim));
            const wxString dir = testenv::MakeTempDir("chosen_window");
            testenv::WriteFile(dir + "/a.txt", "alpha beta\n");
            testenv::WriteFile(dir + "/script.kvx", "<kvx>" + r.script + "</kvx>");
            if (r.before)
                r.before(dir);
            const Victim victim("victim");
            PlantLink(dir + "/" + r.linked, plantedlinks::Aimed(victim, aim));
            scripttest::Dialogs dialogs;
            f.RunScriptFile(dir + "/script.kvx");
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
            plantedlinks::ExpectProgramsFile(dir + "/" + r.linked);
            victim.ExpectUntouched();
            if (r.after)
                r.after(dir);
        }
}

// `dir` is the user's: the folder the kernel reached when the `save` began
// takes all its files. Renamed aside while the first of the Statistics
// page's three files is put in place, with a link to a folder of the user's
// put at its name, it still takes the other two, and nothing goes through
// the link.
TEST(ChosenNamesWindow, ALinkPutAtDirMidwayChangesNothing)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString dir = testenv::MakeTempDir("dir_swapped");
    testenv::WriteFile(dir + "/a.txt", "alpha beta\n");
    testenv::WriteFile(dir + "/script.kvx",
                       std::string("<kvx>") + kNewProject + "<statistics/><save dir=\"out\" type=\"txt\"/></kvx>");
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/out", 0700));
    const Victim victim("victim");
    const plantedlinks::AtCommitOf race("p.statistics1.txt", [&] { PlantLink(dir + "/out", victim.folder); });
    scripttest::Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(race.Taken());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    victim.ExpectUntouched();
    for (const char* name : {"p.statistics1.txt", "p.statistics2.txt", "p.statistics3.txt"})
        EXPECT_TRUE(wxFileName::FileExists(dir + "/out.aside/" + name)) << name;
}

// Another user's file put at the backup's name is no backup of the user's:
// the backup is made in its place, with the old project's text.
TEST(ChosenNamesWindow, AnotherUsersFileAtTheBackupsNameKeepsNoBackupFromBeingMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const wxString dir = testenv::MakeTempDir("theirs_backup");
    testenv::WriteFile(dir + "/a.txt", "alpha beta\n");
    testenv::WriteFile(dir + "/script.kvx", std::string("<kvx>") + kNewProject + "</kvx>");
    OldProject(dir);
    testenv::WriteFile(dir + "/p.kiv.bak", "theirs");
    ASSERT_EQ(::chown((dir + "/p.kiv.bak").fn_str(), 4242, 4242), 0);
    scripttest::Dialogs dialogs;
    wxGetApp().m_mainFrame->RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    EXPECT_EQ(testenv::ReadFile(dir + "/p.kiv.bak"), "the user's old project");
}

// A script's save by name over a team-mate's file in the team's shared
// folder (setgid, group-writable) keeps it the team's, with its bits but
// for a write the administrator's group cannot lend; over a file anyone may
// write that another user put in a folder anyone may write in, it leaves
// the result writable by no one else; over the user's own file of the
// team's, shared for writing with one team-mate by its ACL, it keeps the
// ACL: the team reads it, the team-mate alone writes it.
TEST(ChosenNamesWindow, AScriptsSaveOverAnotherUsersFileKeepsWhoMayReadIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a team's folder and give files to other users";
    const wxString dir = testenv::MakeTempDir("team_save");
    testenv::WriteFile(dir + "/a.txt", "alpha beta\n");
    const wxString team = dir + "/team", open = dir + "/open";
    ASSERT_TRUE(wxFileName::Mkdir(team, 0700) && wxFileName::Mkdir(open, 0700));
    ASSERT_EQ(::chown(team.fn_str(), 4244, 4300), 0);
    ASSERT_EQ(::chmod(team.fn_str(), 02770), 0);
    ASSERT_EQ(::chmod(open.fn_str(), 0777), 0);
    const char* const shared = "u::rw-,u:4244:rw-,g::r--,m::rw-,o::---";
    const struct {
        wxString path;
        uid_t owner;
        gid_t group;
        mode_t mode;
        const char* acl;  // beyond the bits, or null
        gid_t expectedGroup;
        mode_t expectedMode;
    } rows[] = {
        {team + "/read.txt", 4244, 4300, 0640, nullptr, 4300, 0640},
        // The administrator is in no group of the team's: the group the
        // folder gives reads the result, and writes it no more.
        {team + "/write.txt", 4244, 4300, 0660, nullptr, 4300, 0640},
        {open + "/theirs.txt", 4245, 4245, 0666, nullptr, ::getegid(), 0644},
        {dir + "/shared.txt", ::geteuid(), ::getegid(), 0640, shared, ::getegid(), 0660},
    };
    std::string script = std::string("<kvx>") + kNewProject + "<wordlist/>";
    for (const auto& r : rows) {
        testenv::WriteFile(r.path, "old");
        ASSERT_EQ(::chown(r.path.fn_str(), r.owner, r.group), 0);
        ASSERT_EQ(::chmod(r.path.fn_str(), r.mode), 0);
        if (r.acl) {
            acl_t acl = acl_from_text(r.acl);
            ASSERT_EQ(acl_set_file(r.path.fn_str(), ACL_TYPE_ACCESS, acl), 0);
            acl_free(acl);
        }
        script += "<save type=\"txt\">" + std::string(r.path.utf8_str()) + "</save>";
    }
    testenv::WriteFile(dir + "/script.kvx", script + "</kvx>");
    const mode_t mask = ::umask(022);
    scripttest::Dialogs dialogs;
    wxGetApp().m_mainFrame->RunScriptFile(dir + "/script.kvx");
    ::umask(mask);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        struct stat st {};
        ASSERT_EQ(::stat(r.path.fn_str(), &st), 0);
        EXPECT_NE(testenv::ReadFile(r.path), "old");
        EXPECT_EQ(st.st_gid, r.expectedGroup);
        EXPECT_EQ(st.st_mode & 07777, r.expectedMode);
        if (r.acl) {
            acl_t acl = acl_get_file(r.path.fn_str(), ACL_TYPE_ACCESS);
            ASSERT_NE(acl, nullptr);
            char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
            EXPECT_STREQ(text, r.acl);
            acl_free(text);
            acl_free(acl);
        }
    }
}

// The project's folder, where others may rename entries (0777, in a
// folder of the team's that is 0777 too): as a script's `<save dir="res">`
// makes `res`, another user renames it away, and then puts a link to a
// private folder of the user's in place of the project's folder, so that
// the path of `res` leads to the user's own `res` there. The folder made is
// not reached, and nothing is saved by its path: the user's file behind the
// link stays as it was, and a box says that `res` was not written. Run as
// the administrator, the other user is played; otherwise the user makes
// the same moves.
TEST(ChosenNamesWindow, AResultsFolderMovedAwayAsItIsMadeGetsNothingByItsPath)
{
    using namespace testenv::team;
    const bool admin = testenv::IsAdministrator();
    const testenv::AccessRoot root;
    root.Folder("team", 0, 0, 0777);
    root.Folder("team/proj", ::geteuid(), ::getegid(), 0777);
    root.Folder("private", ::geteuid(), ::getegid(), 0700);
    root.Folder("private/res", ::geteuid(), ::getegid(), 0700);
    const wxString team = root.path + "/team", project = team + "/proj", mine = root.path + "/private";
    testenv::WriteFile(mine + "/res/p.wordlist.txt", "the user's own word list");
    testenv::WriteFile(project + "/a.txt", "alpha beta\n");
    testenv::WriteFile(project + "/script.kvx",
                       std::string("<kvx>") + kNewProject + "<wordlist/><save dir=\"res\" type=\"txt\"/></kvx>");
    bool moved = false;
    SetFolderMadeHookForTests([&](int, const char* name) {
        if (moved || wxString(name) != "res")
            return;
        const auto moves = [&] {
            return ::rename((project + "/res").fn_str(), (project + "/res.aside").fn_str()) == 0 &&
                   ::rename(project.fn_str(), (team + "/proj.aside").fn_str()) == 0 &&
                   ::symlink(mine.fn_str(), project.fn_str()) == 0;
        };
        moved = admin ? testenv::AsUser(kOther, {kOtherGroup}, moves) : moves();
    });
    scripttest::Dialogs dialogs;
    dialogs.byPerson = true;
    dialogs.onShown = [] { uitest::SaveScreenNowIfAsked("script_results_folder_moved_away.png"); };
    wxGetApp().m_mainFrame->RunScriptFile(project + "/script.kvx");
    SetFolderMadeHookForTests(nullptr);
    EXPECT_TRUE(moved);
    const wxString why = "the folder made there was moved away or replaced before anything was written into it";
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{CouldNotWrite(project + "/res", why)});
    EXPECT_EQ(dialogs.unanswered, 0) << dialogs.failure;
    EXPECT_EQ(testenv::ReadFile(mine + "/res/p.wordlist.txt"), "the user's own word list");
    EXPECT_EQ(testenv::EntriesOf(mine + "/res").size(), 1u);
    EXPECT_EQ(testenv::EntriesOf(team + "/proj.aside/res.aside"), wxArrayString());
}

}  // namespace
