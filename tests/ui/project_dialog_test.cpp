// The project dialog on the real main window: New with its save question,
// the apply step on a staging copy, a second OK while it runs, the view
// mode, the reference letters and opening text and zip files.

#include "analysis_fixture.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "projectdialogs/ui/letter_table_frame.h"
#include "support/test_env.h"
#include "ui/project_dialog_responder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <set>

namespace {

// Drives the project dialog from the shared main window, calling its menu handlers or sending it
// menu events. A test writes small texts to a new folder, gives a Responder what the modal runs
// should do, and starts the run. The handler returns once the dialog has ended, so the values
// caught by the lambdas and the main window's project can be checked straight after it. The window
// and its project outlive a test, so tests preset the fields they compare and put back global
// settings they change.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Returns the path exactly as it is handed to the dialog, so that a test can compare it with the
// entry in the project's urllist.
wxString WriteText(const wxString& folder, const wxString& name, const std::string& bytes)
{
    const wxString path = folder + "/" + name;
    testenv::WriteFile(path, bytes);
    return path;
}

// In these tests field 1 holds the path of the saved project (empty when there is none), field 2
// the title and field 3 the counts.
wxString Status(int field)
{
    return Frame().GetStatusBar()->GetStatusText(field);
}

// Calls the handler directly instead of posting the event, so it comes back only after the modal
// dialog is over. A Responder must exist and have its onProject set before this call, as nothing
// else here ends the dialog.
void RunNew()
{
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    Frame().OnNewClick(event);
}

}  // namespace

TEST(ProjectDialog, NewThenOkAndNoMakesAnUnsavedProject)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("new_no");
    const wxString text = WriteText(folder, "a.txt", "one two\nthree\n");
    // Compared as a difference, since the shared history may hold entries from before this test;
    // an unsaved project must add none.
    const size_t historyBefore = f.m_fileHistory->GetCount();
    Responder responder;
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        // A look at the dialog.
        if (const char* shot = std::getenv("TARVELO_SCREENSHOT")) {
            // Lets the pending layout and paint events run, then waits and serves them once more,
            // so that the picture shows a fully drawn dialog.
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield(true);
            wxMilliSleep(1000);
            wxTheApp->Yield(true);
            // ImageMagick's import takes the whole X11 screen; an exit status other than 0 fails
            // the test.
            EXPECT_EQ(std::system((wxString("import -window root ") + shot).utf8_str()), 0);
        }
        Click(d, wxID_OK);
    };
    // No answer is queued, so the Responder replies No to the save question.
    RunNew();
    // An assertion that stops the test, because the next line reads the first message.
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "Do you want to save the project?");
    EXPECT_EQ(f.m_project.title, "Project1");
    ASSERT_EQ(f.m_project.urllist.size(), 1u);
    EXPECT_EQ(f.m_project.urllist[0], text);
    EXPECT_EQ(f.m_project.enc[0], "UTF8");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), "");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(2), "Project1");
    // "one two" and "three" are 2 lines with 3 words, and as no word repeats the vocabulary has 3
    // as well.
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "1 file, 2 lines, 3 words, 3 word vocabulary");
    EXPECT_EQ(f.m_fileHistory->GetCount(), historyBefore);
    EXPECT_EQ(f.m_referenceCodesText->GetValue(), "L");
    EXPECT_TRUE(f.m_mainPanel->IsEnabled());
    // The project holds a pointer to its font; it has to point at the main window's own member,
    // not at something that belongs to the closed dialog.
    EXPECT_EQ(f.m_project.font, &f.m_projectFont);
    // A project without a file is named by its title.
    EXPECT_EQ(f.GetTitle().utf8_string(), (wxGetApp().m_frameTitle + " - [Project1]").utf8_string());

    // Edit Project, a new title, OK and No: still no file, the new title.
    responder.onProject = [](KivProjectDialog& d) {
        d.m_titleText->SetValue("Renamed");
        Click(d, wxID_OK);
    };
    wxCommandEvent edit(wxEVT_MENU, ID_TOOLS_EDIT_PROJECT);
    f.OnProjecteditClick(edit);
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), "");
    EXPECT_EQ(f.GetTitle().utf8_string(), (wxGetApp().m_frameTitle + " - [Renamed]").utf8_string());
}

TEST(ProjectDialog, AnAlphabetThatDoesNotCompileLeavesTheProjectAndTheDialogOpen)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("bad_alphabet");
    const wxString text = WriteText(folder, "a.txt", "one\n");
    // A marker: it would be replaced if the refused project were copied over the current one.
    f.m_project.title = "Before";
    Responder responder;
    bool stayedOpen = false;
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        // "AB" has two characters and "a" has one, which leads to the message about differing
        // lengths.
        d.SetValues("AB", "a", "x");
        Click(d, wxID_OK);
        // Click handles the event before it returns, so the refused apply is already over here and
        // a dialog that is still modal did stay open.
        stayedOpen = d.IsModal();
        // Ends the modal run; without it RunNew would not return.
        Click(d, wxID_CANCEL);
    };
    RunNew();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_NE(responder.messages[0].Find("differ in length"), wxNOT_FOUND);
    EXPECT_EQ(f.m_project.title, "Before");
}

namespace {

// A New run that adds `items`, lets `adjust` change the dialog and presses OK.
void NewProject(Responder& responder, const wxArrayString& items,
                const std::function<void(KivProjectDialog&)>& adjust = nullptr)
{
    // Replaces any onProject set before; the queued answers and the save path of the responder are
    // kept.
    AnswerProjectWithOk(responder, items, adjust);
    RunNew();
}

// A new project of one text "a.txt" in a new folder; the text's path.
wxString NewTextProject(Responder& responder, const wxString& folderName, const std::string& content)
{
    // With no queued answer the save question gets No, so the project is left without a file.
    const wxString text = WriteText(testenv::MakeTempDir(folderName), "a.txt", content);
    NewProject(responder, wxArrayString(1, &text));
    return text;
}

}  // namespace

TEST(ProjectDialog, YesSavesTheProjectFileWhole)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("new_yes");
    const wxString text = WriteText(folder, "a.txt", "one two\nthree\n");
    // Fixed values for the save time and system, so that the file written can be compared with a
    // stored one whatever the clock and machine.
    f.m_projectSaveTime = wxDateTime(5, wxDateTime::Mar, 2024, 9, 7, 3);
    f.m_projectSaveOs = "Test OS";
    Responder responder;
    responder.answers = {wxID_YES};
    responder.savePath = folder + "/saved.kiv";
    // Starts from another folder, so that the check of m_projectDirectory below proves that saving
    // moved it.
    f.m_projectDirectory = testenv::MakeTempDir("earlier_project");
    NewProject(responder, wxArrayString(1, &text));
    EXPECT_EQ(responder.fileBoxes, 1);
    EXPECT_EQ(Status(1), folder + "/saved.kiv");
    EXPECT_EQ(f.m_projectPath, folder + "/saved.kiv");
    EXPECT_EQ(f.m_projectDirectory, folder) << "File > Save would offer the earlier project's folder";
    EXPECT_EQ(f.GetTitle(), f.m_app.m_frameTitle + " - [saved.kiv]");
    std::string written = testenv::ReadFile(folder + "/saved.kiv");
    const std::string place = folder.ToStdString();
    // The temporary folder differs from run to run, so each occurrence is replaced by a fixed
    // word. The search starts from the beginning each time and ends because the replacement does
    // not contain the folder's path.
    for (size_t at; (at = written.find(place)) != std::string::npos;)
        written.replace(at, place.size(), "FOLDER");
    EXPECT_EQ(written, testenv::ReadFile(testenv::Fixture("projectdialogs/fixtures/new_project_saved.kiv")));
    // Puts the shared window back to unset values; the checks above are EXPECTs, which do not
    // leave the test early.
    f.m_projectSaveTime = wxDateTime();
    f.m_projectSaveOs.clear();
}

TEST(ProjectDialog, YesThenACancelledFileBoxActsAsNo)
{
    const wxString folder = testenv::MakeTempDir("yes_cancel");
    const wxString text = WriteText(folder, "a.txt", "word\n");
    Responder responder;
    responder.answers = {wxID_YES};
    // savePath is left empty, so the file box that follows Yes is cancelled.
    NewProject(responder, wxArrayString(1, &text));
    EXPECT_EQ(responder.fileBoxes, 1);
    EXPECT_EQ(Status(1), "");
    EXPECT_EQ(Frame().m_project.urllist[0], text);
}

TEST(ProjectDialog, AFailedWriteIsReportedAndLeavesNoPath)
{
    const wxString folder = testenv::MakeTempDir("unwritable");
    const wxString text = WriteText(folder, "a.txt", "word\n");
    Responder responder;
    responder.answers = {wxID_YES};
    // A folder no one may write in, the superuser included.
    responder.savePath = "/proc/p.kiv";
    NewProject(responder, wxArrayString(1, &text));
    // The first message is the save question, the second the report of the failure.
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_TRUE(responder.messages[1].StartsWith("The project could not be saved as /proc/p.kiv\n"))
        << responder.messages[1];
    EXPECT_GT(responder.messages[1].AfterFirst('\n').length(), 0u);  // the reason
    EXPECT_EQ(Status(1), "");
    EXPECT_EQ(Frame().m_projectPath, "");
}

TEST(ProjectDialog, BuildVocabularyOffLeavesNoCensusOrVocabulary)
{
    MyFrame& f = Frame();
    Responder responder;
    // The first project is built with the vocabulary on. The two assertions after it make sure
    // there is something to clear, so the empty fields later are the work of the second run.
    const wxString text = NewTextProject(responder, "no_vocabulary", "alpha 42 beta\n");
    ASSERT_FALSE(f.m_project.others.empty());
    ASSERT_FALSE(f.m_project.vocabWords.empty());
    NewProject(responder, wxArrayString(1, &text),
               [](KivProjectDialog& d) { d.m_buildVocabularyCheck->SetValue(false); });
    EXPECT_EQ(f.m_project.others, "");
    EXPECT_TRUE(f.m_project.vocabWords.empty());
    EXPECT_TRUE(f.m_project.requiredWords.empty());
    // Lines, words and vocabulary drop out of the text when no vocabulary is built; just the file
    // count remains.
    EXPECT_EQ(Status(3), "1 file");
}

TEST(ProjectDialog, ASecondOkWhileApplyingDoesNothing)
{
    const wxString folder = testenv::MakeTempDir("second_ok");
    const wxString text = WriteText(folder, "a.txt", "one\n");
    const wxString other = WriteText(folder, "b.txt", "two\n");
    Responder responder;
    int probes = 0;
    bool panelsDisabled = false, closeVetoed = false;
    // The probe is static and refers to this test's local variables, so it must be reset before
    // they go out of scope.
    KivProjectDialog::s_applyProgressProbe = [&](KivProjectDialog& d) {
        // Acts on the first call alone. The count is raised before the clicks, so a call that came
        // from within them would return here too.
        if (probes++ > 0)
            return;
        panelsDisabled = !d.m_projectPanel->IsEnabled() && !d.m_filesPanel->IsEnabled() && !d.m_rulesPanel->IsEnabled();
        // Click hands the event straight to the dialog and so gets past the disabled panels: the
        // dialog itself has to refuse OK, Cancel and closing while it applies.
        Click(d, wxID_OK);
        Click(d, wxID_CANCEL);
        d.Close();
        closeVetoed = d.IsModal();
    };
    wxArrayString items;
    items.Add(text);
    items.Add(other);
    NewProject(responder, items);
    KivProjectDialog::s_applyProgressProbe = nullptr;
    EXPECT_GT(probes, 0);
    EXPECT_TRUE(panelsDisabled);
    EXPECT_TRUE(closeVetoed);
    // A second apply would have asked the save question again and made this 2.
    EXPECT_EQ(responder.messages.size(), 1u);  // one apply, one question
    EXPECT_EQ(Frame().m_project.urllist.size(), 2u);
}

TEST(ProjectDialog, ViewModeChangesNothingAndClosesByEscapeCloseOrTheCloseBox)
{
    // View > Project shows the project with everything greyed but its way
    // out: Cancel, named Close. Escape, a click on Close and the close box
    // each end it as Cancel does.
    MyFrame& f = Frame();
    Responder responder;
    NewTextProject(responder, "view", "one\n");
    const wxString title = f.m_project.title;
    struct Way {
        const char* name;
        std::function<void(KivProjectDialog&)> close;
    };
    const Way ways[] = {
        {"Escape", [](KivProjectDialog&) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
        {"a click on Close", [](KivProjectDialog& d) { uitest::ClickOnScreen(d.FindWindow(wxID_CANCEL)); }},
        {"the close box", [](KivProjectDialog& d) { d.Close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Fresh for each way, so that a value left from the round before cannot satisfy the
        // checks.
        bool onlyCloseEnabled = false;
        wxString closeLabel, shownTitle;
        long rows = 0;
        int result = wxID_NONE;
        responder.onProject = [&](KivProjectDialog& d) {
            wxWindow* close = d.FindWindow(wxID_CANCEL);
            onlyCloseEnabled = !d.m_filesPanel->IsEnabled() && !d.m_rulesPanel->IsEnabled() &&
                               !d.m_titleText->IsEnabled() && !d.m_saveButton->IsEnabled() &&
                               !d.m_okButton->IsEnabled() && close->IsEnabled();
            closeLabel = close->GetLabel();
            shownTitle = d.m_titleText->GetValue();
            rows = d.m_filesList->GetItemCount();
            // Changes the field without sending a text event; the title check at the end of the
            // round shows that the edit did not reach the project.
            d.m_titleText->ChangeValue("Changed");
            uitest::Pump(100);  // shown and focused, as a person sees it
            way.close(d);
            // Simulated keys and clicks arrive through the event loop, so closing is waited for:
            // up to 200 rounds of 5 ms, about a second.
            for (int i = 0; i < 200 && d.IsModal(); ++i) {
                wxTheApp->Yield(true);
                wxMilliSleep(5);
            }
            if (d.IsModal())
                d.EndModal(wxID_ABORT);  // it would not close: the test fails, it does not hang
            result = d.GetReturnCode();
        };
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_PROJECT);
        f.GetEventHandler()->ProcessEvent(event);
        EXPECT_TRUE(onlyCloseEnabled);
        EXPECT_EQ(closeLabel, "Close");
        // A run ended by the fallback above returns wxID_ABORT and fails here.
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_EQ(shownTitle, title);
        EXPECT_EQ(rows, 1);
        EXPECT_EQ(f.m_project.title, title);
    }
}

TEST(ProjectDialog, ReferenceLettersAreTakenOnlyWhenTheProjectIsApplied)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("letters");
    const wxString text = WriteText(folder, "a.txt", "one\n");
    // The project's tables are indexed by character code ('Q' is 81), while the dialog's values
    // and the grid's rows count from 'A' ('Q' is 16).
    f.m_project.refValue[static_cast<int>('Q')] = "earlier";
    Responder responder;
    // Stands in for the user in the letter table, which opens as a second modal dialog: column 0
    // takes the value and column 1 the meaning.
    responder.other = [](wxDialog* dialog) {
        auto* letters = dynamic_cast<LetterTableFrame*>(dialog);
        if (!letters)
            return int(wxID_CANCEL);
        letters->m_referenceGrid->SetCellValue('Q' - 'A', 0, "book");
        letters->m_referenceGrid->SetCellValue('Q' - 'A', 1, "Book of Q");
        return int(wxID_OK);
    };
    // Differs from the expected empty text, so the check also shows that the hook ran.
    wxString startValue = "unset";
    // Cancel: the letters edited in the dialog are dropped.
    responder.onProject = [&](KivProjectDialog& d) {
        startValue = d.m_referenceValues['Q' - 'A'];
        // Returns after the letter table has been answered, so the dialog already holds the new
        // letters when Cancel follows.
        Click(d, ID_PD_REFERENCE_LETTER);
        Click(d, wxID_CANCEL);
    };
    RunNew();
    EXPECT_EQ(startValue, "");  // New starts without reference letters
    EXPECT_EQ(f.m_project.refValue[static_cast<int>('Q')], "earlier");
    // OK: they become the project's.
    NewProject(responder, wxArrayString(1, &text), [](KivProjectDialog& d) { Click(d, ID_PD_REFERENCE_LETTER); });
    EXPECT_EQ(f.m_project.refValue[static_cast<int>('Q')], "book");
    EXPECT_EQ(f.m_project.refMeaning[static_cast<int>('Q')], "Book of Q");
    EXPECT_EQ(f.m_project.refInUse[static_cast<int>('Q')], 1);
}

TEST(ProjectDialog, SaveAppliesAndWritesByTheExtensionInAnyCase)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("save_button");
    const wxString text = WriteText(folder, "a.txt", "one two\n");
    Responder responder;
    // The capital extension must still choose the zip format, which is checked below by the "PK"
    // that zip files begin with.
    responder.savePath = folder + "/packed.ZIP";
    bool stillOpen = false;
    wxString pathField;
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        d.SetUp("Packed");
        Click(d, ID_PD_SAVE);
        stillOpen = d.IsModal();
        pathField = d.m_projectPathText->GetValue();
        Click(d, wxID_CANCEL);
    };
    RunNew();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(pathField, folder + "/packed.ZIP");
    // The dialog shows the path it saved to, but after Cancel the main window still names no
    // project file.
    EXPECT_EQ(Status(1), "");
    EXPECT_EQ(f.m_project.title, "Packed");  // applied although the dialog was cancelled
    EXPECT_EQ(testenv::ReadFile(folder + "/packed.ZIP").substr(0, 2), "PK");
}

TEST(ProjectDialog, EditOffersEveryAlphabetAndTheProjectsOwnAndAppliesChanges)
{
    MyFrame& f = Frame();
    Responder responder;
    NewTextProject(responder, "edit", "one two\n");
    // A name that is not among the window's schemes: the dialog has to add it as one more entry at
    // the end and select it, at index size - 1.
    f.m_project.alphabet = "Own";
    f.m_project.font = nullptr;  // a project without a font shows the text font
    wxArrayString offered;
    int selected = -1;
    wxString face;
    responder.onProject = [&](KivProjectDialog& d) {
        offered = d.m_alphabetCombo->GetStrings();
        selected = d.m_alphabetCombo->GetSelection();
        face = d.m_fontFaceText->GetValue();
        d.SetUp("Edited");
        Click(d, wxID_OK);
    };
    wxCommandEvent event(wxEVT_MENU);
    f.OnProjecteditClick(event);
    ASSERT_EQ(offered.size(), f.m_schemeNames.size() + 1);
    EXPECT_EQ(offered.Last(), "Own");
    EXPECT_EQ(selected, static_cast<int>(offered.size()) - 1);
    EXPECT_EQ(face, f.m_textFont->GetFaceName());
    EXPECT_EQ(f.m_project.title, "Edited");
    EXPECT_EQ(f.m_project.alphabet, "Own");
    // OK gives the project a font again although it began with none.
    EXPECT_NE(f.m_project.font, nullptr);
}

TEST(ProjectDialog, TheVocabularyPassShowsTheShareOfTheBytesRead)
{
    // A text of a megabyte: while it is read, the dialog's "File 1/1" text
    // and gauge show how much of it has been read, not 100% from the start.
    std::string content;
    // The line has 46 bytes, so the loop stops after 21,740 of them, at 1,000,040 bytes.
    while (content.size() < 1000000)
        content += "alpha beta gamma delta epsilon zeta eta theta\n";
    Responder responder;
    // A set, as the sampler may read the same label many times between two updates.
    std::set<wxString> labels;
    int partialGauges = 0;
    KivProjectDialog* shown = nullptr;
    wxTimer sampler;
    // Timer events are served only when the apply step yields, so each sample shows what a user
    // could see at that moment. Samples taken before the dialog is known or outside the apply step
    // are skipped.
    sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!shown || !shown->IsApplying())
            return;
        // Keeps the text before the percent sign, such as "File 1/1 37.50", so the filter below
        // can compare the number at its end.
        labels.insert(shown->m_progressText->GetLabel().BeforeFirst('%'));
        const wxGauge* gauge = shown->m_progressGauge;
        if (gauge->GetValue() > 0 && gauge->GetValue() < gauge->GetRange())
            ++partialGauges;
    });
    // Yields served often enough to be seen however fast the build is.
    const long interval = Frame().YieldInterval();
    // Set for the shared window, hence the old interval is kept and put back after the run.
    Frame().SetYieldInterval(1);
    sampler.Start(1);
    const wxString text = WriteText(testenv::MakeTempDir("share"), "a.txt", content);
    // The adjust step runs just before OK is pressed, so the sampler knows the dialog by the time
    // it starts to apply.
    NewProject(responder, wxArrayString(1, &text), [&](KivProjectDialog& d) { shown = &d; });
    sampler.Stop();
    Frame().SetYieldInterval(interval);
    EXPECT_EQ(Frame().m_project.urllist.size(), 1u);
    // Labels for this one file that show less than the whole; at least one is needed to prove that
    // the share grew while reading.
    std::set<wxString> partial;
    for (const wxString& label : labels)
        if (label.StartsWith("File 1/1 ") && !label.EndsWith("100.00"))
            partial.insert(label);
    EXPECT_FALSE(partial.empty()) << "every label said 100%";
    EXPECT_GT(partialGauges, 0);
}
