#pragma once
// A modal-run hook for the project dialog's window tests.

#include "projectdialogs/ui/kiv_project_dialog.h"
#include "ui/file_chooser.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <deque>
#include <functional>
#include <vector>

// The texts of a column of a list, row by row.
inline wxArrayString Column(const wxListView* list, int column)
{
    wxArrayString texts;
    for (long row = 0; row < list->GetItemCount(); ++row)
        texts.Add(list->GetItemText(row, column));
    return texts;
}

// Answers the modal runs: the project dialog is shown and handed to
// `onProject` once it runs; message boxes take the queued answers (No when
// none is left); file boxes take `savePath` (cancelled when empty); text
// boxes take `typed`.
class Responder : public wxModalDialogHook {
public:
    Responder() { Register(); }
    ~Responder() override { Unregister(); }

    std::function<void(KivProjectDialog&)> onProject;
    std::deque<int> answers;
    wxString savePath;
    wxString typed;
    std::vector<wxString> messages;
    int fileBoxes = 0;
    wxString proposedName;  // the file name the last file box offered
    // Any other dialog: answered by this when set (else cancelled).
    std::function<int(wxDialog*)> other;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* project = dynamic_cast<KivProjectDialog*>(dialog)) {
            if (onProject)
                project->CallAfter([this, project] { onProject(*project); });
            return wxID_NONE;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (!(box->GetMessageDialogStyle() & wxYES_NO))
                return wxID_OK;
            const int answer = answers.empty() ? wxID_NO : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        }
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
            ++fileBoxes;
            proposedName = file->GetFilename();
            if (savePath.empty())
                return wxID_CANCEL;
            EXPECT_TRUE(ChooseFile(*file, savePath)) << "the file chooser did not take " << savePath;
            return wxID_OK;
        }
        if (auto* text = dynamic_cast<wxTextEntryDialog*>(dialog)) {
            text->SetValue(typed);
            return wxID_OK;
        }
        return other ? other(dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

inline void Click(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.ProcessWindowEvent(click);
}

// The next project dialog gets `items`, is changed by `adjust`, and is
// answered with OK (then Cancel when it stays open).
inline void AnswerProjectWithOk(Responder& responder, const wxArrayString& items,
                                const std::function<void(KivProjectDialog&)>& adjust = nullptr)
{
    responder.onProject = [items, adjust](KivProjectDialog& d) {
        for (const wxString& item : items)
            d.filesencAppendToList(item, "UTF8");
        if (adjust)
            adjust(d);
        Click(d, wxID_OK);
        if (d.IsModal())
            Click(d, wxID_CANCEL);
    };
}
