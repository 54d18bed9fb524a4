#pragma once
// Shared by the window tests of scripts: a hook that answers every modal
// dialog with OK, keeps the message boxes' texts and can look at the window
// when a message appears (the script is then in the middle of its run).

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

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (probe)
                probe(box->GetMessage());
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace scripttest
