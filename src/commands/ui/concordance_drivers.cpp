// The Line and KWIC drivers: a run prepared from the Concordance page, its
// keys taken from the typed key, the keys table or a word list, the engine
// called once per key list, and the result shown or the stop reported.

#include "app/ui/myframe.h"
#include "concordance/result_documents.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <algorithm>

namespace {

const char* const kGroupWords[] = {"Keys", "anyKey", "Phrase", "Series", "allKeys"};

// The engines read m_exactMatch as the state of "Exact"; while KeyWords mode
// overrides the box it holds the user's own choice, which a run keeps.
class ExactForRun {
public:
    ExactForRun(bool& member, bool box) : m_member(member), m_saved(member) { m_member = box; }
    ~ExactForRun() { m_member = m_saved; }
    ExactForRun(const ExactForRun&) = delete;
    ExactForRun& operator=(const ExactForRun&) = delete;

private:
    bool& m_member;
    bool m_saved;
};

}  // namespace

wxString MyFrame::ForeignToEnglish(wxString label)
{
    for (const char* word : kGroupWords)
        if (label == wxGetTranslation(word))
            return word;
    return label;
}

wxString MyFrame::EnglishToForeign(wxString word)
{
    for (const char* english : kGroupWords)
        if (word == english)
            return wxGetTranslation(english);
    return word;
}

void MyFrame::CopyPageSettings()
{
    m_kwicSortChoice = std::max(m_kwicSortCombo->GetSelection(), 0);
    m_lineSortChoice = std::max(m_lineSortCombo->GetSelection(), 0);
    m_filteredReferences = m_filteredReferencesCheck->GetValue();
    m_referenceCodes = m_referenceCodesText->GetValue();
    m_presentationStyle = m_presentationStyleRadioBox->GetSelection();
    m_wordOrder = std::max(m_wordOrderCombo->GetSelection(), 0);
    m_wordListAll = m_wordListAllRadio->GetValue();
    m_statisticsAll = m_statisticsAllRadio->GetValue();
}

void MyFrame::SearchKeys(bool kwic, const wxString& group, const wxString& mode, const wxArrayString& keys,
                         const wxArrayLong& numbers, bool list, int& hits)
{
    const bool index = m_indexRadio->GetValue();
    if (kwic)
        kwicConcordance(m_concordanceDoc, group, mode, keys, numbers, list, index, hits, true);
    else
        lineConcordance(group, mode, keys, numbers, list, index, hits, true);
}

bool MyFrame::DoOnLine()
{
    return RunConcordance(false);
}

bool MyFrame::DoOnKwic()
{
    return RunConcordance(true);
}

bool MyFrame::RunConcordance(bool kwic)
{
    ReadingNotesScope notes(m_kpm);  // told once, when the run has ended
    RunScope run(*this, RunPage::Concordance);
    RunStopScope stop(*this);
    wxBusyCursor busy;
    const bool index = m_indexRadio->GetValue();
    // The last result goes at once: it is destroyed off the window's thread.
    ReleaseDocument(m_concordanceDoc);
    m_concordanceDoc = resultdoc::NewDocument(kwic ? (index ? resultdoc::kKwicIndex : resultdoc::kKwicConcordance)
                                                   : (index ? resultdoc::kLineIndex : resultdoc::kLineConcordance));
    gettheoptions();
    CopyPageSettings();
    ResetScanCounters();
    int hits = 0;
    m_concordanceResultLabel->SetLabel(" ");
    m_concordanceProgressLabel->SetLabel(" ");
    m_concordanceHtml->SetPage(wxEmptyString);
    SetProgressRange(static_cast<int>(m_project.urllist.size()));
    SetProgressValue(0);
    SplitContextWidth();
    const wxString shownGroup = m_keyChoiceCombo->GetValue();
    const wxString group = ForeignToEnglish(shownGroup);
    wxString mode;
    if (m_matchPrefixRadio->GetValue())
        mode = "prefix";
    else if (m_matchSuffixRadio->GetValue())
        mode = "suffix";
    else if (m_matchWordRadio->GetValue())
        mode = "word";
    else if (m_matchAnywhereRadio->GetValue())
        mode = "anywhere";
    m_concordanceResultLabel->SetLabel(" ");
    const bool keyWords = m_concordanceKeyWordsRadio->GetValue();
    const bool listRun = keyWords || m_concordanceAllRadio->GetValue();
    if (listRun)
        ShowListRunExact();
    ExactForRun exact(m_exactMatch, m_exactCheck->GetValue());
    m_letActive = m_optLet && !m_exactMatch;

    wxArrayString keys;
    wxArrayLong numbers;
    long tableRows = 0;
    if (!listRun) {
        const wxString text = m_keyText->GetValue();
        if (AddKey(group, mode, text)) {
            m_keysCountLabel->SetLabel(wxString::Format("%d", static_cast<int>(m_keysText.size())));
            m_keysCountLabel->GetParent()->Layout();  // room for a wider count
        }
        if (!m_useKeysTableCheck->GetValue()) {
            SplitKeyText(text, keys, numbers);
            if (!keys.empty())
                SearchKeys(kwic, group, mode, keys, numbers, false, hits);
        } else {
            // The table's own size: the label is only its display.
            tableRows = static_cast<long>(m_keysText.size());
            for (long i = 0; i < tableRows; ++i) {
                if (kwic && m_stopRequested)
                    break;
                SplitKeyText(m_keysText[i], keys, numbers);
                if (!keys.empty())
                    SearchKeys(kwic, ForeignToEnglish(m_keysGroup[i]), m_keysMode[i], keys, numbers, false, hits);
            }
        }
    } else {
        wxArrayString words;
        RunWordList(keyWords, m_wordOrder, m_invertCheck->GetValue(), words);
        wxArrayLong wordNumbers;
        for (size_t i = 0; i < words.size(); ++i)
            wordNumbers.Add(static_cast<long>(i));
        if (!words.empty())
            SearchKeys(kwic, group, mode, words, wordNumbers, true, hits);
    }

    if (!m_stopRequested)
        BeginShowingResult(m_concordanceProgressLabel, _("Displaying..."));
    if (m_stopRequested) {
        // A stopped run leaves no result: nothing to save or print.
        ReleaseDocument(m_concordanceDoc);
        m_concordanceProgressLabel->SetLabel(kwic ? wxString() : wxString("STOPPED by Request"));
        HideProgress();
        (kwic ? m_kwicButton : m_lineButton)->SetFocus();
        m_concordanceResultLabel->SetLabel(kwic ? wxString(" ") : wxString("STOPPED by Request"));
        return true;
    }
    DoConcordanceXmlView(m_concordanceDoc, kwic ? "Kwic" : "Line", tableRows, hits, keys, group, m_zoomFactor);
    // Finished: its last item read whole, whichever item the scan reported last.
    ShowFileProgress(static_cast<int>(m_project.urllist.size()) - 1);
    return false;
}
