// Test main of the window tests. Each test runs in its own process under its
// own X server (see tests/CMakeLists.txt): the real Kiv5App starts in test
// mode (no splash, no examples, no help book) with a scratch HOME, the test
// runs against its main window, and the application exits normally.

#include "app/sanitizer_defaults.h"
#include "app/ui/kiv5.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include <cstdio>

namespace {
void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_str() << ": " << cond.utf8_str() << " " << msg.utf8_str();
}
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
    int rc = RUN_ALL_TESTS();
    if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxTheApp->GetTopWindow()))
        top->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
