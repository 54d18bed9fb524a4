// Sequences a user makes every day on the real main window, where state of
// one step could outlive it: a stopped run then a new project, a project
// edited after its collocations were found, an edit with "Build Vocabulary"
// off, and a project saved as a script then run again elsewhere.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/test_env.h"
#include "ui/project_dialog_responder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>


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
    responder.onProject = [&, items, adjust](KivProjectDialog& d) {
        for (const wxString& item : items)
            d.filesencAppendToList(item, "UTF8");
        if (adjust)
            adjust(d);
        Click(d, wxID_OK);
        if (d.IsModal())
            Click(d, wxID_CANCEL);
    };
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    Frame().OnNewClick(event);
}

// Tools > Edit Project; `adjust` changes the dialog before OK.
void EditProject(Responder& responder, const std::function<void(KivProjectDialog&)>& adjust = nullptr)
{
    responder.onProject = [&, adjust](KivProjectDialog& d) {
        if (adjust)
            adjust(d);
        Click(d, wxID_OK);
        if (d.IsModal())
            Click(d, wxID_CANCEL);
    };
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
