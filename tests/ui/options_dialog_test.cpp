// The options dialog on the real main window: clamped numbers, the Apply
// button's states, OK with and without "Save settings", Cancel after Apply
// and after a font change, and the Default button.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "app/ui/options_dialog.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/fontpicker.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>

namespace {

// The pointer is followed unchecked, so the application must have made its main window before a
// test calls this.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// The caller owns the dialog. Where a test assigns a second one to the same variable, the new
// dialog is built while the old one still exists, and the old one is deleted afterwards.
std::unique_ptr<OptionsDialog> OpenDialog()
{
    auto dialog = std::make_unique<OptionsDialog>(&Frame(), wxID_ANY, "Options for Commands");
    // The dialog is not shown here, so the init event that showing would send is sent by hand; the
    // tests read the controls straight after it.
    dialog->InitDialog();
    return dialog;
}

// The event goes straight to the dialog, not through the button, so a command is handled even
// while its button is disabled. The handler has finished when this returns, and results can be
// checked at once.
void Click(wxWindow& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Ticks or clears a box as the user does: the value, then its event.
void Tick(wxCheckBox* box, bool value)
{
    // SetValue sends no event of its own; without the one built below, the dialog's handlers would
    // not hear of the change.
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(value);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

// The stored value of an option (the store is the test's scratch file).
long Stored(const char* key)
{
    // A missing key reads as -12345, a number outside the values these tests store.
    return wxConfigBase::Get(true)->ReadLong(key, -12345);
}

TEST(OptionsDialog, NumbersOutsideTheirRangesAreShownAndStoredClamped)
{
    kivCONFIG& o = wxGetApp().m_options;
    // One number above each range: 150 comes down to 100 and 500 to 300, first in the controls
    // and, after Apply, in the options too.
    o.context = 150;
    o.wordlistWidth = 500;
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->m_contextSpin->GetValue(), 100);
    EXPECT_EQ(dialog->m_wordlistWidthSpin->GetValue(), 300);
    EXPECT_FALSE(dialog->m_applyButton->IsEnabled()) << "Apply starts disabled despite the text events";
    Tick(dialog->m_boldCheck, true);
    EXPECT_TRUE(dialog->m_applyButton->IsEnabled());
    // Gives the store a number to compare with after the click.
    wxGetApp().setConfig();
    const long storedContext = Stored("/options/Context");
    Click(*dialog, wxID_APPLY);
    EXPECT_EQ(Stored("/options/Context"), storedContext) << "Apply never writes the store";
    EXPECT_FALSE(dialog->m_applyButton->IsEnabled());
    EXPECT_EQ(o.context, 100);
    EXPECT_EQ(o.wordlistWidth, 300);
    EXPECT_TRUE(o.bold);

    // The lower end: -5 becomes 0. Nothing is edited this time, yet Apply still carries the shown
    // number into the options.
    o.context = -5;
    dialog = OpenDialog();
    EXPECT_EQ(dialog->m_contextSpin->GetValue(), 0);
    Click(*dialog, wxID_APPLY);
    EXPECT_EQ(o.context, 0);
}

TEST(OptionsDialog, OkWritesTheStoreOnlyWithSaveSettings)
{
    kivCONFIG& o = wxGetApp().m_options;
    wxGetApp().setConfig();
    const long before = Stored("/options/Context");

    auto dialog = OpenDialog();
    // Picks a number that differs from the stored one, so an unwanted write would show: a stored
    // 60 gives 42, a stored 42 gives 43.
    dialog->m_contextSpin->SetValue(static_cast<int>(before == 42 ? 43 : 42));
    Tick(dialog->m_saveSettingsCheck, false);
    Click(*dialog, wxID_OK);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(o.context, before == 42 ? 43 : 42);
    EXPECT_EQ(Stored("/options/Context"), before) << "the store is left as it was";

    dialog = OpenDialog();
    EXPECT_TRUE(dialog->m_saveSettingsCheck->GetValue()) << "every opening starts ticked";
}

TEST(OptionsDialog, KeywordByKAloneLeavesApplyAndOkStoresIt)
{
    kivCONFIG& o = wxGetApp().m_options;
    // Starts cleared, so that the tick below is a real change and Apply staying disabled means
    // something.
    o.kdot = false;
    auto dialog = OpenDialog();
    dialog->m_saveSettingsCheck->SetValue(true);
    Tick(dialog->m_kdotCheck, true);
    EXPECT_FALSE(dialog->m_applyButton->IsEnabled());
    Click(*dialog, wxID_OK);
    EXPECT_TRUE(o.kdot);
    EXPECT_EQ(Stored("/options/Kdot"), 1);
}

TEST(OptionsDialog, CancelKeepsAppliedValuesAndThePickedFont)
{
    kivCONFIG& o = wxGetApp().m_options;
    o.sepWordlist = "; ";
    const wxString face = o.defaultReferencesFacename;
    auto dialog = OpenDialog();
    dialog->m_sepWordlistText->SetValue(" | ");
    Click(*dialog, wxID_APPLY);
    // The size, 14, is what the check after Cancel looks for in the window's font.
    wxFont picked(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "DejaVu Sans");
    dialog->m_fontPicker->SetSelectedFont(picked);
    // Setting the picker's font from code sends no event, so the user's choice is imitated here.
    // Its handler changes the window's font at once, and Cancel does not take that back.
    wxFontPickerEvent changed(dialog->m_fontPicker, dialog->m_fontPicker->GetId(), picked);
    dialog->GetEventHandler()->ProcessEvent(changed);
    EXPECT_TRUE(dialog->m_applyButton->IsEnabled());
    Click(*dialog, wxID_CANCEL);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(o.sepWordlist, " | ");
    EXPECT_EQ(Frame().m_referencesFont->GetPointSize(), 14);
    EXPECT_EQ(o.defaultReferencesFacename, face) << "the record's face changes only with OK or Apply";
}

TEST(OptionsDialog, DefaultResetsControlsAndTheFixedFont)
{
    kivCONFIG& o = wxGetApp().m_options;
    // All three differ from the defaults, which are false, 60 and 0, so a reset can be seen in
    // each.
    o.replicates = true;
    o.context = 77;
    o.fontscalingexponent = 3;
    auto dialog = OpenDialog();
    EXPECT_TRUE(dialog->m_replicatesCheck->GetValue());
    // The box is hidden but still carries its option: it is filled on opening and reset by
    // Default.
    EXPECT_FALSE(dialog->m_replicatesCheck->IsShown());
    EXPECT_EQ(dialog->m_defaultSlider->GetValue(), 3);
    EXPECT_FALSE(dialog->m_currentSlider->IsEnabled());
    // Default changes the controls and the window's fixed font at once; the options wait for Apply
    // or OK.
    Click(*dialog, wxID_DEFAULT);
    EXPECT_TRUE(dialog->m_applyButton->IsEnabled());
    EXPECT_EQ(dialog->m_contextSpin->GetValue(), 60);
    EXPECT_EQ(dialog->m_projectsDirText->GetValue(), Kiv5App::DefaultProjectsDir());
    EXPECT_EQ(Frame().m_fixedFont->GetPointSize(), 10);
    EXPECT_EQ(Frame().m_fixedFont->GetFamily(), wxFONTFAMILY_TELETYPE);
    Click(*dialog, wxID_CANCEL);
    EXPECT_TRUE(o.replicates) << "Cancel discards the defaults";
    EXPECT_EQ(Frame().m_fixedFont->GetPointSize(), 10) << "the fixed font stays replaced";

    // Cancel threw the first reset away, so a new dialog repeats it and Apply then brings 77 to 60
    // and 3 to 0.
    dialog = OpenDialog();
    Click(*dialog, wxID_DEFAULT);
    Click(*dialog, wxID_APPLY);
    EXPECT_FALSE(o.replicates);
    EXPECT_EQ(o.context, 60);
    EXPECT_EQ(o.fontscalingexponent, 0);
}

// With TARVELO_SCREENSHOTS set to a folder, each page of the dialog is saved
// there as a PNG for a person to look at.
TEST(OptionsDialog, PagesCanBeLookedAt)
{
    // Null when the variable is unset; the test then ends after the page checks, with no window
    // shown.
    const char* folder = std::getenv("TARVELO_SCREENSHOTS");
    auto dialog = OpenDialog();
    ASSERT_EQ(dialog->m_notebook->GetPageCount(), 6u);
    EXPECT_EQ(dialog->m_notebook->GetPageText(5), "General");
    if (!folder)
        return;
    dialog->Show();
    for (size_t page : {0u, 1u, 5u}) {
        dialog->m_notebook->SetSelection(page);
        dialog->Raise();
        dialog->Refresh();
        dialog->Update();
        // Gives the window about half a second, 50 rounds of 10 ms, to be drawn before the
        // capture. Passing true lets a nested yield return quietly.
        for (int i = 0; i < 50; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        const wxString file = wxString::Format("%s/options_page%zu.png", folder, page);
        // Captures the whole screen, not the dialog alone, which is why the dialog is raised
        // first.
        const wxString command = "import -window root " + file;
        EXPECT_EQ(std::system(command.utf8_str()), 0) << command;
    }
    dialog->Hide();
}

}  // namespace
