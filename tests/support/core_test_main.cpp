// Test main of the window-free tests: the toolkit's base library without a
// display, assertions as test failures, the log on standard error.

#include "app/sanitizer_defaults.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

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
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    testenv::UseScratchHome();
    wxSetAssertHandler(AssertToFailure);
    wxInitializer init(argc, argv);
    if (!init.IsOk()) {
        std::fprintf(stderr, "cannot initialise the toolkit\n");
        return 2;
    }
    wxTheApp->SetVendorName("Tarvelo");
    wxTheApp->SetAppName("tarvelo");
    delete wxLog::SetActiveTarget(new wxLogStderr(stderr));
    return RUN_ALL_TESTS();
}
