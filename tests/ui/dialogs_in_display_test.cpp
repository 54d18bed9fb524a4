// Every dialog of the program, opened as a user opens it on a small display
// (the test runs on a virtual screen of 1024 x 768, see tests/CMakeLists.txt)
// with a project whose alphabet has the longest note shipped, in a large
// font: the dialog lies inside the display's work area and every button it
// shows lies inside the dialog. The project dialog shows a long note with an
// ellipsis and its files list without a column beyond the last.
//
// With TARVELO_SCREENSHOTS set to a folder, each dialog is saved there.

#include "analysis_fixture.h"
#include "app/ui/display_area.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "alphabet/ui/alphabet_editor.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

void Command(wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    Frame().GetEventHandler()->ProcessEvent(event);
}

void ClickIn(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

bool InsideScrolledArea(const wxWindow* window, const wxWindow* dialog)
{
    for (const wxWindow* w = window->GetParent(); w && w != dialog; w = w->GetParent())
        if (dynamic_cast<const wxScrolledWindow*>(w))
            return true;
    return false;
}

void ExpectButtonsInside(const wxWindow* window, const wxDialog& dialog, const wxRect& shown, const std::string& where)
{
    for (const wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (dynamic_cast<const wxButton*>(child) && !InsideScrolledArea(child, &dialog)) {
            const wxRect rect = child->GetScreenRect();
            EXPECT_TRUE(shown.Contains(rect))
                << where << ": the button \"" << child->GetLabel().utf8_string() << "\" at " << rect.x << "," << rect.y
                << " " << rect.width << "x" << rect.height << " is cut";
        }
        ExpectButtonsInside(child, dialog, shown, where);
    }
}

void CheckProjectDialog(KivProjectDialog& d, const std::string& where)
{
    // A long note ends in an ellipsis within its room.
    EXPECT_TRUE(d.m_notesLabel->HasFlag(wxST_ELLIPSIZE_END)) << where;
    // The last column reaches the list's edge: no header part beyond it.
    wxListView* list = d.m_filesList;
    EXPECT_GE(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x) << where;
}

// Checks every dialog as it is shown; at depth k it runs `inner[k]` (which
// opens the next dialog) before closing the dialog with Cancel. Message
// boxes are answered OK (No to a question), file boxes cancelled.
class Checker : public wxModalDialogHook {
public:
    Checker() { Register(); }
    ~Checker() override { Unregister(); }

    std::string row;
    std::vector<std::function<void(wxDialog&)>> inner;
    std::vector<std::string> seen;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_NO : wxID_OK;
        if (dynamic_cast<wxFileDialog*>(dialog) || !dialog->GetSizer())
            return wxID_CANCEL;
        const size_t depth = m_depth++;
        dialog->CallAfter([this, dialog, depth] {
            uitest::Pump(60);
            const std::string where = row + ", " + wxString(dialog->GetClassInfo()->GetClassName()).utf8_string() +
                                      " \"" + dialog->GetTitle().utf8_string() + "\"";
            seen.push_back(where);
            const wxRect area = DisplayWorkArea(dialog);
            const wxRect rect = dialog->GetScreenRect();
            EXPECT_TRUE(area.Contains(rect))
                << where << " at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                << " leaves the display's " << area.width << "x" << area.height;
            const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
            ExpectButtonsInside(dialog, *dialog, client.Intersect(area), where);
            if (auto* project = dynamic_cast<KivProjectDialog*>(dialog))
                CheckProjectDialog(*project, where);
            if (uitest::ScreenshotsAsked()) {
                wxString name = wxString::FromUTF8(row) + wxString::Format("-%zu.png", depth);
                name.Replace(" ", "_");
                name.Replace(">", "");
                uitest::SaveScreenshotIfAsked(name);
            }
            if (depth < inner.size())
                inner[depth](*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { --m_depth; }

private:
    size_t m_depth = 0;
};

struct Row {
    const char* name;
    std::function<void()> open;
    std::vector<std::function<void(wxDialog&)>> inner;
    size_t dialogs;  // how many the row shows
};

TEST(DialogsInDisplay, EveryDialogOpensInsideTheDisplayWithItsButtons)
{
    MyFrame& f = Frame();
    {
        uitest::Dialogs answered;
        ASSERT_FALSE(uitest::OpenGeneratedProject(f, {uitest::GeneratedText(200, 1)}).empty());
    }
    ASSERT_LE(DisplayWorkArea(&f).width, 1024);
    ASSERT_LE(DisplayWorkArea(&f).height, 768);
    // The alphabet with the longest note shipped, in a large font.
    size_t longest = 0;
    for (size_t i = 1; i < f.m_schemeNotes.size(); ++i)
        if (f.m_schemeNotes[i].length() > f.m_schemeNotes[longest].length())
            longest = i;
    f.m_project.alphabet = f.m_schemeNames[longest];
    f.m_project.notes = f.m_schemeNotes[longest];
    f.m_project.hint = f.m_schemeHints[longest];
    f.m_projectFont = wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS));
    f.m_project.font = &f.m_projectFont;
    f.m_keyText->ChangeValue("the");
    {
        uitest::Dialogs answered;
        Command(wxEVT_BUTTON, ID_LINE_BUTTON);
    }
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    wxLogMessage("a line for the log");
    f.m_filteredReferencesCheck->SetValue(true);
    f.m_filteredReferencesButton->Enable();
    const wxString unmarked = testenv::MakeTempDir("dialogs_in_display") + "/plain.txt";
    testenv::WriteFile(unmarked, "plain text\n");

    auto menu = [](int id) { return [id] { Command(wxEVT_MENU, id); }; };
    auto button = [](int id) { return [id] { Command(wxEVT_BUTTON, id); }; };
    auto click = [](int id) { return [id](wxDialog& d) { ClickIn(d, id); }; };
    const Row rows[] = {
        {"File > New", menu(wxID_NEW), {}, 1},
        {"View > Project", menu(ID_VIEW_PROJECT), {}, 1},
        {"Tools > Edit Project", menu(ID_TOOLS_EDIT_PROJECT), {}, 1},
        {"the encoding of an item",
         menu(ID_TOOLS_EDIT_PROJECT),
         {[unmarked](wxDialog& d) { static_cast<KivProjectDialog&>(d).filesencAppendToList(unmarked, ""); }},
         2},
        {"the reference letters", menu(ID_TOOLS_EDIT_PROJECT), {click(ID_PD_REFERENCE_LETTER)}, 2},
        {"the alphabet editor", menu(ID_TOOLS_EDIT_PROJECT), {click(ID_PD_EDIT_ALPHABET)}, 2},
        {"the font of the alphabet", menu(ID_TOOLS_EDIT_PROJECT), {click(ID_PD_EDIT_ALPHABET), click(ID_AE_FONT)}, 3},
        {"open an alphabet", menu(ID_TOOLS_EDIT_PROJECT), {click(ID_PD_EDIT_ALPHABET), click(ID_AE_OPEN)}, 3},
        {"save an alphabet", menu(ID_TOOLS_EDIT_PROJECT), {click(ID_PD_EDIT_ALPHABET), click(ID_AE_SAVE)}, 3},
        {"KeyWords", button(ID_KEYWORDS_BUTTON), {}, 1},
        {"the keys table", button(ID_KEYS_TABLE_BUTTON), {}, 1},
        {"Filtered References", button(ID_FILTERED_REFERENCES_BUTTON), {}, 1},
        {"View > Text", menu(ID_VIEW_TEXT), {}, 1},
        {"View > Log", menu(ID_VIEW_LOG), {}, 1},
        {"Tools > Options", menu(ID_TOOLS_OPTIONS), {}, 1},
        {"Tools > Copy Examples", menu(ID_TOOLS_COPY_EXAMPLES), {}, 1},
        {"Tools > Build Website", menu(ID_TOOLS_BUILD_WEBSITE), {}, 1},
    };
    for (const Row& r : rows) {
        Checker checker;
        checker.row = r.name;
        checker.inner = r.inner;
        r.open();
        EXPECT_EQ(checker.seen.size(), r.dialogs) << r.name;
    }
}

}  // namespace
