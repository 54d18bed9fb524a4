// The keywords dialog, the keys table, the references dialog, the text view,
// the stop list and View > Log on the real main window. Each dialog really
// runs modally; the test works it from inside its modal loop and closes it
// with the clicks a user would make.

#include "analysis_fixture.h"
#include "app/log_text.h"
#include "app/ui/file_choice.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "concordance/reference_filters.h"
#include "concordance/ui/keys_table_dialog.h"
#include "concordance/ui/references_dialog.h"
#include "output/ui/text_view_dialog.h"
#include "support/test_env.h"
#include "vocabulary/ui/keywords_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>

namespace {

// The one main window of the program; project, fields and settings changed by a test stay changed
// for the next, so tests set up what they depend on.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Lets the dialogs of the program run: `onDialog` gets the program's own
// dialogs once they are shown; message boxes are recorded and answered OK;
// the file choices take the queued paths (cancelled when none is left).
class Responder : public wxModalDialogHook {
public:
    // Both the modal hook and the file chooser are global to the program, so a Responder takes
    // effect from here until it is destroyed. It must outlive the dialogs it answers.
    Responder()
    {
        Register();
        // The arguments are ignored: one queue serves the choices to open and to save alike, so
        // paths must be queued in the order the program will ask for them.
        SetTextFileChooser([this](bool, const wxString&) {
            if (paths.empty())
                return wxString();
            const wxString path = paths.front();
            paths.pop_front();
            return path;
        });
    }
    ~Responder() override
    {
        // The chooser holds a pointer to this object and must be gone before the object is.
        SetTextFileChooser(nullptr);
        Unregister();
    }

    // Looked up when the dialog's callback runs, so a test can assign a new one between two
    // dialogs. While it is empty, dialogs are cancelled.
    std::function<void(wxDialog&)> onDialog;
    std::deque<wxString> paths;
    // Texts of the message boxes in the order they came up, kept so that a test can check both
    // their number and their wording.
    std::vector<wxString> messages;
    // Counts the program's own dialogs; message boxes return earlier and are not included.
    int dialogs = 0;

protected:
    // Called by wxWidgets before a dialog is shown modally. A result other than wxID_NONE becomes
    // the result of ShowModal and the dialog is not shown; wxID_NONE lets it run.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        ++dialogs;
        // CallAfter queues the work, and the dialog's modal loop then carries it out. Called
        // directly, it would run before the dialog is shown, and EndModal would have no loop to
        // end.
        if (onDialog)
            dialog->CallAfter([this, dialog] { onDialog(*dialog); });
        else
            dialog->CallAfter([dialog] { dialog->EndModal(wxID_CANCEL); });
        return wxID_NONE;
    }
    // The base class requires it; there is nothing to do when a dialog ends.
    void Exit(wxDialog*) override {}
};

// Sends the event to the dialog, not to the button, so it reaches a handler of the dialog for that
// id. The button's enabled state is not consulted.
void Click(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

// Presses a button of the main window. If the handler opens a modal dialog, this returns after
// that dialog has closed, so checks after it see the final state.
void Press(int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    Frame().GetEventHandler()->ProcessEvent(event);
}

// Like Press, for a menu command: it returns when the command and its modal dialog are done.
void Menu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    Frame().GetEventHandler()->ProcessEvent(event);
}

void Shoot(const char* name)
{
    const char* dir = std::getenv("TARVELO_SCREENSHOT_DIR");
    if (!dir)
        return;
    // Time for the dialog to be painted before the external command captures the screen.
    uitest::Pump(1500);
    const wxString shot = wxString(dir) + "/" + name;
    EXPECT_EQ(std::system((wxString("import -window root ") + shot).utf8_str()), 0);
}

wxString Fixture(const char* name)
{
    return testenv::Fixture(wxString("vocabulary/fixtures/") + name);
}

// A project of four different words: alpha and beta occur twice, gamma and delta once. A failed
// assertion leaves this helper but not the test that called it.
void OpenWords()
{
    ASSERT_FALSE(uitest::OpenGeneratedProject(Frame(), {"alpha beta gamma delta\nalpha beta\n"}).empty());
}

// The project's vocabulary made n words "w000000" ..., each with the
// frequency and the keyword state given by its number.
void SetVocabulary(size_t n, const std::function<int(size_t)>& frequency, const std::function<int(size_t)>& required)
{
    // The three arrays run in parallel: index i means the same word in each, so they are emptied
    // and filled together.
    project& p = Frame().m_project;
    p.vocabWords.clear();
    p.vocabFreqs.clear();
    p.vocabRequired.clear();
    // Alloc reserves room without adding elements; the loop adds them.
    p.vocabWords.Alloc(n);
    for (size_t i = 0; i < n; ++i) {
        // The padding to six digits makes alphabetical order equal to number order, so row i of
        // the vocabulary is word i.
        p.vocabWords.Add(wxString::Format("w%06zu", i));
        p.vocabFreqs.Add(frequency(i));
        p.vocabRequired.Add(required(i));
    }
}

TEST(KeywordsDialog, TicksByPatternCommitOnOkAndCancelRestores)
{
    OpenWords();
    MyFrame& f = Frame();
    const wxArrayString vocabulary = f.m_project.vocabWords;
    ASSERT_EQ(vocabulary.size(), 4u);
    // Cleared first, so that finding it set after OK shows the dialog's commit did it.
    f.m_collocationsStale = false;
    const wxColour before = f.m_keyWordsButton->GetForegroundColour();
    Responder r;
    // The cast to a reference throws if some other dialog has come up, so a wrong dialog cannot
    // pass unnoticed.
    r.onDialog = [](wxDialog& d) {
        auto& k = dynamic_cast<KeyWordsRequiredDialog&>(d);
        // All four words start ticked, so both counts agree before anything is cleared.
        EXPECT_EQ(k.m_vocabularyCountText->GetValue(), "4 words");
        EXPECT_EQ(k.m_keywordCountText->GetValue(), "4 words");
        EXPECT_EQ(k.m_keywordList->GetItemCount(), 4u);
        Click(k, ID_KWD_CLEAR);
        EXPECT_EQ(k.m_keywordList->GetItemCount(), 0u);
        // Among the four words only gamma begins with g, so one word is ticked after the clear.
        k.m_prefixText->SetValue("g");
        Click(k, ID_KWD_PREFIX_DO);
        EXPECT_EQ(k.m_keywordCountText->GetValue(), "1 words");
        // The frequency field keeps digits only.
        k.m_freqGreaterText->SetValue("1a2");
        // The letter between the digits is dropped and the digits close up.
        EXPECT_EQ(k.m_freqGreaterText->GetValue(), "12");
        Click(k, wxID_OK);
    };
    Press(ID_KEYWORDS_BUTTON);
    EXPECT_EQ(r.dialogs, 1);
    // The summary gives ticked words, vocabulary size and the ticked words themselves, each
    // followed by a comma.
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "1/4 words: gamma,");
    EXPECT_EQ(f.m_keyWordsButton->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_NE(before, wxColour(255, 0, 0));
    EXPECT_TRUE(f.m_collocationsStale);
    EXPECT_EQ(f.m_project.requiredWords.size(), 1u);

    // Cancel after changes leaves everything as it was.
    r.onDialog = [](wxDialog& d) {
        // Selects every vocabulary word and ticks the selection; had this been kept, the summary
        // would no longer read 1/4.
        Click(d, ID_KWD_VOCAB_ALL);
        Click(d, ID_KWD_SELECTION);
        Click(d, wxID_CANCEL);
    };
    Menu(ID_VIEW_KEYWORDS);
    EXPECT_EQ(r.dialogs, 2);
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "1/4 words: gamma,");
    // After Cancel each word's state must again be a plain 0 or 1.
    for (long state : f.m_project.vocabRequired)
        EXPECT_TRUE(state == 0 || state == 1);
    EXPECT_EQ(f.m_project.requiredWords.size(), 1u);
}

TEST(KeywordsDialog, RowsAreAsTallAsTheProjectFontNeedsAndNeverLessThanBefore)
{
    // Each word is drawn whole in its row, in the project font at the zoom;
    // a small font keeps the rows at 15 pixels times the zoom.
    ASSERT_FALSE(uitest::OpenGeneratedProject(Frame(), {"Gypsy jolly quilt\n"}).empty());
    MyFrame& f = Frame();
    struct Case {
        int points;
        int zoomStep;
        int leastHeight;  // 15 pixels times the zoom
    };
    // At zoom step 2 the least height is 15 * 1.4 = 21 pixels.
    const Case cases[] = {{8, 0, 15}, {14, 0, 15}, {14, 2, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " pt at zoom step " << c.zoomStep);
        // The project points to the frame's own font member, not to a local one, so the pointer
        // stays valid after the test.
        f.m_projectFont = wxFont(wxFontInfo(c.points).Family(wxFONTFAMILY_SWISS));
        f.m_project.font = &f.m_projectFont;
        // Setting the slider's value sends no event, so the zoom is applied by the slider event
        // sent after it.
        f.m_zoomSlider->SetValue(c.zoomStep);
        wxCommandEvent moved(wxEVT_SLIDER, ID_ZOOM_SLIDER);
        moved.SetInt(c.zoomStep);
        f.m_zoomSlider->HandleWindowEvent(moved);
        // A new Responder for each case, so its dialog count starts at 0 again.
        Responder r;
        r.onDialog = [&](wxDialog& d) {
            auto& k = dynamic_cast<KeyWordsRequiredDialog&>(d);
            uitest::Pump(100);
            // The casts bring both pointers to KeyList*, so one loop can measure both lists.
            for (KeyList* list : {static_cast<KeyList*>(k.m_vocabularyList), static_cast<KeyList*>(k.m_keywordList)}) {
                ASSERT_EQ(list->GetItemCount(), 3u);
                // The pitch is the distance between the tops of two neighbouring rows. The next
                // check, that a row is as high as the pitch, rules out gaps and overlaps.
                const int pitch = list->GetItemRect(1).y - list->GetItemRect(0).y;
                EXPECT_EQ(list->GetItemRect(0).height, pitch);
                wxClientDC dc(list);
                // Measures with the scaled project font, so the texts have the size at which the
                // rows must hold them.
                dc.SetFont(f.ScaledProjectFont());
                int tallest = 0;
                for (size_t n = 0; n < list->GetItemCount(); ++n)
                    tallest = std::max(tallest, dc.GetTextExtent(list->OnGetItem(n)).y);
                EXPECT_GE(pitch, tallest);
                EXPECT_GE(pitch, c.leastHeight);
                // Where the tallest word fits the least height, the row must have exactly that
                // height; with a larger font only the lower bounds above apply.
                if (tallest <= c.leastHeight) {
                    EXPECT_EQ(pitch, c.leastHeight);  // no taller than before where the font fits
                }
            }
            uitest::SaveScreenshotIfAsked(wxString::Format("keywords_%dpt_zoom%d.png", c.points, c.zoomStep));
            Click(k, wxID_CANCEL);
        };
        Menu(ID_VIEW_KEYWORDS);
        EXPECT_EQ(r.dialogs, 1);
    }
}

TEST(KeywordsDialog, ImportsAndExportFromTheDialog)
{
    OpenWords();
    MyFrame& f = Frame();
    Responder r;
    const wxString exported = testenv::MakeTempDir("kwd_export") + "/keywords.txt";
    // The queue follows the order of the clicks below: Replace takes the word list, Export the
    // file to write.
    r.paths = {Fixture("words_after_empty_line.txt"), exported};
    r.onDialog = [](wxDialog& d) {
        auto& k = dynamic_cast<KeyWordsRequiredDialog&>(d);
        Click(k, ID_KWD_REPLACE);
        EXPECT_EQ(k.m_keywordCountText->GetValue(), "3 words");
        Click(k, ID_KWD_EXPORT);
        Click(k, wxID_OK);
    };
    Menu(ID_VIEW_KEYWORDS);
    // The vocabulary is in alphabetical order.
    EXPECT_EQ(testenv::ReadFile(exported), "beta\ndelta\ngamma\n");
    // The three words come in vocabulary order; alpha stays unticked.
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "3/4 words: beta,delta,gamma,");
}

TEST(KeywordsDialog, LargeVocabularyOpensAndShowsTheTickedWordsAtItsEnd)
{
    OpenWords();
    MyFrame& f = Frame();
    // Large enough for a slow fill of the lists to be noticed when the dialog opens.
    const size_t n = 150000;
    // Ticks the last three words, w149997 to w149999. The condition is written i + 3 >= n because
    // n - 3 would wrap around for an unsigned n below 3.
    SetVocabulary(
        n, [](size_t) { return 1; }, [n](size_t i) { return i + 3 >= n ? 1 : 0; });
    Responder r;
    r.onDialog = [n](wxDialog& d) {
        auto& k = dynamic_cast<KeyWordsRequiredDialog&>(d);
        EXPECT_EQ(k.m_vocabularyList->GetItemCount(), n);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), 3u);
        EXPECT_EQ(k.m_keywordList->OnGetItem(0), "w149997");
        EXPECT_EQ(k.m_keywordCountText->GetValue(), "3 words");
        k.m_vocabularyList->ScrollToRow(n - 1);
        uitest::Pump(100);
        // The first visible row must lie among the last 100, so the list really scrolled to its
        // end.
        EXPECT_GT(k.m_vocabularyList->GetVisibleRowsBegin(), n - 100);
        EXPECT_TRUE(k.m_vocabularyList->IsVisible(n - 1));
        EXPECT_TRUE(k.m_keywordList->IsVisible(2));
        // Selection follows the word: select the last, untick it by
        // double-click, tick it again; it comes back selected.
        k.m_keywordList->Select(2, true);
        // The id says which list was double-clicked and the event's integer gives the row. Row 2
        // of the ticked list is w149999.
        wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, ID_KWD_TICKED_LIST);
        dclick.SetInt(2);
        k.GetEventHandler()->ProcessEvent(dclick);
        EXPECT_EQ(k.m_keywordList->GetItemCount(), 2u);
        // The same word has another row here: n - 1 in the vocabulary list against 2 in the ticked
        // list.
        wxCommandEvent tick(wxEVT_LISTBOX_DCLICK, ID_KWD_VOCAB_LIST);
        tick.SetInt(static_cast<int>(n - 1));
        k.GetEventHandler()->ProcessEvent(tick);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), 3u);
        // Its row left the list in between, so the selection must have been remembered by word and
        // not by row.
        EXPECT_TRUE(k.m_keywordList->IsSelected(2));
        Shoot("keywords_dialog.png");
        Click(k, wxID_OK);
    };
    Menu(ID_VIEW_KEYWORDS);
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "3/150000 words: w149997,w149998,w149999,");
}

// A click on a row of a list, on the screen, with Ctrl or Shift held if
// asked.
void ClickRow(KeyList& list, size_t row, int modifier = 0)
{
    // The rectangle is in the list's client coordinates and the simulator needs screen ones. The
    // click goes 10 pixels in from the left, at half the row's height.
    const wxRect rect = list.GetItemRect(row);
    wxUIActionSimulator sim;
    sim.MouseMove(list.ClientToScreen(wxPoint(rect.x + 10, rect.y + rect.height / 2)));
    // Lets the pointer's move be handled before the click follows.
    uitest::Pump(50);
    if (modifier)
        sim.KeyDown(modifier);
    // The modifier is held only around the click; left down, it would change the meaning of the
    // clicks and keys that follow.
    sim.MouseClick();
    if (modifier)
        sim.KeyUp(modifier);
    uitest::Pump(100);
}

// Walks the selection with the list's cookie, which carries the position from one call to the
// next. The rows come in ascending order, and an empty selection gives an empty vector.
std::vector<size_t> SelectedRows(const KeyList& list)
{
    std::vector<size_t> rows;
    unsigned long cookie = 0;
    for (int row = list.GetFirstSelected(cookie); row != wxNOT_FOUND; row = list.GetNextSelected(cookie))
        rows.push_back(static_cast<size_t>(row));
    return rows;
}

// Both lists select as a list box of several does, by mouse and by keys;
// the ticked list keeps its selection by word through Add by and Remove by
// and stays where it was scrolled.
TEST(KeywordsDialog, ListsSelectByClicksAndKeysAndKeepTheSelectionThroughAddAndRemove)
{
    OpenWords();
    MyFrame& f = Frame();
    const size_t n = 3000;
    // Even numbers get frequency 1 and odd ones 2, so a frequency picks out exactly half of the
    // 3000 words. No word is ticked at the start.
    SetVocabulary(
        n, [](size_t i) { return 1 + static_cast<int>(i % 2); }, [](size_t) { return 0; });
    Responder r;
    r.onDialog = [n](wxDialog& d) {
        auto& k = dynamic_cast<KeyWordsRequiredDialog&>(d);
        uitest::Pump(200);
        KeyList& vocabulary = *k.m_vocabularyList;
        ClickRow(vocabulary, 2);
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{2}));
        // The Ctrl click adds row 5 and also makes it the row from which the Shift click below
        // extends; row 2 then drops out.
        ClickRow(vocabulary, 5, WXK_CONTROL);
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{2, 5}));
        ClickRow(vocabulary, 8, WXK_SHIFT);  // from the row last clicked
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{5, 6, 7, 8}));
        // Ctrl on a selected row takes it out of the selection but leaves it the current row, from
        // which the keys below start.
        ClickRow(vocabulary, 6, WXK_CONTROL);
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{5, 7, 8}));
        wxUIActionSimulator keys;
        // Down moves from row 6 to row 7 and selects that row alone.
        keys.Char(WXK_DOWN);
        uitest::Pump(100);
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{7}));
        // With Shift the selection is extended from row 7 to row 8.
        keys.Char(WXK_DOWN, wxMOD_SHIFT);
        uitest::Pump(100);
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{7, 8}));
        // With Ctrl, Down moves the current row to 9 without selecting it; Ctrl and Space then add
        // it to the selection.
        keys.Char(WXK_DOWN, wxMOD_CONTROL);
        keys.Char(WXK_SPACE, wxMOD_CONTROL);
        uitest::Pump(100);
        EXPECT_EQ(SelectedRows(vocabulary), (std::vector<size_t>{7, 8, 9}));
        EXPECT_EQ(vocabulary.GetSelectedCount(), 3u);
        // Ticks the selected vocabulary rows 7, 8 and 9. Words ticked this way do not arrive
        // selected in the ticked list.
        Click(k, ID_KWD_SELECTION);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), 3u);
        EXPECT_EQ(k.m_keywordList->OnGetItem(0), "w000007");
        EXPECT_TRUE(SelectedRows(*k.m_keywordList).empty());

        // Every word ticked, every ticked row selected; half of them
        // unticked by frequency and ticked again: all selected still, and
        // the list where it was.
        Click(k, ID_KWD_VOCAB_ALL);
        EXPECT_EQ(vocabulary.GetSelectedCount(), n);
        Click(k, ID_KWD_SELECTION);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), n);
        Click(k, ID_KWD_TICKED_ALL);
        EXPECT_EQ(k.m_keywordList->GetSelectedCount(), n);
        // Frequency 1 belongs to the even words. Removing by it leaves 1500 words, beginning with
        // w000001.
        k.m_freqEqualText->ChangeValue("1");
        dynamic_cast<wxRadioButton*>(k.FindWindow(ID_KWD_REMOVE_RADIO))->SetValue(true);
        Click(k, ID_KWD_FREQ_EQUAL_DO);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), n / 2);
        EXPECT_EQ(k.m_keywordList->OnGetItem(0), "w000001");
        EXPECT_EQ(k.m_keywordList->GetSelectedCount(), n / 2);
        EXPECT_EQ(k.m_keywordList->GetVisibleRowsBegin(), 0u);
        // Back to adding with the same frequency, so the even words return. They were selected
        // when they left and must be selected again.
        k.m_addRadio->SetValue(true);
        Click(k, ID_KWD_FREQ_EQUAL_DO);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), n);
        EXPECT_EQ(k.m_keywordList->GetSelectedCount(), n);
        EXPECT_EQ(k.m_keywordList->GetVisibleRowsBegin(), 0u);

        // A click in the ticked list selects that row alone; Remove by
        // Selection unticks it.
        ClickRow(*k.m_keywordList, 1);
        EXPECT_EQ(SelectedRows(*k.m_keywordList), (std::vector<size_t>{1}));
        dynamic_cast<wxRadioButton*>(k.FindWindow(ID_KWD_REMOVE_RADIO))->SetValue(true);
        // With Remove chosen, the selection meant is that of the ticked list. Row 1, w000001,
        // goes, so w000002 moves up to row 1.
        Click(k, ID_KWD_SELECTION);
        ASSERT_EQ(k.m_keywordList->GetItemCount(), n - 1);
        EXPECT_EQ(k.m_keywordList->OnGetItem(1), "w000002");
        EXPECT_TRUE(SelectedRows(*k.m_keywordList).empty());
        Click(k, wxID_OK);
    };
    Menu(ID_VIEW_KEYWORDS);
    EXPECT_EQ(r.dialogs, 1);
    // OK commits one word less than the vocabulary holds: 2999.
    EXPECT_EQ(f.m_project.requiredWords.size(), n - 1);
}

TEST(KeysTableDialog, FiveEmptyRowsTwoTextsAndEmptiedRows)
{
    OpenWords();
    MyFrame& f = Frame();
    // A text typed on the page, to see below that OK does not overwrite it.
    f.m_keyText->SetValue("typed");
    Responder r;
    r.onDialog = [](wxDialog& d) {
        auto& t = dynamic_cast<KeysTable&>(d);
        // An empty table still offers five rows to type into, with the kind and the mode already
        // filled in.
        EXPECT_EQ(t.m_grid->GetNumberRows(), 5);
        EXPECT_EQ(t.m_grid->GetCellValue(0, 0), "");
        EXPECT_EQ(t.m_grid->GetCellValue(0, 1), "Keys");
        EXPECT_EQ(t.m_grid->GetCellValue(0, 2), "prefix");
        // Column 3 holds the key's text and column 2 its mode. Rows 0, 2 and 4 have no text and
        // are dropped on OK, so row 3 becomes key 1.
        t.m_grid->SetCellValue(1, 3, "walk");
        t.m_grid->SetCellValue(3, 2, "word");
        t.m_grid->SetCellValue(3, 3, "in the house");
        Click(t, ID_KT_OK);
    };
    Press(ID_KEYS_TABLE_BUTTON);
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), "2");
    EXPECT_EQ(f.m_keysText[1], "in the house");
    EXPECT_EQ(f.m_keysMode[1], "word");
    // OK without a click in One mode leaves the typed key alone.
    EXPECT_EQ(f.m_keyText->GetValue(), "typed");

    // Five empty rows again after the two keys; emptying both keys empties the table.
    r.onDialog = [](wxDialog& d) {
        auto& t = dynamic_cast<KeysTable&>(d);
        // Two keys and five empty rows; the keys come first, in rows 0 and 1.
        EXPECT_EQ(t.m_grid->GetNumberRows(), 7);
        t.m_grid->SetCellValue(0, 3, "");
        t.m_grid->SetCellValue(1, 3, "");
        Click(t, ID_KT_OK);
    };
    Press(ID_KEYS_TABLE_BUTTON);
    // With no keys the label shows a blank, not 0.
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), " ");
    EXPECT_TRUE(f.m_keysText.empty());
}

TEST(KeysTableDialog, AClickInOneModeChoosesTheKeyOfThePage)
{
    OpenWords();
    MyFrame& f = Frame();
    // Kind, mode and text all differ from a new row's defaults, so the page can take them only
    // from this key.
    f.AddKey("Phrase", "suffix", "ing");
    Responder r;
    r.onDialog = [](wxDialog& d) {
        auto& t = dynamic_cast<KeysTable&>(d);
        // The grid's own click event for row 0, column 0, which is the column of the mark.
        wxGridEvent click(t.m_grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, t.m_grid, 0, 0);
        t.m_grid->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(t.m_grid->GetCellValue(0, 0), "X");
        Click(t, ID_KT_OK);
    };
    Press(ID_KEYS_TABLE_BUTTON);
    // OK carries the marked key to the page: its text, its kind in the combo and its mode as the
    // radio button.
    EXPECT_EQ(f.m_keyText->GetValue(), "ing");
    EXPECT_EQ(f.m_keyChoiceCombo->GetValue(), "Phrase");
    EXPECT_TRUE(f.m_matchSuffixRadio->GetValue());
    EXPECT_EQ(f.m_keysMarks[0], "X");
}

TEST(ReferencesDialog, ColumnsInUseFiltersAndABadExpression)
{
    OpenWords();
    MyFrame& f = Frame();
    // The reference arrays are indexed by the letter itself. B is in use; X has a meaning but is
    // not in use, so its column must be hidden and its text kept.
    f.m_project.refInUse['B'] = 1;
    f.m_project.refMeaning['B'] = "book";
    f.m_project.refMeaning['X'] = "hidden and kept";
    // Setting the check box from code sends no event, so the button is enabled separately.
    f.m_filteredReferencesCheck->SetValue(true);
    f.m_filteredReferencesButton->Enable();
    Responder r;
    r.onDialog = [&r](wxDialog& d) {
        auto& rd = dynamic_cast<ReferencesDialog&>(d);
        wxGrid* g = rd.m_filterGrid;
        // A letter's column is its character code plus one, because column 0 belongs to the rows
        // themselves.
        EXPECT_TRUE(g->IsColShown('B' + 1));
        EXPECT_TRUE(g->IsColShown('L' + 1));
        EXPECT_FALSE(g->IsColShown('X' + 1));
        EXPECT_TRUE(g->IsRowShown(0));   // a meaning is given
        EXPECT_FALSE(g->IsRowShown(1));  // no value
        // Row 2 holds the kind of filter for each letter.
        EXPECT_EQ(g->GetCellValue(2, 'L' + 1), "Formula");
        // Adding stops at 13 rows: meaning, value and kind in rows 0 to 2, then ten filter rows.
        // The button is off once that limit is reached.
        for (int i = 0; i < 11; ++i)
            Click(rd, ID_REF_NEW_FILTER);
        EXPECT_EQ(g->GetNumberRows(), 13);
        EXPECT_FALSE(rd.m_newFilterButton->IsEnabled());
        Shoot("references_dialog.png");
        // A pattern that cannot be compiled, in the first filter row. OK must report it and leave
        // the dialog open.
        g->SetCellValue(2, 'B' + 1, "RegExp");
        g->SetCellValue(3, 'B' + 1, "([");
        Click(rd, wxID_OK);  // refused: the dialog stays
        EXPECT_EQ(r.messages.size(), 1u);
        EXPECT_TRUE(rd.IsModal());
        // The same pattern is accepted once its column is no longer a regular expression; it is
        // stored unchanged, as checked after the dialog.
        g->SetCellValue(2, 'B' + 1, "NotIgnore");
        // Clearing column 0 switches a filter row off. Row 4 is filter 1, since filters start at
        // row 3.
        g->SetCellValue(4, 0, "");
        Click(rd, wxID_OK);
    };
    Press(ID_FILTERED_REFERENCES_BUTTON);
    ASSERT_EQ(r.messages.size(), 1u);
    // The message must name the column at fault, so that a user can find the cell.
    EXPECT_TRUE(r.messages[0].Contains("column B")) << r.messages[0];
    EXPECT_EQ(f.m_filterRowCount, 10);
    EXPECT_TRUE(f.m_filterRowActive[0]);
    EXPECT_FALSE(f.m_filterRowActive[1]);
    EXPECT_EQ(f.m_filterKinds['B'], 0);
    EXPECT_EQ(f.m_filterPatterns[0]['B'], "([");
    EXPECT_EQ(f.m_project.refMeaning['X'], "hidden and kept");
}

TEST(TextViewDialog, ShowsTheTextWithCodesAndIsRefusedDuringARun)
{
    OpenWords();
    MyFrame& f = Frame();
    Responder r;
    r.onDialog = [](wxDialog& d) {
        auto& t = dynamic_cast<TextViewDialog&>(d);
        EXPECT_EQ(t.m_referencesText->GetValue(), Frame().m_referenceCodesText->GetValue());
        // The box has three states; setting it sends no event, and the click on the text view
        // button then shows the text in that mode.
        t.m_showCodesCheck->Set3StateValue(wxCHK_CHECKED);
        Click(t, ID_TV_TEXT_VIEW);
        const wxString shown = t.m_viewHtml->ToText();
        EXPECT_TRUE(shown.Contains("a1l1p1h1a1")) << shown;
        // The field above the view lists the project's texts by number, until the next button puts
        // the font encodings there.
        EXPECT_TRUE(t.m_viewText->GetValue().StartsWith("  1: ")) << t.m_viewText->GetValue();
        Click(t, ID_TV_FONT_ENCODINGS);
        EXPECT_TRUE(t.m_viewText->GetValue().Contains("Font encodings found"));
        t.EndModal(wxID_CANCEL);
    };
    Menu(ID_VIEW_TEXT);
    EXPECT_EQ(r.dialogs, 1);
    // Puts the frame into a run by hand and calls the handler directly. The dialog count staying
    // at 1 shows that no second text view was opened.
    f.BeginRun(MyFrame::RunPage::None);
    wxCommandEvent viewText(wxEVT_MENU, ID_VIEW_TEXT);
    f.OnViewtextClick(viewText);
    // The run is ended before the check, so the frame does not stay in a run for later tests.
    f.EndRun();
    EXPECT_EQ(r.dialogs, 1);
}

// A project longer than the view's page: each display mode shows its first
// lines, and the note above them names the last line number shown (empty
// lines are not numbered) and says that the rest is not shown. The upper
// pane lists the project's texts.
TEST(TextViewDialog, ALargeProjectShowsItsFirstLinesUnderANoteInEveryMode)
{
    std::string text;
    // Every fourth verse is followed by an empty line. The text comes to more than 120,000
    // characters, far beyond the limit of 20,000 set below.
    for (int i = 1; i <= 3000; ++i)
        text += "verse " + std::to_string(i) + " in the beginning was the word\n" + (i % 4 == 0 ? "\n" : "");
    ASSERT_FALSE(uitest::OpenGeneratedProject(Frame(), {text, "the second text\n"}).empty());
    MyFrame& f = Frame();
    f.m_textViewPageLimit = 20000;
    Responder r;
    // Counts the modes whose view began with the note. Without it the test could pass although the
    // loop had not run for each mode.
    int shown = 0;
    r.onDialog = [&shown](wxDialog& d) {
        auto& t = dynamic_cast<TextViewDialog&>(d);
        EXPECT_EQ(t.m_referencesText->GetValue(), "L");
        for (wxCheckBoxState mode : {wxCHK_UNCHECKED, wxCHK_CHECKED, wxCHK_UNDETERMINED}) {
            SCOPED_TRACE(static_cast<int>(mode));
            t.m_showCodesCheck->Set3StateValue(mode);
            Click(t, ID_TV_TEXT_VIEW);
            // Trimmed at both ends, so the text begins with the note and ends with the last line
            // shown.
            const wxString view = t.m_viewHtml->ToText().Trim(false).Trim(true);
            const wxString lead = "The view shows the text up to line ";
            EXPECT_TRUE(view.StartsWith(lead)) << view.Left(200);
            // The line number stands between the lead and the semicolon. If the lead is missing,
            // "?" takes its place and the checks below fail with readable output.
            const wxString number = view.StartsWith(lead) ? view.Mid(lead.length()).BeforeFirst(';') : "?";
            EXPECT_TRUE(view.StartsWith(lead + number + "; the rest is not shown.\n")) << view.Left(200);
            EXPECT_LT(view.Find("the rest is not shown."), view.Find("1 v"));  // above the first line
            // The last line shown is the line the note names (a verse, not
            // an empty line before the next).
            wxString last = view.AfterLast('\n');
            // Non-breaking spaces in the view's text become ordinary ones, so that the number and
            // the verse can be compared.
            last.Replace(wxString(wxUniChar(0xA0)), " ");
            EXPECT_TRUE(last.Trim(false).StartsWith(number + " v")) << last;
            // Verse 3000 is the end of the first text; finding it would mean that nothing was cut.
            EXPECT_FALSE(view.Contains("3000 ")) << view.Right(300);
            EXPECT_EQ(t.m_viewText->GetValue(), "  1: item1.txt\n  2: item2.txt\n");
            shown += view.StartsWith("The view shows");
        }
        t.EndModal(wxID_CANCEL);
    };
    Menu(ID_VIEW_TEXT);
    // The limit belongs to the shared frame, so the program's own value is put back.
    f.m_textViewPageLimit = kTextViewPageLimit;
    EXPECT_EQ(r.dialogs, 1);
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(r.messages.empty());
}

TEST(TextViewDialog, ClosingDuringTheReadingStopsItAndCloses)
{
    OpenWords();
    Responder r;
    // Set inside the dialog and checked afterwards, so the test also fails if the callback did not
    // reach its end.
    bool ended = false;
    r.onDialog = [&ended](wxDialog& d) {
        auto& t = dynamic_cast<TextViewDialog&>(d);
        // The close arrives while the text is read (at its first yield).
        t.CallAfter([&t] { t.Close(); });
        // Does not return until the reading has stopped. The queued close is handled in between,
        // so the checks below already see its effect.
        Click(t, ID_TV_TEXT_VIEW);
        EXPECT_FALSE(t.IsReading());
        EXPECT_TRUE(t.ClosePending());
        ended = !t.IsModal();
    };
    Menu(ID_VIEW_TEXT);
    EXPECT_TRUE(ended);
    // A reading that was broken off must not leave the frame in a run.
    EXPECT_FALSE(Frame().IsRunning());
}

TEST(TextViewDialog, EscapeClosesItRightAfterItsTextViewButton)
{
    // The button a user pressed is off while the text is read; the focus
    // must come back into the dialog, or the key that follows goes nowhere.
    OpenWords();
    Responder r;
    bool focusInside = false, closed = false;
    r.onDialog = [&](wxDialog& d) {
        auto& t = dynamic_cast<TextViewDialog&>(d);
        uitest::Pump(50);
        wxWindow* button = t.FindWindow(ID_TV_TEXT_VIEW);
        // Puts the focus on the button first, as a user's press would; a click sent by event does
        // not move it.
        button->SetFocus();
        uitest::Pump(50);
        Click(t, ID_TV_TEXT_VIEW);
        uitest::Pump(50);
        wxWindow* focus = wxWindow::FindFocus();
        // Also true if the focus is on the dialog itself.
        focusInside = focus && t.IsDescendant(focus);
        if (focus) {  // Escape where a key goes: to the window with the focus
            // This event climbs from the focused window to its parents, so the dialog sees it only
            // if the focus is inside it.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(focus);
            focus->GetEventHandler()->ProcessEvent(escape);
        }
        closed = !t.IsModal();
        // Ends the dialog in any case, so a failure is reported and does not leave the test
        // waiting. The result was taken before.
        if (t.IsModal())
            t.EndModal(wxID_CANCEL);
    };
    Menu(ID_VIEW_TEXT);
    EXPECT_TRUE(focusInside) << "the focus left the text view";
    EXPECT_TRUE(closed) << "Escape left the text view open";
}

TEST(ViewLog, EmptyLogThenAReadingProblemIsShown)
{
    MyFrame& f = Frame();
    Responder r;
    // Text and line count describe the same log and are reset together.
    f.m_logText.clear();
    f.m_logLineCount = 0;
    Menu(ID_VIEW_LOG);
    // An empty log gives a message box, which the Responder records, and no dialog.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "The log is empty");
    // Two ways into the log, a wxWidgets error and the frame's own message; both must end up in
    // the same text.
    wxLogError("Cannot open file '%s'.", "/nowhere/x.txt");
    f.Message("x.txt: Missing End Reference");
    EXPECT_TRUE(f.m_logText.Contains("Cannot open file '/nowhere/x.txt'.")) << f.m_logText;
    EXPECT_TRUE(f.m_logText.Contains("Missing End Reference"));
    wxString shown;
    // Takes the text from the text control among the dialog's direct children. The callback serves
    // both openings of the log, and the second replaces what was read at the first.
    r.onDialog = [&shown](wxDialog& d) {
        for (wxWindow* child : d.GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                shown = text->GetValue();
        d.EndModal(wxID_OK);
    };
    Menu(ID_VIEW_LOG);
    EXPECT_EQ(shown, f.m_logText);

    // A 90,000-character address in the log: the log keeps it whole, its
    // view shows it cut (a field takes seconds to lay out such a line).
    const wxString address = "http://example.com/" + wxString(wxUniChar('a'), 90000);
    f.Message("Cannot open location " + address);
    ASSERT_TRUE(f.m_logText.Contains(address));
    Menu(ID_VIEW_LOG);
    EXPECT_FALSE(shown.Contains(address));
    EXPECT_EQ(shown, WithLongLinesCut(f.m_logText));
    // The cut must remove more than 80,000 characters, so most of the address is gone from the
    // view.
    EXPECT_LT(shown.length(), f.m_logText.length() - 80000);
}

TEST(StopList, AppliedFromTheToolsMenu)
{
    OpenWords();
    MyFrame& f = Frame();
    f.m_collocationsStale = false;
    Responder r;
    // One path for two menu commands: the second finds the queue empty and counts as cancelled.
    r.paths = {Fixture("words_after_empty_line.txt")};
    Menu(ID_TOOLS_STOPLIST);
    // The opposite of the import in the dialog: the same list, which ticked beta, delta and gamma
    // there, here leaves only alpha ticked.
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "1/4 words: alpha,");
    EXPECT_EQ(f.m_keyWordsButton->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_TRUE(f.m_collocationsStale);
    // Cancelled: nothing changes.
    Menu(ID_TOOLS_STOPLIST);
    EXPECT_EQ(f.m_keyWordsText->GetValue(), "1/4 words: alpha,");
}

TEST(KeysTableMenu, ImportTwiceAddsOnceAndClearEmpties)
{
    OpenWords();
    MyFrame& f = Frame();
    const wxString file = testenv::MakeTempDir("keys_menu") + "/KeysTable.txt";
    // Each key takes two lines: kind and mode separated by a colon, then the text.
    testenv::WriteFile(file, "Keys:prefix\nwalk\nPhrase:word\nin the house\n");
    Responder r;
    r.paths = {file, file};
    Menu(ID_TOOLS_IMPORT_KEYS);
    Menu(ID_TOOLS_IMPORT_KEYS);
    // Still two keys and not four: a key already in the table is not added again.
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), "2");
    Menu(ID_TOOLS_CLEAR_KEYS);
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), " ");
}

}  // namespace

namespace {

// Every column the grid shows lies whole inside its view.
void ExpectEveryColumnInView(wxGrid* grid, const char* what)
{
    // The sizes are final only after pending layout events have been handled.
    uitest::Pump(20);
    // The grid window holds the cells alone, without labels and scroll bars, so its width is what
    // the columns have to share.
    const int view = grid->GetGridWindow()->GetClientSize().x;
    // Ends as the right edge of the rightmost column shown; hidden columns are passed over because
    // they take no room.
    int right = 0;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        if (grid->IsColShown(col))
            right = std::max(right, grid->CellToRect(0, col).GetRight());
    EXPECT_LE(right, view) << what << ": the columns reach " << right << " px in a view of " << view;
}

}  // namespace

TEST(DialogSizes, TheKeysTableAndTheReferencesShowEveryColumn)
{
    OpenWords();
    MyFrame& f = Frame();
    // Two more letters in use with long meanings make the references grid wider than it would be
    // by default.
    for (int letter : {'B', 'C'}) {
        f.m_project.refInUse[letter] = 1;
        f.m_project.refMeaning[letter] = "a meaning of some length";
    }
    f.m_filteredReferencesCheck->SetValue(true);
    f.m_filteredReferencesButton->Enable();
    Responder r;
    r.onDialog = [](wxDialog& d) {
        auto& t = dynamic_cast<KeysTable&>(d);
        ExpectEveryColumnInView(t.m_grid, "keys table");
        Shoot("keys_table_opened.png");
        Click(t, ID_KT_CANCEL);
    };
    Press(ID_KEYS_TABLE_BUTTON);
    // Replaces the callback of the keys table, which has closed by now, for the next dialog.
    r.onDialog = [](wxDialog& d) {
        auto& rd = dynamic_cast<ReferencesDialog&>(d);
        ExpectEveryColumnInView(rd.m_filterGrid, "references");
        Shoot("references_opened.png");
        Click(rd, wxID_CANCEL);
    };
    Press(ID_FILTERED_REFERENCES_BUTTON);
}

TEST(DialogSizes, TheTextViewShowsItsButtonsWholeAndEscapeClosesIt)
{
    OpenWords();
    Responder r;
    bool closed = false;
    r.onDialog = [&closed](wxDialog& d) {
        auto& t = dynamic_cast<TextViewDialog&>(d);
        uitest::Pump(20);
        // In screen coordinates, to compare with the buttons' own screen rectangles.
        const wxRect client(t.ClientToScreen(wxPoint(0, 0)), t.GetClientSize());
        for (int id : {ID_TV_TEXT_VIEW, ID_TV_FONT_ENCODINGS, ID_TV_CONFIG, ID_TV_VOCABULARY}) {
            wxWindow* button = t.FindWindow(id);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(client.Contains(button->GetScreenRect())) << button->GetLabel() << " is cut";
            // Lying inside the window is not enough: a button squeezed below its best width would
            // cut its label.
            EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << button->GetLabel() << " is cut";
        }
        Shoot("text_view_opened.png");
        // Sent to the dialog itself, right after opening, so it does not depend on where the focus
        // is.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        t.GetEventHandler()->ProcessEvent(escape);
        // Read before the fallback below ends the dialog, which would otherwise hide a failure.
        closed = !t.IsModal();
        if (t.IsModal())
            t.EndModal(wxID_CANCEL);
    };
    Menu(ID_VIEW_TEXT);
    EXPECT_TRUE(closed) << "Escape left the text view open";
}
