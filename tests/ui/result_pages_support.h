#pragma once
// Shared by the window tests of the result pages: the main window, a hook
// that answers dialogs (message boxes, the Save dialog), the settings of the
// writers' fixture documents on the window, and the files of a folder.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "ui/file_chooser.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

#include <functional>
#include <memory>
#include <vector>

namespace pagetest {

inline MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Answers every modal dialog: message boxes with OK (their texts kept), the
// Save dialog with `savePath` and `saveFilter` (or Cancel when no path is set).
class Dialogs : public wxModalDialogHook {
public:
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;
    int fileDialogs = 0;
    wxString savePath;
    int saveFilter = 0;
    wxString wildcard;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            ++fileDialogs;
            wildcard = files->GetWildcard();
            if (savePath.empty())
                return wxID_CANCEL;
            EXPECT_TRUE(ChooseFile(*files, savePath)) << "the file chooser did not take " << savePath;
            files->SetFilterIndex(saveFilter);
            return wxID_OK;
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// The window set up as the runs that made the writers' fixture documents.
void UseFixtureSettings(MyFrame& f);
// A fixture document of tests/output/fixtures/.
std::unique_ptr<wxXmlDocument> LoadFixtureDocument(const wxString& name);
// The names of the files in a folder.
std::vector<wxString> FilesIn(const wxString& dir);

// A small project of two items with references (<B n>), its vocabulary
// built: the window's current project.
void UseTwoItemProject(MyFrame& f);

}  // namespace pagetest
