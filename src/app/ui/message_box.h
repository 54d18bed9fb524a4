#pragma once
// The program's message boxes. A message the toolkit's own box shows whole
// on any display (a few short lines) goes there, as it always has; a longer
// one (many lines, or lines too long to wrap into a few) is shown in a box of
// the program's own with the same caption and buttons: its text in a
// read-only field that wraps and scrolls, the box no larger than the display,
// so that its buttons can always be reached. A line of thousands of
// characters is shown there cut short.

#include <wx/msgdlg.h>

class wxTextCtrl;

// True when the toolkit's box shows `text` well inside a small display.
bool FitsToolkitMessageBox(const wxString& text);

// The toolkit's message box function's arguments and answer (wxOK, wxYES, wxNO or wxCANCEL),
// whichever box shows the message: Escape and a close request answer wxCANCEL, as the
// toolkit's box does, for a question without a Cancel button too.
int ShowMessageBox(const wxString& text, const wxString& caption = "Message", long style = wxOK | wxCENTRE,
                   wxWindow* parent = nullptr);

// The box of the program's own. A message dialog, so that what looks at
// the program's modal dialogs finds its text as in the toolkit's box.
class LongMessageDialog : public wxMessageDialogBase {
public:
    LongMessageDialog(wxWindow* parent, const wxString& text, const wxString& caption, long style);

    wxTextCtrl* m_text = nullptr;

private:
    void GiveTheToolkitsAnswers(long style);
    void EndWith(int answer, wxEvent& event);
};
