// The alphabet editor on the real main window: its three views in step, the
// key pages and inspectors, OK's hand-back and refusals, Open and Save.

#include "alphabet/ui/alphabet_editor.h"
#include "alphabet/ui/alphabet_file_dialogs.h"
#include "alphabet/ui/key_pages.h"
#include "alphabet/ui/key_widgets.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/font_choice_dialog.h"
#include "projectdialogs/ui/kiv_project_dialog.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Needs the application to have built its main window already; the pointer is followed unchecked.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Takes the code point, so that no narrow literal has to pass through the locale's conversion.
wxString U(unsigned long code)
{
    return wxString(wxUniChar(code));
}

// Answers modal dialogs: message boxes are recorded and answered with the
// next of `answers` (OK when none is left); the file dialogs are handed to
// `fileDialog` and then confirmed.
class Dialogs : public wxModalDialogHook {
public:
    // Registered for as long as the object lives, and for the dialogs of the whole program. The
    // tests therefore put it in a block of its own where they want a fresh count of messages.
    Dialogs() { Register(); }
    ~Dialogs() override { Unregister(); }
    std::vector<wxString> messages;
    std::vector<int> answers;
    std::function<void(AlphabetFileDialog&)> fileDialog;
    int fileDialogs = 0;
    // Any other dialog: its answer.
    std::function<int(wxDialog*)> other;

protected:
    // Runs inside ShowModal, before the dialog appears. Any result but wxID_NONE keeps it from
    // being shown and becomes what ShowModal returns, so no test waits for a user.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            if (answers.empty())
                return wxID_OK;
            // Answers are used up in order: with {wxID_YES} the first box gets Yes and a second
            // one OK.
            int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        if (auto* file = dynamic_cast<AlphabetFileDialog*>(dialog)) {
            ++fileDialogs;
            // The dialog exists but isn't shown, so the callback can set its controls as a user
            // would, and the code that opened it reads them afterwards.
            if (fileDialog)
                fileDialog(*file);
            return wxID_OK;
        }
        return other ? other(dialog) : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Two alphabets, which is the count of 2 that the Open test expects in the based-on list while
// nothing has been read. English has a hint and notes to follow through the project dialog.
SchemeLists KnownSchemes()
{
    SchemeLists lists;
    AddScheme(RomanScheme(""), lists);
    AddScheme({"English", "ABC", "abc", "111", "hint", "notes"}, lists);
    return lists;
}

// Top-level windows go through Destroy, which puts off the deletion until pending events are dealt
// with; a plain delete could leave such events with a dead window. As a deleter it also runs when
// an ASSERT leaves a test early.
struct EditorDeleter {
    void operator()(AlphabetEditorDialog* d) const { d->Destroy(); }
};
using Editor = std::unique_ptr<AlphabetEditorDialog, EditorDeleter>;

// The editor as the project dialog opens it, on "Roman".
Editor OpenEditor()
{
    MyFrame& f = Frame();
    Editor editor(new AlphabetEditorDialog(&f));
    editor->aeSetffont(*f.m_textFont, f.m_textFontEncoding);
    const AlphabetScheme roman = RomanScheme("");
    editor->importText(roman.capitals, roman.smalls, roman.codings);
    SchemeLists known = KnownSchemes();
    // The last argument names the alphabet that the based-on box shows. No hand-back is set here:
    // tests that press OK set `m_handBack` themselves.
    editor->importCSCHN(known.capitals, known.smalls, known.codings, known.hints, known.notes, known.names, "Roman");
    return editor;
}

// Calls the handlers at once, without a mouse, and a command event climbs to the parents, so
// handlers bound on the dialog are reached too. It doesn't look whether the button is enabled, and
// `window` must not be null, which matters for the results of FindWindow.
void Click(wxWindow* window)
{
    wxCommandEvent click(wxEVT_BUTTON, window->GetId());
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
}

// SetCellValue sends no event, so the change is announced by hand. The new text is in the cell
// before the handler sees it; a refusal therefore has to put the old text back, which the clearing
// test looks for.
void ChangeCell(wxGrid* grid, int row, int col, const wxString& text)
{
    grid->SetCellValue(row, col, text);
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, col);
    grid->GetEventHandler()->ProcessEvent(changed);
}

// Only announces the click, which makes the cell the place where the next key writes; the text of
// the cell stays as it is.
void ClickCell(wxGrid* grid, int row, int col)
{
    wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col);
    grid->GetEventHandler()->ProcessEvent(click);
}

void Screenshot(wxWindow* window, const char* name)
{
    // Without this variable the function does nothing, so ordinary runs neither show the window
    // nor need the `import` program.
    const char* dir = std::getenv("TARVELO_SCREENSHOT_DIR");
    if (!dir)
        return;
    window->Show();
    window->Raise();
    // Showing a window only queues its layout and painting. The rounds of Yield work that off, and
    // the pause gives the display time to draw before the whole screen is taken.
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    wxMilliSleep(1500);
    wxTheApp->Yield(true);
    EXPECT_EQ(std::system((wxString("import -window root ") + dir + "/" + name).utf8_str()), 0);
}

TEST(AlphabetEditor, OpensOnRomanWithGridsAndCounters)
{
    Editor e = OpenEditor();
    EXPECT_EQ(e->m_aeCapitalsText->GetValue(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(e->m_aeBasedOnCombo->GetValue(), "Roman");
    EXPECT_EQ(e->m_aeKnownAsText->GetValue(), "Custom");
    ASSERT_EQ(e->m_aeRowGrid->GetNumberCols(), 256);
    ASSERT_EQ(e->m_aeColumnGrid->GetNumberRows(), 256);
    EXPECT_EQ(e->m_aeRowGrid->GetColLabelValue(255), "256");
    EXPECT_EQ(e->m_aeColumnGrid->GetCellValue(255, 0), "256");
    // In the row grid an entry is a column, with its capital, small form and code in rows 0, 1 and
    // 2. The column grid turns this round and puts the position, counted from 1, in column 0.
    // Entry 26 is thus column 25 here and row 25 there.
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 25), "Z");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(2, 25), "1");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 26), "");
    EXPECT_EQ(e->m_aeColumnGrid->GetCellValue(25, 2), "z");
    for (wxStaticText* count : {e->m_aeCapitalsCount, e->m_aeSmallsCount, e->m_aeCodesCount})
        EXPECT_EQ(count->GetLabel(), "26");
    // 128 ranges of 1024 characters reach up to 131071: the last starts at 127 * 1024 = 130048, or
    // 1FC00. Each notebook page takes 256 of them, so page 3 of range 0 starts at 768.
    EXPECT_EQ(e->m_aeRangeCombo->GetCount(), 128u);
    EXPECT_EQ(e->m_aeRangeCombo->GetString(127), "130048-131071(1FC00-1FFFF)");
    EXPECT_EQ(e->m_aeRangeCombo->GetSelection(), 0);
    EXPECT_EQ(e->m_aeKeypadNotebook->GetPageText(3), "768-1023(300-3FF)");

    // Strings of unequal length (as a project file may hold them) are
    // split over the shortest and counted against each box.
    e->importText("ABC", "ab", "1");
    // "1/3" is one entry against three characters in the box. The codes box holds just the one
    // character, so its count has no second number.
    EXPECT_EQ(e->m_aeCapitalsCount->GetLabel(), "1/3");
    EXPECT_EQ(e->m_aeSmallsCount->GetLabel(), "1/2");
    EXPECT_EQ(e->m_aeCodesCount->GetLabel(), "1");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 1), "");
    e->choiceselect(1);

    // A 27th capital typed at the end: 26 entries in 27 characters.
    e->m_aeCapitalsText->AppendText("Q");
    // AppendText sends a text event as typing does, so counters and grids follow without another
    // call.
    EXPECT_EQ(e->m_aeCapitalsCount->GetLabel(), "26/27");
    EXPECT_EQ(e->m_aeSmallsCount->GetLabel(), "26");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 26), "");
    Screenshot(e.get(), "alphabet_editor.png");
}

TEST(AlphabetEditor, GridEditsAndKeysKeepTheViewsInStep)
{
    Editor e = OpenEditor();
    // Sharp s in the small cell of column 27 of the row grid.
    ChangeCell(e->m_aeRowGrid, 1, 26, U(0xDF));
    // Column 26 was the first empty one, and only its small form was given. The new entry gets "?"
    // as its capital and "1" as its code, so that the three strings stay equally long.
    EXPECT_EQ(e->m_aeCapitalsText->GetValue().Last(), '?');
    EXPECT_EQ(e->m_aeSmallsText->GetValue().Last(), wxUniChar(0xDF));
    EXPECT_EQ(e->m_aeCodesText->GetValue().Last(), '1');
    EXPECT_EQ(e->m_aeColumnGrid->GetCellValue(26, 2), U(0xDF));
    EXPECT_EQ(e->m_aeCodesCount->GetLabel(), "27");

    // A click on a capital cell of the column grid, then a key: the key's
    // character joins that entry's capital form.
    ClickCell(e->m_aeColumnGrid, 2, 1);
    e->KeyClicked('H');
    // Entry 2 goes from "C" to "CH" and now takes two characters of the capitals. The small string
    // must keep pace, so "c" is followed by the filler "^".
    EXPECT_EQ(e->m_capitalEntries[2], "CH");
    EXPECT_EQ(e->m_aeCapitalsText->GetValue().Left(4), "ABCH");
    EXPECT_EQ(e->m_aeSmallsText->GetValue().Left(4), "abc^");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 2), "CH");

    // A key into the codes box: letters are refused, "!" goes in.
    e->m_inputTarget = 3;
    e->m_codesInsertion = 0;
    const wxString codes = e->m_aeCodesText->GetValue();
    e->KeyClicked('x');
    EXPECT_EQ(e->m_aeCodesText->GetValue(), codes);
    e->KeyClicked('!');
    EXPECT_EQ(e->m_aeCodesText->GetValue(), "!" + codes);

    // 300 entries grow both grids; a shorter alphabet leaves them grown.
    e->importText(wxString('A', 300), wxString('a', 300), wxString('1', 300));
    EXPECT_EQ(e->m_aeRowGrid->GetNumberCols(), 300);
    EXPECT_EQ(e->m_aeColumnGrid->GetNumberRows(), 300);
    e->choiceselect(1);  // Roman
    EXPECT_EQ(e->m_aeRowGrid->GetNumberCols(), 300);
    // The grid keeps its 300 columns, so what the longer alphabet left in them has to be wiped.
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 299), "");
}

TEST(AlphabetEditor, ClearingACellIsRefusedAndTheOtherEntriesStay)
{
    Editor e = OpenEditor();
    e->importText("ABC", "abc", "111");
    Dialogs dialogs;
    ChangeCell(e->m_aeRowGrid, 0, 1, "");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message counts entries from 1, so column 1 is entry 2.
    EXPECT_EQ(dialogs.messages[0], "A letter cannot be empty: entry 2 keeps \"B\".");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 1), "B");
    // A blank counts as empty. The hook lives through the whole test, so the number of messages
    // grows with each refusal and stands still where an edit is taken.
    ChangeCell(e->m_aeColumnGrid, 2, 2, " ");
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(e->m_aeColumnGrid->GetCellValue(2, 2), "c");
    // "a^" beside "A" cannot be kept (the "^" would be read as filler).
    ChangeCell(e->m_aeColumnGrid, 0, 2, "a^");
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(e->m_aeSmallsText->GetValue(), "abc");
    // Beside "AE" it can; the next edits find every letter where it was.
    ChangeCell(e->m_aeColumnGrid, 0, 1, "AE");
    ChangeCell(e->m_aeColumnGrid, 0, 2, "a^");
    ChangeCell(e->m_aeRowGrid, 1, 2, "cc");
    EXPECT_EQ(dialogs.messages.size(), 3u);
    // Read in entries: AE/a^/1~, B/b/1, C^/cc/1^. The "^" after "a" is a letter and that after "C"
    // is filler, so the grid shows "a^" for the first and a bare "C" for the last. The "~" stands
    // in the codes of the entry whose "^" is a letter.
    EXPECT_EQ(e->m_aeCapitalsText->GetValue(), "AEBC^");
    EXPECT_EQ(e->m_aeSmallsText->GetValue(), "a^bcc");
    EXPECT_EQ(e->m_aeCodesText->GetValue(), "1~11^");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 0), "AE");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(1, 0), "a^");
    EXPECT_EQ(e->m_aeRowGrid->GetCellValue(0, 2), "C");
}

TEST(AlphabetEditor, KeysWriteOnlyAndInspectorsShowCodes)
{
    Editor e = OpenEditor();
    Dialogs dialogs;
    bool handedBack = false;
    // Would be set if a click meant for a key ended up at OK.
    e->m_handBack = [&](const EditedAlphabet&) { handedBack = true; };

    // U+13EB (range 4, page 3): its click only writes its character.
    e->m_aeRangeCombo->SetSelection(4);
    wxCommandEvent select(wxEVT_COMBOBOX, ID_AE_RANGE);
    select.SetEventObject(e->m_aeRangeCombo);
    e->m_aeRangeCombo->GetEventHandler()->ProcessEvent(select);
    EXPECT_EQ(e->m_aeKeypadNotebook->GetPageText(0), "4096-4351(1000-10FF)");
    EXPECT_EQ(e->m_aeKeypadNotebook->GetSelection(), 0);
    // U+13EB is 5099, key 5099 - 4096 = 1003 of the range, and 1003 / 256 puts it on page 3. Page
    // 0 is the one selected, so page 3 is asked for before its key is fetched.
    e->m_aeKeyButtons->EnsurePage(3);
    GridButton* key = e->m_aeKeyButtons->Key(0x13EB - 4096);
    ASSERT_NE(key, nullptr);
    e->m_inputTarget = 2;
    // Just behind the "z", so the new character comes last.
    e->m_smallsInsertion = 26;
    Click(key);
    EXPECT_EQ(e->m_aeSmallsText->GetValue(), "abcdefghijklmnopqrstuvwxyz" + U(0x13EB));
    EXPECT_FALSE(handedBack);
    EXPECT_TRUE(dialogs.messages.empty());

    // Save still saves while range 10 is shown.
    e->fillbuttonnotebook(10, *Frame().m_textFont);
    e->m_aeKeyButtons->EnsurePage(0);
    bool saving = false;
    dialogs.fileDialog = [&](AlphabetFileDialog& d) {
        // The hook hands over Open and Save dialogs alike; the cast tells which of them the button
        // brought up.
        saving = dynamic_cast<SaveAlphabet*>(&d) != nullptr;
        d.m_directoryLabel->SetLabelText(testenv::MakeTempDir("range10"));
    };
    Click(e->FindWindow(ID_AE_SAVE));
    EXPECT_TRUE(saving);

    // The key inspector, and the inspector button writes what it shows.
    e->KeyEntered(65);
    // The code in decimal, then in hexadecimal: 65 is 41.
    EXPECT_EQ(e->m_aeKeyCodeText->GetValue(), "65 41");
    EXPECT_EQ(e->m_aeKeyCharButton->GetLabel(), "A");
    EXPECT_FALSE(e->m_aeKeyLock->IsShown());
    // Leaving the key brings the padlock but keeps the code and the character, so the inspector
    // button still has an "A" to write.
    e->KeyLeft();
    EXPECT_TRUE(e->m_aeKeyLock->IsShown());
    EXPECT_EQ(e->m_aeKeyCodeText->GetValue(), "65 41");
    e->m_inputTarget = 1;
    e->m_capitalsInsertion = 0;
    Click(e->m_aeKeyCharButton);
    EXPECT_EQ(e->m_aeCapitalsText->GetValue().Left(2), "AA");
}

TEST(AlphabetEditor, OkRefusesBadAlphabetsAndHandsBackGoodOnes)
{
    Editor e = OpenEditor();
    std::vector<EditedAlphabet> results;
    e->m_handBack = [&](const EditedAlphabet& a) { results.push_back(a); };
    // Each row spoils one thing. " roman " differs from the known "Roman" only by case and blanks.
    // The capitals are 26 characters in every row, so their number is never the reason, and the
    // "a" in the last row is already among the small letters.
    struct Case {
        wxString name, capitals;
        const char* message;
    } refused[] = {
        {" roman ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "You cannot overwrite this known-as name because it already exists"},
        {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "The known-as name is missing"},
        {"Mine", "ABCDEFGHIJKLMNOPQRSTUVWXY" + U(0xFFFE),
         "The capital alphabet holds the character U+FFFE, which cannot be part of an alphabet"},
        {"Mine", "ABCDEFGHIJKLMNOPQRSTUVWXYa", "a duplicate symbol (a) has been found"},
    };
    for (const Case& c : refused) {
        // A new hook for each row, so that every refusal is counted from zero.
        Dialogs dialogs;
        e->m_aeKnownAsText->SetValue(c.name);
        e->m_aeCapitalsText->SetValue(c.capitals);
        Click(e->FindWindow(wxID_OK));
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.message;
        EXPECT_EQ(dialogs.messages[0], c.message);
        EXPECT_TRUE(results.empty());
    }
    Dialogs dialogs;
    // The same editor goes on after four refusals. The blanks around the name are gone in the
    // result.
    e->m_aeKnownAsText->SetValue("  Mine ");
    e->m_aeCapitalsText->SetValue("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    e->m_aeNotesText->SetValue("my notes");
    Click(e->FindWindow(wxID_OK));
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].name, "Mine");
    EXPECT_EQ(results[0].capitals, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // No row touched the codes, so these are still Roman's.
    EXPECT_EQ(results[0].codes, wxString('1', 26));
    EXPECT_EQ(results[0].notes, "my notes");
    EXPECT_EQ(results[0].font.GetFaceName(), Frame().m_textFont->GetFaceName());
}

TEST(AlphabetEditor, SaveAsksBeforeReplacingAndReportsFailures)
{
    Editor e = OpenEditor();
    e->m_aeKnownAsText->SetValue("Mine");
    const wxString dir = testenv::MakeTempDir("alphabets");
    const wxString path = dir + "/custom.dat";
    testenv::WriteFile(path, "old");
    {
        Dialogs dialogs;
        // No leaves the file as it was, and SaveTo reports that nothing was saved.
        dialogs.answers = {wxID_NO};
        EXPECT_FALSE(e->SaveTo(path, false));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].Contains("exists already"));
        EXPECT_EQ(testenv::ReadFile(path), "old");
    }
    {
        Dialogs dialogs;
        dialogs.answers = {wxID_YES};
        dialogs.fileDialog = [&](AlphabetFileDialog& d) {
            EXPECT_EQ(d.FileName(), "custom.dat");
            EXPECT_EQ(d.Choice(), 0);
            // The folder comes from the dialog's label and the name from FileName, which together
            // give `path`. The file is there already, so the question is asked again and Yes lets
            // the save replace it.
            d.m_directoryLabel->SetLabelText(dir);
        };
        Click(e->FindWindow(ID_AE_SAVE));
        EXPECT_EQ(dialogs.fileDialogs, 1);
        SchemeLists read;
        ASSERT_TRUE(ReadSchemesFile(path, false, read));
        // Only the edited alphabet is written, though the editor knows two others.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read.names[0], "Mine");
        EXPECT_EQ(read.capitals[0], "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    {
        // A missing folder is made with its parents; all alphabets are the
        // main window's list.
        Dialogs dialogs;
        const wxString deep = dir + "/new/deeper/all.dat";
        EXPECT_TRUE(e->SaveTo(deep, true));
        SchemeLists read;
        ASSERT_TRUE(ReadSchemesFile(deep, false, read));
        EXPECT_EQ(read.names, Frame().m_schemes.names);
        // A ".." after a missing folder goes back up, as `mkdir -p` goes: the
        // file lands beside that folder, which is left made.
        const wxString up = dir + "/new/newdir/../beside.dat";
        EXPECT_TRUE(e->SaveTo(up, false));
        // The text after << is evaluated only when the check fails, and then there is a first
        // message to show.
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
        EXPECT_TRUE(ReadSchemesFile(dir + "/new/beside.dat", false, read));
        EXPECT_EQ(testenv::EntriesOf(dir + "/new/newdir"), wxArrayString());
    }
    {
        // A write that fails (here the name is taken by a folder; a
        // read-only folder fails the same way for users other than root)
        // names the path and the reason, and leaves nothing behind.
        const wxString taken = dir + "/taken.dat";
        wxFileName::Mkdir(taken);
        std::vector<wxString> failing = {taken};
        const wxString locked = testenv::MakeTempDir("locked");
        chmod(locked.utf8_str(), 0555);
        // Root writes to a 0555 folder all the same, so for root this target would not fail.
        if (geteuid() != 0)
            failing.push_back(locked + "/custom.dat");
        for (const wxString& target : failing) {
            Dialogs dialogs;
            EXPECT_FALSE(e->SaveTo(target, false));
            ASSERT_EQ(dialogs.messages.size(), 1u) << target;
            EXPECT_TRUE(dialogs.messages[0].StartsWith("Cannot write the alphabet file '" + target + "': "))
                << dialogs.messages[0];
        }
        EXPECT_TRUE(wxFileName::DirExists(taken));
        chmod(locked.utf8_str(), 0755);
        wxArrayString left;
        // Without wxDIR_DIRS the search stays out of subfolders, so the files saved under "new"
        // are not counted.
        wxDir::GetAllFiles(dir, &left, "*", wxDIR_FILES);
        EXPECT_EQ(left.size(), 1u) << wxJoin(left, ' ');  // custom.dat alone: no temporary file left
    }
    {
        Dialogs dialogs;
        // Still 26 characters, so only the last one is at fault. `path` exists by now, yet the one
        // message is about the character: the check comes before the question about replacing.
        e->m_aeSmallsText->SetValue("abcdefghijklmnopqrstuvwxy" + U(1));
        EXPECT_FALSE(e->SaveTo(path, false));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0], "The small alphabet holds the character U+0001, which cannot be part of an alphabet");
    }
}

TEST(AlphabetEditor, OpenReadsAlphabetsOrKeepsTheEdits)
{
    Editor e = OpenEditor();
    // An edit that belongs to no known alphabet, so it shows whether a failed Open left the boxes
    // alone.
    e->m_aeCapitalsText->SetValue("XYZ");
    {
        Dialogs dialogs;
        EXPECT_FALSE(e->OpenFrom(testenv::MakeTempDir("none") + "/missing.dat", true));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].Contains("does not exist"));
        EXPECT_EQ(e->m_aeCapitalsText->GetValue(), "XYZ");
        EXPECT_EQ(e->m_aeBasedOnCombo->GetCount(), 2u);
    }
    {
        Dialogs dialogs;
        const wxString bad = testenv::MakeTempDir("bad") + "/foreign.dat";
        testenv::WriteFile(bad, "<other/>");
        EXPECT_FALSE(e->OpenFrom(bad, false));
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(e->m_aeBasedOnCombo->GetCount(), 2u);
        EXPECT_EQ(e->m_aeCapitalsText->GetValue(), "XYZ");
    }
    {
        // A file holding the scheme shown replaces it; merged, the list grows.
        const wxString file = testenv::MakeTempDir("good") + "/custom.dat";
        // Roman is known already and is replaced; Greek is new, which makes three with English.
        // Roman is also the one shown, so the capitals change from "XYZ" to "AB".
        ASSERT_TRUE(WriteSchemesFile(file, {{"Roman", "AB", "ab", "11", "", ""}, {"Greek", "AB", "ab", "11", "", ""}},
                                     nullptr));
        Dialogs dialogs;
        dialogs.fileDialog = [&](AlphabetFileDialog& d) {
            d.m_directoryLabel->SetLabelText(wxFileName(file).GetPath());
        };
        Click(e->FindWindow(ID_AE_OPEN));
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(e->m_aeBasedOnCombo->GetCount(), 3u);
        EXPECT_EQ(e->m_aeBasedOnCombo->GetValue(), "Roman");
        EXPECT_EQ(e->m_aeCapitalsText->GetValue(), "AB");
    }
}

TEST(AlphabetEditor, TheProjectDialogsEditButtonOpensItAndTakesTheResult)
{
    MyFrame& f = Frame();
    auto* project = new KivProjectDialog(&f, wxID_ANY, "Test");
    project->SetDefault(true);
    const SchemeLists known = KnownSchemes();
    project->FillArrayString(known.names, known.capitals, known.smalls, known.codings, known.hints, known.notes);
    project->FillAlphabetCombo("English");
    project->SetValues("ABC", "abc", "111");
    // Click would reach a disabled button as well, so this is checked apart.
    ASSERT_TRUE(project->m_editAlphabetButton->IsEnabled());

    Dialogs dialogs;
    wxString shownOnOpening;
    // Runs in the middle of the click on the edit button, while the project dialog waits for the
    // editor's answer. It plays the user: it fills the boxes and presses OK, which hands the
    // alphabet back before wxID_OK is returned.
    dialogs.other = [&](wxDialog* dialog) {
        auto* editor = dynamic_cast<AlphabetEditorDialog*>(dialog);
        if (!editor)
            return wxID_CANCEL;
        // Taken before the boxes are changed, to see what the project dialog passed in.
        shownOnOpening = editor->m_aeCapitalsText->GetValue() + "/" + editor->m_aeBasedOnCombo->GetValue();
        editor->m_aeKnownAsText->SetValue("Mine");
        editor->m_aeCapitalsText->SetValue("ABCD");
        editor->m_aeSmallsText->SetValue("abcd");
        editor->m_aeCodesText->SetValue("1111");
        editor->m_aeNotesText->SetValue("four letters");
        Click(editor->FindWindow(wxID_OK));
        return wxID_OK;
    };
    Click(project->m_editAlphabetButton);
    EXPECT_EQ(shownOnOpening, "ABC/English");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(project->m_knownAlphabetNames.Last(), "Mine");
    EXPECT_EQ(project->m_knownAlphabetCapitals.Last(), "ABCD");
    EXPECT_EQ(project->m_alphabetCombo->GetValue(), "Mine");
    EXPECT_EQ(project->m_currentCapitals, "ABCD");
    EXPECT_EQ(project->m_codesText->GetValue(), "1111");
    EXPECT_EQ(project->m_notesLabel->GetLabel(), "four letters");
    // The edit set no hint; this is the one of English, on which "Mine" is based.
    EXPECT_EQ(project->m_hintLabel->GetLabel(), "hint");
    project->Destroy();
}

TEST(AlphabetEditor, TheFontButtonSetsTheAlphabetFontAndTheKeys)
{
    Editor e = OpenEditor();
    // Moves the keys off range 0, so that the page label checked below shows that the new font
    // brought them back to it.
    e->fillbuttonnotebook(3, *Frame().m_textFont);
    Dialogs dialogs;
    bool fixedWidthOffered = false;
    dialogs.other = [&](wxDialog* dialog) {
        auto* chooser = dynamic_cast<FontChoiceDialog*>(dialog);
        if (!chooser)
            return wxID_CANCEL;
        // Read before anything is set: it is the state in which the editor opens the chooser.
        fixedWidthOffered = chooser->m_fixedWidthCheck->GetValue();
        chooser->m_faceNameText->SetValue("Liberation Serif");
        chooser->m_codePageText->SetValue("windows-1251");
        return wxID_OK;
    };
    Click(e->FindWindow(ID_AE_FONT));
    EXPECT_TRUE(fixedWidthOffered);
    EXPECT_EQ(e->m_aeFaceNameText->GetValue(), "Liberation Serif");
    EXPECT_EQ(e->m_aeFontEncoding, wxFONTENCODING_CP1251);
    EXPECT_EQ(e->m_aeCapitalsText->GetFont().GetFaceName(), "Liberation Serif");
    // The keys show range 0 in the new font at twice its size; the
    // inspector buttons show 1.44 times the alphabet font.
    EXPECT_EQ(e->m_aeKeypadNotebook->GetPageText(0), "0-255(0-FF)");
    EXPECT_EQ(e->m_aeKeyButtons->KeyFont().GetFaceName(), "Liberation Serif");
    EXPECT_EQ(e->m_aeKeyButtons->Key(65)->GetFont().GetFaceName(), "Liberation Serif");
    // The size is a product of fractions, so a small difference is allowed.
    EXPECT_NEAR(e->m_aeKeyCharButton->GetFont().GetFractionalPointSize(),
                e->m_aeFont.GetFractionalPointSize() * 1.44, 0.01);

    // A code page the font mapper does not know changes nothing shown.
    dialogs.other = [&](wxDialog* dialog) {
        if (auto* chooser = dynamic_cast<FontChoiceDialog*>(dialog))
            chooser->m_codePageText->SetValue("NO-SUCH-CODEPAGE");
        return wxID_OK;
    };
    Click(e->FindWindow(ID_AE_FONT));
    EXPECT_EQ(e->m_aeFontEncoding, wxFONTENCODING_CP1251);
    EXPECT_EQ(e->m_aeCapitalsText->GetFont().GetFaceName(), "Liberation Serif");
}

void MoveOver(wxGrid* grid, int row, int col)
{
    const wxRect cell = grid->CellToRect(row, col);
    // CellToRect counts from the grid's origin, while a mouse event counts from the visible
    // corner, so the scrolling is taken off. The middle of the cell keeps the point clear of its
    // borders.
    const wxPoint at = grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(cell.width / 2, cell.height / 2);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(at);
    motion.SetEventObject(grid->GetGridWindow());
    // The cells are drawn in a child window of the grid, and that is where real mouse movements
    // arrive.
    grid->GetGridWindow()->GetEventHandler()->ProcessEvent(motion);
}

TEST(AlphabetEditor, TheCellInspectorShowsTheLettersUnderTheMouse)
{
    Editor e = OpenEditor();
    // The "^" in the codes ties the second character to the first, so this makes two entries:
    // CH/ch and B/b.
    e->importText("CHB", "chb", "1^1");
    MoveOver(e->m_aeRowGrid, 1, 0);
    // Both letters of the entry, each in decimal and hexadecimal: c is 99 or 63, h is 104 or 68.
    EXPECT_EQ(e->m_aeCellCodesText->GetValue(), "99 63, 104 68");
    EXPECT_EQ(e->m_aeCellCharButton->GetLabel(), "ch");
    EXPECT_FALSE(e->m_aeCellLock->IsShown());
    MoveOver(e->m_aeRowGrid, 2, 0);  // a code: the padlock, the text kept
    EXPECT_TRUE(e->m_aeCellLock->IsShown());
    EXPECT_EQ(e->m_aeCellCharButton->GetLabel(), "ch");
    MoveOver(e->m_aeRowGrid, 0, 5);  // an empty capital cell: nothing changes
    EXPECT_EQ(e->m_aeCellCodesText->GetValue(), "99 63, 104 68");
    // Row 1 is the second entry, column 1 its capital: B, 66 or 42. A letter under the mouse takes
    // the padlock away again.
    MoveOver(e->m_aeColumnGrid, 1, 1);
    EXPECT_EQ(e->m_aeCellCodesText->GetValue(), "66 42");
    EXPECT_FALSE(e->m_aeCellLock->IsShown());
    MoveOver(e->m_aeColumnGrid, 1, 0);  // the position column
    EXPECT_TRUE(e->m_aeCellLock->IsShown());
}

}  // namespace
