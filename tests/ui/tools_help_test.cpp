// The Help commands, the web addresses left unset, the import of a
// previous-format project with its review, and the Copy Examples dialog.

#include "analysis_fixture.h"
#include "box_ending.h"
#include "project_dialog_responder.h"

#include "app/ui/copy_examples.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "files/remove_tree.h"
#include "project/kiv4_import.h"
#include "project/ui/kiv4_import_hook.h"
#include "support/test_env.h"
#include "support/user_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

using uitest::SendMenu;

// Records the titles and messages of modal dialogs and answers them.
class Dialogs : public wxModalDialogHook {
public:
    explicit Dialogs(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> titles, messages;
    bool yes = false;  // the answer to yes/no questions
    std::function<void(const wxString& message)> onMessage;  // while a message box is shown
    // When set, message boxes are shown on the screen, where it clicks OK.
    uitest::BoxEnder* person = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (onMessage)
                onMessage(box->GetMessage());
            if (box->GetMessageDialogStyle() & wxYES_NO)
                return yes ? wxID_YES : wxID_NO;
            if (person) {
                person->Start(dialog, uitest::Ending::ClickOk);
                return wxID_NONE;
            }
            return wxID_OK;
        }
        return m_answer;
    }
    void Exit(wxDialog*) override
    {
        if (person)
            person->Stop();
    }

private:
    int m_answer;
};

class RecordingHelp : public wxHtmlHelpController {
public:
    std::vector<wxString> calls;
    bool DisplayContents() override
    {
        calls.push_back("contents");
        return true;
    }
    bool KeywordSearch(const wxString& keyword, wxHelpSearchMode mode) override
    {
        calls.push_back("search:" + keyword + (mode == wxHELP_SEARCH_ALL ? ":all" : ":index"));
        return true;
    }
    bool DisplaySection(const wxString& section) override
    {
        calls.push_back("section:" + section);
        return true;
    }
};

TEST(HelpCommands, ReachTheHelpController)
{
    RecordingHelp help;
    wxHtmlHelpController* real = wxGetApp().m_helpController;
    wxGetApp().m_helpController = &help;
    SendMenu(ID_HELP_CONTENTS);
    SendMenu(ID_HELP_COPYRIGHT);
    wxGetApp().m_helpController = real;
    EXPECT_EQ(help.calls, (std::vector<wxString>{"contents", "section:KIV Copyright and Legals"}));
}

// The book itself: the legal section opens on its page. With
// TARVELO_SCREENSHOTS set, the help window is saved there as a PNG.
TEST(HelpCommands, TheBookOpensAtTheLegalSection)
{
    wxHtmlHelpController help(wxHF_DEFAULT_STYLE, nullptr);
    ASSERT_TRUE(help.Initialize(TARVELO_SHARE_DIR "/kivhelp"));
    ASSERT_TRUE(help.DisplaySection("KIV Copyright and Legals"));
    wxHtmlHelpFrame* frame = help.GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("copyright.html"));
    // Search opens the book's search panel (the command goes through the
    // main window to the application's controller).
    wxHtmlHelpController* real = wxGetApp().m_helpController;
    wxGetApp().m_helpController = &help;
    SendMenu(ID_HELP_SEARCH);
    wxGetApp().m_helpController = real;
    wxNotebook* panels = nullptr;
    std::function<void(wxWindow*)> look = [&](wxWindow* window) {
        if (!panels)
            panels = dynamic_cast<wxNotebook*>(window);
        for (wxWindow* child : window->GetChildren())
            look(child);
    };
    look(frame->GetHelpWindow());
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->GetPageText(panels->GetSelection()), "Search");
    if (uitest::ScreenshotsAsked()) {
        help.Display("kivhelp/first_project.html");
        frame->Raise();
        uitest::SaveScreenshotIfAsked("help_page.png");
    }
    help.Quit();
}

TEST(ToolsCommands, OptionsAndCopyExamplesOpenTheirDialogs)
{
    Dialogs dialogs(wxID_CANCEL);
    SendMenu(ID_TOOLS_OPTIONS);
    SendMenu(ID_TOOLS_COPY_EXAMPLES);
    EXPECT_EQ(dialogs.titles, (std::vector<wxString>{"Options for Commands", "Copy Examples"}));
}

TEST(HelpCommands, AddressesNotSetAreNamed)
{
    wxConfigBase::Get(true)->Write("/links/WebSite", "");
    wxConfigBase::Get(true)->Write("/links/VersionFile", "");
    Dialogs dialogs;
    SendMenu(ID_HELP_WEBSITE);
    SendMenu(ID_HELP_UPDATES);
    EXPECT_EQ(dialogs.messages, (std::vector<wxString>{"No address is set for the web site.",
                                                       "Could not check for updates\n"
                                                       "No address is set for the version file."}));
}

// The small project fixture written back in the previous format.
wxString WriteOldProject(const wxString& folder, const std::string& capitals = "AB")
{
    std::string text = testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv"));
    auto replace = [&](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace("<!DOCTYPE kiv5 [", "<!DOCTYPE kiv [");
    replace("<!ELEMENT kiv5 (", "<!ELEMENT kiv (");
    replace("<!ATTLIST kiv5 ", "<!ATTLIST kiv ");
    replace("<kiv5 producedby=\"kiv5.0\">", "<kiv producedby=\"kiv4.0\">");
    replace("</kiv5>", "</kiv>");
    replace("<urlcount>", "<filecount>");
    replace("</urlcount>", "</filecount>");
    replace("<urllist>", "<filelist>");
    replace("</urllist>", "</filelist>");
    replace("<url enc=\"UTF8\">a.txt</url>", "<filepath>a.txt</filepath>");
    replace("<symbols>", "<distribution>");
    replace("</symbols>", "</distribution>");
    replace("<g><s>a</s><h>1</h><i>1</i><j>2</j></g>", "<d><a>97</a><b>2</b></d>");
    replace("<capital>AB</capital>", "<capital>" + capitals + "</capital>");
    const wxString path = folder + "/old.kiv";
    testenv::WriteFile(path, text);
    return path;
}

// The box of a refused import whose replaced file could not go back to
// `target`, which something else took: it names where that file is kept.
wxString KeptAsideMessage(const wxString& target, const wxString& kept)
{
    return wxString::Format("As the import was taken back, something else was put at %s, and it was left there as "
                            "it is. The file that stood there before the import is kept as %s",
                            target, kept);
}

TEST(Import, ConvertsOpensAndShowsTheProjectForReview)
{
    const wxString folder = testenv::MakeTempDir("import");
    const wxString old = WriteOldProject(folder);
    {
        Dialogs dialogs(wxID_CANCEL);
        ASSERT_TRUE(Frame().ImportKiv4(old)) << (dialogs.messages.empty() ? "" : dialogs.messages[0]);
        EXPECT_EQ(dialogs.titles, std::vector<wxString>{"Edit Imported Kiv4 Project"});
    }
    const wxString target = folder + "/old5.kiv";
    EXPECT_EQ(Frame().m_project.title, "Small");
    ASSERT_EQ(Frame().m_project.urllist.size(), 1u);
    EXPECT_EQ(Frame().m_project.urllist[0], "file:a.txt");

    // Asked before the converted file is replaced; No keeps it.
    testenv::WriteFile(target, "mine");
    Dialogs refusing;
    EXPECT_FALSE(Frame().ImportKiv4(old));
    ASSERT_EQ(refusing.messages.size(), 1u);
    EXPECT_TRUE(refusing.messages[0].Contains("old5.kiv")) << refusing.messages[0];
    EXPECT_EQ(testenv::ReadFile(target), "mine");
}

TEST(Import, ACurrentFormatFileIsRefused)
{
    const wxString folder = testenv::MakeTempDir("import_refused");
    const wxString path = folder + "/current.kiv";
    testenv::WriteFile(path, testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv")));
    Dialogs dialogs;
    EXPECT_FALSE(Frame().ImportKiv4(path));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{path + "\n is not an KIV4 project file"});
    EXPECT_FALSE(wxFileName::Exists(folder + "/current5.kiv"));
}

// A file that is no project at all is refused by its own name, and no
// "<name>5.kiv" is left beside it.
TEST(Import, AFileThatIsNoProjectIsRefusedAndNothingIsWritten)
{
    const wxString folder = testenv::MakeTempDir("import_junk");
    const wxString path = folder + "/junk.kiv";
    testenv::WriteFile(path, std::string("\x01\x02 not a project \xff\xfe", 20));
    Dialogs dialogs;
    EXPECT_FALSE(Frame().ImportKiv4(path));
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{path + "\n is not an KIV4 project file"});
    EXPECT_FALSE(wxFileName::Exists(folder + "/junk5.kiv"));
}

// A file that converts but is then refused by the project reader leaves
// nothing: no new "<name>5.kiv", and one it was to replace is back (through
// a link, the file the link names; the link stays).
TEST(Import, ARefusedImportLeavesNothing)
{
    enum class Before { None, File, Link };
    // Also as on a file system whose renames take no flags.
    const struct {
        Before before;
        bool plainRenames;
    } cases[] = {{Before::None, false},
                 {Before::File, false},
                 {Before::Link, false},
                 {Before::File, true},
                 {Before::Link, true}};
    for (const auto& [before, plainRenames] : cases) {
        SCOPED_TRACE(wxString::Format("before %d, plain renames %d", static_cast<int>(before), plainRenames));
        SetImportPutBackHookForTests(nullptr, plainRenames);
        const wxString folder = testenv::MakeTempDir("import_damaged");
        const wxString old = WriteOldProject(folder, "");
        const wxString target = folder + "/old5.kiv";
        const wxString mine = before == Before::Link ? folder + "/real/mine.kiv" : target;
        if (before == Before::Link) {
            ASSERT_TRUE(wxFileName::Mkdir(folder + "/real"));
            ASSERT_EQ(::symlink("real/mine.kiv", target.fn_str()), 0);
        }
        if (before != Before::None)
            testenv::WriteFile(mine, "mine");
        Dialogs dialogs;
        dialogs.yes = true;
        EXPECT_FALSE(Frame().ImportKiv4(old));
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.messages.back().Contains("was NOT read correctly")) << dialogs.messages.back();
        EXPECT_EQ(wxFileName::Exists(target), before != Before::None);
        if (before != Before::None) {
            EXPECT_EQ(testenv::ReadFile(mine), "mine");
        }
        struct stat st {};
        EXPECT_EQ(::lstat(target.fn_str(), &st) == 0 && S_ISLNK(st.st_mode), before == Before::Link);
        wxArrayString left;
        wxDir::GetAllFiles(folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_EQ(left.size(), before == Before::None ? 1u : 2u);  // the old file and mine (a link is not listed)
        SetImportPutBackHookForTests(nullptr);
    }
}

// Another user renames a file of the user's to the import's name as a
// refused import takes back its file: while the box that says why is shown,
// just before the import's file is removed, or just before the file it
// replaced is put back (also where renames take no flags). Only the file the
// import wrote gives way. The user's file stays there whole, and a file the
// import replaced stays too, under the name it was kept aside by, which a
// box names.
TEST(Import, ARefusedImportTakesBackOnlyTheFileItWrote)
{
    const struct {
        const char* step;
        bool before, plainRenames;
    } cases[] = {{"box", false, false},   {"box", true, false},      {"remove", false, false},
                 {"remove", true, false}, {"put back", true, false}, {"put back", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s, %s, plain renames %d", c.step,
                                      c.before ? "a file stood there" : "nothing stood there", c.plainRenames));
        const wxString folder = testenv::MakeTempDir("import_swapped");
        const wxString old = WriteOldProject(folder, "");
        const wxString target = folder + "/old5.kiv", thesis = folder + "/thesis.txt";
        if (c.before)
            testenv::WriteFile(target, "mine");
        testenv::WriteFile(thesis, "the user's thesis");
        bool swapped = false;
        const auto swap = [&](const char* step) {
            if (swapped || std::strcmp(step, c.step) != 0)
                return;
            swapped = true;
            ASSERT_EQ(::rename(thesis.fn_str(), target.fn_str()), 0);
        };
        Dialogs dialogs;
        dialogs.yes = true;
        dialogs.onMessage = [&](const wxString& message) {
            if (message.Contains("was NOT read correctly"))
                swap("box");
        };
        uitest::BoxEnder person;  // the box that names the kept file, on the screen once
        if (c.step == std::string("put back") && !c.plainRenames) {
            dialogs.person = &person;
            person.onShown = [] { uitest::SaveScreenNowIfAsked("import_kept_aside.png"); };
        }
        SetImportPutBackHookForTests(swap, c.plainRenames);
        EXPECT_FALSE(Frame().ImportKiv4(old));
        SetImportPutBackHookForTests(nullptr);
        EXPECT_TRUE(swapped);
        EXPECT_FALSE(wxFileName::Exists(thesis));
        EXPECT_EQ(testenv::ReadFile(target), "the user's thesis");
        wxArrayString left;
        wxDir::GetAllFiles(folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        wxString kept;
        for (const wxString& file : left)
            if (testenv::ReadFile(file) == "mine")
                kept = file;
        EXPECT_EQ(left.size(), c.before ? 3u : 2u);  // the old file, the thesis, and what was kept aside
        ASSERT_FALSE(dialogs.messages.empty());
        if (c.before) {
            ASSERT_FALSE(kept.empty());
            EXPECT_TRUE(wxFileName(kept).GetFullName().StartsWith(".tarvelo-")) << kept;
            EXPECT_EQ(dialogs.messages.back(), KeptAsideMessage(target, kept));
        } else {
            EXPECT_TRUE(kept.empty()) << kept;
            EXPECT_TRUE(dialogs.messages.back().Contains("was NOT read correctly")) << dialogs.messages.back();
        }
        if (dialogs.person) {
            EXPECT_TRUE(person.acted);
            EXPECT_TRUE(person.failure.empty()) << person.failure;
        }
    }
}

// Another user moves the import's file aside right after it takes its
// name and renames a folder of the user's (0700, with a file in it) to that
// name. The refused import takes back only the file it wrote, known by the
// writer's own descriptor: the folder stays whole, and a file the import
// replaced is kept aside, under a name a box gives.
TEST(Import, AFolderPutAtTheImportsNameIsNeverTakenBack)
{
    const struct {
        bool before, plainRenames;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s, plain renames %d", c.before ? "a file stood there" : "nothing stood there",
                                      c.plainRenames));
        const wxString folder = testenv::MakeTempDir("import_folder_swapped");
        const wxString old = WriteOldProject(folder, "");
        const wxString target = folder + "/old5.kiv", mine = folder + "/thesis", moved = folder + "/moved.kiv";
        if (c.before)
            testenv::WriteFile(target, "mine");
        ASSERT_TRUE(wxFileName::Mkdir(mine, 0700));
        testenv::WriteFile(mine + "/chapter1.txt", "the user's chapter");
        bool swapped = false;
        SetImportPutBackHookForTests(
            [&](const char* step) {
                if (swapped || std::strcmp(step, "written") != 0)
                    return;
                swapped = true;
                ASSERT_EQ(::rename(target.fn_str(), moved.fn_str()), 0);
                ASSERT_EQ(::rename(mine.fn_str(), target.fn_str()), 0);
            },
            c.plainRenames);
        Dialogs dialogs;
        dialogs.yes = true;
        uitest::BoxEnder person;  // the box that names the kept file, on the screen once
        if (c.before && !c.plainRenames) {
            dialogs.person = &person;
            person.onShown = [] { uitest::SaveScreenNowIfAsked("import_folder_kept.png"); };
        }
        EXPECT_FALSE(Frame().ImportKiv4(old));
        SetImportPutBackHookForTests(nullptr);
        EXPECT_TRUE(swapped);
        if (dialogs.person) {
            EXPECT_TRUE(person.acted);
            EXPECT_TRUE(person.failure.empty()) << person.failure;
        }
        struct stat st {};
        ASSERT_EQ(::lstat(target.fn_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(testenv::ReadFile(target + "/chapter1.txt"), "the user's chapter");
        EXPECT_TRUE(wxFileName::FileExists(moved));  // the import's file, where the other user put it
        wxString kept;
        for (const wxString& name : testenv::EntriesOf(folder))
            if (name.StartsWith(".tarvelo-") && testenv::ReadFile(folder + "/" + name) == "mine")
                kept = folder + "/" + name;
        ASSERT_FALSE(dialogs.messages.empty());
        if (c.before) {
            ASSERT_FALSE(kept.empty());
            EXPECT_EQ(dialogs.messages.back(), KeptAsideMessage(target, kept));
        } else {
            EXPECT_TRUE(kept.empty()) << kept;
            EXPECT_FALSE(dialogs.messages.back().StartsWith("As the import")) << dialogs.messages.back();
        }
    }
}

// Two renames race the removal of the import's file: one puts a file of
// the user's at the name just before the import's file is taken out of it
// (so that file is taken out instead), the next puts another there before
// it can go back. Both stay whole; the one left under a hidden name is
// named in the box, beside the file the import replaced.
TEST(Import, WhatTwoRenamesLeaveUnderAHiddenNameIsNamed)
{
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "a file stood there" : "nothing stood there");
        const wxString folder = testenv::MakeTempDir("import_two_renames");
        const wxString old = WriteOldProject(folder, "");
        const wxString target = folder + "/old5.kiv", thesis = folder + "/thesis.txt", notes = folder + "/notes.txt";
        if (before)
            testenv::WriteFile(target, "mine");
        testenv::WriteFile(thesis, "the user's thesis");
        testenv::WriteFile(notes, "the user's notes");
        int step = 0;
        SetRemovalHookForTests([&](const char* name) {
            if (step == 0 && std::strcmp(name, "old5.kiv") == 0) {
                ++step;
                EXPECT_EQ(::rename(target.fn_str(), (folder + "/moved.kiv").fn_str()), 0);
                EXPECT_EQ(::rename(thesis.fn_str(), target.fn_str()), 0);
            } else if (step == 1) {
                ++step;
                EXPECT_EQ(::rename(notes.fn_str(), target.fn_str()), 0);
            }
        });
        Dialogs dialogs;
        dialogs.yes = true;
        EXPECT_FALSE(Frame().ImportKiv4(old));
        SetRemovalHookForTests(nullptr);
        EXPECT_EQ(step, 2);
        EXPECT_EQ(testenv::ReadFile(target), "the user's notes");
        wxString hidden, kept;
        for (const wxString& name : testenv::EntriesOf(folder)) {
            const std::string text = name.StartsWith(".tarvelo-") ? testenv::ReadFile(folder + "/" + name) : "";
            if (text == "the user's thesis")
                hidden = folder + "/" + name;
            else if (text == "mine")
                kept = folder + "/" + name;
        }
        ASSERT_FALSE(hidden.empty());
        EXPECT_EQ(kept.empty(), !before);
        ASSERT_FALSE(dialogs.messages.empty());
        wxString expected = wxString::Format("As the import was taken back, something else was put at %s in the "
                                             "moment its file was removed; it is kept as %s",
                                             target, hidden);
        if (before)
            expected += "\n" + KeptAsideMessage(target, kept);
        EXPECT_EQ(dialogs.messages.back(), expected);
    }
}

// After an import that opens, two renames race the removal of the file it
// replaced, kept aside under a work name: the first moves that file away
// and puts a folder of the user's (0700, with a file in it) at its work
// name, so the folder is taken out of it instead; the next puts the file
// back before the folder can return. Both stay whole, and a box names
// where each is: the folder under a hidden name, the file under its work
// name. The import goes on to its review.
TEST(Import, WhatTwoRenamesLeaveAsTheFileKeptAsideGoesIsNamed)
{
    const wxString folder = testenv::MakeTempDir("import_aside_renames");
    const wxString old = WriteOldProject(folder);
    const wxString target = folder + "/old5.kiv", thesis = folder + "/thesis", away = folder + "/away.kiv";
    testenv::WriteFile(target, "mine");
    ASSERT_TRUE(wxFileName::Mkdir(thesis, 0700));
    testenv::WriteFile(thesis + "/chapter1.txt", "the user's chapter");
    int step = 0;
    wxString aside;
    SetRemovalHookForTests([&](const char* name) {
        const wxString entry(name);
        if (step == 0 && entry.StartsWith(".tarvelo-") && entry.EndsWith(".kiv")) {
            ++step;
            aside = folder + "/" + entry;
            EXPECT_EQ(::rename(aside.fn_str(), away.fn_str()), 0);
            EXPECT_EQ(::rename(thesis.fn_str(), aside.fn_str()), 0);
        } else if (step == 1) {
            ++step;
            EXPECT_EQ(::rename(away.fn_str(), aside.fn_str()), 0);
        }
    });
    Dialogs dialogs(wxID_CANCEL);
    dialogs.yes = true;
    uitest::BoxEnder person;
    dialogs.person = &person;
    person.onShown = [] { uitest::SaveScreenNowIfAsked("import_aside_renames.png"); };
    EXPECT_TRUE(Frame().ImportKiv4(old));
    SetRemovalHookForTests(nullptr);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(person.acted);
    EXPECT_TRUE(person.failure.empty()) << person.failure;
    EXPECT_EQ(dialogs.titles.back(), "Edit Imported Kiv4 Project");
    EXPECT_EQ(testenv::ReadFile(aside), "mine");
    wxString hidden;
    for (const wxString& name : testenv::EntriesOf(folder))
        if (name.StartsWith(".tarvelo-") && name.EndsWith(".kept"))
            hidden = folder + "/" + name;
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(testenv::ModeOf(hidden), 0700u);
    EXPECT_EQ(testenv::ReadFile(hidden + "/chapter1.txt"), "the user's chapter");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(),
              wxString::Format("As the file that stood at %s before the import was removed, something else was put "
                               "at %s, where it was kept; it is kept as %s\nThe file that stood at %s before the "
                               "import could not be removed; it is kept as %s",
                               target, aside, hidden, target, aside));
}

// An old project that is read-only (copied from a CD) gives a project its
// user may save: Save in the review's dialog writes it, and a second import
// replaces it.
TEST(Import, AReadOnlyOldProjectGivesOneTheUserSaves)
{
    const wxString folder = testenv::MakeTempDir("import_read_only");
    const wxString old = WriteOldProject(folder);
    ASSERT_EQ(::chmod(old.fn_str(), 0444), 0);
    const wxString target = folder + "/old5.kiv";
    Responder responder;
    responder.savePath = target;
    bool stillOpen = false;
    responder.onProject = [&](KivProjectDialog& d) {
        d.SetUp("Resaved");
        Click(d, ID_PD_SAVE);
        stillOpen = d.IsModal();
        uitest::Pump(300);
        uitest::SaveScreenNowIfAsked("import_read_only_saved.png");
        Click(d, wxID_CANCEL);
    };
    ASSERT_TRUE(Frame().ImportKiv4(old));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(responder.fileBoxes, 1);
    for (const wxString& message : responder.messages)  // the project's text is not beside it: it says so
        EXPECT_FALSE(message.Contains("could not be saved")) << message;
    EXPECT_EQ(testenv::ModeOf(target), 0644u);
    EXPECT_NE(testenv::ReadFile(target).find("Resaved"), std::string::npos);

    responder.onProject = [](KivProjectDialog& d) { Click(d, wxID_CANCEL); };
    responder.answers = {wxID_YES};  // replace the saved project
    responder.messages.clear();
    EXPECT_TRUE(Frame().ImportKiv4(old));
    ASSERT_FALSE(responder.messages.empty());
    EXPECT_TRUE(responder.messages[0].Contains("already exists")) << responder.messages[0];
    EXPECT_EQ(testenv::ReadFile(target).find("Resaved"), std::string::npos);
    EXPECT_EQ(testenv::ModeOf(target), 0644u);
}

}  // namespace
