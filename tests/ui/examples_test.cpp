// The shipped example projects: Tools > Copy Examples unpacks them, each
// project opens and builds again with the counts it stores, and the
// example script runs an analysis of each. The help's script examples run
// as they are written there.

#include "analysis_fixture.h"

#include "app/ui/copy_examples.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/regex.h>

#include <cstdlib>
#include <memory>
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

}  // namespace
