// Progress within one item of a run: the engines report a step per item
// ("File n/N  p%" and the gauge at the item); a large item would leave both
// standing for its whole scan. At each served yield, and whenever the engine
// reports, the gauge and the percentage of the engine's text show the share
// of the run's bytes read so far, which only climbs. Nothing is added to the
// per-line cost of a scan.

#include "app/ui/myframe.h"

#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>


void MyFrame::StartRunShare(int range)
{
    StartItemShare(m_runProgress.share, range, ResolvedLocations(m_project), m_kpm);
}

wxString MyFrame::WithRunShare(const wxString& text)
{
    if (!m_runProgress.share.Started())
        return wxString();
    return WithSharePercent(text, m_runProgress.share.Percent(m_kpm));
}

void MyFrame::ShowProgressWithinItem()
{
    if (!m_runProgress.share.Started())
        return;
    const double percent = m_runProgress.share.Percent(m_kpm);
    if (wxGauge* gauge = RunGauge(); gauge && gauge->IsShown())
        gauge->SetValue(std::clamp(static_cast<int>(percent / 100.0 * gauge->GetRange()), 0, gauge->GetRange()));
    const wxString text = WithSharePercent(m_runProgress.Asked(), percent);
    if (text.empty())
        return;
    m_runProgress.shown = text;
    if (wxStaticText* label = RunProgressLabel()) {
        if (label->GetLabel() != text)
            label->SetLabel(text);
    } else if (m_runs.Page() != RunPage::None && GetStatusBar()) {
        SetStatusText(text, 0);
    }
}
