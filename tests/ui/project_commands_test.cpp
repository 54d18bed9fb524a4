// The project commands on the real main window: opening a project file,
// a failed opening that keeps everything, the recent files, the reset of
// the pages and the project font.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/array_literals.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filehistory.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <cstdlib>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

wxString Fixture(const char* name)
{
    return testenv::Fixture(wxString("project/fixtures/") + name);
}

// Answers every modal dialog with OK and keeps the message boxes' texts.
class Dialogs : public wxModalDialogHook {
public:
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

TEST(ProjectCommands, OpeningAProjectFileShowsIt)
{
    MyFrame& f = Frame();
    Dialogs dialogs;
    ASSERT_TRUE(f.OpenKivProject(Fixture("small_project.kiv"), "UTF8"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(f.GetTitle(), f.m_app.m_frameTitle + " - [small_project.kiv]");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), Fixture("small_project.kiv"));
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(2), "Small");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "1 file, 1 line, 2 words, 2 word vocabulary");
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "2 words: ab,ba,");
    EXPECT_EQ(f.m_referenceCodesText->GetValue(), "L");
    EXPECT_EQ(f.m_fileHistory->GetHistoryFile(0), Fixture("small_project.kiv"));
    EXPECT_TRUE(f.m_mainPanel->IsEnabled());
    EXPECT_TRUE(f.m_keyWordsButton->IsEnabled());
    EXPECT_EQ(f.m_projectDirectory, testenv::Fixture("project/fixtures"));
    // The key field shows the project's face (the zoom then sizes every field).
    EXPECT_EQ(f.m_keyText->GetFont().GetFaceName(), f.m_project.font->GetFaceName());

    // A look at the window with a project open.
    if (const char* shot = std::getenv("TARVELO_SCREENSHOT")) {
        f.Raise();
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        wxMilliSleep(1500);
        wxTheApp->Yield(true);
        EXPECT_EQ(std::system((wxString("import -window root ") + shot).utf8_str()), 0);
    }
}

TEST(ProjectCommands, AFailedOpeningKeepsTheProjectAndThePages)
{
    MyFrame& f = Frame();
    {
        Dialogs quiet;
        ASSERT_TRUE(f.OpenKivProject(Fixture("small_project.kiv"), "UTF8"));
    }
    f.m_invertCheck->SetValue(true);
    f.m_wordListCountLabel->SetLabel("12 words");
    const wxString title = f.GetTitle();
    for (const char* name : {"malformed.kiv", "alphabet_unequal.kiv", "missing.kiv"}) {
        Dialogs dialogs;
        EXPECT_FALSE(f.OpenKivProject(Fixture(name), "UTF8")) << name;
        ASSERT_FALSE(dialogs.messages.empty()) << name;
        EXPECT_TRUE(dialogs.messages.back().StartsWith(Fixture(name) + " was NOT read correctly\n" + name + ": "))
            << dialogs.messages.back();
        EXPECT_EQ(f.GetTitle(), title);
        EXPECT_EQ(f.GetStatusBar()->GetStatusText(2), "Small");
        EXPECT_EQ(f.m_keyWordsText->GetValue(), "2 words: ab,ba,");
        EXPECT_EQ(f.m_project.title, "Small");
        EXPECT_TRUE(f.m_invertCheck->GetValue());
        EXPECT_EQ(f.m_wordListCountLabel->GetLabel(), "12 words");
    }
}

TEST(ProjectCommands, ARecentFileItemOpensTheEntryTheMenuShows)
{
    MyFrame& f = Frame();
    f.m_fileHistory->AddFileToHistory(Fixture("small_project.kiv"));
    f.m_fileHistory->AddFileToHistory(Fixture("urlcount_off.kiv"));  // now the first item
    Dialogs dialogs;
    wxCommandEvent second(wxEVT_MENU, wxID_FILE2);
    f.GetEventHandler()->ProcessEvent(second);
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), Fixture("small_project.kiv"));
    // The opened file went to the top: the second item is now the other one.
    EXPECT_EQ(f.m_fileHistory->GetHistoryFile(0), Fixture("small_project.kiv"));
    f.GetEventHandler()->ProcessEvent(second);
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), Fixture("urlcount_off.kiv"));
    EXPECT_EQ(f.m_project.urlcount, 2);
    wxCommandEvent beyond(wxEVT_MENU, wxID_FILE9);
    f.GetEventHandler()->ProcessEvent(beyond);  // no such entry: nothing happens
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), Fixture("urlcount_off.kiv"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ProjectCommands, CleanUpPutsThePagesBackTwiceAlike)
{
    MyFrame& f = Frame();
    f.m_exactCheck->SetValue(true);
    f.m_indexRadio->SetValue(true);
    f.m_leftContextSpin->SetValue(9);
    f.m_wordGapSpin->SetValue(7);
    f.m_wordListFrequenciesCheck->SetValue(false);
    f.m_keyText->SetValue("abc");
    f.m_keyWordsButton->SetForegroundColour(*wxRED);
    f.AddKey("Keys", "prefix", "abc");
    for (int round = 0; round < 2; ++round) {
        f.CleanUp();
        EXPECT_FALSE(f.m_exactCheck->GetValue());
        EXPECT_TRUE(f.m_concordanceRadio->GetValue());
        EXPECT_EQ(f.m_concordanceTitleLabel->GetLabel(), "Concordance: ");
        EXPECT_EQ(f.m_leftContextSpin->GetValue(), 4);
        EXPECT_EQ(f.m_rightContextSpin->GetValue(), 4);
        EXPECT_EQ(f.m_lowestPairFrequencySpin->GetValue(), 4);
        EXPECT_EQ(f.m_wordGapSpin->GetValue(), 4);
        EXPECT_TRUE(f.m_wordListFrequenciesCheck->GetValue());
        EXPECT_EQ(f.m_wordOrderCombo->GetSelection(), 0);
        EXPECT_EQ(f.m_wordListLayoutCombo->GetSelection(), 0);
        EXPECT_TRUE(f.m_keyText->GetValue().empty());
        EXPECT_TRUE(f.m_keysText.empty());
        EXPECT_EQ(f.m_keyWordsButton->GetForegroundColour(), f.GetForegroundColour());
        EXPECT_EQ(f.m_concordanceDoc, nullptr);
    }
}

// The progress notes of the last run ("File 3/3 100.00%", a stop note) belong
// to the project they were made on: the next project starts without them.
TEST(ProjectCommands, CleanUpEmptiesTheProgressNotesOfTheLastRun)
{
    MyFrame& f = Frame();
    for (wxStaticText* label :
         {f.m_concordanceProgressLabel, f.m_collocationsProgressLabel, f.m_cooccurrenceProgressLabel}) {
        label->SetLabel("File 3/3 100.00%");
        label->Show();
    }
    f.CleanUp();
    EXPECT_TRUE(f.m_concordanceProgressLabel->GetLabel().empty());
    EXPECT_TRUE(f.m_collocationsProgressLabel->GetLabel().empty());
    EXPECT_TRUE(f.m_cooccurrenceProgressLabel->GetLabel().empty());
}

TEST(ProjectCommands, ProjectFontFollowsTheZoomAndBig5SamplesTakeTheFixedFont)
{
    MyFrame& f = Frame();
    f.SetZoomStep(2);
    f.Setfont1();
    EXPECT_NEAR(f.m_keyText->GetFont().GetFractionalPointSize(),
                f.ProjectFont()->GetFractionalPointSize() * 1.44, 0.01);
    f.m_project.charset = 136;
    f.Setfont1();
    EXPECT_EQ(f.m_letterSampleButton->GetFont(), *f.m_fixedFont);
    f.m_project.charset = 0;
    f.Setfont1();
    EXPECT_EQ(f.m_letterSampleButton->GetFont(), f.ScaledProjectFont());
    EXPECT_EQ(f.m_wordProfileText->GetFont(), *f.m_fixedFont);
}

}  // namespace

namespace {

void Click(wxWindow* control)
{
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

// A project file asking for widths that no text gives (damaged, or made by
// hand): a line concordance numbered by line, then the word list saved as
// text in columns, both finish and leave nothing but the saved file.
TEST(ProjectCommands, WidthsBeyondAnyTextStillRunAndSave)
{
    MyFrame& f = Frame();
    const wxString dir = testenv::MakeTempDir("widths");
    const wxString path = dir + "/widths.kiv";
    testenv::WriteFile(path, testenv::ReadFile(Fixture("widths_beyond_any_text.kiv")));
    testenv::WriteFile(dir + "/a.txt", "ab ba\nab\n");
    Dialogs dialogs;
    ASSERT_TRUE(f.OpenKivProject(path, "UTF8"));

    f.m_referenceCodesText->SetValue("L#");
    f.m_keyText->ChangeValue("ab");
    Click(f.m_lineButton);
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), " 1 key, 2 citations");
    // Lines are numbered in the digits of the project's line count.
    const wxXmlNode* word = f.m_concordanceDoc->GetRoot()->GetChildren();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->GetChildren()->GetNodeContent(),
              "<r><s>L</s><v>1</v></r><r><s>#</s><v>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;1</v></r>");

    f.m_mainNotebook->SetSelection(1);
    f.m_wordListLayoutCombo->SetValue("Columns Left Aligned");
    f.m_wordListFrequenciesCheck->SetValue(true);
    Click(f.FindWindow(ID_WORDLIST_BUTTON));
    // Save, its dialog answered with a text file.
    EXPECT_TRUE(f.SaveChosenFile(dir + "/list", 2));
    // Words padded to the longest word the file keeps, and 3.
    EXPECT_EQ(testenv::ReadFile(dir + "/list.txt"), "1 ab   1 ba   \n");
    EXPECT_EQ(testenv::EntriesOf(dir), Strings({"a.txt", "list.txt", "widths.kiv"}));
    EXPECT_TRUE(dialogs.messages.empty());
}
