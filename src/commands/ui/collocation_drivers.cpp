// The collocation and co-occurrence drivers: the two collocation passes with
// the position file and the pairs kept for later runs, and the co-occurrence
// of two words within a gap through the KWIC engine.

#include "app/ui/myframe.h"
#include "concordance/result_documents.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

void MyFrame::DoCollocations()
{
    ReadingNotesScope notes(m_kpm);  // told once, when the run has ended
    RunScope run(*this, RunPage::Collocations);
    RunStopScope stop(*this);
    CopyPageSettings();
    const int before = m_leftContextSpin->GetValue();
    const int after = m_rightContextSpin->GetValue();
    const int lowest = m_lowestPairFrequencySpin->GetValue();
    // The result of an earlier run does not stand for this one.
    ReleaseDocument(m_collocationsDoc);
    m_collocationsStatusLabel->SetLabel(_("Phase 1 - preparation"));
    Yield();

    if (m_collocationsFile.empty() || !wxFileExists(m_collocationsFile)) {
        m_collocationsFile = m_app.MakeTempName("7kiv", true);
        SetProgressRange(static_cast<int>(m_project.urllist.size()));
        SetProgressValue(0);
        long count = 0;
        MakeCollocationsFile(m_project, m_collocationsFile, count);
        HideProgress();
        Yield();
        if (m_stopRequested) {
            DropCollocationsFile();
            m_collocationsStatusLabel->SetLabel(_("Stopped by request"));
            return;
        }
        m_collocationsWordCount = count;
        if (count <= 0) {
            // Nothing to pair: no file is kept, and no pairs of before.
            DropCollocationsFile();
            m_collocNodeIndices.clear();
            m_collocCollocateIndices.clear();
            m_collocPairFrequencies.clear();
        }
        if (m_project.vocabcount < 1 || m_project.vocabWords.empty()) {
            // What was said stays the page's status: there is nothing to count.
            m_collocationsStatusLabel->SetLabel(_("'find collocations', needs a vocabulary"));
            return;
        }
    }

    m_collocationsStatusLabel->SetLabel(_("Phase 2 - context"));
    Yield();
    const bool all = m_collocationAllRadio->GetValue();
    const wxArrayString& nodeWords = all ? m_project.vocabWords : m_project.requiredWords;
    const wxArrayLong& nodeIndices = all ? m_project.vocabIndex : m_project.requiredIndex;
    if (!m_collocationsFile.empty() && CollocationsNeedPass2(before, after, nodeIndices)) {
        m_collocationsStale = true;  // until this pass is complete
        FindCollocations(m_project, m_collocationsFile, m_collocationsWordCount, before, after, nodeWords,
                         nodeIndices);
        if (m_stopRequested) {
            m_collocationsStatusLabel->SetLabel(_("Stopped by request"));
            return;
        }
        RememberPass2(before, after, nodeIndices);
    }
    ShowCollocates(lowest);
    if (m_stopRequested) {
        // Stopped while the rows were chosen: no partial result stays.
        ReleaseDocument(m_collocationsDoc);
        m_collocationsHtml->SetPage(wxEmptyString);
        m_collocationsStatusLabel->SetLabel(_("No Results - Stopped by request"));
    }
}

void MyFrame::ShowCollocations()
{
    BeginShowingResult();  // the status label says what is being done
    if (m_stopRequested)
        return;  // a stopped run's rows are dropped: nothing to show
    DoCollocationsXmlView(m_collocationsDoc, "Kwic", 0, 0, wxArrayString(), wxString(), m_zoomFactor);
}

void MyFrame::DoOnColl(wxString word1, int gap, bool equals, wxString word2)
{
    ReadingNotesScope notes(m_kpm);  // told once, when the run has ended
    RunScope run(*this, RunPage::Cooccurrence);
    RunStopScope stop(*this);
    wxBusyCursor busy;
    m_cooccurrenceProgressLabel->SetLabel(wxEmptyString);
    SetProgressRange(static_cast<int>(m_project.urllist.size()));
    SetProgressValue(0);
    Yield();

    ReleaseDocument(m_cooccurrenceDoc);
    m_cooccurrenceDoc = resultdoc::NewDocument(resultdoc::kKwicConcordance);
    gettheoptions();
    CopyPageSettings();
    ResetScanCounters();
    int hits = 0;
    m_cooccurrenceStatusLabel->SetLabel(" ");
    SplitContextWidth();
    const wxString group = equals ? "collocateequality" : "collocate";
    m_cooccurrenceStatusLabel->SetLabel(" ");
    bool& exact = m_exactMatch;
    const bool userExact = exact;
    exact = m_exactCheck->GetValue();
    m_letActive = m_optLet && !exact;
    wxArrayString keys;
    keys.Add(word1);
    keys.Add(wxString::Format("%d", gap));
    keys.Add(word2);
    wxArrayLong numbers;
    for (long i = 0; i < 3; ++i)
        numbers.Add(i);
    kwicConcordance(m_cooccurrenceDoc, group, "word", keys, numbers, false, false, hits, false);
    exact = userExact;

    Yield();
    if (m_stopRequested) {
        // A stopped run leaves no result: nothing to save or print.
        ReleaseDocument(m_cooccurrenceDoc);
        m_cooccurrenceStatusLabel->SetLabel(_("Stopped by request"));
    } else {
        HideProgress();
        BeginShowingResult(m_cooccurrenceStatusLabel, _("Displaying..."));
        DoCooccurrenceXmlView(m_cooccurrenceDoc, "Kwic", 0, hits, keys, group, m_zoomFactor);
        // Finished: its last item read whole, as a line or KWIC run shows
        // it, not the count of the result built.
        ShowFileProgress(static_cast<int>(m_project.urllist.size()) - 1);
    }
    HideProgress();
}
