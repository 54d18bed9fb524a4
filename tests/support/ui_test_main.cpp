// Test main of the window tests. Each test runs in its own process under its
// own X server (see tests/CMakeLists.txt): the real Kiv5App starts in test
// mode (no splash, no examples, no help book) with a scratch HOME, the test
// runs against its main window, and the application exits normally. Tests
// run together in one process (gtest_filter, gtest_shuffle) start as in a
// process of their own: see FreshStart.

#include "app/sanitizer_defaults.h"
#include "app/ui/help_controller.h"
#include "app/ui/kiv5.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace {
void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

// Before each test but the first: what a new process starts with. The
// windows a test left (its main window with its project, results and
// settings, dialogs, the keypad, help) are destroyed with their temporary
// files, the configuration store is emptied as the scratch home's is at the
// start, options held by a script are let go, help has no book, and the
// main window is opened again as the program opens it.
class FreshStart : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (std::exchange(m_first, false))
            return;
        Kiv5App& app = wxGetApp();
        app.m_helpController->Quit();  // its window goes as when the user closes it
        delete app.m_helpController;
        app.m_helpController = new HelpController(wxHF_DEFAULT_STYLE, nullptr);
        app.m_helpBookFault.clear();
        const std::vector<wxWindow*> windows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : windows)
            window->Destroy();
        wxTheApp->ProcessIdle();  // deletes them
        app.RemoveTempFiles();    // the new window makes its own
        if (app.OptionsHeld())
            app.ReleaseOptions();
        wxConfigBase::Get()->DeleteAll();
        app.OpenMainWindow();
    }

private:
    bool m_first = true;
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))  // discovery needs no display
        return RUN_ALL_TESTS();
    testenv::UseScratchHome();
    wxSetAssertHandler(AssertToFailure);
    Kiv5App::s_testMode = true;
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    int rc = RUN_ALL_TESTS();
    if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow()))
        top->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
