// The program's entry: hand control to the toolkit, which creates Kiv5App.

#include "app/sanitizer_defaults.h"
#include "app/ui/kiv5.h"

#include <wx/log.h>

// Made by the application's implementation macro (kiv5.cpp).
wxAppConsole* wxCreateApp();

int main(int argc, char** argv)
{
#ifdef NDEBUG
    wxSetAssertHandler(nullptr);
#endif
    wxLog::SetLogLevel(wxLOG_Info);
    // Naming the creator keeps the application class in the program (it
    // lives in a static library) and lets the toolkit create it.
    wxApp::SetInitializerFunction(wxCreateApp);
    return wxEntry(argc, argv);
}
