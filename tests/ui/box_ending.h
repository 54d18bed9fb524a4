#pragma once
// A message box ended as a person ends it, once it is on the screen: Return
// or Escape through the X server, a request to close as a window manager
// sends it on a click of the close box, or a real click on one of its
// buttons. For the program's own box and the toolkit's alike.

#include <wx/string.h>
#include <wx/timer.h>

#include <functional>

class wxDialog;

namespace uitest {

enum class Ending { Return, Escape, CloseRequest, ClickYes, ClickNo, ClickOk, ClickCancel };

const char* NameOf(Ending ending);

// Call Start from a modal dialog hook's Enter (which then returns wxID_NONE,
// so that the box shows) and Stop from its Exit.
class BoxEnder {
public:
    BoxEnder();

    void Start(wxDialog* box, Ending ending);
    void Stop();

    // What happened to the last box: ended by the person (`acted`), or left
    // open 5 seconds after (`stayedOpen`: the box was then ended without an
    // answer of its own); whether it showed an image; what went wrong.
    bool acted = false, stayedOpen = false, showedImage = false;
    wxString failure;
    // Called once the box has settled on the screen, before the person
    // acts (a screenshot of it).
    std::function<void()> onShown;

private:
    void OnTick();
    void Act(unsigned long xwindow);
    void EndLeftOpen(unsigned long xwindow);

    wxTimer m_timer;
    wxDialog* m_box = nullptr;
    Ending m_ending = Ending::Return;
    int m_shownTicks = 0, m_ticksAfter = 0;
};

}  // namespace uitest
