// The handlers of the analysis pages: the buttons that start a run and report
// a stop, the Stop buttons, the enabling of the Concordance page's key
// controls, the collocation settings that call for a new pass 2, the
// co-occurrence word checks and the cell text that Copy offers.

#include "app/ui/myframe.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <initializer_list>

// Recolours the key-word controls of several pages together, so they agree. Setting a colour does
// not itself repaint a control, hence the Refresh after it.
void MyFrame::SetKeyWordsColour(wxColour colour)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_concordanceKeyWordsRadio, m_keyWordsButton,
                                                         m_wordListKeyWordsRadio, m_statisticsKeyWordsRadio,
                                                         m_collocationKeyWordsRadio}) {
        w->SetForegroundColour(colour);
        w->Refresh();
    }
}

// ---------------------------------------------------------------- top bar

void MyFrame::OnCheckbox11Click(wxCommandEvent& event)
{
    ApplyCommandStates();
    event.Skip();
}

// ---------------------------------------------------------------- Concordance page

void MyFrame::OnCheckbox2Click(wxCommandEvent& /*event*/)
{
    // SetValue sends no click event, so the ticks that ShowListRunExact sets from the program do
    // not come through here and overwrite the user's choice.
    m_exactMatch = m_exactCheck->GetValue();
}

// Lends the Exact box to a list run. The flag makes the user's own state be saved once: with the
// box clear and capitaloption false, the first call saves false and ticks the box; a second call
// without the flag would save that tick as the user's choice. RunConcordance calls this again at
// each list run, so repeats are normal.
void MyFrame::ShowListRunExact()
{
    if (!m_exactShowsListRun) {
        m_exactMatch = m_exactCheck->GetValue();
        m_exactShowsListRun = true;
    }
    // Set on every call, outside the flag test, so the box follows a capitaloption that has
    // changed since the last one.
    m_exactCheck->SetValue(!m_project.capitaloption);
}

// Gives the box back the state saved by ShowListRunExact. Without a list run showing it does
// nothing, so moving between typed-key choices leaves the box alone.
void MyFrame::ShowTypedRunExact()
{
    if (m_exactShowsListRun) {
        m_exactCheck->SetValue(m_exactMatch);
        m_exactShowsListRun = false;
    }
}

void MyFrame::OnRadiobutton0Selected(wxCommandEvent& event)
{
    ShowListRunExact();
    ApplyCommandStates();
    event.Skip();
}

void MyFrame::OnRadiobutton3Selected(wxCommandEvent& /*event*/)
{
    ShowListRunExact();
    ApplyCommandStates();
}

// Shared by the radio handlers below. None of them records which button was chosen, because
// RunConcordance reads the match buttons itself when a run starts.
void MyFrame::EnableTypedKeyControls()
{
    ShowTypedRunExact();
    ApplyCommandStates();
}

void MyFrame::OnRadiobutton4Selected(wxCommandEvent& /*event*/)
{
    EnableTypedKeyControls();
}

void MyFrame::OnRadiobutton5Selected(wxCommandEvent& /*event*/)
{
    EnableTypedKeyControls();
}

void MyFrame::OnRadiobutton6Selected(wxCommandEvent& /*event*/)
{
    EnableTypedKeyControls();
}

void MyFrame::OnRadiobutton11Selected(wxCommandEvent& /*event*/)
{
    EnableTypedKeyControls();
}

void MyFrame::OnCheckbox3Click(wxCommandEvent& /*event*/)
{
    ApplyCommandStates();
    m_keysTableLockButton->Show(m_useKeysTableCheck->GetValue());
    // A hidden button takes no room in its sizer, so the parent is laid out again after each
    // change.
    m_keysTableLockButton->GetParent()->Layout();
}

void MyFrame::OnButtonClick(wxCommandEvent& /*event*/)
{
    // A run yields and so can deliver another click; starting a second run here would release the
    // result document the first is still filling.
    if (IsRunning())
        return;
    m_concordanceTitleLabel->SetLabel(
        (m_indexRadio->GetValue() ? wxString(_("Kwic Index")) : wxString(_("Kwic Concordance"))) + ": ");
    // True means the run was stopped. RunConcordance blanks both labels for a stopped KWIC run, so
    // the stop is reported here.
    if (DoOnKwic()) {
        m_concordanceProgressLabel->SetLabel(_("STOPPED by Request"));
        m_concordanceResultLabel->SetLabel(_("STOPPED by Request"));
    }
}

void MyFrame::OnButton4Click(wxCommandEvent& /*event*/)
{
    if (IsRunning())
        return;
    m_concordanceTitleLabel->SetLabel(
        (m_indexRadio->GetValue() ? wxString(_("Line Index")) : wxString(_("Line Concordance"))) + ": ");
    // After a stop the labels already hold the untranslated words; the translated ones replace
    // them.
    if (DoOnLine()) {
        m_concordanceProgressLabel->SetLabel(_("STOPPED by Request"));
        m_concordanceResultLabel->SetLabel(_("STOPPED by Request"));
    }
}

void MyFrame::OnButton2Click(wxCommandEvent& event)
{
    // Only raises the flag. This handler runs inside one of the run's yields, and the run ends
    // when its own code next tests the flag.
    m_stopRequested = true;
    event.Skip();
}

void MyFrame::OnRadiobutton1Selected(wxCommandEvent& event)
{
    m_concordanceTitleLabel->SetLabel(wxString(_("Index")) + ": ");
    event.Skip();
}

void MyFrame::OnRadiobutton2Selected(wxCommandEvent& event)
{
    m_concordanceTitleLabel->SetLabel(wxString(_("Concordance")) + ": ");
    event.Skip();
}

// ---------------------------------------------------------------- result views

void MyFrame::TakeClickedCellText(wxHtmlCellEvent& event)
{
    // A word of the page gives its text; a container, an image or a rule
    // gives none, so Copy is then not offered.
    const wxHtmlCell* cell = event.GetCell();
    // A null selection asks for the text of the whole cell. Without a cell the text is emptied, so
    // that of an earlier click does not linger.
    m_clickedCellText = cell ? cell->ConvertToText(nullptr) : wxString();
    // Skipping leaves the click to the HTML window, which otherwise would not follow links.
    event.Skip();
}

void MyFrame::OnHtmlwindow1CellClicked(wxHtmlCellEvent& event)
{
    TakeClickedCellText(event);
}

void MyFrame::OnRichtextctrl1CellClicked(wxHtmlCellEvent& event)
{
    TakeClickedCellText(event);
}

void MyFrame::OnHtmlwindowCellClicked(wxHtmlCellEvent& event)
{
    TakeClickedCellText(event);
}

void MyFrame::OnHtmlwindow2CellClicked(wxHtmlCellEvent& event)
{
    TakeClickedCellText(event);
}

// ---------------------------------------------------------------- Word List and Statistics pages

void MyFrame::OnButton3Click(wxCommandEvent& /*event*/)
{
    if (!IsRunning())
        DoOnWordList();
}

void MyFrame::OnButton5Click(wxCommandEvent& /*event*/)
{
    if (!IsRunning())
        DoOnStatistics();
}

// ---------------------------------------------------------------- Collocations page

void MyFrame::OnSpinctrl2Updated(wxSpinEvent& event)
{
    // The position file of phase 1 does not depend on this setting and is kept, so the next run
    // can go straight to phase 2.
    m_collocationsStale = true;
    event.Skip();
}

void MyFrame::OnSpinctrl1Updated(wxSpinEvent& event)
{
    m_collocationsStale = true;
    event.Skip();
}

void MyFrame::OnCollAllRadiobuttonSelected(wxCommandEvent& event)
{
    // This choice decides whether phase 2 takes its node words from the vocabulary or from the
    // required words.
    m_collocationsStale = true;
    event.Skip();
}

void MyFrame::OnCollKeywordsRadiobuttonSelected(wxCommandEvent& event)
{
    m_collocationsStale = true;
    event.Skip();
}

void MyFrame::OnButton9Click(wxCommandEvent& event)
{
    if (IsRunning())
        return;
    {
        // Opened before the yield below, so that the window already counts as running while it is
        // served; DoCollocations opens its own scope inside this one. The block closes it before
        // the event is passed on.
        RunScope run(*this, RunPage::Collocations);
        wxBusyCursor busy;
        m_collocationsStatusLabel->SetLabel(wxEmptyString);
        m_collocationsProgressLabel->SetLabel(wxEmptyString);
        m_collocationsHtml->SetPage(wxEmptyString);
        Yield();  // the cleared page is painted
        DoCollocations();
    }
    event.Skip();
}

void MyFrame::OnCollStopButton1Click(wxCommandEvent& event)
{
    m_stopRequested = true;
    event.Skip();
}

// ---------------------------------------------------------------- Cooccurrence page

void MyFrame::OnButton10Click(wxCommandEvent& event)
{
    if (IsRunning())
        return;
    wxBusyCursor busy;
    m_cooccurrenceStatusLabel->SetLabel(wxEmptyString);
    m_cooccurrenceHtml->SetPage(wxEmptyString);
    wxString word1 = m_firstWordText->GetValue();
    wxString word2 = m_secondWordText->GetValue();
    // Both ends are trimmed because the vocabulary check below compares whole strings, where a
    // stray blank would make a known word fail.
    word1.Trim(true).Trim(false);
    word2.Trim(true).Trim(false);
    wxString message;
    if (word1.empty())
        message = _("The first word is missing.");
    if (word2.empty())
        message += _(" The secord word is missing.");
    if (word1.empty() || word2.empty()) {
        m_cooccurrenceStatusLabel->SetLabel(message);
        return;
    }
    const wxArrayString& vocabulary = m_project.vocabWords;
    const int gap = m_wordGapSpin->GetValue();
    const bool equals = m_gapEqualsRadio->GetValue();
    // With no vocabulary there is nothing to check the words against, so the search goes ahead
    // unchecked.
    if (vocabulary.empty()) {
        m_cooccurrenceStatusLabel->SetLabel(_("Warning: No vocabulary generated, so neither word1 nor word2 can be "
                                              "certified as present in the text"));
        DoOnColl(word1, gap, equals, word2);
        event.Skip();
        return;
    }
    bool found1 = false, found2 = false;
    // Stops as soon as both are found. The comparison is case-sensitive: "The" is not found when
    // only "the" is listed. The same word given twice is satisfied by one entry.
    for (size_t i = 0; i < vocabulary.size() && !(found1 && found2); ++i) {
        found1 = found1 || vocabulary[i] == word1;
        found2 = found2 || vocabulary[i] == word2;
    }
    if (found1 && found2) {
        DoOnColl(word1, gap, equals, word2);
        event.Skip();
        return;
    }
    // The message is still empty here, since both words were given. If neither is known, the
    // second sentence is appended to the first, and no search is run.
    if (!found1)
        message = word1 + _(" is not a valid word.");
    if (!found2)
        message += " " + word2 + _(" is not a valid word.");
    m_cooccurrenceStatusLabel->SetLabel(message);
}

void MyFrame::OnCoocStopButtonClick(wxCommandEvent& event)
{
    m_stopRequested = true;
    event.Skip();
}
