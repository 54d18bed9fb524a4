// The word list and statistics drivers: the words of the page's source made
// into the page's document and shown; the statistics re-apply the zoom.

#include "app/ui/myframe.h"

#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/utils.h>

void MyFrame::DoOnWordList()
{
    ReadingNotesScope notes(m_kpm);  // told once, when the run has ended
    RunScope run(*this, RunPage::WordList);
    RunStopScope stop(*this);
    wxBusyCursor busy;
    gettheoptions();
    CopyPageSettings();
    const bool userExact = m_exactMatch;
    m_exactMatch = m_exactCheck->GetValue();
    const long entries = MakeWordList(m_invertCheck->GetValue());
    m_exactMatch = userExact;
    HideProgress();
    if (entries < 0) {
        // Stopped while the filtered vocabulary was read: no result stays.
        SetWordListDoc(nullptr);
        m_wordListHtml->SetPage(wxEmptyString);
        m_wordListCountLabel->SetLabel(wxEmptyString);
        SetStatusText(_("Stopped by request"), 0);
        return;
    }
    DoWordListXmlView2(m_wordListDoc);
}

void MyFrame::DoOnStatistics()
{
    {
        ReadingNotesScope notes(m_kpm);  // told once, when the run has ended
        RunScope run(*this, RunPage::Statistics);
        RunStopScope stop(*this);
        wxBusyCursor busy;
        gettheoptions();
        CopyPageSettings();
        const bool userExact = m_exactMatch;
        m_exactMatch = m_exactCheck->GetValue();
        const long entries = MakeStatistics();
        m_exactMatch = userExact;
        HideProgress();
        if (entries < 0) {
            SetStatisticsDoc(nullptr);
            SetStatusText(_("Stopped by request"), 0);
        } else {
            DoStatisticsView();
        }
    }
    myslider(m_zoomSlider->GetValue());
}
