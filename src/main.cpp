// The program's entry: hand control to the toolkit, which creates Kiv5App.

#include "app/ui/kiv5.h"

#include <wx/log.h>

int main(int argc, char** argv)
{
#ifdef NDEBUG
    wxSetAssertHandler(nullptr);
#endif
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
