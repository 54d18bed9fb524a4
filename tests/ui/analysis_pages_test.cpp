// The analysis pages on the real main window: each page's button runs its
// analysis on a generated project and shows the result with its summary;
// the Concordance page's enabling rules; the word arrays of the project
// after a run over "All"; the collocation pass 2 after a change of its
// settings; the co-occurrence word checks; the run guard against a second
// run, Open and Save posted while a run goes on.

#include "analysis_fixture.h"

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/html/htmlwin.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/gauge.h>
#include <wx/html/htmlcell.h>
#include <wx/menu.h>
#include <wx/bmpbuttn.h>
#include <wx/slider.h>
#include <wx/xml/xml.h>

#include <functional>

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// A click as the control sends it.
void Click(wxWindow* control, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    if (type == wxEVT_CHECKBOX) {
        auto* box = static_cast<wxCheckBox*>(control);
        event.SetInt(box->GetValue() ? 1 : 0);
    }
    control->GetEventHandler()->ProcessEvent(event);
}

void Select(wxRadioButton* radio)
{
    radio->SetValue(true);
    Click(radio, wxEVT_RADIOBUTTON);
}

void Toggle(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    Click(box, wxEVT_CHECKBOX);
}

// Two small items: "the" stands in both, "zebra" only in the second.
const std::vector<std::string> kTwoItems = {
    "the cat sat on the mat\nand the dog ran\n",
    "a zebra and the cat\nthe end\n",
};

class AnalysisPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(uitest::OpenGeneratedProject(Frame(), kTwoItems).empty());
        ASSERT_TRUE(dialogs.messages.empty());
    }
    uitest::Dialogs dialogs;
};

}  // namespace

TEST_F(AnalysisPages, LineAndKwicShowTheirResultWithItsSummary)
{
    MyFrame& f = Frame();
    struct Case {
        wxString group;
        wxString key;
        bool index;
        bool kwic;
        const char* root;
        const char* summary;
    };
    const Case cases[] = {
        {"Keys", "the", false, false, "LineConcordance", " 1 key, 4 citations"},
        {"Keys", "the cat", false, true, "KwicConcordance", " 2 keys, 7 citations"},
        {"Keys", "zebra", true, false, "LineIndex", " 1 key, 1 reference"},
        {"anyKey", "cat dog", false, false, "LineConcordance", " anyKey, 3 citations"},
        {"Phrase", "the cat", true, true, "KwicIndex", " Phrase, 2 referencies"},
        {"Keys", ", ;", false, false, "LineConcordance", " 0 keys, 0 citations"},  // separators only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.utf8_string());
        f.m_keyChoiceCombo->SetValue(c.group);
        f.m_keyText->ChangeValue(c.key);
        (c.index ? f.m_indexRadio : f.m_concordanceRadio)->SetValue(true);
        Click(c.kwic ? f.m_kwicButton : f.m_lineButton);
        ASSERT_NE(f.m_concordanceDoc, nullptr);
        EXPECT_EQ(f.m_concordanceDoc->GetRoot()->GetName(), c.root);
        EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), c.summary);
        EXPECT_FALSE(f.m_concordanceStopButton->IsEnabled());
        EXPECT_FALSE(f.IsRunning());
    }
    // Each new typed key became one row of the keys table.
    EXPECT_EQ(f.m_keysText.size(), 6u);
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), "6");
}

TEST_F(AnalysisPages, EnablingRulesOfTheKeyControls)
{
    MyFrame& f = Frame();
    f.m_project.capitaloption = false;  // capital and small letters kept apart
    Toggle(f.m_exactCheck, false);
    EXPECT_FALSE(f.m_exactMatch);

    Select(f.m_concordanceKeyWordsRadio);
    for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_keyText, f.m_keyChoiceCombo, f.m_exactCheck,
                                                         f.m_keysTableButton, f.m_useKeysTableCheck})
        EXPECT_FALSE(w->IsEnabled()) << w->GetName();
    EXPECT_TRUE(f.m_exactCheck->GetValue());  // shows that letters match only themselves
    EXPECT_FALSE(f.m_exactMatch);             // the user's own choice waits

    Select(f.m_concordanceAllRadio);  // "All" changes nothing
    EXPECT_FALSE(f.m_keyText->IsEnabled());
    EXPECT_FALSE(f.m_useKeysTableCheck->IsEnabled());

    Select(f.m_matchWordRadio);
    for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_keyText, f.m_keyChoiceCombo, f.m_exactCheck,
                                                         f.m_keysTableButton, f.m_useKeysTableCheck})
        EXPECT_TRUE(w->IsEnabled()) << w->GetName();
    EXPECT_FALSE(f.m_exactCheck->GetValue());  // the user's choice is back

    Toggle(f.m_useKeysTableCheck, true);
    for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_keyText, f.m_keyChoiceCombo, f.m_concordanceKeyWordsRadio,
                                                         f.m_matchPrefixRadio, f.m_matchSuffixRadio, f.m_matchWordRadio,
                                                         f.m_matchAnywhereRadio})
        EXPECT_FALSE(w->IsEnabled()) << w->GetName();
    EXPECT_TRUE(f.m_concordanceAllRadio->IsEnabled());
    EXPECT_TRUE(f.m_keysTableLockButton->IsShown());
    Toggle(f.m_useKeysTableCheck, false);
    EXPECT_TRUE(f.m_keyText->IsEnabled());
    EXPECT_TRUE(f.m_concordanceKeyWordsRadio->IsEnabled());
    EXPECT_FALSE(f.m_keysTableLockButton->IsShown());

    Toggle(f.m_exactCheck, true);
    EXPECT_TRUE(f.m_exactMatch);
    Toggle(f.m_filteredReferencesCheck, true);
    EXPECT_TRUE(f.m_filteredReferencesButton->IsEnabled());
    Toggle(f.m_filteredReferencesCheck, false);
    EXPECT_FALSE(f.m_filteredReferencesButton->IsEnabled());

    Select(f.m_indexRadio);
    EXPECT_EQ(f.m_concordanceTitleLabel->GetLabel(), "Index: ");
    Select(f.m_concordanceRadio);
    EXPECT_EQ(f.m_concordanceTitleLabel->GetLabel(), "Concordance: ");
    EXPECT_EQ(f.ForeignToEnglish("Phrase"), "Phrase");  // no catalog: the words themselves
    EXPECT_EQ(f.ForeignToEnglish("other"), "other");

    // The line-sort box shares its id with Stop: only Stop's click asks for a stop.
    f.m_stopRequested = false;
    Click(f.m_lineSortCombo, wxEVT_COMBOBOX);
    EXPECT_FALSE(f.m_stopRequested);
    Click(f.m_concordanceStopButton);
    EXPECT_TRUE(f.m_stopRequested);
    f.m_stopRequested = false;

    f.SetKeyWordsColour(*wxRED);
    EXPECT_EQ(f.m_collocationKeyWordsRadio->GetForegroundColour(), *wxRED);
    f.CleanUp();
    EXPECT_EQ(f.m_collocationKeyWordsRadio->GetForegroundColour(), f.GetForegroundColour());
}

TEST_F(AnalysisPages, AnAllRunSortsCopiesAndKeepsTheProjectsLists)
{
    MyFrame& f = Frame();
    const project before = f.m_project;
    Select(f.m_concordanceAllRadio);
    f.m_wordOrderCombo->SetSelection(3);  // decreasing frequency
    Click(f.m_lineButton);
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    const wxXmlNode* first = f.m_concordanceDoc->GetRoot()->GetChildren();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttribute("w"), "the");  // the most frequent word first
    EXPECT_EQ(f.m_project.vocabWords, before.vocabWords);
    EXPECT_EQ(f.m_project.vocabFreqs, before.vocabFreqs);
    EXPECT_EQ(f.m_project.vocabIndex, before.vocabIndex);
    EXPECT_EQ(f.m_project.vocabRequired, before.vocabRequired);
    EXPECT_EQ(f.m_project.requiredWords, before.requiredWords);

    // KeyWords without any keyword: no search, an empty result shown.
    f.m_project.requiredWords.clear();
    f.m_project.requiredFreqs.clear();
    f.m_project.requiredIndex.clear();
    Select(f.m_concordanceKeyWordsRadio);
    Click(f.m_kwicButton);
    ASSERT_NE(f.m_concordanceDoc, nullptr);
    EXPECT_EQ(f.m_concordanceDoc->GetRoot()->GetChildren(), nullptr);
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), " 0 keys, 0 citations");
}

TEST_F(AnalysisPages, EveryRowOfTheKeysTableIsSearched)
{
    MyFrame& f = Frame();
    f.AddKey("Keys", "word", "cat");
    f.AddKey("Keys", "word", ", ;");  // separators only: no key words, skipped
    f.AddKey("Keys", "word", "zebra");
    f.m_keysCountLabel->SetLabel("1");  // only a display: the table's size counts
    f.m_useKeysTableCheck->SetValue(true);
    Select(f.m_matchWordRadio);
    f.m_useKeysTableCheck->SetValue(true);
    f.m_keyText->ChangeValue("dog");  // a new key becomes the last row
    Click(f.m_lineButton);
    EXPECT_EQ(f.m_keysText.size(), 4u);
    EXPECT_EQ(f.m_keysCountLabel->GetLabel(), "4");
    EXPECT_EQ(f.m_concordanceResultLabel->GetLabel().utf8_string(), " 4 Entries, 4 citations");
}

TEST_F(AnalysisPages, PairsAreCountedAgainWhenTheirInputsChange)
{
    MyFrame& f = Frame();
    wxWindow* discover = f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON);
    f.m_lowestPairFrequencySpin->SetValue(1);
    Click(discover);
    ASSERT_NE(f.m_collocationsDoc, nullptr);
    const wxString file = f.m_collocationsFile;
    EXPECT_TRUE(wxFileExists(file));
    const size_t allPairs = f.m_collocPairFrequencies.size();
    EXPECT_GT(allPairs, 0u);
    EXPECT_FALSE(f.m_collocationsStale);

    // Contexts set without their events (as a script sets them): pass 2
    // runs again, pass 1 does not.
    f.m_leftContextSpin->SetValue(0);
    f.m_rightContextSpin->SetValue(0);
    Click(discover);
    EXPECT_EQ(f.m_collocationsFile, file);
    EXPECT_TRUE(f.m_collocPairFrequencies.empty());
    EXPECT_EQ(f.m_collocationsDoc->GetRoot()->GetChildren(), nullptr);

    // A new keyword set: only the pairs of the remaining keyword.
    f.m_leftContextSpin->SetValue(4);
    f.m_rightContextSpin->SetValue(4);
    const int zebra = f.m_project.vocabWords.Index("zebra");
    ASSERT_GE(zebra, 0);
    f.m_project.requiredWords = wxArrayString(1, &f.m_project.vocabWords[zebra]);
    f.m_project.requiredFreqs = wxArrayLong(1, f.m_project.vocabFreqs[zebra]);
    f.m_project.requiredIndex = wxArrayLong(1, f.m_project.vocabIndex[zebra]);
    f.m_collocationKeyWordsRadio->SetValue(true);
    Click(discover);
    EXPECT_GT(f.m_collocPairFrequencies.size(), 0u);
    EXPECT_LT(f.m_collocPairFrequencies.size(), allPairs);
    for (long node : f.m_collocNodeIndices)
        EXPECT_EQ(node, f.m_project.vocabIndex[zebra]);

    // A new project: pass 1 again, pass 2 stale, no offsets kept.
    f.m_exportOffsets.Add(7);
    f.CleanUp();
    EXPECT_TRUE(f.m_collocationsStale);
    EXPECT_TRUE(f.m_collocationsFile.empty());
    EXPECT_TRUE(f.m_exportOffsets.empty());
}

// The cells a collocations view shows after its column heads, one text line
// each (five a row).
int ViewCells(wxHtmlWindow* view)
{
    const wxArrayString lines = wxSplit(view->ToText(), '\n');
    int cells = -1;
    for (const wxString& line : lines) {
        if (cells < 0)
            cells = line == "Pair Frequency" ? 0 : -1;
        else if (!line.empty())
            ++cells;
    }
    return cells;
}

TEST_F(AnalysisPages, TheCollocationsViewShowsEveryRowItCounts)
{
    MyFrame& f = Frame();
    f.m_lowestPairFrequencySpin->SetValue(1);
    Click(f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON));
    ASSERT_NE(f.m_collocationsDoc, nullptr);
    // Most pairs of the small texts stand together 1 to 3 times, below the
    // writers' default of 4.
    long rows = 0, rare = 0;
    for (const wxXmlNode* row = f.m_collocationsDoc->GetRoot()->GetChildren(); row; row = row->GetNext()) {
        for (const wxXmlNode* c = row->GetChildren(); c; c = c->GetNext()) {
            long frequency = 0;
            if (c->GetName() == "pairfreq" && c->GetNodeContent().ToLong(&frequency) && frequency < 4)
                ++rare;
        }
        ++rows;
    }
    EXPECT_GT(rare, 0);
    EXPECT_EQ(f.m_collocationsStatusLabel->GetLabel(), wxString::Format("%ld results", rows));
    EXPECT_EQ(ViewCells(f.m_collocationsHtml), 5 * rows) << f.m_collocationsHtml->ToText();
    if (uitest::ScreenshotsAsked()) {
        f.m_mainNotebook->SetSelection(3);
        uitest::SaveScreenshotIfAsked("collocations_view.png");
    }
}

TEST_F(AnalysisPages, NoPositionFileIsKeptWithoutAVocabulary)
{
    MyFrame& f = Frame();
    f.m_project.vocabWords.clear();
    f.m_project.vocabFreqs.clear();
    f.m_project.vocabIndex.clear();
    f.m_project.vocabcount = 0;
    Click(f.FindWindow(ID_DISCOVER_COLLOCATIONS_BUTTON));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "'find collocations', needs a vocabulary");
    EXPECT_TRUE(f.m_collocationsFile.empty());
    EXPECT_EQ(f.m_collocationsStatusLabel->GetLabel(), "'find collocations', needs a vocabulary");
}

TEST_F(AnalysisPages, CooccurrenceWordChecks)
{
    MyFrame& f = Frame();
    wxWindow* find = f.FindWindow(ID_FIND_COOCCURRENCES_BUTTON);
    struct Case {
        const char* first;
        const char* second;
        const char* status;  // null: the search runs
    };
    const Case cases[] = {
        {"", "", "The first word is missing. The secord word is missing."},
        {"the", "  ", " The secord word is missing."},
        {"", "cat", "The first word is missing."},
        {"foo", "bar", "foo is not a valid word. bar is not a valid word."},
        {"the", "bar", " bar is not a valid word."},
        {"the", "Cat", " Cat is not a valid word."},  // letter case counts
        {" the ", "cat ", nullptr},                  // trimmed before the check and the search
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + std::string("/") + c.second);
        f.m_firstWordText->ChangeValue(c.first);
        f.m_secondWordText->ChangeValue(c.second);
        Click(find);
        if (c.status) {
            EXPECT_EQ(f.m_cooccurrenceStatusLabel->GetLabel().utf8_string(), c.status);
            EXPECT_EQ(f.m_cooccurrenceDoc, nullptr);
        } else {
            ASSERT_NE(f.m_cooccurrenceDoc, nullptr);
            EXPECT_EQ(f.m_cooccurrenceStatusLabel->GetLabel().utf8_string(), " 2 citations");
        }
    }
    // Without a vocabulary the words cannot be checked: a warning, then the search.
    f.m_gapEqualsRadio->SetValue(true);
    f.m_wordGapSpin->SetValue(1);
    f.m_firstWordText->ChangeValue("and");  // "and the cat": one word between
    f.m_project.vocabWords.clear();
    Click(find);
    ASSERT_NE(f.m_cooccurrenceDoc, nullptr);
    EXPECT_EQ(f.m_cooccurrenceKeyGroup, "collocateequality");
    EXPECT_EQ(f.m_cooccurrenceStatusLabel->GetLabel().utf8_string(), " 1 citation");
}

TEST_F(AnalysisPages, WordListAndStatisticsRunFromTheirButtons)
{
    MyFrame& f = Frame();
    Click(f.FindWindow(ID_WORDLIST_BUTTON));
    ASSERT_NE(f.m_wordListDoc, nullptr);
    EXPECT_FALSE(f.m_wordListCountLabel->GetLabel().empty());

    // The statistics put the zoom of the slider back in force and the stored
    // options with it.
    f.m_zoomSlider->SetValue(2);
    f.m_app.m_options.context = 61;  // applied, not saved
    Click(f.FindWindow(ID_STATISTICS_BUTTON));
    ASSERT_NE(f.m_statisticsDoc, nullptr);
    EXPECT_FLOAT_EQ(f.m_zoomFactor, 1.44f);
    EXPECT_EQ(f.m_app.m_options.context, 60);
    f.m_zoomSlider->SetValue(0);
    f.myslider(0);
}

TEST_F(AnalysisPages, TheClickedWordIsWhatCopyOffers)
{
    MyFrame& f = Frame();
    f.m_concordanceHtml->SetPage("<html><body><p>hello</p></body></html>");
    wxHtmlContainerCell* page = f.m_concordanceHtml->GetInternalRepresentation();
    ASSERT_NE(page, nullptr);
    wxHtmlCell* word = nullptr;
    for (wxHtmlTerminalCellsInterator it(page->GetFirstTerminal(), page->GetLastTerminal()); it && !word; ++it)
        if (dynamic_cast<const wxHtmlWordCell*>(*it))
            word = const_cast<wxHtmlCell*>(*it);
    ASSERT_NE(word, nullptr);
    auto click = [&](wxHtmlCell* cell) {
        wxHtmlCellEvent event(wxEVT_HTML_CELL_CLICKED, ID_CONCORDANCE_HTML, cell, wxPoint(), wxMouseEvent());
        event.SetEventObject(f.m_concordanceHtml);
        f.m_concordanceHtml->GetEventHandler()->ProcessEvent(event);
    };
    click(word);
    EXPECT_EQ(f.m_clickedCellText, "hello");
    click(page);  // not a word: nothing to copy
    EXPECT_EQ(f.m_clickedCellText, "");
}

// While a run goes on the commands that would start another or change the
// project are off, and their events are dropped even when posted; Stop is
// live. Posted before the click, the events arrive during the run's first
// yield.
TEST_F(AnalysisPages, CommandsPostedDuringARunDoNothing)
{
    MyFrame& f = Frame();
    f.m_keyText->ChangeValue("the");
    bool seen = false;
    bool lineOff = false, openOff = false, stopOn = false, progressOnPage = false;
    f.CallAfter([&] {
        seen = f.IsRunning();
        lineOff = !f.m_lineButton->IsEnabled() && !f.FindWindow(ID_WORDLIST_BUTTON)->IsEnabled() &&
                  !f.m_keyWordsButton->IsEnabled() && !f.m_keysTableButton->IsEnabled();
        openOff = !f.GetMenuBar()->IsEnabled(wxID_OPEN) && !f.GetMenuBar()->IsEnabled(wxID_SAVE) &&
                  !f.GetMenuBar()->IsEnabled(ID_TOOLS_RUN);
        stopOn = f.m_concordanceStopButton->IsEnabled();
        progressOnPage = f.m_concordanceGauge->IsShown();
    });
    for (int id : {int(wxID_OPEN), int(wxID_SAVE), int(ID_TOOLS_EDIT_PROJECT)})
        wxPostEvent(&f, wxCommandEvent(wxEVT_MENU, id));
    wxCommandEvent line(wxEVT_BUTTON, ID_LINE_BUTTON);
    line.SetEventObject(f.m_lineButton);
    wxPostEvent(&f, line);
    const long ended = f.RunsEnded();
    Click(f.m_lineButton);
    uitest::Pump(200);  // whatever is still queued is served now
    EXPECT_TRUE(seen);
    EXPECT_TRUE(lineOff);
    EXPECT_TRUE(openOff);
    EXPECT_TRUE(stopOn);
    EXPECT_TRUE(progressOnPage);
    EXPECT_EQ(f.RunsEnded(), ended + 1);  // the posted Line did not run
    EXPECT_EQ(dialogs.shown, 0);          // nor Open, Save or Edit Project
    EXPECT_TRUE(f.m_lineButton->IsEnabled());
    EXPECT_TRUE(f.GetMenuBar()->IsEnabled(wxID_OPEN));
}
