// Tools > Build Website on the real main window: a concordance made first
// when there is none, the builder's fields and target checks, the removal
// after a second question, the build under the run guard, the browser
// given the start page, and a failed build reported without a browser.

#include "analysis_fixture.h"
#include "box_ending.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "files/work_names.h"
#include "support/disk_limit.h"
#include "support/log_capture.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "website/site_build_hook.h"
#include "website/site_paths.h"
#include "website/staged_folder.h"
#include "website/ui/website_builder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

std::string U(const wxString& s)
{
    return s.utf8_string();
}

// Answers message boxes (yes/no ones with `yes`), and hands the builder to
// `builder` when it opens. With `escapeQuestions`, a yes/no box shows and a
// person presses Escape on it.
class Dialogs : public wxModalDialogHook {
public:
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;
    std::vector<wxString> questions;
    bool yes = true;
    bool escapeQuestions = false;
    bool showMessages = false;
    int ownBoxQuestions = 0;
    uitest::BoxEnder person;
    std::function<void(WebsiteBuilder&)> builder;
    std::function<void()> asked;  // while a yes/no question is shown
    int builders = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            if (box->GetMessageDialogStyle() & wxYES_NO) {
                questions.push_back(box->GetMessage());
                if (asked)
                    asked();
                if (escapeQuestions) {
                    ownBoxQuestions += dynamic_cast<LongMessageDialog*>(dialog) != nullptr;
                    person.Start(dialog, uitest::Ending::Escape);
                    return wxID_NONE;
                }
                return yes ? wxID_YES : wxID_NO;
            }
            messages.push_back(box->GetMessage());
            if (showMessages) {  // on the screen, where a person reads it and clicks OK
                person.Start(dialog, uitest::Ending::ClickOk);
                return wxID_NONE;
            }
            return wxID_OK;
        }
        if (auto* b = dynamic_cast<WebsiteBuilder*>(dialog)) {
            ++builders;
            b->InitDialog();
            if (builder)
                builder(*b);
            return b->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override { person.Stop(); }
};

void Click(wxWindow* control)
{
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

void Type(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text);  // raises the change event as typing does
}

void BuildWebsite()
{
    wxCommandEvent event(wxEVT_MENU, ID_TOOLS_BUILD_WEBSITE);
    Frame().ProcessWindowEvent(event);
}

// What a person does in the builder to build into `folder`: chooses it and
// clicks OK.
std::function<void(WebsiteBuilder&)> BuildsInto(const wxString& folder)
{
    return [folder](WebsiteBuilder& b) {
        b.m_websiteDirPicker->SetPath(folder);
        b.updatePage();
        Click(b.m_okButton);
    };
}

// Closes the site `site` to others as a user does by hand: its folder 0700,
// its pages 0600.
void CloseSite(const wxString& site)
{
    ASSERT_EQ(::chmod(site.fn_str(), 0700), 0);
    wxArrayString pages;
    wxDir::GetAllFiles(site, &pages);
    for (const wxString& page : pages)
        ASSERT_EQ(::chmod(page.fn_str(), 0600), 0);
}

class WebsiteBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = uitest::OpenGeneratedProject(Frame(), {uitest::GeneratedText(30, 1), uitest::GeneratedText(20, 2)});
        ASSERT_FALSE(project.empty());
        projectDir = wxFileName(project).GetPath();
        WebsiteBuilder::BrowserLauncher() = [this](const wxString& address) {
            launched.push_back(address);
            return true;
        };
    }
    void TearDown() override { WebsiteBuilder::BrowserLauncher() = nullptr; }

    // Makes the project's folder a team's (group-writable, not sticky) and
    // the user's folder `docs` in it, with a subfolder; the words to look
    // for are set. The folder's tree, as it must stay.
    wxString MakeUsersFolderInATeamsFolder(const wxString& docs)
    {
        EXPECT_EQ(::chmod(projectDir.fn_str(), 0775), 0);
        EXPECT_TRUE(wxFileName::Mkdir(docs + "/drafts", 0777, wxPATH_MKDIR_FULL));
        testenv::WriteFile(docs + "/index.html", "<p>mine</p>\n");
        testenv::WriteFile(docs + "/drafts/one.txt", "draft");
        Frame().m_keyWordsText->SetValue("the");
        return testenv::TreeOf(docs);
    }

    wxString project, projectDir;
    std::vector<wxString> launched;
};

TEST_F(WebsiteBuilderTest, WithoutAConcordanceOneIsMadeThenTheSiteIsBuiltAndOpened)
{
    Frame().m_referenceCodesText->SetValue("L");
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    bool runningDuringBuild = false, okDuringBuild = true;
    dialogs.builder = [&](WebsiteBuilder& b) {
        EXPECT_EQ(U(b.m_websiteDirPicker->GetPath()), U(projectDir));
        EXPECT_EQ(U(b.m_webRootText->GetValue()), "web");
        EXPECT_EQ(U(b.m_siteTitleText->GetValue()), "Sample website");
        EXPECT_EQ(b.m_technologyRadio->GetSelection(), 0);
        EXPECT_EQ(b.m_textReferencesRadio->GetSelection(), 1);
        EXPECT_TRUE(b.m_targetMessageText->GetValue().empty());
        EXPECT_TRUE(b.m_okButton->IsEnabled());
        if (const char* dir = std::getenv("TARVELO_SCREENSHOT_DIR")) {
            b.Show();
            uitest::Pump(1500);
            EXPECT_EQ(std::system((wxString("import -window root ") + dir + "/website_builder.png").utf8_str()), 0);
            b.Hide();
        }
        b.m_textReferencesRadio->SetSelection(0);
        // Looked at while the build yields.
        b.CallAfter([&]() {
            runningDuringBuild = Frame().IsRunning();
            okDuringBuild = b.m_okButton->IsEnabled();
        });
        Click(b.m_okButton);
    };
    BuildWebsite();
    ASSERT_EQ(dialogs.builders, 1);
    ASSERT_GE(dialogs.messages.size(), 1u);
    EXPECT_EQ(U(dialogs.messages[0]), "A concordance is needed before a web site can be generated");
    EXPECT_EQ(U(Frame().m_referenceCodesText->GetValue()), "~#L");
    ASSERT_NE(Frame().m_concordanceDoc, nullptr);
    EXPECT_EQ(U(Frame().m_concordanceDoc->GetRoot()->GetName()), "LineConcordance");
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(U(launched[0]), U(RealPath(projectDir) + "/web/index.html"));
    EXPECT_TRUE(wxFileExists(projectDir + "/web/citations/1.html"));
    EXPECT_TRUE(wxFileExists(projectDir + "/web/texts/item1.html"));
    EXPECT_TRUE(runningDuringBuild);
    EXPECT_FALSE(okDuringBuild);
    EXPECT_FALSE(Frame().IsRunning());

    // A second build: the concordance is kept, "~#" not added again, and the
    // old site goes only after a yes.
    const wxXmlDocument* doc = Frame().m_concordanceDoc;
    dialogs.yes = false;
    dialogs.builder = [&](WebsiteBuilder& b) {
        EXPECT_EQ(U(b.m_targetMessageText->GetValue()), "This subdirectory 'web', and its contents will be deleted");
        Click(b.m_okButton);
        EXPECT_NE(b.GetReturnCode(), wxID_OK);  // still open
    };
    BuildWebsite();
    EXPECT_EQ(Frame().m_concordanceDoc, doc);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.questions[0].Contains(RealPath(projectDir) + "/web"));
    EXPECT_TRUE(wxFileExists(projectDir + "/web/texts/item1.html"));
    EXPECT_EQ(launched.size(), 1u);

    // The old site stays while the new one is built beside it.
    dialogs.yes = true;
    testenv::WriteFile(projectDir + "/web/stale.txt", "old");
    bool oldSiteDuringBuild = false;
    dialogs.builder = [&](WebsiteBuilder& b) {
        b.CallAfter([&]() { oldSiteDuringBuild = wxFileExists(projectDir + "/web/stale.txt"); });
        Click(b.m_okButton);
    };
    BuildWebsite();
    EXPECT_TRUE(oldSiteDuringBuild);
    EXPECT_FALSE(wxFileExists(projectDir + "/web/stale.txt"));
    wxArrayString besideSite;
    wxDir::GetAllFiles(projectDir, &besideSite, ".tarvelo-*", wxDIR_DIRS | wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(besideSite.empty());
    EXPECT_TRUE(wxFileExists(projectDir + "/web/index.html"));
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(U(Frame().m_referenceCodesText->GetValue()), "~#L");
}

// A website folder with a long name: the question naming it shows in the
// program's own box, and a person presses Escape there. As on the toolkit's
// box, nothing is deleted and no site is built.
TEST_F(WebsiteBuilderTest, EscapeOnTheQuestionOverALongNamedFolderKeepsIt)
{
    const wxString folder = projectDir + "/the_website_folder_of_the_sermons_project_for_the_parish_2026";
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/web", 0777, wxPATH_MKDIR_FULL));
    testenv::WriteFile(folder + "/web/mine.html", "<p>mine</p>");
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    dialogs.escapeQuestions = true;
    dialogs.builder = [&](WebsiteBuilder& b) {
        b.m_websiteDirPicker->SetPath(folder);
        b.updatePage();
        EXPECT_EQ(U(b.m_webRootText->GetValue()), "web");
        ASSERT_TRUE(b.m_okButton->IsEnabled());
        Click(b.m_okButton);
    };
    BuildWebsite();
    ASSERT_EQ(dialogs.builders, 1);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(U(dialogs.questions[0]), U("Delete the folder " + RealPath(folder) + "/web and everything in it?"));
    EXPECT_EQ(dialogs.ownBoxQuestions, 1);
    EXPECT_TRUE(dialogs.person.acted);
    EXPECT_FALSE(dialogs.person.stayedOpen);
    EXPECT_TRUE(dialogs.person.failure.empty()) << U(dialogs.person.failure);
    EXPECT_EQ(U(wxJoin(testenv::EntriesOf(folder), ' ')), "web");
    EXPECT_EQ(U(wxJoin(testenv::EntriesOf(folder + "/web"), ' ')), "mine.html");
    EXPECT_EQ(testenv::ReadFile(folder + "/web/mine.html"), "<p>mine</p>");
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(Frame().IsRunning());
}

TEST_F(WebsiteBuilderTest, TheWebRootFieldAndTheTargetChecks)
{
    Dialogs dialogs;
    testenv::WriteFile(projectDir + "/afile", "x");
    dialogs.builder = [&](WebsiteBuilder& b) {
        // The field keeps what is typed; an empty root is refused with a message.
        const struct {
            const char* typed;
            bool ok;
        } cases[] = {
            {".site", true}, {"my site", true}, {"..x", true},      {"", false},
            {" ", false},    {".", false},      {"a/../..", false}, {"afile", false},
        };
        for (const auto& c : cases) {
            Type(b.m_webRootText, wxString::FromUTF8(c.typed));
            EXPECT_EQ(U(b.m_webRootText->GetValue()), c.typed);
            EXPECT_EQ(b.m_okButton->IsEnabled(), c.ok) << c.typed;
            EXPECT_EQ(b.m_targetMessageText->GetValue().empty(), c.ok) << c.typed;
        }
        // An empty website folder (a project opened by a script has none).
        b.m_websiteDirPicker->SetPath("");
        b.updatePage();
        EXPECT_FALSE(b.m_okButton->IsEnabled());
        EXPECT_FALSE(b.m_targetMessageText->GetValue().empty());
        // A link at the target to the project folder: only the link goes.
        b.m_websiteDirPicker->SetPath(projectDir);
        ASSERT_EQ(symlink(projectDir.fn_str(), (projectDir + "/linked").fn_str()), 0);
        Type(b.m_webRootText, "linked");
        EXPECT_TRUE(b.m_okButton->IsEnabled());
        Click(b.m_okButton);
    };
    Frame().m_keyWordsText->SetValue("the");
    BuildWebsite();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    // The question names what happens: the link goes, not a folder's contents.
    EXPECT_EQ(dialogs.questions[0], "Remove the link " + RealPath(projectDir) + "/linked? What it points at stays as it is.");
    EXPECT_TRUE(wxFileExists(project));
    EXPECT_TRUE(wxFileExists(projectDir + "/item1.txt"));
    EXPECT_TRUE(wxDirExists(projectDir + "/linked/citations"));
    EXPECT_FALSE(wxFileExists(projectDir + "/citations/1.html"));
}

// A user empties the field and types a name key by key: the field shows what
// was typed, and the site goes into the folder it names (without a leading
// dot or spaces).
TEST_F(WebsiteBuilderTest, ANameTypedIntoTheEmptiedWebRootIsTheTarget)
{
    Dialogs dialogs;
    const struct {
        const char* typed;
        const char* folder;
    } cases[] = {{"mysite", "mysite"}, {".hidden", "hidden"}, {"my site", "mysite"}};
    for (const auto& c : cases) {
        dialogs.builder = [&](WebsiteBuilder& b) {
            b.m_webRootText->Remove(0, b.m_webRootText->GetLastPosition());  // the old name deleted
            EXPECT_FALSE(b.m_okButton->IsEnabled());
            for (const char ch : std::string(c.typed))
                b.m_webRootText->WriteText(wxString(ch));  // one key at the caret
            EXPECT_EQ(U(b.m_webRootText->GetValue()), c.typed);
            EXPECT_TRUE(b.m_okButton->IsEnabled()) << U(b.m_targetMessageText->GetValue());
            Click(b.m_okButton);
        };
        BuildWebsite();
        EXPECT_TRUE(wxFileExists(projectDir + "/" + c.folder + "/index.html")) << c.typed;
        ASSERT_FALSE(launched.empty());
        EXPECT_EQ(U(launched.back()), U(RealPath(projectDir) + "/" + c.folder + "/index.html"));
    }
    EXPECT_FALSE(wxDirExists(projectDir + "/web"));
}

TEST_F(WebsiteBuilderTest, AFailedBuildIsReportedAndNoBrowserOpens)
{
    auto* doc = new wxXmlDocument;
    doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "WordList"));
    delete Frame().m_concordanceDoc;
    Frame().m_concordanceDoc = doc;
    Dialogs dialogs;
    dialogs.builder = [&](WebsiteBuilder& b) { Click(b.m_okButton); };
    BuildWebsite();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(U(dialogs.messages[0]), "unknown typeofconcordance WordList");
    EXPECT_TRUE(launched.empty());
}

// The disk fills during the build: the message names the site's folder, not
// the hidden one the site is built in, with the system's reason; nothing
// logged names the hidden folder; the old site stays whole and nothing is
// left beside it.
TEST_F(WebsiteBuilderTest, AFullDiskNamesTheSiteFolderAndKeepsTheOldSite)
{
    const wxString site = projectDir + "/web";
    wxFileName::Mkdir(site, 0777);
    testenv::WriteFile(site + "/keep.txt", "keep");
    Frame().m_keyWordsText->SetValue("the");
    {
        Dialogs cancelled;  // the concordance is made, the builder cancelled
        cancelled.builder = [](WebsiteBuilder& b) { b.SetReturnCode(wxID_CANCEL); };
        BuildWebsite();
    }
    const struct {
        int technology;
        const char* file;  // the first file the full disk refuses
    } cases[] = {{0, "texts/item1.html"}, {1, "styles/kiv5.module.scss"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Dialogs dialogs;
        LogCapture log;
        dialogs.builder = [&](WebsiteBuilder& b) {
            b.m_technologyRadio->SetSelection(c.technology);
            const DiskLimit full(100);
            Click(b.m_okButton);
        };
        BuildWebsite();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(U(dialogs.messages[0]),
                  U("could not write " + RealPath(site) + "/" + c.file + "\n" + wxSysErrorMsgStr(EFBIG)));
        EXPECT_FALSE(log.m_text.Contains(".tarvelo-")) << U(log.m_text);
        EXPECT_EQ(testenv::EntriesOf(site), wxArrayString(1, "keep.txt"));
        EXPECT_EQ(testenv::ReadFile(site + "/keep.txt"), "keep");
        wxArrayString besideSite;
        wxDir::GetAllFiles(projectDir, &besideSite, ".tarvelo-*", wxDIR_DIRS | wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(besideSite.empty());
        EXPECT_TRUE(launched.empty());
    }
}

// Another user who may rename entries in the project's folder renames a
// folder of the user's to the name a killed build's folder has before the
// first build, and during the second swaps the hidden folder the site is
// built in for a link to another folder of the user's as the build makes
// its first folder. Both folders keep their files through both builds,
// nothing goes through the link, the second build is refused with a message
// box that says what happened, and the first site stays as it was built.
TEST_F(WebsiteBuilderTest, AFolderSwappedForALinkDuringTheBuildIsRefusedAndNothingIsLost)
{
    const wxString renamed = wxString::Format("%s/.tarvelo-%d-1.site", projectDir, int(testenv::EndedProcess()));
    const wxString linked = testenv::MakeTempDir("linked_mine");
    for (const wxString& folder : {renamed, linked}) {
        ASSERT_TRUE(wxFileName::Mkdir(folder + "/texts", 0777, wxPATH_MKDIR_FULL));
        testenv::WriteFile(folder + "/index.html", "mine");
        testenv::WriteFile(folder + "/texts/item1.html", "mine");
    }
    const wxString mine = testenv::TreeOf(linked);
    ASSERT_EQ(testenv::TreeOf(renamed), mine);
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    dialogs.builder = [](WebsiteBuilder& b) { Click(b.m_okButton); };
    BuildWebsite();
    ASSERT_EQ(launched.size(), 1u);
    const wxString site = projectDir + "/web";
    const wxString built = testenv::TreeOf(site);
    ASSERT_TRUE(built.Contains("\ncitations/1.html=")) << U(built);
    EXPECT_EQ(U(testenv::TreeOf(renamed)), U(mine));

    wxString hidden;
    SetSiteBuildHookForTests([&](const wxString&) {
        if (!hidden.empty())
            return;
        const wxString ours = wxString::Format(".tarvelo-%d-", int(::getpid()));
        for (const wxString& name : testenv::EntriesOf(projectDir))
            if (name.StartsWith(ours) && name.EndsWith(".site"))
                hidden = name;
        ASSERT_FALSE(hidden.empty());
        const wxString path = projectDir + "/" + hidden;
        ASSERT_EQ(::rename(path.fn_str(), (path + ".aside").fn_str()), 0);
        ASSERT_EQ(::symlink(linked.fn_str(), path.fn_str()), 0);
    });
    dialogs.messages.clear();
    dialogs.showMessages = true;
    dialogs.person.onShown = [] { uitest::SaveScreenNowIfAsked("website_swapped_folder.png"); };
    BuildWebsite();
    SetSiteBuildHookForTests(nullptr);
    ASSERT_FALSE(hidden.empty());
    ASSERT_EQ(dialogs.questions.size(), 1u);  // the old site goes: yes
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(U(dialogs.messages[0]),
              U(wxString::Format(
                  "The new site was not put in place: while it was built, something else was put at "
                  "the name of the folder it was built in, %s in %s. What stands there now was left as it is, and %s "
                  "was not changed.",
                  hidden, RealPath(projectDir), RealPath(site))));
    EXPECT_TRUE(dialogs.person.acted);
    EXPECT_FALSE(dialogs.person.stayedOpen);
    EXPECT_TRUE(dialogs.person.failure.empty()) << U(dialogs.person.failure);
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(U(testenv::TreeOf(site)), U(built));
    EXPECT_EQ(U(testenv::TreeOf(linked)), U(mine));
    EXPECT_EQ(U(testenv::TreeOf(renamed)), U(mine));
    struct stat st {};
    EXPECT_TRUE(::lstat((projectDir + "/" + hidden).fn_str(), &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(testenv::EntriesOf(projectDir + "/" + hidden + ".aside"), wxArrayString());
    EXPECT_FALSE(Frame().IsRunning());
}

// Another user who may rename entries in the project's folder (a team's
// folder, group-writable without the sticky bit) waits for the build and,
// as it makes its first folder, renames a folder of the user's to the
// website folder's name: on a first build, and on a rebuild once the old
// site is put aside, also while the question about the old site is open.
// Each build is refused with a box that says what was found where; the
// folder keeps its files; the old site stays where it was put; nothing of
// the builds is left beside them and no browser opens. A build once the
// folder is back where it was makes the site as usual.
TEST_F(WebsiteBuilderTest, AFolderRenamedToTheSitesNameDuringTheBuildKeepsItsFiles)
{
    const wxString site = projectDir + "/web", aside = projectDir + "/web.old", docs = projectDir + "/docs";
    const wxString mine = MakeUsersFolderInATeamsFolder(docs);
    {
        Dialogs cancelled;  // the concordance is made, the builder cancelled
        cancelled.builder = [](WebsiteBuilder& b) { b.SetReturnCode(wxID_CANCEL); };
        BuildWebsite();
    }
    Dialogs dialogs;
    dialogs.builder = [](WebsiteBuilder& b) { Click(b.m_okButton); };
    dialogs.showMessages = true;
    const auto buildWhileRenamed = [&](bool rebuild, bool whileAsked) {
        bool moved = false;
        const auto move = [&] {
            if (moved)
                return;
            moved = true;
            if (rebuild) {
                ASSERT_EQ(::rename(site.fn_str(), aside.fn_str()), 0);
            }
            ASSERT_EQ(::rename(docs.fn_str(), site.fn_str()), 0);
        };
        if (whileAsked)
            dialogs.asked = move;
        else
            SetSiteBuildHookForTests([&](const wxString&) { move(); });
        dialogs.messages.clear();
        dialogs.person.onShown = [rebuild] {
            uitest::SaveScreenNowIfAsked(rebuild ? "website_rebuild_folder_renamed_in.png"
                                                 : "website_first_build_folder_renamed_in.png");
        };
        BuildWebsite();
        SetSiteBuildHookForTests(nullptr);
        dialogs.asked = nullptr;
        EXPECT_TRUE(moved);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(U(dialogs.messages[0]),
                  U(wxString::Format("The new site was not put in place: a folder was found at %s, where %s when the "
                                     "build began. It was left there as it is.",
                                     RealPath(site), rebuild ? "something else stood" : "nothing stood")));
        EXPECT_TRUE(dialogs.person.acted);
        EXPECT_FALSE(dialogs.person.stayedOpen);
        EXPECT_TRUE(dialogs.person.failure.empty()) << U(dialogs.person.failure);
        EXPECT_EQ(U(testenv::TreeOf(site)), U(mine));
        wxArrayString besideSite;
        wxDir::GetAllFiles(projectDir, &besideSite, ".tarvelo-*", wxDIR_DIRS | wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(besideSite.empty());
        EXPECT_TRUE(launched.empty());
        EXPECT_FALSE(Frame().IsRunning());
    };

    buildWhileRenamed(false, false);
    EXPECT_TRUE(dialogs.questions.empty());

    // The folder back where it was: the site is built, then built again while
    // the folder is renamed in.
    for (const bool whileAsked : {false, true}) {
        SCOPED_TRACE(whileAsked ? "while asked" : "during the build");
        ASSERT_EQ(::rename(site.fn_str(), docs.fn_str()), 0);
        if (whileAsked) {
            ASSERT_EQ(::rename(aside.fn_str(), site.fn_str()), 0);
        }
        dialogs.showMessages = false;
        BuildWebsite();
        ASSERT_EQ(launched.size(), 1u);
        const wxString built = testenv::TreeOf(site);
        ASSERT_TRUE(built.Contains("\ncitations/1.html=")) << U(built);
        launched.clear();
        dialogs.questions.clear();
        dialogs.showMessages = true;
        buildWhileRenamed(true, whileAsked);
        EXPECT_EQ(dialogs.questions.size(), 1u);  // the old site goes: yes
        EXPECT_EQ(U(testenv::TreeOf(aside)), U(built));
    }
}

// Another user who may rename entries in the project's folder moves the
// old site away just after a rebuild exchanged it for the new one, and
// renames a folder of the user's to the hidden name it went to. The new
// site stays at the website folder's name and opens in the browser; the
// folder keeps its files under the hidden name, which a box names; the old
// site stays where it was put.
TEST_F(WebsiteBuilderTest, AFolderRenamedToWhereTheOldSiteWentStaysThereAndTheSiteIsBuilt)
{
    const wxString site = projectDir + "/web", aside = projectDir + "/web.old", docs = projectDir + "/docs";
    const wxString mine = MakeUsersFolderInATeamsFolder(docs);
    Dialogs dialogs;
    dialogs.builder = [](WebsiteBuilder& b) { Click(b.m_okButton); };
    BuildWebsite();
    ASSERT_EQ(launched.size(), 1u);
    const wxString built = testenv::TreeOf(site);
    launched.clear();
    dialogs.messages.clear();

    wxString hidden;
    SetCommitHookForTests([&](const char* step) {
        if (!hidden.empty() || std::strcmp(step, "exchanged") != 0)
            return;
        for (const wxString& name : testenv::EntriesOf(projectDir))
            if (name.StartsWith(".tarvelo-") && name.EndsWith(".site"))
                hidden = name;
        ASSERT_FALSE(hidden.empty());
        ASSERT_EQ(::rename((projectDir + "/" + hidden).fn_str(), aside.fn_str()), 0);
        ASSERT_EQ(::rename(docs.fn_str(), (projectDir + "/" + hidden).fn_str()), 0);
    });
    dialogs.showMessages = true;
    dialogs.person.onShown = [] { uitest::SaveScreenNowIfAsked("website_folder_renamed_out.png"); };
    BuildWebsite();
    SetCommitHookForTests(nullptr);
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(dialogs.questions.size(), 1u);  // the old site goes: yes
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(U(dialogs.messages[0]),
              U(wxString::Format("The new site was built and stands at %s. As it took that place, a folder was put at "
                                 "the name the old site was to go to, %s in %s: it was left there as it is, and the "
                                 "old site was not removed.",
                                 RealPath(site), hidden, RealPath(projectDir))));
    EXPECT_TRUE(dialogs.person.acted);
    EXPECT_TRUE(dialogs.person.failure.empty()) << U(dialogs.person.failure);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(U(launched[0]), U(RealPath(site) + "/index.html"));
    const wxString rebuilt = testenv::TreeOf(site);
    EXPECT_TRUE(rebuilt.Contains("\ncitations/1.html=")) << U(rebuilt);
    EXPECT_EQ(U(testenv::TreeOf(projectDir + "/" + hidden)), U(mine));
    EXPECT_EQ(U(testenv::TreeOf(aside)), U(built));
    EXPECT_FALSE(Frame().IsRunning());
}

// A user closes a website to others (its folder 0700, its pages 0600) and
// builds it again: the rebuilt site is as closed, and another user of the
// machine can neither list it nor read its pages. A team-mate's site in the
// team's folder gives its place to the new one and stays whole under the
// hidden name it went to, which the box names: it is theirs, and no later
// build removes it.
TEST_F(WebsiteBuilderTest, ARebuiltClosedSiteStaysClosedAndATeamMatesOldSiteIsNamedWhereItStays)
{
    using namespace testenv::team;
    if (!testenv::IsAdministrator())
        GTEST_SKIP() << "only root can play the users of a team";
    const testenv::AccessRoot root;
    root.Folder("mine", 0, 0, 0755);
    root.Folder("team", kMate, kTeam, 02770);
    const wxString mine = RealPath(root.path + "/mine"), site = mine + "/web";
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    wxString folder = mine;
    const auto choose = [&folder](WebsiteBuilder& b) {
        b.m_websiteDirPicker->SetPath(folder);
        b.updatePage();
    };
    dialogs.builder = [&](WebsiteBuilder& b) {
        choose(b);
        Click(b.m_okButton);
    };
    BuildWebsite();
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(testenv::MaySee(site, "citations/1.html", kOther, {kOtherGroup}), "lr");

    CloseSite(site);
    if (::testing::Test::HasFatalFailure())
        return;
    dialogs.builder = [&](WebsiteBuilder& b) {
        b.Show();  // on the screen, where a person chooses the folder
        choose(b);
        uitest::Pump(300);
        uitest::SaveScreenNowIfAsked("website_closed_site_rebuilt.png");
        b.Hide();
        Click(b.m_okButton);
    };
    BuildWebsite();
    ASSERT_EQ(launched.size(), 2u);
    ASSERT_EQ(dialogs.questions.size(), 1u);  // the old site goes: yes
    EXPECT_EQ(testenv::ModeOf(site), 0700u) << std::oct << testenv::ModeOf(site);
    EXPECT_EQ(testenv::MaySee(site, "citations/1.html", kOther, {kOtherGroup}), "-");
    EXPECT_EQ(testenv::MaySee(site, "texts/item1.html", kOther, {kOtherGroup}), "-");
    EXPECT_EQ(testenv::EntriesOf(mine), wxArrayString(1, "web"));

    folder = RealPath(root.path + "/team");
    const wxString theirs = folder + "/web";
    ASSERT_TRUE(wxFileName::Mkdir(theirs + "/texts", 0777, wxPATH_MKDIR_FULL));
    testenv::WriteFile(theirs + "/index.html", "theirs");
    for (const wxString& entry : {theirs + "/index.html", theirs + "/texts", theirs})
        ASSERT_EQ(::chown(entry.fn_str(), kMate, kTeam), 0);
    ASSERT_EQ(::chmod(theirs.fn_str(), 02775), 0);
    const wxString before = testenv::TreeOf(theirs);
    dialogs.messages.clear();
    dialogs.showMessages = true;
    dialogs.person.onShown = [] { uitest::SaveScreenNowIfAsked("website_old_site_stays.png"); };
    dialogs.builder = [&](WebsiteBuilder& b) {
        choose(b);
        Click(b.m_okButton);
    };
    BuildWebsite();
    ASSERT_EQ(launched.size(), 3u);
    wxArrayString hidden;
    for (const wxString& name : testenv::EntriesOf(folder))
        if (name.StartsWith(".tarvelo-"))
            hidden.Add(name);
    ASSERT_EQ(hidden.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(U(dialogs.messages[0]),
              U(wxString::Format("The new site stands at %s. The old site is another user's folder, which is not "
                                 "removed: it stays as it was, as %s in %s, and no later build removes it.",
                                 theirs, hidden[0], folder)));
    EXPECT_TRUE(dialogs.person.acted);
    EXPECT_TRUE(dialogs.person.failure.empty()) << U(dialogs.person.failure);
    EXPECT_EQ(U(testenv::TreeOf(folder + "/" + hidden[0])), U(before));
    EXPECT_TRUE(wxFileExists(theirs + "/citations/1.html"));
    EXPECT_FALSE(Frame().IsRunning());
}

// A user closes a website to others (its folder 0700, its pages 0600) in a
// folder where others may rename entries (0777, not sticky), and builds it
// again through the dialog. As the build makes its hidden folder, another
// user puts it aside and puts an empty folder of theirs, open to all, at
// its name. The build writes nothing into that folder and does not make it
// the site: it builds in a folder of its own, the rebuilt site stands as
// closed as before, and the other user finds no page in their folder and
// can read none of the site's.
TEST_F(WebsiteBuilderTest, AFolderPutInPlaceOfTheHiddenFolderAsItIsMadeGetsNoPage)
{
    using namespace testenv::team;
    if (!testenv::IsAdministrator())
        GTEST_SKIP() << "only root can play another user";
    const testenv::AccessRoot root;
    root.Folder("shared", 0, 0, 0777);
    const wxString shared = RealPath(root.path + "/shared"), site = shared + "/web";
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    dialogs.builder = BuildsInto(shared);
    BuildWebsite();
    ASSERT_EQ(launched.size(), 1u);
    CloseSite(site);
    if (::testing::Test::HasFatalFailure())
        return;
    root.Folder("shared/theirs", kOther, kOtherGroup, 0777);
    dialogs.messages.clear();

    wxString hidden;
    SetFolderMadeHookForTests([&](int, const char* name) {
        if (!hidden.empty() || !wxString(name).EndsWith(".site"))
            return;
        hidden = name;
        const wxString made = shared + "/" + hidden;
        EXPECT_TRUE(testenv::AsUser(kOther, {kOtherGroup}, [&] {
            return ::rename(made.fn_str(), (shared + "/aside").fn_str()) == 0 &&
                   ::rename((shared + "/theirs").fn_str(), made.fn_str()) == 0;
        }));
    });
    dialogs.builder = [&](WebsiteBuilder& b) {
        b.Show();  // on the screen, where a person chooses the folder
        b.m_websiteDirPicker->SetPath(shared);
        b.updatePage();
        uitest::Pump(300);
        uitest::SaveScreenNowIfAsked("website_closed_site_rebuilt_beside_another_users_folder.png");
        b.Hide();
        Click(b.m_okButton);
    };
    BuildWebsite();
    SetFolderMadeHookForTests(nullptr);
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(dialogs.questions.size(), 1u);  // the old site goes: yes
    EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? "" : U(dialogs.messages[0]));
    const wxString theirs = shared + "/" + hidden;
    struct stat st {};
    ASSERT_EQ(::lstat(theirs.fn_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOther);
    EXPECT_EQ(st.st_mode & 07777, 0777u);
    EXPECT_EQ(testenv::EntriesOf(theirs), wxArrayString());
    EXPECT_EQ(testenv::EntriesOf(shared + "/aside"), wxArrayString());
    const wxString rebuilt = testenv::TreeOf(site);
    EXPECT_TRUE(rebuilt.Contains("\ncitations/1.html=")) << U(rebuilt);
    EXPECT_EQ(testenv::ModeOf(site), 0700u) << std::oct << testenv::ModeOf(site);
    EXPECT_EQ(testenv::MaySee(site, "citations/1.html", kOther, {kOtherGroup}), "-");
    EXPECT_EQ(testenv::MaySee(site, "texts/item1.html", kOther, {kOtherGroup}), "-");
    wxArrayString entries;
    for (const wxString& name : {wxString("aside"), hidden, wxString("web")})
        entries.Add(name);
    entries.Sort();
    EXPECT_EQ(testenv::EntriesOf(shared), entries);
    uitest::SaveScreenshotIfAsked("website_closed_site_rebuilt_beside_another_users_folder_after.png");
    EXPECT_FALSE(Frame().IsRunning());
}

// A user closes a website to others (its folder 0700, its pages 0600) in a
// 0777 folder of another user's, and builds it again through the dialog.
// Each time the program makes a file there to look at its disk, that user
// gives their folder a default ACL naming them, one that gives a new
// entry's owner no right to read it, or takes it away. The rebuilt site
// stays as closed as before: they may neither list it nor read its pages.
TEST_F(WebsiteBuilderTest, AClosedSiteRebuiltWhileTheFolderAboveChangesAtEachLookStaysClosed)
{
    using namespace testenv::team;
    if (!testenv::IsAdministrator())
        GTEST_SKIP() << "only root can play another user";
    const testenv::AccessRoot root;
    root.Folder("theirs", kOther, kOtherGroup, 0777);
    const wxString theirs = RealPath(root.path + "/theirs"), site = theirs + "/web";
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    dialogs.builder = BuildsInto(theirs);
    BuildWebsite();
    ASSERT_EQ(launched.size(), 1u);
    CloseSite(site);
    if (::testing::Test::HasFatalFailure())
        return;
    dialogs.messages.clear();

    int looks = 0;
    SetLookHookForTests([&](int) {
        ++looks;
        testenv::FlipDefaultAcl(theirs, "u::-wx,u:4245:rwx,g::r-x,m::rwx,o::r-x");
    });
    BuildWebsite();
    SetLookHookForTests(nullptr);
    EXPECT_GT(looks, 0);
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(dialogs.questions.size(), 1u);  // the old site goes: yes
    EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? "" : U(dialogs.messages[0]));
    EXPECT_TRUE(testenv::TreeOf(site).Contains("\ncitations/1.html="));
    EXPECT_EQ(testenv::ModeOf(site), 0700u) << std::oct << testenv::ModeOf(site);
    EXPECT_EQ(testenv::MaySee(site, "citations/1.html", kOther, {kOtherGroup}), "-");
    EXPECT_EQ(testenv::MaySee(site, "texts/item1.html", kOther, {kOtherGroup}), "-");
    EXPECT_EQ(testenv::EntriesOf(theirs), wxArrayString(1, "web"));
    EXPECT_FALSE(Frame().IsRunning());
}

TEST_F(WebsiteBuilderTest, ClosedDuringTheBuildItStopsAndTheOldSiteStays)
{
    wxFileName::Mkdir(projectDir + "/web", 0777);
    testenv::WriteFile(projectDir + "/web/keep.txt", "keep");
    Frame().m_referenceCodesText->SetValue("L");
    Frame().m_keyWordsText->SetValue("the");
    Dialogs dialogs;
    dialogs.builder = [&](WebsiteBuilder& b) {
        b.m_textReferencesRadio->SetSelection(0);
        b.CallAfter([&b]() { b.Close(); });  // at the build's first yield
        Click(b.m_okButton);
    };
    BuildWebsite();
    ASSERT_EQ(dialogs.builders, 1);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(U(dialogs.messages.back()), "Stopped by request");
    EXPECT_TRUE(wxFileExists(projectDir + "/web/keep.txt"));
    EXPECT_FALSE(wxFileExists(projectDir + "/web/index.html"));
    wxArrayString besideSite;
    wxDir::GetAllFiles(projectDir, &besideSite, ".tarvelo-*", wxDIR_DIRS | wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(besideSite.empty());
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(Frame().m_stopRequested);
    EXPECT_FALSE(Frame().IsRunning());
}

TEST_F(WebsiteBuilderTest, CancelTouchesNothing)
{
    wxFileName::Mkdir(projectDir + "/web", 0777);
    testenv::WriteFile(projectDir + "/web/keep.txt", "keep");
    Dialogs dialogs;
    dialogs.builder = [&](WebsiteBuilder& b) { b.SetReturnCode(wxID_CANCEL); };
    Frame().m_keyWordsText->SetValue("the");
    BuildWebsite();
    EXPECT_EQ(dialogs.builders, 1);
    EXPECT_TRUE(wxFileExists(projectDir + "/web/keep.txt"));
    EXPECT_TRUE(launched.empty());
}

}  // namespace
