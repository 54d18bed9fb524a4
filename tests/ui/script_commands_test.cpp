// Script commands on the real main window: the options a run sees and the
// store it leaves alone, `delay` serving events, projects made by `new` and
// `open`, `save` on the Statistics page, and analyses run by the script.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"
#include "ui/script_test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/xml/xml.h>
#include <wx/sstream.h>

#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

using scripttest::Dialogs;

// A script written into a new folder with the given files beside it.
wxString WriteScript(const wxString& name, const std::string& script,
                     std::initializer_list<std::pair<const char*, const char*>> files = {})
{
    const wxString dir = testenv::MakeTempDir(name);
    testenv::WriteFile(dir + "/script.kvx", script);
    for (const auto& [file, text] : files)
        testenv::WriteFile(dir + "/" + file, text);
    return dir;
}

wxString DocText(const wxXmlDocument* doc)
{
    if (!doc)
        return wxString();
    wxStringOutputStream out;
    doc->Save(out);
    return out.GetString();
}

TEST(ScriptRun, DefaultsInForceDuringTheRunAndTheStoreUntouched)
{
    MyFrame& f = Frame();
    wxConfigBase* store = wxConfigBase::Get();
    f.m_app.m_options.occFreq = true;
    f.m_app.m_options.context = 20;
    f.m_app.setConfig();
    store->Flush();

    const wxString dir = WriteScript("options", "<kvx><echo>probe</echo></kvx>");
    f.SetStatusText("counts before", 3);
    Dialogs dialogs;
    bool probed = false;
    dialogs.probe = [&](const wxString&) {
        probed = true;
        f.m_app.getConfig();  // any re-read during the run
        EXPECT_EQ(f.m_app.m_options.context, 60);
        EXPECT_FALSE(f.m_app.m_options.occFreq);
        EXPECT_EQ(f.m_optContext, 60);
        EXPECT_EQ(store->ReadLong("/options/Context", 0), 20);
        EXPECT_EQ(store->ReadLong("/options/OccFreq", 0), 1);
        EXPECT_FALSE(f.GetMenuBar()->FindItem(ID_TOOLS_OPTIONS)->IsEnabled());
        EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "Script script.kvx, line 1: echo");
        // A look at the window while the script runs.
        if (const char* shot = std::getenv("TARVELO_SCREENSHOT")) {
            f.Raise();
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield(true);
            wxMilliSleep(1000);
            wxTheApp->Yield(true);
            EXPECT_EQ(std::system((wxString("import -window root ") + shot).utf8_str()), 0);
        }
    };
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(probed);
    EXPECT_EQ(f.m_app.m_options.context, 20);
    EXPECT_TRUE(f.m_app.m_options.occFreq);
    EXPECT_EQ(f.m_optContext, 20);
    EXPECT_EQ(store->ReadLong("/options/Context", 0), 20);
    EXPECT_TRUE(f.GetMenuBar()->FindItem(ID_TOOLS_OPTIONS)->IsEnabled());
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "counts before");

    // `exit` also gives the options back before the window would close.
    const wxString second = WriteScript("options_exit", "<kvx><exit/></kvx>");
    bool exited = false;
    f.m_scriptExitHook = [&] {
        exited = true;
        EXPECT_EQ(f.m_app.m_options.context, 20);
    };
    f.RunScriptFile(second + "/script.kvx");
    f.m_scriptExitHook = nullptr;
    EXPECT_TRUE(exited);
}

// Tools > Run offers the scripts; a cancelled choice touches nothing. The
// chosen script runs under the defaults: a saved result shows no occurrence
// frequencies although the user stored them on. (The toolkit's open dialog
// takes no path from a test, so the run starts at the test entry.)
TEST(ScriptRun, ToolsRunRunsTheChosenScript)
{
    MyFrame& f = Frame();
    f.m_app.m_options.occFreq = true;
    f.m_app.setConfig();
    const wxString dir = WriteScript("tools_run",
                                     "<kvx><open>t.txt</open><line scope=\"word\" keyslist=\"cat\"/>"
                                     "<save>result.txt</save><echo>done</echo></kvx>",
                                     {{"t.txt", "the cat\n"}});
    struct Chooser : wxModalDialogHook {
        std::vector<wxString> messages;
        int files = 0;
        Chooser() { Register(); }
        ~Chooser() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
                messages.push_back(box->GetMessage());
            if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
                ++files;
                EXPECT_EQ(chooser->GetWildcard(), "KIV Script files (*.kvx)|*.kvx");
                EXPECT_EQ(chooser->GetMessage(), "Choose a script file");
                return wxID_CANCEL;
            }
            return wxID_OK;
        }
        void Exit(wxDialog*) override {}
    } chooser;
    wxCommandEvent run(wxEVT_MENU, ID_TOOLS_RUN);
    f.ProcessWindowEvent(run);  // cancelled
    EXPECT_EQ(chooser.files, 1);
    EXPECT_TRUE(chooser.messages.empty());

    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_EQ(chooser.messages, std::vector<wxString>{"done"});
    EXPECT_EQ(testenv::ReadFile(dir + "/result.txt"), "cat\n1 the cat\n\n");
    EXPECT_TRUE(f.m_app.m_options.occFreq);
    EXPECT_EQ(wxGetCwd(), dir);  // the script's folder stays the working folder
}

TEST(ScriptRun, DelayKeepsServingEvents)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript("delay", "<kvx><delay>1</delay><echo>after</echo><time/></kvx>");
    wxTimer timer;
    int fired = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++fired; });
    timer.StartOnce(100);
    Dialogs dialogs;
    int firedAtMessage = -1;
    dialogs.probe = [&](const wxString&) { firedAtMessage = fired; };
    wxStopWatch watch;
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_GE(watch.Time(), 1000);
    EXPECT_EQ(firedAtMessage, 1);  // served during the wait, before the echo
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{"after"});
}

// Closing the window ends a `delay` at once and the script after its
// command; the user's options are back before the window goes.
TEST(ScriptRun, CloseEndsTheDelayAndTheScript)
{
    MyFrame& f = Frame();
    f.m_app.m_options.context = 33;
    f.m_app.setConfig();
    const wxString dir = WriteScript("close", "<kvx><delay>20</delay><echo>not reached</echo></kvx>");
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { f.Close(); });
    timer.StartOnce(100);
    Dialogs dialogs;
    wxStopWatch watch;
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_LT(watch.Time(), 5000);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(f.m_app.m_options.context, 33);
    EXPECT_TRUE(f.IsShown());  // the close comes once the run has unwound
}

TEST(ScriptProjects, NewWithPathsRowsFontAndAlphabet)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript("new_project",
                                     "<kvx><new project=\"greek.kiv\" paths=\"none\">"
                                     "<filepath>sub/a.txt</filepath><FilePath enc=\"CP1253\">sub/a.txt</FilePath>"
                                     "<filepath>b.txt</filepath><alphabet>Greek</alphabet><size>12.5</size>"
                                     "<fontname>Serif</fontname><buildvocabcheck>0</buildvocabcheck>"
                                     "<referoption>type1</referoption><symbol>A</symbol><maxlength>5</maxlength>"
                                     "<value>Book</value><meaning>Title</meaning><symbol>3</symbol>"
                                     "<row><symbol>B</symbol><value>Ch</value><meaning>Chapter</meaning></row>"
                                     "</new></kvx>",
                                     {{"b.txt", "alpha\n"}});
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].utf8_string();
    const project& p = f.m_project;
    EXPECT_EQ(p.title, "greek");
    ASSERT_EQ(p.urllist.size(), 2u);
    EXPECT_EQ(p.urllist[0], "a.txt");
    EXPECT_EQ(p.urllist[1], "b.txt");
    EXPECT_EQ(p.enc[0], "UTF8");
    EXPECT_EQ(p.alphabet, "Greek");
    EXPECT_EQ(p.hint, "UTF8 Unicode");  // the Greek scheme's hint, not English's
    EXPECT_FALSE(p.buildvocabcheck);
    EXPECT_FALSE(p.referoption);
    ASSERT_TRUE(p.font);
    EXPECT_EQ(p.font->GetPointSize(), 12);
    EXPECT_EQ(p.font->GetFaceName(), "Serif");
    EXPECT_EQ(p.refValue[static_cast<int>('A')], "Book");
    EXPECT_EQ(p.refMeaning[static_cast<int>('A')], "Title");
    EXPECT_EQ(p.refMeaning[static_cast<int>('B')], "Chapter");
    EXPECT_TRUE(wxFileName::FileExists(dir + "/greek.kiv"));
    EXPECT_EQ(f.m_projectPath, dir + "/greek.kiv");
    EXPECT_EQ(f.m_projectDirectory, dir);
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), dir + "/greek.kiv");
    EXPECT_EQ(f.GetTitle(), f.m_app.m_frameTitle + " - [greek.kiv]");

    // Made again: the first file is kept as a backup, byte for byte, once.
    const std::string first = testenv::ReadFile(dir + "/greek.kiv");
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(wxFileName::FileExists(dir + "/greek.kiv.bak"));
    const std::string backup = testenv::ReadFile(dir + "/greek.kiv.bak");
    EXPECT_EQ(backup, first);
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_EQ(testenv::ReadFile(dir + "/greek.kiv.bak"), backup);
    EXPECT_EQ(testenv::EntriesOf(dir).size(), 4u);  // the script, b.txt, the project and its backup
}

// A project file whose backup cannot be written is not replaced: the user is
// told why, and that the rest of the script, written for the new project,
// does not run.
TEST(ScriptProjects, AProjectThatCannotBeBackedUpIsNotReplaced)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript("backup_refused",
                                     "<kvx><new project=\"kept.kiv\"><filepath>a.txt</filepath></new>"
                                     "<new project=\"later.kiv\"><filepath>a.txt</filepath></new></kvx>",
                                     {{"a.txt", "alpha\n"}, {"kept.kiv", "the user's project"}});
    // A folder stands at the backup's name: the copy cannot be put there.
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/kept.kiv.bak", 0700));
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].StartsWith("could not write " + dir + "/kept.kiv.bak")) << dialogs.messages[0];
    EXPECT_TRUE(dialogs.messages[0].Contains("Is a directory")) << dialogs.messages[0];
    EXPECT_TRUE(dialogs.messages[0].Contains(dir + "/kept.kiv is kept as it is")) << dialogs.messages[0];
    EXPECT_TRUE(dialogs.messages[0].EndsWith("\nterminating the script")) << dialogs.messages[0];
    EXPECT_EQ(testenv::ReadFile(dir + "/kept.kiv"), "the user's project");
    EXPECT_FALSE(wxFileName::FileExists(dir + "/later.kiv"));
    EXPECT_EQ(testenv::EntriesOf(dir).size(), 4u);  // nothing left beside them
    EXPECT_FALSE(f.IsRunning());
}

// `new` with `mode` "show" shows the project dialog; when the user does not
// confirm it the script ends, "ShoW" saying so.
TEST(ScriptProjects, ShownProjectNotConfirmedEndsTheScript)
{
    MyFrame& f = Frame();
    struct Refuser : wxModalDialogHook {
        std::vector<wxString> messages;
        int shown = 0;
        Refuser() { Register(); }
        ~Refuser() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
                messages.push_back(box->GetMessage());
                return wxID_OK;
            }
            ++shown;
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
    } refuser;
    for (const char* mode : {"SHOW", "ShoW"}) {
        const wxString dir = WriteScript(wxString("show_") + mode,
                                         std::string("<kvx><new project=\"s.kiv\" mode=\"") + mode +
                                             "\"><filepath>t.txt</filepath></new><echo>not reached</echo></kvx>",
                                         {{"t.txt", "x\n"}});
        f.RunScriptFile(dir + "/script.kvx");
        EXPECT_FALSE(wxFileName::FileExists(dir + "/s.kiv")) << mode;
    }
    EXPECT_EQ(refuser.shown, 2);
    EXPECT_EQ(refuser.messages, std::vector<wxString>{"terminating the script"});
}

TEST(ScriptProjects, NewNeedsEnglishOnlyWithoutItsOwnAlphabet)
{
    MyFrame& f = Frame();
    const SchemeLists all = f.m_schemes;
    SchemeLists greekOnly;
    const int g = all.names.Index("Greek");
    ASSERT_GE(g, 0);
    AddScheme(all.at(g), greekOnly);
    f.m_schemes = greekOnly;
    const wxString dir = WriteScript("greek_only",
                                     "<kvx><new project=\"g.kiv\"><filepath>t.txt</filepath>"
                                     "<alphabet>greek</alphabet></new><echo>went on</echo>"
                                     "<new project=\"e.kiv\"/><echo>not reached</echo></kvx>",
                                     {{"t.txt", "x\n"}});
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    f.m_schemes = all;
    EXPECT_EQ(f.m_project.alphabet, "greek");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0], "went on");
    EXPECT_EQ(dialogs.messages[1],
              "Can't find alphabet named English Only alphabet Greek available - not running an installed kiv5 !");
}

// A script's `open` of a text that is not there, and an `open` of a text or
// a `new` whose project file cannot be written, keep the project the script
// had: its record, its file, what the window shows, its results, and the
// name they are saved under. An `open` of a text that is not there goes on
// with the script, as after a project file that cannot be read; a project
// that is not made ends it, the commands after being for that project, and
// its box says so. The boxes show and a person ends them.
TEST(ScriptProjects, AnOpenOrNewThatFailsKeepsTheProject)
{
    MyFrame& f = Frame();
    struct Case {
        const char* name;
        const char* command;
        const char* message;  // the first message's beginning
        bool goesOn;
    } cases[] = {
        {"open_missing", "<open>missing.txt</open>", "The text cannot be opened, there is no such file: ", true},
        {"open_unwritable", "<open>story.txt</open>", "The project could not be saved as ", false},
        {"new_unwritable", "<new project=\"gone/second.kiv\"><filepath>story.txt</filepath></new>",
         "The project could not be saved as ", false},
    };
    for (const Case& c : cases) {
        const wxString dir = WriteScript(c.name,
                                         std::string("<kvx><new project=\"first.kiv\"><filepath>a.txt</filepath>"
                                                     "</new><wordlist/>") +
                                             c.command + "<echo>went on</echo><wordlist/><save type=\"txt\"/></kvx>",
                                         {{"a.txt", "alpha beta\n"}, {"story.txt", "once upon a time\n"}});
        // A folder stands at the name of story.txt's project file.
        ASSERT_TRUE(wxFileName::Mkdir(dir + "/story.kiv", 0700));
        Dialogs dialogs;
        dialogs.byPerson = true;
        f.RunScriptFile(dir + "/script.kvx");
        EXPECT_EQ(dialogs.unanswered, 0) << c.name << ": " << dialogs.failure;
        ASSERT_FALSE(dialogs.messages.empty()) << c.name;
        EXPECT_TRUE(dialogs.messages[0].StartsWith(c.message)) << c.name << ": " << dialogs.messages[0];
        if (!c.goesOn) {
            ASSERT_EQ(dialogs.messages.size(), 2u) << c.name;
            EXPECT_EQ(dialogs.messages[1],
                      "No new project is made: first.kiv stays the current project.\nterminating the script")
                << c.name;
        } else {
            EXPECT_EQ(dialogs.messages.back(), "went on") << c.name;
        }
        EXPECT_EQ(f.m_project.title, "first") << c.name;
        EXPECT_EQ(f.m_project.urllist, wxArrayString(1, dir + "/a.txt")) << c.name;
        EXPECT_EQ(f.m_project.vocabWords.size(), 2u) << c.name;
        EXPECT_EQ(f.m_projectPath, dir + "/first.kiv") << c.name;
        EXPECT_EQ(f.m_projectDirectory, dir) << c.name;
        EXPECT_TRUE(f.GetTitle().EndsWith("[first.kiv]")) << c.name << ": " << f.GetTitle();
        EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), dir + "/first.kiv") << c.name;
        // The word list of the project kept still shows.
        EXPECT_FALSE(f.m_wordListCountLabel->GetLabel().empty()) << c.name;
        EXPECT_FALSE(f.m_wordListHtml->ToText().empty()) << c.name;
        // Results are saved under the kept project's name, or not at all.
        EXPECT_EQ(wxFileName::FileExists(dir + "/first.wordlist.txt"), c.goesOn) << c.name;
        for (const wxString& entry : testenv::EntriesOf(dir))
            EXPECT_FALSE(entry.StartsWith(".")) << c.name << ": " << entry;
        EXPECT_FALSE(wxFileName::Exists(dir + "/missing.kiv")) << c.name;
        EXPECT_FALSE(f.IsRunning()) << c.name;
    }
}

// A project without a file (one the user did not save) has its results
// saved under its title, as the window names it; with no name at all,
// nothing is saved, never a file named by an empty name.
TEST(ScriptProjects, AProjectWithoutAFileSavesItsResultsUnderItsTitle)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript("titled", "<kvx><new project=\"novel.kiv\"><filepath>a.txt</filepath></new></kvx>",
                                     {{"a.txt", "alpha beta\n"}});
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    ASSERT_EQ(f.m_project.title, "novel");
    f.m_projectPath.clear();  // as the project dialog leaves a project not saved
    const wxString results = WriteScript("titled_results", "<kvx><wordlist/><save type=\"txt\"/></kvx>");
    f.RunScriptFile(results + "/script.kvx");
    EXPECT_TRUE(wxFileName::FileExists(results + "/novel.wordlist.txt"));
    f.m_project.title.clear();
    f.RunScriptFile(results + "/script.kvx");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "The project has no name to save its results under: nothing saved");
    for (const wxString& entry : testenv::EntriesOf(results))
        EXPECT_FALSE(entry.StartsWith(".")) << entry;
}

TEST(ScriptProjects, OpenTextFileAndProjectFile)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript("open_text",
                                     "<kvx><open>story.TXT</open><echo>1</echo><open>x.doc</open>"
                                     "<open>story.kiv</open><echo>2</echo><open>missing.kiv</open></kvx>",
                                     {{"story.TXT", "once upon a time\n"}});
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(wxFileName::FileExists(dir + "/story.kiv"));
    EXPECT_EQ(f.m_project.title, "story");
    EXPECT_EQ(f.m_project.urllist[0], dir + "/story.TXT");
    EXPECT_EQ(f.m_project.vocabWords.size(), 4u);
    ASSERT_GE(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0], "1");
    EXPECT_EQ(dialogs.messages[1], "2");
    EXPECT_TRUE(dialogs.messages[2].Contains("missing.kiv"));
    EXPECT_EQ(f.m_projectDirectory, dir);
}

TEST(ScriptAnalyses, StatisticsSaveWritesThreeFilesAndCollocationsFollowTheirContexts)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript(
        "analyses",
        "<kvx><new project=\"c.kiv\"><filepath>t.txt</filepath></new>"
        "<statistics/><save dir=\"out\" type=\"txt\"/>"
        "<collocations left=\"1\" right=\"0\" limit=\"1\"/><save dir=\"out\" prefix=\"narrow_\" type=\"xml\"/>"
        "<collocations left=\"x\" right=\"500\" limit=\"1\"/><save dir=\"out\" prefix=\"wide_\" type=\"xml\"/>"
        "<cooccurrence word1=\"a\" word2=\"c\" gap=\"3\" method=\"upto\"/>"
        "<save dir=\"out\" type=\"xml\"/></kvx>",
        {{"t.txt", "a b c d a b c d\nb a d c\n"}});
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].utf8_string();
    for (const char* name : {"c.statistics1.txt", "c.statistics2.txt", "c.statistics3.txt", "c.narrow_collocations.xml",
                             "c.wide_collocations.xml", "c.cooccurrence.xml"})
        EXPECT_TRUE(wxFileName::FileExists(dir + "/out/" + name)) << name;
    EXPECT_EQ(f.m_statisticsNotebook->GetSelection(), 2);
    // Non-numbers take the default, numbers are held to the spin's range.
    EXPECT_EQ(f.m_leftContextSpin->GetValue(), 4);
    EXPECT_EQ(f.m_rightContextSpin->GetValue(), 100);
    EXPECT_NE(testenv::ReadFile(dir + "/out/c.narrow_collocations.xml"),
              testenv::ReadFile(dir + "/out/c.wide_collocations.xml"));
    EXPECT_TRUE(DocText(f.m_cooccurrenceDoc).Contains("a"));
}

// Stop ends the analysis the script is running; the script goes on.
TEST(ScriptAnalyses, StopEndsTheAnalysisAndTheScriptGoesOn)
{
    MyFrame& f = Frame();
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "alpha beta gamma cat\n";
    const wxString dir = WriteScript("stop_run",
                                     "<kvx><open>t.txt</open><line scope=\"word\" keyslist=\"cat\"/>"
                                     "<echo>went on</echo></kvx>",
                                     {{"t.txt", text.c_str()}});
    wxTimer timer;
    bool pressed = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!pressed && f.m_concordanceStopButton->IsEnabled()) {
            pressed = true;
            wxCommandEvent click(wxEVT_BUTTON, f.m_concordanceStopButton->GetId());
            click.SetEventObject(f.m_concordanceStopButton);
            f.m_concordanceStopButton->ProcessWindowEvent(click);
        }
    });
    timer.Start(5);
    Dialogs dialogs;
    f.RunScriptFile(dir + "/script.kvx");
    timer.Stop();
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(f.m_stopRequested);  // the stop belonged to the line run alone
    EXPECT_EQ(dialogs.messages, std::vector<wxString>{"went on"});
    int citations = 0;
    const wxString doc = DocText(f.m_concordanceDoc);
    for (size_t at = doc.find("<theRef"); at != wxString::npos; at = doc.find("<theRef", at + 1))
        ++citations;
    EXPECT_LT(citations, 20000);
}

TEST(ScriptAnalyses, AStopSetEarlierDoesNotEndCollocations)
{
    MyFrame& f = Frame();
    const wxString dir = WriteScript("stop_flag",
                                     "<kvx><new project=\"s.kiv\"><filepath>t.txt</filepath></new>"
                                     "<collocations limit=\"1\"/></kvx>",
                                     {{"t.txt", "a b a b\n"}});
    Dialogs dialogs;
    f.m_stopRequested = true;
    f.RunScriptFile(dir + "/script.kvx");
    ASSERT_TRUE(f.m_collocationsDoc);
    EXPECT_FALSE(f.m_stopRequested);
    EXPECT_FALSE(DocText(f.m_collocationsDoc).empty());
}

}  // namespace
