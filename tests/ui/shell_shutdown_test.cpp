// Closing the main window writes its geometry and the recent files; the
// next main window reads the recent files back into its File menu.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

// Lets the toolkit run until the main window is gone (bounded).
bool WaitUntilClosed()
{
    for (int i = 0; i < 200 && wxGetApp().m_mainFrame; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return wxGetApp().m_mainFrame == nullptr;
}

TEST(Shutdown, CtrlXClosesAndWritesGeometryAndHistoryThatTheNextWindowReads)
{
    MyFrame* frame = wxGetApp().m_mainFrame;
    ASSERT_NE(frame, nullptr);
    wxString project = testenv::MakeTempDir("projects") + "/sample.kiv";
    testenv::WriteFile(project, "x");
    frame->m_fileHistory->AddFileToHistory(project);
    wxSize client = frame->GetClientSize();

    // Ctrl-X is the accelerator of File > Exit.
    frame->Raise();
    frame->SetFocus();
    for (int i = 0; i < 20; ++i)
        wxYield();
    wxUIActionSimulator().Char('x', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntilClosed());

    wxConfigBase* config = wxConfigBase::Get(false);
    ASSERT_NE(config, nullptr);
    long x = -1, y = -1, w = -1, h = -1;
    EXPECT_TRUE(config->Read("/MainFrame/x", &x));
    EXPECT_TRUE(config->Read("/MainFrame/y", &y));
    EXPECT_TRUE(config->Read("/MainFrame/w", &w));
    EXPECT_TRUE(config->Read("/MainFrame/h", &h));
    EXPECT_EQ(w, client.x);  // the client area, not the outer frame
    EXPECT_EQ(h, client.y);
    EXPECT_EQ(config->Read("/FileHistory/file1", ""), project);
    // All nine entries exist, the missing ones empty.
    EXPECT_TRUE(config->HasEntry("/FileHistory/file9"));
    EXPECT_EQ(config->Read("/FileHistory/file2", "unset"), "");

    // What was flushed reached the file.
    std::string stored = testenv::ReadFile(wxFileConfig::GetLocalFile(wxGetApp().GetAppName()).GetFullPath());
    EXPECT_NE(stored.find("[MainFrame]"), std::string::npos);
    EXPECT_NE(stored.find("sample.kiv"), std::string::npos);

    // A second main window finds the file in its File menu.
    MyFrame* next = wxGetApp().OpenMainWindow();
    ASSERT_EQ(next->m_fileHistory->GetCount(), 1u);
    EXPECT_EQ(next->m_fileHistory->GetHistoryFile(0), project);
    wxMenuItem* entry = next->m_fileMenu->FindItem(wxID_FILE1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetItemLabelText().Contains("sample.kiv"));
    EXPECT_EQ(next->m_fileMenu->FindItem(wxID_FILE2), nullptr);
}

}  // namespace

namespace {

// With the help window open the main window still writes its geometry, and
// the help window's own settings stay out of the recent-files group.
TEST(Shutdown, WithTheHelpWindowOpenGeometryIsWrittenAndHelpKeysStayOutOfTheHistory)
{
    MyFrame* frame = wxGetApp().m_mainFrame;
    ASSERT_NE(frame, nullptr);
    wxHtmlHelpController* help = wxGetApp().m_helpController;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->Initialize(TARVELO_SHARE_DIR "/kivhelp"));
    ASSERT_TRUE(help->DisplayContents());
    for (int i = 0; i < 20; ++i)
        wxYield();

    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    frame->ProcessWindowEvent(exit);
    ASSERT_TRUE(WaitUntilClosed());
    // The help window's customisation is written when it closes.
    if (help->GetFrame())
        help->GetFrame()->Close(true);
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }

    wxConfigBase* config = wxConfigBase::Get(false);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetPath(), "");  // the root
    for (const char* key : {"/MainFrame/x", "/MainFrame/y", "/MainFrame/w", "/MainFrame/h"})
        EXPECT_TRUE(config->HasEntry(key)) << key;
    EXPECT_FALSE(config->HasGroup("/FileHistory/wxWindows"));
    EXPECT_TRUE(config->HasEntry("/FileHistory/file1"));
}

}  // namespace
