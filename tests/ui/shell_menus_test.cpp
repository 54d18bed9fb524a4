// Menus with their ids, labels and accelerators, and the tool bar's order.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/toolbar.h>

#include <vector>

namespace {

// Compares the main window's menu bar and tool bar, position by position, with expected tables, so
// an added, removed or moved entry fails the test. Separators take a position of their own in both
// bars and are listed like the other entries. The last test closes the main window and leaves the
// application's frame pointer null, so tests that use the frame have to run before it.
constexpr int SEP = wxID_SEPARATOR;

// One expected menu entry. For a separator only the id is looked at; its text and key are not
// compared.
struct Item {
    int id;
    const char* text;   // the label without mnemonic and accelerator
    char key;           // Ctrl + key, or 0 for none
};

struct Menu {
    const char* title;
    std::vector<Item> items;
};

const std::vector<Menu>& ExpectedMenus()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Menu> menus = {
        {"File",
         {{wxID_NEW, "New", 'N'},
          {wxID_OPEN, "Open", 'O'},
          {SEP, "", 0},
          {wxID_SAVE, "Save", 'S'},
          {SEP, "", 0},
          {wxID_PRINT_SETUP, "Print_Setup", 'U'},
          {wxID_PREVIEW, "Preview", 'P'},
          {wxID_PRINT, "Print", 'R'},
          {SEP, "", 0},
          {wxID_EXIT, "Exit", 'X'}}},
        {"View",
         {{ID_VIEW_PROJECT, "Project", 0},
          {ID_VIEW_KEYWORDS, "KeyWords", 0},
          {ID_VIEW_KEYPAD, "KeyPad", 0},
          {ID_VIEW_TEXT, "Text", 0},
          {ID_VIEW_LOG, "Log", 0}}},
        {"Tools",
         {{ID_TOOLS_STOPLIST, "Apply a Stop List", 0},
          {SEP, "", 0},
          {ID_TOOLS_IMPORT_KEYS, "Import Keys Table", 0},
          {ID_TOOLS_EXPORT_KEYS, "Export Keys Table", 0},
          {ID_TOOLS_CLEAR_KEYS, "Clear Keys Table", 0},
          {SEP, "", 0},
          {ID_TOOLS_OPTIONS, "Options", 0},
          {ID_TOOLS_COPY_EXAMPLES, "Copy Examples", 0},
          {ID_TOOLS_BUILD_WEBSITE, "Build Website", 0},
          {ID_TOOLS_EDIT_PROJECT, "Edit Project", 0},
          {ID_TOOLS_IMPORT_KIV4, "Import KIV4project", 0},
          {ID_TOOLS_RUN, "Run", 0}}},
        {"Help",
         {{ID_HELP_CONTENTS, "Contents", 0},
          {ID_HELP_SEARCH, "Search For Help On...", 0},
          {ID_HELP_COPYRIGHT, "Copyright and Legals", 0},
          {SEP, "", 0},
          {ID_HELP_WEBSITE, "KIV Web Site", 0},
          {ID_HELP_UPDATES, "Check for updates", 0},
          {SEP, "", 0},
          {wxID_ABOUT, "About Tarvelo...", 'A'}}},
    };
    return menus;
}

TEST(Menus, IdsLabelsAndAcceleratorsAsInTheTable)
{
    wxMenuBar* bar = wxGetApp().m_mainFrame->GetMenuBar();
    const auto& menus = ExpectedMenus();
    // A wrong count ends the test here, since the loop below would otherwise index past the
    // shorter of the two lists.
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        // GetMenuLabel returns the label with its mnemonic mark, which GetLabelText strips before
        // the comparison.
        EXPECT_EQ(wxMenuItem::GetLabelText(bar->GetMenuLabel(m)), menus[m].title);
        wxMenu* menu = bar->GetMenu(m);
        const auto& items = menus[m].items;
        ASSERT_EQ(menu->GetMenuItemCount(), items.size()) << menus[m].title;
        for (size_t i = 0; i < items.size(); ++i) {
            wxMenuItem* item = menu->FindItemByPosition(i);
            // Adds the menu and the position counted from 0 to each failure: "File item 3" is
            // Save, because the separator before it counts.
            SCOPED_TRACE(wxString::Format("%s item %zu", menus[m].title, i).ToStdString());
            if (items[i].id == SEP) {
                EXPECT_TRUE(item->IsSeparator());
                continue;
            }
            EXPECT_EQ(item->GetId(), items[i].id);
            EXPECT_EQ(item->GetItemLabelText(), items[i].text);
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
            // GetAccel returns a new object that the caller owns, or null when the item has no
            // accelerator; the unique_ptr frees it on each way out of the loop body.
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (items[i].key == 0) {
                EXPECT_EQ(accel, nullptr);
                continue;
            }
            ASSERT_NE(accel, nullptr);
            EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
            EXPECT_EQ(accel->GetKeyCode(), items[i].key);
        }
    }
    // Only two View items carry a help text.
    EXPECT_EQ(bar->GetHelpString(ID_VIEW_PROJECT), "Project");
    EXPECT_EQ(bar->GetHelpString(ID_VIEW_KEYWORDS), "Keywords");
    // An unknown id would give an empty string too, but the loop above has already found this item
    // in the View menu.
    EXPECT_EQ(bar->GetHelpString(ID_VIEW_TEXT), "");
}

TEST(Menus, ToolBarToolsInOrderWithTheZoomSliderLast)
{
    MyFrame& frame = *wxGetApp().m_mainFrame;
    wxToolBar* bar = frame.m_toolBar;
    const int order[] = {wxID_NEW, wxID_OPEN, wxID_SAVE, SEP, wxID_PRINT, SEP, ID_VIEW_KEYPAD, SEP, ID_ZOOM_SLIDER};
    // Separators and the slider count as tools, which makes nine. The check stops the test before
    // GetToolByPos could return null for a missing position.
    ASSERT_EQ(bar->GetToolsCount(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (order[i] == SEP) {
            EXPECT_TRUE(tool->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(tool->GetId(), order[i]) << i;
        EXPECT_TRUE(tool->GetShortHelp().empty());
        // The slider is a control placed in the bar, so it has no bitmap to check.
        if (order[i] != ID_ZOOM_SLIDER) {
            EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << i;
        }
    }
    // Position 8 is the last of the nine, and it must hold the same slider object that the frame
    // keeps.
    EXPECT_EQ(bar->GetToolByPos(8)->GetControl(), frame.m_zoomSlider);
    EXPECT_EQ(frame.m_zoomSlider->GetMin(), 0);
    EXPECT_EQ(frame.m_zoomSlider->GetMax(), 5);
}

TEST(Menus, ExitClosesTheWindow)
{
    MyFrame* frame = wxGetApp().m_mainFrame;
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    frame->GetEventHandler()->ProcessEvent(exit);
    // A closed top-level window is deleted later, in idle time, so pending events and idle work
    // are run until the application's pointer is null. The limit of 100 rounds turns a window that
    // stays open into a failure instead of an endless wait. The local frame pointer must not be
    // used from here on.
    for (int i = 0; i < 100 && wxGetApp().m_mainFrame; ++i) {
        wxYield();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(wxGetApp().m_mainFrame, nullptr);
}

}  // namespace
