/*
 * Copies the main window's font, ignoring creation events that propagate up from child controls.
 */
#include "app/ui/main_window_font.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

void TakeMainWindowFont(wxWindow& window, wxWindowCreateEvent& event)
{
    if (event.GetWindow() == &window && wxGetApp().m_mainFrame)
        window.SetFont(wxGetApp().m_mainFrame->GetFont());
    event.Skip();
}
