// Sequences a user makes every day on the real main window, where state of
// one step could outlive it: a stopped run then a new project, a project
// edited after its collocations were found, the collocations shown then
// another project, an edit with "Build Vocabulary"
// off (after any pass that reads the texts), and a project saved as a script
// then run again elsewhere.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/ui/text_view_dialog.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/iconv_reference.h"
#include "support/test_env.h"
#include "ui/project_dialog_responder.h"
#include "website/ui/website_builder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <map>
#include <sstream>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

wxString Status(int field)
{
    return Frame().GetStatusBar()->GetStatusText(field);
}

void ClickButton(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// File > New with the given texts; `adjust` changes the dialog before OK,
// whose save question is answered No.
void NewProject(Responder& responder, const wxArrayString& items,
                const std::function<void(KivProjectDialog&)>& adjust = nullptr)
{
    AnswerProjectWithOk(responder, items, adjust);
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    Frame().OnNewClick(event);
}

// A new project of one text "a.txt" holding `content` in a new folder; the
// text's path.
wxString NewTextProject(Responder& responder, const wxString& folderName, const std::string& content)
{
    const wxString text = testenv::MakeTempDir(folderName) + "/a.txt";
    testenv::WriteFile(text, content);
    NewProject(responder, wxArrayString(1, text));
    return text;
}

// Tools > Edit Project; `adjust` changes the dialog before OK.
void EditProject(Responder& responder, const std::function<void(KivProjectDialog&)>& adjust = nullptr)
{
    AnswerProjectWithOk(responder, wxArrayString(), adjust);
    wxCommandEvent event(wxEVT_MENU, ID_TOOLS_EDIT_PROJECT);
    Frame().OnProjecteditClick(event);
}

// Clicks `run` and, once `stop` is enabled, Stop.
void RunAndStop(wxWindow* run, wxWindow* stop)
{
    wxTimer timer;
    bool pressed = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!pressed && stop->IsEnabled()) {
            pressed = true;
            ClickButton(stop);
        }
    });
    timer.Start(5);
    ClickButton(run);
    timer.Stop();
    ASSERT_TRUE(pressed);
}

// The pairs found last, as "node collocate" to frequency.
std::map<std::string, long> Pairs(const MyFrame& f)
{
    std::map<std::string, long> pairs;
    const wxArrayString& words = f.m_project.vocabWords;
    for (size_t i = 0; i < f.m_collocPairFrequencies.size(); ++i)
        pairs[(words[f.m_collocNodeIndices[i]] + " " + words[f.m_collocCollocateIndices[i]]).utf8_string()] =
            f.m_collocPairFrequencies[i];
    return pairs;
}

// A project file without the lines that name when it was saved, and without
// the alphabet's hint and notes (texts of the alphabet list, which File > New
// shows with a blank added).
std::string Comparable(const std::string& file)
{
    std::istringstream in(file);
    std::string line, kept;
    while (std::getline(in, line)) {
        bool skipped = false;
        for (const char* tag : {"<date>", "<time>", "<hint>", "<notes>"})
            skipped = skipped || line.rfind(tag, 0) == 0;
        if (!skipped)
            kept += line + "\n";
    }
    return kept;
}

// The lines of a project file that hold its counts.
std::string CountLines(const std::string& file)
{
    std::istringstream in(file);
    std::string line, kept;
    while (std::getline(in, line))
        for (const char* tag :
             {"<totallinecount>", "<totalline>", "<wordcount>", "<vocabcount>", "<maxwordwidth>", "<maxdigits>"})
            if (line.rfind(tag, 0) == 0)
                kept += line + "\n";
    return kept;
}

}  // namespace

// Stop during Line over a long text, then a new project of five words: the
// stop belonged to the Line run, and the new vocabulary is whole.
TEST(ProjectSequences, AStoppedRunLeavesNoStopForTheNextVocabulary)
{
    MyFrame& f = Frame();
    Responder responder;
    const wxString folder = testenv::MakeTempDir("stop_then_new");
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "alpha beta gamma cat\n";
    testenv::WriteFile(folder + "/long.txt", lines);
    testenv::WriteFile(folder + "/five.txt", "one two three four five\n");
    NewProject(responder, wxArrayString(1, folder + "/long.txt"));
    ASSERT_EQ(f.m_project.vocabcount, 4);

    f.m_mainNotebook->SetSelection(0);
    f.m_keyText->ChangeValue("cat");
    RunAndStop(f.m_lineButton, f.m_concordanceStopButton);
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel(), "STOPPED by Request");
    EXPECT_FALSE(f.m_stopRequested);

    NewProject(responder, wxArrayString(1, folder + "/five.txt"));
    EXPECT_EQ(f.m_project.vocabcount, 5);
    EXPECT_EQ(f.m_project.wordcount, 5);
    EXPECT_EQ(Status(3), "1 file, 1 line, 5 words, 5 word vocabulary");

    // The same after a stopped KWIC, with Tools > Edit Project's OK.
    f.m_keyText->ChangeValue("one");
    NewProject(responder, wxArrayString(1, folder + "/long.txt"));
    f.m_keyText->ChangeValue("cat");
    RunAndStop(f.m_kwicButton, f.m_concordanceStopButton);
    EXPECT_FALSE(f.m_stopRequested);
    EditProject(responder);
    EXPECT_EQ(f.m_project.wordcount, 80000);
}

// Collocations found, the text rewritten, Edit Project, OK: the pairs are
// those of the text as it is now, not of the positions found before.
TEST(ProjectSequences, EditProjectFindsTheCollocationsAgain)
{
    MyFrame& f = Frame();
    Responder responder;
    const wxString text = NewTextProject(responder, "edit_collocations", "ant bee ant bee ant bee\n");
    f.m_mainNotebook->SetSelection(3);
    f.m_leftContextSpin->SetValue(1);
    f.m_rightContextSpin->SetValue(1);
    f.m_lowestPairFrequencySpin->SetValue(1);
    wxWindow* discover = f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON);
    ClickButton(discover);
    EXPECT_EQ(Pairs(f), (std::map<std::string, long>{{"ant bee", 5}, {"bee ant", 5}}));

    testenv::WriteFile(text, "cat cat cat dog dog dog\n");
    EditProject(responder);
    ClickButton(discover);
    EXPECT_EQ(Pairs(f), (std::map<std::string, long>{{"cat cat", 4}, {"cat dog", 1}, {"dog cat", 1}, {"dog dog", 4}}));
}

// Collocations shown, then Tools > Edit Project and OK, or File > Open of
// another project: the shown page is empty at once (the rows belonged to
// the project as it was), and Save finds no result, as the page shows.
TEST(ProjectSequences, EditOrOpenEmptiesTheCollocationsPage)
{
    MyFrame& f = Frame();
    Responder responder;
    NewTextProject(responder, "edit_open_collocations", "ant bee ant bee ant bee cat\n");
    f.m_lowestPairFrequencySpin->SetValue(1);
    wxWindow* discover = f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON);
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"Edit Project", [&] { EditProject(responder); }},
        {"File > Open",
         [&] { ASSERT_TRUE(f.OpenKivProject(testenv::Fixture("project/fixtures/two_texts.kiv"), "UTF8")); }},
    };
    for (const auto& [step, run] : steps) {
        f.m_mainNotebook->SetSelection(3);
        ClickButton(discover);
        ASSERT_TRUE(f.PageHasResult(3)) << step;
        ASSERT_FALSE(f.m_collocationsHtml->ToText().Strip(wxString::both).empty()) << step;
        run();
        f.m_mainNotebook->SetSelection(3);
        EXPECT_EQ(f.m_collocationsHtml->ToText().Strip(wxString::both), "") << step;
        EXPECT_EQ(f.m_collocationsStatusLabel->GetLabel(), "") << step;
        EXPECT_FALSE(f.PageHasResult(3)) << step;
        responder.messages.clear();
        wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
        f.OnSaveClick(save);
        EXPECT_EQ(responder.messages, std::vector<wxString>{"There is no result on this page to save."}) << step;
    }
}

// "Build Vocabulary" off: a new project has no vocabulary, an edited one
// keeps its own (and its keyword selection), counts included.
TEST(ProjectSequences, BuildVocabularyOffKeepsTheVocabularyOfAnEditedProject)
{
    MyFrame& f = Frame();
    Responder responder;
    const wxString text = NewTextProject(responder, "edit_keep", "one two two\nthree\n");
    f.m_project.requiredWords = wxArrayString(1, "two");
    f.m_project.requiredFreqs = wxArrayLong(1, 2);
    f.m_project.requiredIndex = wxArrayLong(1, f.m_project.vocabWords.Index("two"));
    const project before = f.m_project;

    EditProject(responder, [](KivProjectDialog& d) {
        d.m_buildVocabularyCheck->SetValue(false);
        d.SetUp("Renamed");
    });
    EXPECT_EQ(f.m_project.title, "Renamed");
    EXPECT_EQ(f.m_project.vocabWords, before.vocabWords);
    EXPECT_EQ(f.m_project.vocabFreqs, before.vocabFreqs);
    EXPECT_EQ(f.m_project.requiredWords, before.requiredWords);
    EXPECT_EQ(f.m_project.requiredIndex, before.requiredIndex);
    EXPECT_EQ(f.m_project.vocabcount, 3);
    EXPECT_EQ(f.m_project.wordcount, 4);
    EXPECT_EQ(Status(3), "1 file, 2 lines, 4 words, 3 word vocabulary");

    NewProject(responder, wxArrayString(1, text),
               [](KivProjectDialog& d) { d.m_buildVocabularyCheck->SetValue(false); });
    EXPECT_TRUE(f.m_project.vocabWords.empty());
    EXPECT_TRUE(f.m_project.requiredWords.empty());
    EXPECT_EQ(Status(3), "1 file");
}

// Every pass that reads the texts but the vocabulary build, then Tools >
// Edit Project with "Build Vocabulary" off and the project saved: the status
// bar and the saved file hold the counts of a fresh build, however often the
// texts were read in between.
TEST(ProjectSequences, OnlyTheVocabularyBuildChangesTheProjectCounts)
{
    MyFrame& f = Frame();
    Responder responder;
    const wxString text = NewTextProject(responder, "counts_kept", "ant bee\ncat ant\n\nbee cat\nant beetle\n");
    const wxString saved = wxFileName(text).GetPath() + "/counts.kiv";
    responder.savePath = saved;
    auto editAndSave = [&](bool build) {
        responder.answers.assign(1, wxID_YES);
        EditProject(responder, [build](KivProjectDialog& d) { d.m_buildVocabularyCheck->SetValue(build); });
        return CountLines(testenv::ReadFile(saved));
    };
    const std::string built = editAndSave(true);
    const wxString builtStatus = Status(3);
    ASSERT_EQ(builtStatus, "1 file, 4 lines, 8 words, 4 word vocabulary");
    ASSERT_NE(built.find("<totalline>5</totalline>"), std::string::npos) << built;
    ASSERT_NE(built.find("<maxwordwidth>6</maxwordwidth>"), std::string::npos) << built;

    auto click = [&](int page, int id) {
        f.m_mainNotebook->SetSelection(page);
        ClickButton(f.FindWindow(id));
        EXPECT_TRUE(f.PageHasResult(page)) << "no result on page " << page;
    };
    struct Pass {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Pass> passes = {
        {"Discover Collocations", [&] { click(3, ID_DISCOVER_COLLOCATIONS_BUTTON); }},
        {"Line", [&] { click(0, ID_LINE_BUTTON); }},
        {"KWIC", [&] { click(0, ID_KWIC_BUTTON); }},
        {"Word List", [&] { click(1, ID_WORDLIST_BUTTON); }},
        {"Statistics", [&] { click(2, ID_STATISTICS_BUTTON); }},
        {"Find Co-occurrences", [&] { click(4, ID_FIND_COOCCURRENCES_BUTTON); }},
        {"View > Text",
         [&] {
             responder.other = [](wxDialog* d) {
                 auto& view = dynamic_cast<TextViewDialog&>(*d);
                 Click(view, ID_TV_TEXT_VIEW);
                 Click(view, ID_TV_VOCABULARY);
                 return wxID_CANCEL;
             };
             wxCommandEvent event(wxEVT_MENU, ID_VIEW_TEXT);
             f.ProcessWindowEvent(event);
         }},
        {"Build Website",
         [&] {
             const wxString site = testenv::MakeTempDir("counts_site");
             WebsiteBuilder::BrowserLauncher() = [](const wxString&) { return true; };
             responder.other = [&](wxDialog* d) {
                 auto& builder = dynamic_cast<WebsiteBuilder&>(*d);
                 builder.InitDialog();
                 builder.m_websiteDirPicker->SetPath(site);
                 ClickButton(builder.m_okButton);
                 return builder.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
             };
             wxCommandEvent event(wxEVT_MENU, ID_TOOLS_BUILD_WEBSITE);
             f.ProcessWindowEvent(event);
             WebsiteBuilder::BrowserLauncher() = nullptr;
             EXPECT_TRUE(wxFileExists(site + "/web/index.html")) << "the site was not built";
         }},
    };
    f.m_keyText->ChangeValue("ant");
    f.m_keyWordsText->ChangeValue("ant");
    f.m_firstWordText->ChangeValue("ant");
    f.m_secondWordText->ChangeValue("cat");
    for (const Pass& pass : passes) {
        pass.run();
        responder.other = nullptr;
        EXPECT_EQ(editAndSave(false), built) << pass.name;
        EXPECT_EQ(Status(3).utf8_string(), builtStatus.utf8_string()) << pass.name;
    }
    EXPECT_EQ(editAndSave(true), built);
}

// A project whose letters are the script writer's old defaults (hyphen and
// apostrophe letters) and whose font is 10 pt, saved as a script, run in
// another folder over the same text: the same project file and vocabulary.
TEST(ProjectSequences, AProjectSavedAsAScriptComesBackTheSame)
{
    MyFrame& f = Frame();
    Responder responder;
    const wxString first = testenv::MakeTempDir("script_back_first");
    const wxString second = testenv::MakeTempDir("script_back_second");
    const wxString text = first + "/a.txt";
    testenv::WriteFile(text, "A well-known text isn't long.\nIt is well-known, and it isn't short.\n");
    responder.savePath = first + "/Scripted.kvx";
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        d.SetUp("Scripted");
        d.SetValues("ABCDEFGHIJKLMNOPQRSTUVWXYZ-'", "abcdefghijklmnopqrstuvwxyz-'", "1111111111111111111111111133");
        d.Setffont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New")),
                   wxFONTENCODING_ISO8859_1);
        Click(d, ID_PD_SAVE);
        Click(d, wxID_CANCEL);
    };
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    f.OnNewClick(event);
    ASSERT_TRUE(wxFileExists(first + "/Scripted.kvx"));
    const project made = f.m_project;
    ASSERT_NE(made.vocabWords.Index("well-known"), wxNOT_FOUND);
    ASSERT_EQ(made.vocabcount, 9);
    ASSERT_TRUE(f.Data2XML(f.m_project, first + "/Scripted.kiv", 0));

    ASSERT_TRUE(wxCopyFile(first + "/Scripted.kvx", second + "/Scripted.kvx"));
    f.RunScriptFile(second + "/Scripted.kvx");
    EXPECT_TRUE(responder.messages.empty()) << responder.messages[0];
    EXPECT_EQ(f.m_project.vocabWords, made.vocabWords);
    EXPECT_EQ(f.m_project.vocabFreqs, made.vocabFreqs);
    ASSERT_NE(f.m_project.font, nullptr);
    EXPECT_EQ(f.m_project.font->GetPointSize(), 10);
    ASSERT_TRUE(wxFileExists(second + "/Scripted.kiv"));
    EXPECT_EQ(Comparable(testenv::ReadFile(second + "/Scripted.kiv")),
              Comparable(testenv::ReadFile(first + "/Scripted.kiv")));
}

// Every shipped alphabet, chosen in the dialog as a user chooses it, over a
// text of its own letters (some in a code page of their own): the project
// saved as a script and run in another folder gives the same project file
// and vocabulary.
TEST(ProjectSequences, EveryShippedAlphabetSavedAsAScriptComesBackTheSame)
{
    MyFrame& f = Frame();
    const std::map<wxString, std::pair<const char*, const char*>> encodings = {
        {"Russian", {"CP1251", "CP1251"}}, {"French", {"ISO8859_15", "ISO-8859-15"}}, {"Greek", {"UTF16LE", "UTF-16LE"}}};
    Responder responder;
    wxString name;
    responder.onProject = [&](KivProjectDialog& d) {
        const int n = d.m_alphabetCombo->FindString(name);
        ASSERT_NE(n, wxNOT_FOUND) << name;
        d.m_alphabetCombo->SetSelection(n);
        wxCommandEvent choose(wxEVT_COMBOBOX, d.m_alphabetCombo->GetId());
        choose.SetInt(n);
        d.m_alphabetCombo->ProcessWindowEvent(choose);
        wxString body;  // words of three letters from all over the alphabet
        const wxString smalls = d.m_knownAlphabetSmalls[n], capitals = d.m_knownAlphabetCapitals[n];
        for (size_t i = 0; i < smalls.length(); ++i)
            body << smalls.Mid(i, 3) << " " << capitals.Mid(i, 2) << smalls[i] << (i % 5 == 4 ? "\n" : " ");
        const auto found = encodings.find(name);
        const auto [encoding, system] = found != encodings.end() ? found->second : std::make_pair("UTF8", "UTF-8");
        const wxString text = wxFileName(responder.savePath).GetPath() + "/a.txt";
        testenv::WriteFile(text, testenv::IconvWrite(body.utf8_str(), system).value());
        d.filesencAppendToList(text, encoding);
        d.SetUp("Scripted");
        Click(d, ID_PD_SAVE);
        Click(d, wxID_CANCEL);
    };
    for (const char* alphabet : {"Dutch", "English", "French", "German", "Greek", "Italian", "Latin with ligatures",
                                     "Portuguese", "Roman", "Russian", "Spanish", "Welsh"}) {
        name = alphabet;
        const wxString first = testenv::MakeTempDir("alphabet_script_first");
        const wxString second = testenv::MakeTempDir("alphabet_script_second");
        responder.savePath = first + "/Scripted.kvx";
        wxCommandEvent event(wxEVT_MENU, wxID_NEW);
        f.OnNewClick(event);
        ASSERT_TRUE(wxFileExists(first + "/Scripted.kvx")) << name;
        const project made = f.m_project;
        EXPECT_GT(made.vocabcount, 20) << name;
        ASSERT_TRUE(f.Data2XML(f.m_project, first + "/Scripted.kiv", 0));

        ASSERT_TRUE(wxCopyFile(first + "/Scripted.kvx", second + "/Scripted.kvx"));
        f.RunScriptFile(second + "/Scripted.kvx");
        EXPECT_TRUE(responder.messages.empty()) << name << ": " << responder.messages[0];
        EXPECT_EQ(f.m_project.vocabWords, made.vocabWords) << name;
        EXPECT_EQ(f.m_project.vocabFreqs, made.vocabFreqs) << name;
        EXPECT_EQ(Comparable(testenv::ReadFile(second + "/Scripted.kiv")),
                  Comparable(testenv::ReadFile(first + "/Scripted.kiv"))) << name;
    }
}
