// The shipped example projects: Tools > Copy Examples unpacks them, each
// project opens and builds again with the counts it stores, and the
// example script runs an analysis of each. The help's script examples run
// as they are written there.

#include "analysis_fixture.h"

#include "app/ui/copy_examples.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "files/work_names.h"
#include "support/test_env.h"
#include "support/user_access.h"
#include "ui/box_ending.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

class Messages : public wxModalDialogHook {
public:
    Messages() { Register(); }
    ~Messages() override { Unregister(); }
    std::vector<wxString> texts;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            texts.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

wxString CopyExamplesTo(const wxString& folder, Messages& messages)
{
    auto dialog = std::make_unique<CopyExamplesDialog>(&Frame(), wxID_ANY, "Copy Examples");
    dialog->InitDialog();
    EXPECT_FALSE(dialog->m_examplesDirPicker->GetPath().empty()) << "preset to the projects folder";
    if (uitest::ScreenshotsAsked()) {
        dialog->Show();
        uitest::SaveScreenshotIfAsked("copy_examples.png");
        dialog->Hide();
    }
    dialog->m_examplesDirPicker->SetPath(folder);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.get());
    dialog->GetEventHandler()->ProcessEvent(ok);
    // One word of success, naming the folder.
    EXPECT_EQ(messages.texts, std::vector<wxString>{"The examples were copied to " + folder + "."});
    messages.texts.clear();
    return folder;
}

TEST(Examples, CopiedProjectsOpenAndBuildWithTheirStoredCounts)
{
    Messages messages;
    const wxString folder = CopyExamplesTo(testenv::MakeTempDir("examples"), messages);
    struct Project {
        const char* path;
        long files;
    };
    for (const Project& expected : {Project{"English/kjv.kiv", 3}, Project{"Greek/greek.kiv", 2},
                                    Project{"Russian/russian.kiv", 2}}) {
        MyFrame& f = Frame();
        ASSERT_TRUE(f.OpenKivProject(folder + "/" + expected.path, "UTF8")) << expected.path;
        project& p = f.m_project;
        EXPECT_EQ(p.urlcount, expected.files) << expected.path;
        const long lines = p.totallinecount, words = p.wordcount, vocabulary = p.vocabcount;
        EXPECT_GT(words, 90) << expected.path;
        ASSERT_TRUE(f.Create_code_tablesKPM(p)) << expected.path;
        ASSERT_TRUE(f.GetVocabulary(p)) << expected.path;
        EXPECT_EQ(p.totallinecount, lines) << expected.path;
        EXPECT_EQ(p.wordcount, words) << expected.path;
        EXPECT_EQ(p.vocabcount, vocabulary) << expected.path;
    }
    EXPECT_TRUE(messages.texts.empty()) << messages.texts[0];
}

TEST(Examples, TheScriptRunsAnAnalysisOfEach)
{
    Messages messages;
    const wxString folder = CopyExamplesTo(testenv::MakeTempDir("examples_script"), messages);
    const wxString cwd = wxGetCwd();
    Frame().RunScriptFile(folder + "/examples.kvx");
    wxSetWorkingDirectory(cwd);
    EXPECT_TRUE(messages.texts.empty()) << messages.texts[0];
    struct Result {
        const char* file;
        const char* contains;
    };
    for (const Result& r : {Result{"kjv_naomi.htm", "Naomi"}, Result{"greek_wordlist.htm", "&#x3b8;&#x3ac;&#x3bb;&#x3b1;&#x3c3;&#x3c3;&#x3b1;"},
                            Result{"russian_kwic.htm", "&#x440;&#x435;&#x43a;&#x430;"}, Result{"russian_statistics.htm", "100"}}) {
        const wxString path = folder + "/" + r.file;
        ASSERT_TRUE(wxFileName::FileExists(path)) << r.file;
        const std::string page = testenv::ReadFile(path);
        EXPECT_NE(page.find(r.contains), std::string::npos) << r.file;
    }
}

// The script examples of the help's page on scripts: each <pre> that holds
// a script, its references decoded.
std::vector<wxString> HelpScriptExamples()
{
    const std::string bytes = testenv::ReadFile(wxString(TARVELO_SOURCE_DIR) + "/resources/kivhelp/scripts.html");
    wxString page = wxString::FromUTF8(bytes.data(), bytes.size());
    std::vector<wxString> scripts;
    for (size_t start = page.find("<pre>"); start != wxString::npos; start = page.find("<pre>", start)) {
        start += 5;
        const size_t end = page.find("</pre>", start);
        if (end == wxString::npos)
            break;
        wxString script = page.Mid(start, end - start);
        script.Replace("&lt;", "<");
        script.Replace("&gt;", ">");
        script.Replace("&quot;", "\"");
        script.Replace("&amp;", "&");
        if (script.StartsWith("<kvx>"))
            scripts.push_back(script);
    }
    return scripts;
}

// The text of every element `name` of `script` that has one, in order.
std::vector<wxString> Texts(const wxString& script, const wxString& name)
{
    return testenv::AllMatches(script, "<" + name + "(\\s[^>]*)?>([^<]*)</" + name + ">", 2);
}

std::vector<std::string> Utf8(const std::vector<wxString>& texts)
{
    std::vector<std::string> out;
    for (const wxString& text : texts)
        out.push_back(text.utf8_string());
    return out;
}

TEST(Examples, TheHelpsScriptExamplesRunAsWritten)
{
    const std::vector<wxString> scripts = HelpScriptExamples();
    ASSERT_FALSE(scripts.empty());
    const wxString english = wxString(TARVELO_SOURCE_DIR) + "/resources/examples/English/";
    for (const wxString& script : scripts) {
        // Each project the example opens is the shipped English one, under the
        // example's name, its texts beside it.
        const wxString folder = testenv::MakeTempDir("help_script");
        for (const wxString& project : Texts(script, "open")) {
            const wxFileName at(folder + "/" + project);
            ASSERT_TRUE(wxFileName::Mkdir(at.GetPath(), 0777, wxPATH_MKDIR_FULL)) << project;
            for (const char* text : {"ruth.txt", "jonah.txt", "philemon.txt"})
                ASSERT_TRUE(wxCopyFile(english + text, at.GetPath() + "/" + text));
            ASSERT_TRUE(wxCopyFile(english + "kjv.kiv", at.GetFullPath()));
        }
        testenv::WriteFile(folder + "/example.kvx", std::string(script.utf8_str()));

        Messages messages;
        const wxString cwd = wxGetCwd();
        Frame().RunScriptFile(folder + "/example.kvx");
        wxSetWorkingDirectory(cwd);
        // What the script echoes, and no refusal beside it.
        EXPECT_EQ(Utf8(messages.texts), Utf8(Texts(script, "echo"))) << script;
        for (const wxString& saved : Texts(script, "save")) {
            const wxString path = folder + "/" + saved;
            ASSERT_TRUE(wxFileName::FileExists(path)) << saved << " was not saved by\n" << script;
            EXPECT_GT(wxFileName::GetSize(path).GetValue(), 0u) << saved;
        }
    }
}

// Tools > Copy Examples as a person uses it: the dialog on the screen, its
// folder typed or left as the projects folder, OK; each box it shows read
// on the screen and ended with a click on OK.
class CopyExamplesPerson : public wxModalDialogHook {
public:
    CopyExamplesPerson() { Register(); }
    ~CopyExamplesPerson() override { Unregister(); }
    std::vector<wxString> messages;
    std::function<void(CopyExamplesDialog&)> choose;  // before OK
    wxString shot;                                    // a screenshot of the first box
    uitest::BoxEnder person;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (!shot.empty()) {
                const wxString name = shot;
                person.onShown = [name] { uitest::SaveScreenNowIfAsked(name); };
                shot.clear();
            } else
                person.onShown = nullptr;
            person.Start(dialog, uitest::Ending::ClickOk);
            return wxID_NONE;
        }
        if (auto* d = dynamic_cast<CopyExamplesDialog*>(dialog)) {
            d->InitDialog();
            d->Show();
            uitest::Pump(200);
            if (choose)
                choose(*d);
            d->Hide();
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(d->m_examplesOkButton);
            d->m_examplesOkButton->GetEventHandler()->ProcessEvent(ok);
            return wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override { person.Stop(); }
};

// The configured projects folder, for the length of a test.
class ProjectsFolderSetting {
public:
    explicit ProjectsFolderSetting(const wxString& folder)
    {
        had_ = wxConfigBase::Get(true)->Read("/options/ProjectsDir", &old_);
        wxConfigBase::Get(true)->Write("/options/ProjectsDir", folder);
    }
    ~ProjectsFolderSetting()
    {
        if (had_)
            wxConfigBase::Get(true)->Write("/options/ProjectsDir", old_);
        else
            wxConfigBase::Get(true)->DeleteEntry("/options/ProjectsDir");
    }

private:
    bool had_ = false;
    wxString old_;
};

wxString NotCopied(const wxString& folder)
{
    return "The example projects were not copied to " + folder +
           ": the folder made there was moved away or replaced before anything was written into it.";
}

// Another user who may rename entries in the folder above (0777, not
// sticky) puts the examples' new folder aside as it is made (at its
// mkdir), or while the dialog that made it is open, and puts at its name a
// link to a private folder of the user's that holds the user's own
// examples.kvx. Nothing of the examples goes into that folder, the user's
// file stays as it was, and a box (or, on the first start, the fault it
// tells) says that the examples were not copied. Run as the administrator,
// the other user is played; otherwise the user makes the same moves.
TEST(Examples, AFolderMadeForTheExamplesAndReplacedByALinkGetsNoneOfThem)
{
    using namespace testenv::team;
    const bool admin = testenv::IsAdministrator();
    const testenv::AccessRoot root;
    root.Folder("P", 0, 0, 0777);
    root.Folder("private", ::geteuid(), ::getegid(), 0700);
    const wxString shared = root.path + "/P", mine = root.path + "/private";
    testenv::WriteFile(mine + "/examples.kvx", "the user's own script");
    const auto other = [&](const std::function<bool()>& moves) {
        return admin ? testenv::AsUser(kOther, {kOtherGroup}, moves) : moves();
    };
    // The entry `name` of P put aside as `aside`, a link to the private
    // folder in its place.
    const auto linkAt = [&](const wxString& name, const wxString& aside) {
        const wxString at = shared + "/" + name;
        return other([&] {
            return ::rename(at.fn_str(), (shared + "/" + aside).fn_str()) == 0 &&
                   ::symlink(mine.fn_str(), at.fn_str()) == 0;
        });
    };
    enum class When { AtOk, AsTheDialogOpens, WhileItIsOpen, FirstStart };
    const struct {
        const char* what;
        const char* name;  // the folder's name in P
        When when;
    } rows[] = {
        {"a new folder typed in the dialog, at its mkdir", "exnew", When::AtOk},
        {"the projects folder, at its mkdir as the dialog opens", "projects", When::AsTheDialogOpens},
        {"the projects folder, while the dialog that made it is open", "opened", When::WhileItIsOpen},
        {"the projects folder of the first start, at its mkdir", "first", When::FirstStart},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const wxString folder = shared + "/" + row.name, aside = wxString(row.name) + ".aside";
        const ProjectsFolderSetting setting(row.when == When::AtOk ? mine : folder);
        bool swapped = false;
        if (row.when != When::WhileItIsOpen)
            SetFolderMadeHookForTests([&](int, const char* name) {
                if (!swapped && wxString(name) == row.name)
                    swapped = linkAt(name, aside);
            });
        CopyExamplesPerson dialogs;
        dialogs.shot = wxString("copy_examples_replaced_") + row.name + ".png";
        dialogs.choose = [&](CopyExamplesDialog& d) {
            if (row.when == When::AtOk)
                d.m_examplesDirPicker->SetPath(folder);  // typed by the person
            if (row.when == When::WhileItIsOpen) {
                EXPECT_TRUE(wxDirExists(folder));
                swapped = linkAt(row.name, aside);
            }
            if (uitest::ScreenshotsAsked()) {
                uitest::Pump(200);
                uitest::SaveScreenNowIfAsked(wxString("copy_examples_dialog_") + row.name + ".png");
            }
        };
        wxString fault;
        if (row.when == When::FirstStart)
            fault = CopyExamples();
        else
            uitest::SendMenu(ID_TOOLS_COPY_EXAMPLES);
        SetFolderMadeHookForTests(nullptr);
        EXPECT_TRUE(swapped);
        if (row.when == When::FirstStart) {
            EXPECT_EQ(fault, NotCopied(folder));
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            EXPECT_EQ(dialogs.messages, std::vector<wxString>{NotCopied(folder)});
            EXPECT_TRUE(dialogs.person.acted) << dialogs.person.failure;
        }
        // The private folder holds the user's file alone, as it was; what was
        // put aside is empty.
        wxArrayString only;
        only.Add("examples.kvx");
        EXPECT_EQ(testenv::EntriesOf(mine), only);
        EXPECT_EQ(testenv::ReadFile(mine + "/examples.kvx"), "the user's own script");
        EXPECT_EQ(testenv::EntriesOf(shared + "/" + aside), wxArrayString());
    }
}

// A first start whose projects folder is HOME/missing/../KIV5P makes it as
// `mkdir -p` does (`missing`, then KIV5P beside it) and unpacks every
// example there.
TEST(Examples, AFirstStartMakesTheProjectsFolderAsMkdirPMakesIt)
{
    const wxString home = testenv::MakeTempDir("first_start_home");
    const ProjectsFolderSetting setting(home + "/missing/../KIV5P");
    EXPECT_EQ(CopyExamples(), "");
    wxArrayString files;
    wxDir::GetAllFiles(home + "/KIV5P", &files);
    EXPECT_EQ(files.size(), 11u);
    EXPECT_TRUE(wxFileExists(home + "/KIV5P/English/kjv.kiv"));
    EXPECT_TRUE(wxFileExists(home + "/KIV5P/examples.kvx"));
    EXPECT_EQ(testenv::EntriesOf(home + "/missing"), wxArrayString());
}

}  // namespace
