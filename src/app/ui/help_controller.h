#pragma once
// The application's help controller: the help book's window opens where it
// was last closed, but always on a display, whole, even when that display
// has gone or become smaller since.

#include "app/ui/display_area.h"

#include <wx/gdicmn.h>
#include <wx/html/helpctrl.h>

class wxTopLevelWindow;

class HelpController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};

// Moves a top-level window whose rectangle does not lie wholly inside a
// display's client area into that of the display holding its centre (of
// the first display when none does).
void KeepOnDisplay(wxTopLevelWindow& window);
