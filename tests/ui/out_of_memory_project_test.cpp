// Memory that runs out during a change of project (a script's `new` or
// `open`, the project dialog's OK from Edit Project, New or a recent file)
// leaves the old project whole: the commands are given as the toolkit
// delivers them, an allocation fails in the new project's vocabulary build
// (the build's yield fails as an allocation would), and afterwards the old
// project is there as it was, written byte for byte as before, with no busy
// cursor, no dialog left behind and one message that names it. A script that
// memory ends leaves no command of its own in the status bar.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "scanner/symbol_types.h"
#include "support/failing_allocations.h"
#include "support/test_env.h"
#include "ui/file_chooser.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// A click on a button or a menu command, delivered as the toolkit delivers
// it: an exception its handler lets out reaches the application's handler.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->HandleWindowEvent(click);
}

void Command(int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    Frame().HandleWindowEvent(command);
}

// Answers what the change shows as its user would: the file chooser takes
// `file`; the project dialog is changed by `fill`, then OK is clicked, and
// Cancel when the dialog stays open; message boxes are kept and answered OK,
// questions No (after `onQuestion`).
class User : public wxModalDialogHook {
public:
    User() { Register(); }
    ~User() override { Unregister(); }

    wxString file;
    std::function<void(KivProjectDialog&)> fill;
    std::function<void()> onQuestion;
    std::function<void()> onMessage;
    std::vector<wxString> messages;
    int projectDialogs = 0;
    bool leftOpen = false;  // the dialog was open after the failed OK

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* project = dynamic_cast<KivProjectDialog*>(dialog)) {
            ++projectDialogs;
            project->CallAfter([this, project] {
                if (fill)
                    fill(*project);
                Click(project->FindWindow(wxID_OK));
                leftOpen = project->IsModal();
                if (leftOpen)
                    Click(project->FindWindow(wxID_CANCEL));
            });
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            if (box->GetMessageDialogStyle() & wxYES_NO) {
                if (onQuestion)
                    onQuestion();
                return wxID_NO;
            }
            messages.push_back(box->GetMessage());
            if (onMessage)
                onMessage();
            return wxID_OK;
        }
        if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
            EXPECT_TRUE(ChooseFile(*chooser, file)) << "the file chooser did not take " << file;
            return wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Memory runs out at the `at`th yield of work on the window (a script's run
// or the project dialog's build), while a vocabulary is being built.
class FailingYield {
public:
    explicit FailingYield(int at)
    {
        MyFrame& f = Frame();
        f.SetYieldInterval(0);
        const auto fail = [this, at, &f] {
            if (++yields != at)
                return;
            inBuild = !f.m_treeNodes.empty();
            throw std::bad_alloc();
        };
        f.m_onRunYield = fail;
        f.m_onUnguardedYield = fail;
    }
    ~FailingYield()
    {
        Frame().m_onRunYield = nullptr;
        Frame().m_onUnguardedYield = nullptr;
    }
    int yields = 0;
    bool inBuild = false;
};

// Everything of the project that the window shows and File > Save writes.
struct ProjectSeen {
    explicit ProjectSeen(const wxString& savedAs)
    {
        MyFrame& f = Frame();
        EXPECT_TRUE(f.Data2XML(f.m_project, savedAs, 0));
        file = testenv::ReadFile(savedAs);
        path = f.m_projectPath;
        folder = f.m_projectDirectory;
        title = f.GetTitle();
        for (int field = 1; field <= 3; ++field)
            status.push_back(f.GetStatusBar()->GetStatusText(field));
        keyWords = f.m_keyWordsText->GetValue();
        referenceCodes = f.m_referenceCodesText->GetValue();
        loaded = f.ProjectLoaded();
    }
    bool operator==(const ProjectSeen&) const = default;

    std::string file;
    wxString path, folder, title;
    std::vector<wxString> status;
    wxString keyWords, referenceCodes;
    bool loaded = false;
};

void PrintTo(const ProjectSeen& seen, std::ostream* out)
{
    *out << "project " << seen.path << " in " << seen.folder << ", title " << seen.title << ", status";
    for (const wxString& text : seen.status)
        *out << " [" << text << "]";
    *out << ", keywords " << seen.keyWords << ", codes " << seen.referenceCodes << ", " << seen.file.size() << " bytes";
}

wxString Joined(const std::vector<wxString>& messages)
{
    wxString all;
    for (const wxString& message : messages)
        all << "[" << message << "] ";
    return all;
}

size_t TopLevelWindows()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();  // windows destroyed are deleted when idle
    return wxTopLevelWindows.GetCount();
}

// A project opened as the user opens one, with texts to read; a new text of
// many words beside it, and a script folder.
struct Fixture {
    Fixture()
    {
        MyFrame& f = Frame();
        f.m_projectSaveTime = wxDateTime(2, wxDateTime::Feb, 2026, 9, 30, 0);
        f.m_projectSaveOs = "TestOS";
        std::string text;
        for (int verse = 1; verse <= 50; ++verse)
            text += "<V " + std::to_string(verse) + "> the cat sat on the mat and the dog ran\n";
        oldPath = uitest::OpenGeneratedProject(f, {text});
        EXPECT_FALSE(oldPath.empty());
        // Its verse references read, their longest value in the file.
        f.m_project.referoption = false;
        EXPECT_TRUE(f.GetVocabulary(f.m_project));
        EXPECT_TRUE(f.Data2XML(f.m_project, oldPath, 0));
        EXPECT_TRUE(f.OpenKivProject(oldPath, "UTF8"));
        EXPECT_EQ(f.m_project.refMaxLength[static_cast<int>('V')], 2);
        dir = testenv::MakeTempDir("change");
        std::string words;
        for (int line = 1; line <= 100; ++line)
            words += "zebra yak xenon walrus vole umbra tiger swan raven quail\n";
        testenv::WriteFile(dir + "/new.txt", words);
    }
    wxString Script(const std::string& commands) const
    {
        testenv::WriteFile(dir + "/script.kvx", "<kvx>" + commands + "</kvx>");
        return dir + "/script.kvx";
    }
    wxString oldPath;
    wxString dir;
};

const char kMessage[] = "There was not enough memory to finish the change of project: it was ended. "
                        "The project generated.kiv stays as it was, and so do its results.\n";

TEST(OutOfMemory, AScriptsNewKeepsTheOldProjectWhole)
{
    MyFrame& f = Frame();
    Fixture fixture;
    f.DoOnWordList();
    const wxXmlDocument* wordList = f.m_wordListDoc;
    ASSERT_NE(wordList, nullptr);
    const ProjectSeen before(fixture.dir + "/before.kiv");
    const size_t windows = TopLevelWindows();

    User user;
    // The first text cannot be opened: that note waits for the one message.
    // Its verse references take a meaning of their own.
    user.file = fixture.Script(R"(<new project="fresh.kiv"><filepath>missing.txt</filepath>)"
                               R"(<filepath>new.txt</filepath><referoption>type1</referoption>)"
                               R"(<symbol>V</symbol><value></value><meaning>Verse</meaning></new>)"
                               "<echo>not reached</echo>");
    size_t treeAtMessage = 1;
    wxString titleAtMessage;
    user.onMessage = [&] {
        treeAtMessage = f.m_treeNodes.size();
        titleAtMessage = f.m_project.title;
    };
    {
        FailingYield failing(200);
        Command(ID_TOOLS_RUN);
        EXPECT_EQ(failing.yields, 200);
        EXPECT_TRUE(failing.inBuild);
    }

    ASSERT_EQ(user.messages.size(), 1u) << Joined(user.messages);
    EXPECT_TRUE(user.messages[0].StartsWith(kMessage)) << user.messages[0];
    EXPECT_TRUE(user.messages[0].Contains(fixture.dir + "/missing.txt cannot be opened")) << user.messages[0];
    // Told once the unfinished project was gone.
    EXPECT_EQ(treeAtMessage, 0u);
    EXPECT_EQ(titleAtMessage, "Generated");
    EXPECT_EQ(ProjectSeen(fixture.dir + "/after.kiv"), before);
    EXPECT_EQ(f.m_wordListDoc, wordList);  // its results stay
    EXPECT_FALSE(wxFileName::FileExists(fixture.dir + "/fresh.kiv"));
    EXPECT_FALSE(f.GetStatusBar()->GetStatusText(3).StartsWith("Script"));
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(f.IsRunning());
    EXPECT_EQ(TopLevelWindows(), windows);

    // The old project goes on: its vocabulary built again gives it as it was.
    ASSERT_TRUE(f.GetVocabulary(f.m_project));
    EXPECT_EQ(ProjectSeen(fixture.dir + "/again.kiv").file, before.file);
}

// Three scripts, every allocation of a megabyte or more failing during the
// second: its new project finds no memory for the tables of its census as
// that takes the old census's place. The old project stays, census and all,
// and the third script's new project is made.
TEST(OutOfMemory, AScriptsNewWithoutRoomForItsCensusKeepsTheOldCensus)
{
    MyFrame& f = Frame();
    Fixture fixture;
    User user;
    user.file = fixture.Script("<open>" + fixture.oldPath.utf8_string() + "</open>");
    Command(ID_TOOLS_RUN);
    ASSERT_TRUE(user.messages.empty()) << Joined(user.messages);
    const ProjectSeen before(fixture.dir + "/before.kiv");
    const std::vector<long> counts = f.symbolCounts;
    const SymbolHashMap smalls = f.freqhashmapSLet;
    ASSERT_FALSE(smalls.empty());

    user.file = fixture.Script(R"(<new project="fresh.kiv"><filepath>new.txt</filepath></new>)"
                               "<echo>not reached</echo>");
    {
        FailingAllocations failing(1 << 20);
        Command(ID_TOOLS_RUN);
        EXPECT_EQ(failing.FirstRefusedSize(), kCodeTableSize * sizeof(long));  // the census's counts
    }
    ASSERT_EQ(user.messages.size(), 1u) << Joined(user.messages);
    EXPECT_TRUE(user.messages[0].StartsWith(kMessage)) << user.messages[0];
    ASSERT_EQ(f.symbolCounts.size(), counts.size());
    EXPECT_TRUE(f.symbolCounts == counts);
    EXPECT_TRUE(f.freqhashmapSLet == smalls);
    EXPECT_EQ(ProjectSeen(fixture.dir + "/after.kiv"), before);
    EXPECT_FALSE(wxFileName::FileExists(fixture.dir + "/fresh.kiv"));

    // The message's advice taken: a new project of a short text.
    user.messages.clear();
    testenv::WriteFile(fixture.dir + "/two.txt", "zebra yak\nxenon walrus\n");
    user.file = fixture.Script(R"(<new project="two.kiv"><filepath>two.txt</filepath></new>)");
    Command(ID_TOOLS_RUN);
    EXPECT_TRUE(user.messages.empty()) << Joined(user.messages);
    EXPECT_TRUE(wxFileName::FileExists(fixture.dir + "/two.kiv"));
    EXPECT_NE(f.m_project.vocabWords.Index("walrus"), wxNOT_FOUND);
    EXPECT_EQ(f.symbolCoun('z'), 1);
}

struct ChangeCase {
    const char* name;
    // Gives the command, the user answering as `user` is told.
    std::function<void(const Fixture&, User&)> change;
    bool dialogLeftOpen;
};

const ChangeCase kChanges[] = {
    {"a script's open of a text file",
     [](const Fixture& fixture, User& user) {
         user.file = fixture.Script("<open>new.txt</open><echo>not reached</echo>");
         Command(ID_TOOLS_RUN);
     },
     false},
    {"a script's new shown for the user to finish",
     [](const Fixture& fixture, User& user) {
         user.file = fixture.Script(R"(<new project="shown.kiv" mode="show"><filepath>new.txt</filepath></new>)"
                                    "<echo>not reached</echo>");
         Command(ID_TOOLS_RUN);
     },
     true},
    {"Edit Project's OK",
     [](const Fixture&, User& user) {
         user.fill = [](KivProjectDialog& d) {
             d.m_titleText->SetValue("Renamed");
             d.m_buildVocabularyCheck->SetValue(true);
         };
         Command(ID_TOOLS_EDIT_PROJECT);
     },
     true},
    {"New's OK",
     [](const Fixture& fixture, User& user) {
         user.fill = [&fixture](KivProjectDialog& d) {
             d.m_titleText->SetValue("Fresh");
             d.filesencAppendToList(fixture.dir + "/new.txt", "UTF8");
         };
         Command(wxID_NEW);
     },
     true},
    {"a recent zip archive opened as a new project",
     [](const Fixture& fixture, User&) {
         std::string words;
         for (int line = 1; line <= 100; ++line)
             words += "zebra yak xenon walrus vole umbra tiger swan raven quail " + std::to_string(line) + "\n";
         testenv::WriteZipOfTexts(fixture.dir + "/texts.zip", {words, "one more text\n"});
         Frame().m_fileHistory->AddFileToHistory(fixture.dir + "/texts.zip");
         Command(wxID_FILE1);
     },
     true},
};

TEST(OutOfMemory, EveryChangeOfProjectKeepsTheOldProjectWhole)
{
    MyFrame& f = Frame();
    Fixture fixture;
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        const ProjectSeen before(fixture.dir + "/before.kiv");
        const size_t windows = TopLevelWindows();
        User user;
        {
            FailingYield failing(200);
            c.change(fixture, user);
            EXPECT_EQ(failing.yields, 200);
            EXPECT_TRUE(failing.inBuild);
        }
        EXPECT_EQ(user.projectDialogs, c.dialogLeftOpen ? 1 : 0);
        EXPECT_EQ(user.leftOpen, c.dialogLeftOpen);  // an OK that failed can be given again
        ASSERT_EQ(user.messages.size(), 1u) << Joined(user.messages);
        EXPECT_TRUE(user.messages[0].StartsWith(kMessage)) << user.messages[0];
        EXPECT_EQ(ProjectSeen(fixture.dir + "/after.kiv"), before);
        EXPECT_FALSE(f.GetStatusBar()->GetStatusText(3).StartsWith("Script"));
        EXPECT_FALSE(wxIsBusy());
        EXPECT_FALSE(f.IsRunning());
        EXPECT_EQ(TopLevelWindows(), windows);
    }
}

// The project dialog's OK fails once the new project is built, at its
// question whether to save it: the old project is back all the same.
TEST(OutOfMemory, AnOkThatFailsAfterTheNewVocabularyKeepsTheOldProjectWhole)
{
    MyFrame& f = Frame();
    Fixture fixture;
    const ProjectSeen before(fixture.dir + "/before.kiv");
    User user;
    user.fill = [&](KivProjectDialog& d) {
        d.m_titleText->SetValue("Fresh");
        d.filesencAppendToList(fixture.dir + "/new.txt", "UTF8");
    };
    bool built = false;
    user.onQuestion = [&] {
        built = f.m_project.vocabWords.Index("zebra") != wxNOT_FOUND;
        throw std::bad_alloc();
    };
    Command(wxID_NEW);
    EXPECT_TRUE(built);
    EXPECT_TRUE(user.leftOpen);
    ASSERT_EQ(user.messages.size(), 1u) << Joined(user.messages);
    EXPECT_TRUE(user.messages[0].StartsWith(kMessage)) << user.messages[0];
    EXPECT_EQ(ProjectSeen(fixture.dir + "/after.kiv"), before);
    EXPECT_FALSE(wxIsBusy());
}

// A script's analysis that memory ends ends the script: the status bar no
// longer names its command.
TEST(OutOfMemory, AScriptEndedByMemoryLeavesNoCommandInTheStatusBar)
{
    MyFrame& f = Frame();
    Fixture fixture;
    const wxString beside = f.GetStatusBar()->GetStatusText(3);
    ASSERT_FALSE(beside.empty());
    User user;
    user.file = fixture.Script(R"(<line scope="word" keyslist="the"/><echo>not reached</echo>)");
    {
        FailingYield failing(20);
        Command(ID_TOOLS_RUN);
        EXPECT_EQ(failing.yields, 20);
    }
    ASSERT_EQ(user.messages.size(), 1u) << Joined(user.messages);
    EXPECT_TRUE(user.messages[0].StartsWith("There was not enough memory to finish the concordance"))
        << user.messages[0];
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), beside);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(f.IsRunning());
}

}  // namespace
