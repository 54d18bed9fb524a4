// The main window right after start-up: pages, bars, disabled project
// commands, starting states, fonts, temporary names and the alphabet list.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Returns a reference to the application's live window, not a copy, so what a test switches or
// selects here acts on the real controls.
MyFrame& Frame()
{
    MyFrame* frame = wxGetApp().m_mainFrame;
    EXPECT_NE(frame, nullptr);
    return *frame;
}

TEST(Startup, ShownWithFiveNamedPagesBarsAndIds)
{
    MyFrame& frame = Frame();
    EXPECT_TRUE(frame.IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), &frame);
    EXPECT_EQ(frame.GetTitle(), "Tarvelo 5.0");
    EXPECT_TRUE(frame.GetIcon().IsOk());

    // The count stops the test when it is wrong, because the loop below asks for the text of pages
    // 0 to 4 and must not go past the last one.
    ASSERT_EQ(frame.m_mainNotebook->GetPageCount(), 5u);
    const char* names[] = {"Concordance", "Word List", "Statistics", "Collocations", "Cooccurrence"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(frame.m_mainNotebook->GetPageText(i), names[i]);
    EXPECT_EQ(frame.m_mainNotebook->GetSelection(), 0);
    EXPECT_EQ(frame.m_mainNotebook->GetId(), ID_MAIN_NOTEBOOK);

    wxStatusBar* status = frame.GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetId(), ID_STATUSBAR);
    ASSERT_EQ(status->GetFieldsCount(), 4);
    // In a wxWidgets status bar a positive width is in pixels and a negative one is a share of
    // what remains. Fields 1 and 3 both have share 1, so with 480 pixels to divide, 20 and 60 are
    // taken first and each of them gets 200, borders aside.
    EXPECT_EQ(status->GetStatusWidth(0), 20);
    EXPECT_EQ(status->GetStatusWidth(1), -1);
    EXPECT_EQ(status->GetStatusWidth(2), 60);
    EXPECT_EQ(status->GetStatusWidth(3), -1);

    EXPECT_EQ(frame.GetToolBar(), frame.m_toolBar);
    EXPECT_EQ(frame.m_toolBar->GetId(), ID_TOOLBAR);
    // The page controls wait for a project.
    EXPECT_FALSE(frame.m_mainPanel->IsEnabled());
}

TEST(Startup, ProjectCommandsDisabledOthersEnabled)
{
    MyFrame& frame = Frame();
    wxMenuBar* bar = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // A menu's title has an enabled state of its own, apart from that of its items. All four menus
    // can therefore be opened although the table below expects many of their commands to be off.
    EXPECT_TRUE(bar->IsEnabledTop(0));
    EXPECT_TRUE(bar->IsEnabledTop(1));  // View: its log is there without a project
    EXPECT_TRUE(bar->IsEnabledTop(2));
    EXPECT_TRUE(bar->IsEnabledTop(3));

    const struct {
        int id;
        bool enabled;
    } items[] = {
        {wxID_NEW, true},           {wxID_OPEN, true},         {wxID_SAVE, false},
        {wxID_PRINT_SETUP, true},   {wxID_PREVIEW, false},     {wxID_PRINT, false},
        {wxID_EXIT, true},          {ID_TOOLS_STOPLIST, false}, {ID_TOOLS_IMPORT_KEYS, false},
        {ID_TOOLS_EXPORT_KEYS, false}, {ID_TOOLS_CLEAR_KEYS, false}, {ID_TOOLS_OPTIONS, true},
        {ID_TOOLS_COPY_EXAMPLES, true}, {ID_TOOLS_BUILD_WEBSITE, false}, {ID_TOOLS_EDIT_PROJECT, false},
        {ID_TOOLS_IMPORT_KIV4, true}, {ID_TOOLS_RUN, true},     {ID_HELP_CONTENTS, true},
        {wxID_ABOUT, true},         {ID_VIEW_PROJECT, false},  {ID_VIEW_KEYWORDS, false},
        {ID_VIEW_KEYPAD, false},    {ID_VIEW_TEXT, false},     {ID_VIEW_LOG, true},
    };
    // The menu bar finds an item by its id in whichever menu holds it, so the table needs no menu
    // names. A mismatch does not end the loop, and the id in the message tells which entry failed.
    for (const auto& item : items)
        EXPECT_EQ(bar->IsEnabled(item.id), item.enabled) << "menu item " << item.id;

    // The toolbar keeps its own state for an id it shares with the menu, so turning off the menu
    // item does not prove that the button is off. The expected values here agree with those of the
    // same ids above.
    const struct {
        int id;
        bool enabled;
    } tools[] = {{wxID_NEW, true}, {wxID_OPEN, true}, {wxID_SAVE, false}, {wxID_PRINT, false},
                 {ID_VIEW_KEYPAD, false}};
    for (const auto& tool : tools)
        EXPECT_EQ(frame.m_toolBar->GetToolEnabled(tool.id), tool.enabled) << "tool " << tool.id;

    // IsThisEnabled reads the control's own flag. IsEnabled would also be false for any child of a
    // disabled parent, so it could not show that these controls were turned off themselves.
    EXPECT_FALSE(frame.m_keyWordsButton->IsThisEnabled());
    EXPECT_FALSE(frame.m_referenceCodesText->IsThisEnabled());
    EXPECT_FALSE(frame.m_wordOrderCombo->IsThisEnabled());
}

TEST(Startup, EnablingSelectsTheConcordancePageAndTurnsCommandsOn)
{
    MyFrame& frame = Frame();
    // Starting from page 3 makes the check for page 0 meaningful: without this the notebook would
    // already be there and the test would pass even if MyEnable selected nothing.
    frame.m_mainNotebook->SetSelection(3);
    frame.m_mainPanel->Enable();
    frame.MyEnable(true);
    EXPECT_EQ(frame.m_mainNotebook->GetSelection(), 0);
    EXPECT_TRUE(frame.GetMenuBar()->IsEnabledTop(1));
    EXPECT_TRUE(frame.GetMenuBar()->IsEnabled(wxID_SAVE));
    EXPECT_TRUE(frame.GetMenuBar()->IsEnabled(ID_TOOLS_EDIT_PROJECT));
    EXPECT_TRUE(frame.m_toolBar->GetToolEnabled(ID_VIEW_KEYPAD));
    EXPECT_TRUE(frame.m_keyWordsButton->IsThisEnabled());

    // Disabling must lead back to page 0 as well, so the test moves away again, to page 2, before
    // the call.
    frame.m_mainNotebook->SetSelection(2);
    frame.MyEnable(false);
    EXPECT_EQ(frame.m_mainNotebook->GetSelection(), 0);
    EXPECT_FALSE(frame.GetMenuBar()->IsEnabled(wxID_PRINT));
    EXPECT_FALSE(frame.m_toolBar->GetToolEnabled(wxID_SAVE));
}

TEST(Startup, PageControlsInTheirStartingStates)
{
    MyFrame& frame = Frame();
    EXPECT_FALSE(frame.m_concordanceKeyWordsRadio->GetValue());
    EXPECT_TRUE(frame.m_matchPrefixRadio->GetValue());
    EXPECT_TRUE(frame.m_concordanceRadio->GetValue());
    EXPECT_FALSE(frame.m_indexRadio->GetValue());
    // IsShown reads the window's own flag and not whether its parents are visible, so controls on
    // pages that are not selected can be checked without turning to them.
    EXPECT_FALSE(frame.m_concordanceGauge->IsShown());
    EXPECT_EQ(frame.m_concordanceGauge->GetRange(), 100);
    EXPECT_FALSE(frame.m_keysTableLockButton->IsShown());
    EXPECT_FALSE(frame.m_concordanceStopButton->IsThisEnabled());
    EXPECT_EQ(frame.m_keyChoiceCombo->GetValue(), "Keys");
    EXPECT_EQ(frame.m_kwicSortCombo->GetSelection(), 0);
    EXPECT_EQ(frame.m_kwicButton->GetLabel(), "Kwic");
    EXPECT_EQ(frame.m_lineButton->GetLabel(), "Line");
    // The line-sort combo and the Stop button share one id, as do the KWIC
    // combo and the Collocations page.
    EXPECT_EQ(frame.m_lineSortCombo->GetId(), frame.m_concordanceStopButton->GetId());

    EXPECT_EQ(frame.m_wordOrderCombo->GetCount(), 6u);
    EXPECT_EQ(frame.m_wordOrderCombo->GetValue(), "Ascending Alphabetic Order");
    EXPECT_FALSE(frame.m_filteredReferencesButton->IsThisEnabled());
    EXPECT_TRUE(frame.m_filteredReferencesCheck->IsShown());

    EXPECT_TRUE(frame.m_wordListFrequenciesCheck->GetValue());
    EXPECT_TRUE(frame.m_wordListAllRadio->GetValue());
    EXPECT_EQ(frame.m_statisticsNotebook->GetPageCount(), 3u);
    EXPECT_EQ(frame.m_leftContextSpin->GetValue(), 4);
    EXPECT_EQ(frame.m_lowestPairFrequencySpin->GetMax(), 10000);
    EXPECT_EQ(frame.m_wordGapSpin->GetMax(), 10);
    EXPECT_TRUE(frame.m_gapUptoRadio->GetValue());
    // The box is ticked while it is hidden, so code that reads its value before it is ever shown
    // gets true.
    EXPECT_TRUE(frame.m_withRepetitionsCheck->GetValue());
    EXPECT_FALSE(frame.m_withRepetitionsCheck->IsShown());
    EXPECT_FALSE(frame.m_collocationsGauge->IsShown());
    EXPECT_FALSE(frame.m_cooccurrenceStopButton->IsThisEnabled());
}

TEST(Startup, FontsTemporaryNamesCodePagesAndAlphabets)
{
    MyFrame& frame = Frame();
    for (wxFont* font : {frame.m_textFont, frame.m_referencesFont, frame.m_fixedFont}) {
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->IsOk());
        EXPECT_EQ(font->GetPointSize(), 10);  // the default size 10 of the references
    }
    EXPECT_EQ(frame.m_textFontEncoding, wxFONTENCODING_ISO8859_1);
    // No project font yet: its users get the text font.
    EXPECT_EQ(frame.ProjectFont(), frame.m_textFont);
    // The encoding has to fall back together with the font, so that text is not drawn with one
    // font and converted for another.
    EXPECT_EQ(frame.ProjectFontEncoding(), frame.m_textFontEncoding);

    const Kiv5App& app = wxGetApp();
    // Of the nine paths only this one must exist already; the eight below are names with neither a
    // file nor a folder behind them yet.
    EXPECT_TRUE(wxFileName::FileExists(app.m_tempPath0));
    const wxString* names[] = {&app.m_tempPath1, &app.m_tempPath2, &app.m_tempPath3, &app.m_tempPath4,
                               &app.m_tempPath5, &app.m_tempPath6, &app.m_tempPath7, &app.m_tempPath8};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(names[i]->empty());
        EXPECT_FALSE(wxFileName::Exists(*names[i])) << *names[i];
        // The index is one less than the number in the member's name: i = 3 is m_tempPath4, the
        // last that must end in .htm, and i = 4 is m_tempPath5, the first that must not.
        EXPECT_EQ(names[i]->EndsWith(".htm"), i < 4) << *names[i];
    }
    // All in the program's own folder of the system's temporary folder,
    // named after its process and locked while it lives.
    const wxString dir = wxFileName(app.m_tempPath0).GetPath();
    // The folder's path has no separator at its end, so wxFileName takes its last part as a file
    // name. GetPath then gives the parent folder, and GetFullName gives the folder's own name,
    // which for process 4321 starts with .tarvelo-4321-.
    EXPECT_EQ(wxFileName(dir).GetPath(), wxFileName::GetTempDir());
    EXPECT_TRUE(wxFileName(dir).GetFullName().StartsWith(wxString::Format(".tarvelo-%d-", ::getpid()))) << dir;
    const int fd = ::open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // This check keeps the next one honest: with a descriptor of -1 flock would fail too, and the
    // lock would seem to be held.
    EXPECT_GE(fd, 0);
    // A flock lock belongs to the open file description, so this second opening of the folder
    // conflicts with the program's lock even within one process. LOCK_NB makes the call fail at
    // once instead of waiting for a lock that is kept while the program lives.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "its lock is not held";
    ::close(fd);

    // The number itself is the key to the name, so 204 must give CP1251 and 255 CP437 whatever
    // lies between them.
    EXPECT_EQ(frame.m_charsetEncodingNames[0], "CP1252");
    EXPECT_EQ(frame.m_charsetEncodingNames[204], "CP1251");
    EXPECT_EQ(frame.m_charsetEncodingNames[255], "CP437");
    EXPECT_EQ(frame.m_charsetEncodingNames[1], "ISO8859_1");

    EXPECT_FALSE(frame.m_schemeNames.empty());
    // A scheme's name and its coding are kept in separate lists, so adding to one without the
    // other breaks this check.
    EXPECT_EQ(frame.m_schemeNames.size(), frame.m_schemeCodings.size());
    EXPECT_EQ(frame.m_zoomStep, 0);
    EXPECT_EQ(frame.m_zoomSlider->GetValue(), 0);
    EXPECT_EQ(frame.m_highlightBackground, wxColour(255, 255, 204));
    EXPECT_TRUE(frame.m_logText.empty());
    EXPECT_TRUE(wxGetApp().m_appFont.IsOk());
}

}  // namespace
