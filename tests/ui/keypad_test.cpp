// The on-screen keypad on the real main window: one instance, its ranges
// and pages, the read-outs, and typing into the keypad target.

#include "alphabet/alphabet_model.h"
#include "alphabet/ui/key_pages.h"
#include "alphabet/ui/keypad_frame.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// Every test works on this one main window, so what a test changes there (zoom, keypad target,
// field texts) is still set when the next one starts.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Sends the menu command, whose handler runs before ProcessEvent returns, then looks for the
// keypad among the frame's children. A closed keypad stays in that list until it is deleted at
// idle time, so one scheduled for destruction is skipped. Returns null when no live keypad is
// found.
ViewKeypadFrame* OpenKeypad()
{
    wxCommandEvent command(wxEVT_MENU, ID_VIEW_KEYPAD);
    Frame().GetEventHandler()->ProcessEvent(command);
    for (wxWindow* child : Frame().GetChildren())
        if (auto* keypad = dynamic_cast<ViewKeypadFrame*>(child); keypad && !wxTheApp->IsScheduledForDestruction(keypad))
            return keypad;
    return nullptr;
}

// Sends the button event straight to the window, without mouse or focus. As a command event it
// climbs to the parents if the window itself does not handle it.
void Click(wxWindow* window)
{
    wxCommandEvent click(wxEVT_BUTTON, window->GetId());
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
}

// The key of a code point of the range shown.
wxWindow* KeyOf(ViewKeypadFrame* keypad, long code)
{
    // A range has 1024 codes on four pages of 256. Code 1536 gives index 512 and page 2; 0x1FFFF
    // gives index 1023 and page 3. The range of the code must have been selected before, since the
    // remainder alone does not tell it.
    const int index = static_cast<int>(code % 1024);
    keypad->m_kpKeys->EnsurePage(index / 256);
    return keypad->m_kpKeys->Key(index);
}

void SelectRange(ViewKeypadFrame* keypad, int range)
{
    // SetSelection sends no event, so the event a user's choice would cause is sent by hand below.
    keypad->m_kpRangeCombo->SetSelection(range);
    wxCommandEvent select(wxEVT_COMBOBOX, keypad->m_kpRangeCombo->GetId());
    select.SetEventObject(keypad->m_kpRangeCombo);
    keypad->m_kpRangeCombo->GetEventHandler()->ProcessEvent(select);
}

// Counts live keypads by adding the bool of each test as 0 or 1. As in OpenKeypad, those waiting
// for deletion do not count.
int KeypadCount()
{
    int count = 0;
    for (wxWindow* child : Frame().GetChildren())
        count += dynamic_cast<ViewKeypadFrame*>(child) != nullptr && !wxTheApp->IsScheduledForDestruction(child);
    return count;
}

TEST(Keypad, OneInstanceOnRangeZeroWithoutAProjectFont)
{
    // Precondition of the face name check below: without a project font the keypad names the face
    // of the frame's text font.
    ASSERT_EQ(Frame().m_project.font, nullptr);
    ViewKeypadFrame* keypad = OpenKeypad();
    ASSERT_NE(keypad, nullptr);
    EXPECT_TRUE(keypad->IsShown());
    EXPECT_EQ(keypad->m_kpFaceNameText->GetValue(), Frame().m_textFont->GetFaceName());
    // 128 ranges of 1024 codes cover 0 to 131071 (1FFFF); the last one starts at 127 * 1024 =
    // 130048.
    EXPECT_EQ(keypad->m_kpRangeCombo->GetCount(), 128u);
    EXPECT_EQ(keypad->m_kpRangeCombo->GetString(0), "0-1023(0-3FF)");
    EXPECT_EQ(keypad->m_kpRangeCombo->GetString(127), "130048-131071(1FC00-1FFFF)");
    EXPECT_EQ(keypad->m_kpNotebook->GetPageText(0), "0-255(0-FF)");
    EXPECT_EQ(keypad->m_kpNotebook->GetSelection(), 0);
    EXPECT_FALSE(keypad->m_kpEncodingText->IsShown());
    EXPECT_EQ(KeyOf(keypad, 'A')->GetSize(), wxSize(35, 35));

    // Range 2 and page 1 differ from what a new keypad shows, so the checks below can tell the old
    // window from a rebuilt one.
    SelectRange(keypad, 2);
    keypad->m_kpNotebook->SetSelection(1);
    EXPECT_EQ(OpenKeypad(), keypad);
    EXPECT_EQ(KeypadCount(), 1);
    EXPECT_EQ(keypad->m_kpRangeCombo->GetSelection(), 2);  // shown as it was
    EXPECT_EQ(keypad->m_kpNotebook->GetSelection(), 1);

    // A screenshot is taken only when the environment names a directory for it; an ordinary run
    // skips this block.
    if (const char* dir = std::getenv("TARVELO_SCREENSHOT_DIR")) {
        keypad->Raise();
        keypad->OnEnterWindow(0x0915);
        // The window has to be painted before the external command captures the screen, hence the
        // event rounds and the wait.
        for (int i = 0; i < 20; ++i)
            wxTheApp->Yield(true);
        wxMilliSleep(1500);
        wxTheApp->Yield(true);
        EXPECT_EQ(std::system((wxString("import -window root ") + dir + "/keypad.png").utf8_str()), 0);
    }

    // Closed and opened again: a new keypad on range 0.
    Click(keypad->FindWindow(wxID_CLOSE));
    // Idle processing deletes the closed window; before that it could still be found by its id.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxWindow::FindWindowById(ID_KEYPAD_FRAME), nullptr);
    keypad = OpenKeypad();
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->m_kpRangeCombo->GetSelection(), 0);
    EXPECT_EQ(keypad->m_kpNotebook->GetPageText(0), "0-255(0-FF)");
}

TEST(Keypad, AllSixteenColumnsOfKeysAreInSight)
{
    ViewKeypadFrame* keypad = OpenKeypad();
    ASSERT_NE(keypad, nullptr);
    // A few rounds of events let the layout settle before positions are measured.
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    const wxWindow* page = keypad->m_kpNotebook->GetPage(0);
    // The page's client area is turned into screen coordinates, the same system as the keys'
    // GetScreenRect.
    const wxRect inSight(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    for (long code : {0L, 15L}) {  // the first and the last column of the first row
        const wxRect key = KeyOf(keypad, code)->GetScreenRect();
        EXPECT_TRUE(inSight.Contains(key)) << "key " << code << " at " << key.x - inSight.x << " of a page "
                                           << inSight.width << " wide";
    }
    Click(keypad->FindWindow(wxID_CLOSE));
    wxTheApp->ProcessIdle();
}

TEST(Keypad, ARangeChangeShowsItsFirstPageAndReadoutsStay)
{
    ViewKeypadFrame* keypad = OpenKeypad();
    keypad->m_kpNotebook->SetSelection(2);
    // The read-out gives the code in decimal and then in hexadecimal. The lock button is hidden
    // while a key is entered and comes back on leaving.
    keypad->OnEnterWindow('A');
    EXPECT_EQ(keypad->m_kpKeyCodeText->GetValue(), "65 41");
    EXPECT_EQ(keypad->m_kpKeyCharButton->GetLabel(), "A");
    EXPECT_FALSE(keypad->m_kpLockButton->IsShown());
    keypad->OnLeaveWindow();
    EXPECT_TRUE(keypad->m_kpLockButton->IsShown());

    // Page 2 was selected, so selection 0 afterwards shows that the range change reset it. Page 2
    // of range 1 starts at 1024 + 2 * 256 = 1536.
    SelectRange(keypad, 1);
    EXPECT_EQ(keypad->m_kpNotebook->GetSelection(), 0);
    EXPECT_EQ(keypad->m_kpNotebook->GetPageText(2), "1536-1791(600-6FF)");
    EXPECT_EQ(keypad->m_kpKeyCodeText->GetValue(), "65 41");
    // Row 0, column 0 of page 2 of range 1.
    wxWindow* key = KeyOf(keypad, 1536);
    // A real enter event on the key, unlike the direct OnEnterWindow call above, also checks that
    // the key reports its code with the range's offset.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetEventObject(key);
    key->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(keypad->m_kpKeyCodeText->GetValue(), "1536 600");
    EXPECT_EQ(static_cast<wxButton*>(key)->GetLabel(), wxString(wxUniChar(1536)));

    SelectRange(keypad, 127);
    // 127 * 1024 + 3 * 256 = 130816.
    EXPECT_EQ(keypad->m_kpNotebook->GetPageText(3), "130816-131071(1FF00-1FFFF)");

    // A range chosen at zoom step 2 has keys of 50 pixels.
    Frame().myslider(2);
    SelectRange(keypad, 0);
    EXPECT_EQ(KeyOf(keypad, 'A')->GetSize(), wxSize(50, 50));
    // The zoom belongs to the shared main window and is put back for the tests that follow.
    Frame().myslider(0);
    keypad->Destroy();
}

TEST(Keypad, TheCodeReadoutShowsFiveDigitCodePointsWhole)
{
    // The zoom is set before the keypad is opened, so each step measures a newly built field.
    for (int zoom : {0, 2}) {
        Frame().myslider(zoom);
        ViewKeypadFrame* keypad = OpenKeypad();
        ASSERT_NE(keypad, nullptr);
        wxTextCtrl* field = keypad->m_kpKeyCodeText;
        // Both codes take six decimal and five hexadecimal digits, such as 131071 and 1FFFF.
        for (long code : {0x1F431L, 0x1FFFFL}) {
            keypad->OnEnterWindow(code);
            const wxString text = field->GetValue();
            EXPECT_EQ(text, KeypadCodeReadout(code));
            // GetSizeFromTextSize adds the field's borders and margins to the width of the text,
            // so whole control widths are compared.
            EXPECT_GE(field->GetSize().x, field->GetSizeFromTextSize(field->GetTextExtent(text)).x)
                << text << " at zoom step " << zoom;
        }
        keypad->Destroy();
        // Completes the deletion before the next zoom step opens its own keypad.
        wxTheApp->ProcessIdle();
    }
    Frame().myslider(0);
}

TEST(Keypad, KeysTypeIntoTheTargetField)
{
    MyFrame& f = Frame();
    ViewKeypadFrame* keypad = OpenKeypad();
    // Target 0: nothing is written anywhere.
    f.m_keypadTarget = 0;
    Click(KeyOf(keypad, 'A'));
    // This also relies on the four fields being empty when the test starts.
    for (wxTextCtrl* field : {f.m_keyText, f.m_firstWordText, f.m_secondWordText, f.m_referenceCodesText})
        EXPECT_EQ(field->GetValue(), "");

    f.m_keypadTarget = 1;
    Click(KeyOf(keypad, 'A'));
    Click(KeyOf(keypad, 'B'));
    EXPECT_EQ(f.m_keyText->GetValue(), "AB");
    EXPECT_EQ(f.m_keyText->GetInsertionPoint(), 2);
    // The frame keeps its own copy of the insertion point, which must move along with the field's.
    EXPECT_EQ(f.m_keyTextInsertionPoint, 2);

    // A selection is replaced and the insertion point follows the character.
    f.m_keypadTarget = 3;
    f.m_secondWordText->ChangeValue("xyz");
    // Selects "xy"; the typed Q takes its place, which leaves "Qz" with the insertion point after
    // one character.
    f.m_secondWordText->SetSelection(0, 2);
    Click(KeyOf(keypad, 'Q'));
    EXPECT_EQ(f.m_secondWordText->GetValue(), "Qz");
    EXPECT_EQ(f.m_word2InsertionPoint, 1);
    EXPECT_EQ(f.m_secondWordText->GetInsertionPoint(), 1);

    // A character beyond the Basic Multilingual Plane.
    SelectRange(keypad, 127);
    // Target 2 is the first word field, which no key has typed into before in this test.
    f.m_keypadTarget = 2;
    Click(KeyOf(keypad, 0x1FFFF));
    EXPECT_EQ(f.m_firstWordText->GetValue(), wxString(wxUniChar(0x1FFFF)));
    keypad->Destroy();
}

}  // namespace
