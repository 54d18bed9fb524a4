#pragma once
// Shared by the window tests of scripts: a hook that answers every modal
// dialog with OK, keeps the message boxes' texts and can look at the window
// when a message appears (the script is then in the middle of its run). Set
// to, it lets each message box show and has a person end it with Return.

#include "ui/box_ending.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <vector>

namespace scripttest {

class Dialogs : public wxModalDialogHook {
public:
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;
    std::function<void(const wxString&)> probe;
    // Set: the boxes show and a person ends them; `unanswered` counts those
    // the person could not end, with the last failure.
    bool byPerson = false;
    int unanswered = 0;
    wxString failure;
    // Called once a box that a person ends has settled on the screen.
    std::function<void()> onShown;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box)
            return wxID_OK;
        messages.push_back(box->GetMessage());
        if (probe)
            probe(box->GetMessage());
        if (!byPerson)
            return wxID_OK;
        m_shown = dialog;
        m_person.onShown = onShown;
        m_person.Start(dialog, uitest::Ending::Return);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog != m_shown)
            return;
        m_person.Stop();
        m_shown = nullptr;
        if (!m_person.acted || m_person.stayedOpen || !m_person.failure.empty()) {
            ++unanswered;
            failure = m_person.failure;
        }
    }

private:
    uitest::BoxEnder m_person;
    wxDialog* m_shown = nullptr;
};

}  // namespace scripttest
