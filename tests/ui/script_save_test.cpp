// The project dialog's Save with a ".kvx" name writes the project as a
// script.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/disk_limit.h"
#include "support/test_env.h"
#include "ui/project_dialog_responder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>

namespace {

void SaveNewProjectAs(Responder& responder, const wxString& text, const wxString& path)
{
    responder.savePath = path;
    responder.onProject = [&, text](KivProjectDialog& d) {
        d.filesencAppendToList(text, "CP1251");
        d.SetUp("Scripted");
        Click(d, ID_PD_SAVE);
        Click(d, wxID_CANCEL);
    };
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    wxGetApp().m_mainFrame->OnNewClick(event);
}

TEST(ScriptSave, SaveWithTheScriptTypeWritesAScript)
{
    const wxString folder = testenv::MakeTempDir("script_save");
    const wxString text = folder + "/a.txt";
    testenv::WriteFile(text, "one two\n");
    Responder responder;
    SaveNewProjectAs(responder, text, folder + "/scripted.kvx");
    const std::string script = testenv::ReadFile(folder + "/scripted.kvx");
    EXPECT_EQ(script.substr(0, 7), "<kvx>\r\n");
    EXPECT_NE(script.find("<new project=\"Scripted.kiv\">"), std::string::npos) << script;
    EXPECT_NE(script.find("<filepath enc=\"CP1251\">"), std::string::npos) << script;
    EXPECT_TRUE(responder.messages.empty()) << responder.messages[0];
}

// A script the disk has no room for: the message names the system's reason,
// as every failed save does, and the old script stays.
TEST(ScriptSave, AFailedScriptSaysWhyAndKeepsTheOldOne)
{
    const wxString folder = testenv::MakeTempDir("script_failed");
    const wxString text = folder + "/a.txt", script = folder + "/old.kvx";
    testenv::WriteFile(text, "one two\n");
    testenv::WriteFile(script, "old");
    Responder responder;
    responder.savePath = script;
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        {
            const DiskLimit full(10);
            Click(d, ID_PD_SAVE);
        }
        Click(d, wxID_CANCEL);
    };
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    wxGetApp().m_mainFrame->OnNewClick(event);
    EXPECT_EQ(responder.messages,
              std::vector<wxString>{"The script " + script + " could not be written.\n" + wxSysErrorMsgStr(EFBIG)});
    EXPECT_EQ(testenv::ReadFile(script), "old");
}

// The written script's path goes back into the path field, and OK then
// proposes a project file beside it, not an empty name nor the script.
TEST(ScriptSave, TheScriptPathIsKeptAndOkProposesAProjectFileBesideIt)
{
    const wxString folder = testenv::MakeTempDir("script_save_path");
    const wxString text = folder + "/a.txt";
    testenv::WriteFile(text, "one two\n");
    Responder responder;
    wxString pathAfterSave;
    responder.savePath = folder + "/big.kvx";
    responder.answers = {wxID_YES};
    responder.onProject = [&](KivProjectDialog& d) {
        d.filesencAppendToList(text, "UTF8");
        d.SetUp("Big");
        Click(d, ID_PD_SAVE);
        pathAfterSave = d.m_projectPathText->GetValue();
        responder.savePath.clear();  // OK's file box is cancelled
        Click(d, wxID_OK);
    };
    wxCommandEvent event(wxEVT_MENU, wxID_NEW);
    wxGetApp().m_mainFrame->OnNewClick(event);
    EXPECT_EQ(pathAfterSave, folder + "/big.kvx");
    EXPECT_EQ(responder.fileBoxes, 2);
    EXPECT_EQ(responder.proposedName, "big.kiv");
    EXPECT_TRUE(wxFileExists(folder + "/big.kvx"));
}

}  // namespace
