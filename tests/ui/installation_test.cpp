// A broken installation is told in the window: a damaged or missing
// alphabet file when the alphabets are first offered, a missing help book
// when help is asked for; each also goes to the log, which View > Log shows
// without a project.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

using uitest::SendMenu;

int Count(const wxString& text, const wxString& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Installation, AlphabetFileFaultIsToldOnceWhenTheAlphabetsAreOffered)
{
    const wxString folder = testenv::MakeTempDir("installation");
    // The shipped file cut short, and no file at all.
    const std::string shipped = testenv::ReadFile(wxString(TARVELO_SHARE_DIR) + "/kiv5.dat");
    testenv::WriteFile(folder + "/cut.dat", shipped.substr(0, shipped.size() / 2));
    struct Case {
        wxString path, message, romanNotes;
    } cases[] = {
        {folder + "/cut.dat",
         "The alphabet file " + folder + "/cut.dat of the installation is damaged: only the alphabet \"Roman\" "
         "is offered.",
         ""},
        {folder + "/none.dat",
         "The alphabet file " + folder + "/none.dat is missing from the installation: only the alphabet \"Roman\" "
         "is offered.",
         "Default, because no alphabets found"},
    };
    MyFrame& frame = Frame();
    for (const Case& c : cases) {
        frame.LoadSchemes(c.path);
        ASSERT_EQ(frame.m_schemeNames.size(), 1u);
        EXPECT_EQ(frame.m_schemeNames[0], "Roman");
        EXPECT_EQ(frame.m_schemeNotes[0], c.romanNotes);
        {
            uitest::Dialogs dialogs;  // answers the project dialog with Cancel
            SendMenu(wxID_NEW);
            SendMenu(wxID_NEW);
            EXPECT_EQ(dialogs.messages, std::vector<wxString>{c.message});
            EXPECT_EQ(dialogs.shown, 3);  // the message, then the project dialog twice
        }
        EXPECT_EQ(Count(frame.m_logText, c.message), 1) << frame.m_logText;
    }
    // The log is reachable without a project.
    EXPECT_TRUE(frame.GetMenuBar()->IsEnabledTop(1));
    EXPECT_TRUE(frame.GetMenuBar()->IsEnabled(ID_VIEW_LOG));
    EXPECT_FALSE(frame.GetMenuBar()->IsEnabled(ID_VIEW_PROJECT));
}

TEST(Installation, MissingHelpBookIsToldInsteadOfAnEmptyHelpWindow)
{
    const wxString book = testenv::MakeTempDir("no_help") + "/kivhelp";
    wxGetApp().LoadHelpBook(book);
    const wxString message =
        "The help book " + book + ".hhp is missing from the installation: there is no help to show.";
    uitest::Dialogs dialogs;
    for (int id : {ID_HELP_CONTENTS, ID_HELP_SEARCH, ID_HELP_COPYRIGHT})
        SendMenu(id);
    EXPECT_EQ(dialogs.messages, std::vector<wxString>(3, message));
    EXPECT_EQ(wxGetApp().m_helpController->GetFrame(), nullptr);
    EXPECT_EQ(Count(Frame().m_logText, message), 1);
}

}  // namespace
