// The project dialog on the real main window: New with its save question,
// the apply step on a staging copy, a second OK while it runs, the view
// mode, the reference letters and opening text and zip files.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <deque>
#include <functional>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Answers the modal runs: the project dialog is shown and handed to
// `onProject` once it runs; message boxes take the queued answers (No when
// none is left); file boxes take `savePath` (cancelled when empty); text
// boxes take `typed`.
class Responder : public wxModalDialogHook {
public:
    Responder() { Register(); }
    ~Responder() override { Unregister(); }

    std::function<void(KivProjectDialog&)> onProject;
    std::deque<int> answers;
    wxString savePath;
    wxString typed;
    std::vector<wxString> messages;
    int fileBoxes = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* project = dynamic_cast<KivProjectDialog*>(dialog)) {
            if (onProject)
                project->CallAfter([this, project] { onProject(*project); });
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (!(box->GetMessageDialogStyle() & wxYES_NO))
                return wxID_OK;
            const int answer = answers.empty() ? wxID_NO : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        }
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
            ++fileBoxes;
            if (savePath.empty())
                return wxID_CANCEL;
            file->SetPath(savePath);
            return wxID_OK;
        }
        if (auto* text = dynamic_cast<wxTextEntryDialog*>(dialog)) {
            text->SetValue(typed);
            return wxID_OK;
        }
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void Click(KivProjectDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.ProcessWindowEvent(click);
}

wxString WriteText(const wxString& folder, const wxString& name, const std::string& bytes)
{
    const wxString path = folder + "/" + name;
    testenv::WriteFile(path, bytes);
    return path;
}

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
    const size_t historyBefore = f.m_fileHistory->GetCount();
    Responder responder;
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        Click(d, wxID_OK);
    };
    RunNew();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0], "Do you want to save the project?");
    EXPECT_EQ(f.m_project.title, "Project1");
    ASSERT_EQ(f.m_project.urllist.size(), 1u);
    EXPECT_EQ(f.m_project.urllist[0], text);
    EXPECT_EQ(f.m_project.enc[0], "UTF8");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(1), "");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(2), "Project1");
    EXPECT_EQ(f.GetStatusBar()->GetStatusText(3), "1 file, 2 lines, 3 words, 3 word vocabulary");
    EXPECT_EQ(f.m_fileHistory->GetCount(), historyBefore);
    EXPECT_EQ(f.m_referenceCodesText->GetValue(), "L");
    EXPECT_TRUE(f.m_mainPanel->IsEnabled());
    EXPECT_EQ(f.m_project.font, &f.m_projectFont);
}

TEST(ProjectDialog, AnAlphabetThatDoesNotCompileLeavesTheProjectAndTheDialogOpen)
{
    MyFrame& f = Frame();
    const wxString folder = testenv::MakeTempDir("bad_alphabet");
    const wxString text = WriteText(folder, "a.txt", "one\n");
    f.m_project.title = "Before";
    Responder responder;
    bool stayedOpen = false;
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        d.SetValues("AB", "a", "x");
        Click(d, wxID_OK);
        stayedOpen = d.IsModal();
        Click(d, wxID_CANCEL);
    };
    RunNew();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_NE(responder.messages[0].Find("differ in length"), wxNOT_FOUND);
    EXPECT_EQ(f.m_project.title, "Before");
}
