#pragma once
// Generated projects for the analysis tests of the main window: text items
// written at test time, a project file over them with its vocabulary, opened
// through the window as a user opens one.

#include <wx/modalhook.h>
#include <wx/string.h>

#include <string>
#include <vector>

class MyFrame;
class wxTextCtrl;
class wxWindow;

namespace uitest {

// `lines` lines of pseudo-words in the Roman alphabet, the frequent ones
// ("the", "and" ...) mixed with rarer made-up words; the same for a seed.
std::string GeneratedText(int lines, unsigned seed);

// Writes the items, a project file over them (vocabulary included) and opens
// it in the main window. Returns the project file's path (empty on failure).
// Capital and small letters are kept apart unless `mergeCapitals`.
wxString OpenGeneratedProject(MyFrame& frame, const std::vector<std::string>& items, bool mergeCapitals = false);

// Lets the window process its events for about `ms` milliseconds.
void Pump(int ms);

// Gives the main window the menu command `id`, as a click on the item does.
void SendMenu(int id);

// True when screenshots are asked for (TARVELO_SCREENSHOTS names a folder).
bool ScreenshotsAsked();
// When they are: lets the windows settle, then saves the screen in that
// folder as `name` (a PNG).
void SaveScreenshotIfAsked(const wxString& name);
// The same without serving any event: the screen as it is now (from a step
// of a run, say).
void SaveScreenNowIfAsked(const wxString& name);

// A mouse click in the middle of a control, through the display.
void ClickOnScreen(wxWindow* control);

// Types `text` into a field through the display, as a user does.
void TypeInto(wxTextCtrl* field, const wxString& text);

// Answers every modal dialog with Cancel, counting them and keeping the
// message boxes' texts.
class Dialogs : public wxModalDialogHook {
public:
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

}  // namespace uitest
