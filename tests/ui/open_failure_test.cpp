// File > Open and a recent-file item that fail to load leave the current
// project as it was, its folder included: its relative items must go on
// reading the files beside it.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"
#include "ui/file_chooser.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

// Answers the file box with `path` and every other box with OK.
class Answers : public wxModalDialogHook {
public:
    explicit Answers(const wxString& path) : path_(path) { Register(); }
    ~Answers() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            EXPECT_TRUE(ChooseFile(*files, path_)) << "the file chooser did not take " << path_;
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString path_;
};

TEST(OpenFailure, KeepsTheProjectFolderThroughBothHandlers)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString fixtures = testenv::Fixture("project/fixtures");
    {
        Answers quiet(fixtures + "/small_project.kiv");
        ASSERT_TRUE(f.OpenKivProject(fixtures + "/small_project.kiv", "UTF8"));
    }
    ASSERT_EQ(f.m_projectDirectory, fixtures);
    const wxString elsewhere = testenv::MakeTempDir("elsewhere") + "/broken.kiv";
    testenv::WriteFile(elsewhere, "<kiv5><parameters>");

    {
        Answers answers(elsewhere);
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        f.GetEventHandler()->ProcessEvent(open);
    }
    EXPECT_EQ(f.m_projectDirectory, fixtures);
    EXPECT_EQ(f.m_project.title, "Small");

    f.m_fileHistory->AddFileToHistory(elsewhere);
    {
        Answers answers(elsewhere);
        wxCommandEvent recent(wxEVT_MENU, wxID_FILE1);
        f.GetEventHandler()->ProcessEvent(recent);
    }
    EXPECT_EQ(f.m_projectDirectory, fixtures);
    EXPECT_EQ(f.m_project.title, "Small");
}

}  // namespace

namespace {

TEST(RecentFiles, AProjectOpenedInThisRunIsOfferedAtOnce)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    const wxString dir = testenv::MakeTempDir("recent");
    const wxString path = dir + "/recent_one.kiv";
    testenv::WriteFile(path, testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv")));
    {
        Answers quiet(path);
        ASSERT_TRUE(f.OpenKivProject(path, "UTF8"));
    }
    wxMenuItem* item = f.GetMenuBar()->FindItem(wxID_FILE1);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->GetItemLabelText().Contains("recent_one.kiv")) << item->GetItemLabelText();
}

}  // namespace
