// Progress within one item of a run: the engines report a step per item
// ("File n/N  p%" and the gauge at the item); a large item would leave both
// standing for its whole scan. At each served yield, and whenever the engine
// reports, the gauge and the percentage of the engine's text show the share
// of the run's bytes read so far, which only climbs. Nothing is added to the
// per-line cost of a scan.

#include "app/ui/myframe.h"

#include <wx/gauge.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace {

// The engine's text "File n/N  p%..." with the percentage put in, or an
// empty text when it is another text.
wxString WithShare(const wxString& text, double percent)
{
    static const wxRegEx pattern("^(File [0-9]+/[0-9]+ +)[0-9.]+%");
    if (!pattern.Matches(text))
        return wxString();
    size_t start = 0;
    size_t length = 0;
    pattern.GetMatch(&start, &length, 0);
    return pattern.GetMatch(text, 1) + wxString::Format("%3.2f%%", percent) + text.Mid(start + length);
}

}  // namespace

void MyFrame::StartRunShare(int range)
{
    m_runShare.Clear();
    if (range <= 0 || static_cast<size_t>(range) != m_project.urllist.size())
        return;  // the run's steps are not the project's items
    wxArrayString locations;
    for (const wxString& entry : m_project.urllist)
        locations.Add(ResolveLocation(entry));
    m_runShare.Start(LocationSizes(locations), m_kpm);
}

wxString MyFrame::WithRunShare(const wxString& text)
{
    if (!m_runShare.Started())
        return wxString();
    return WithShare(text, m_runShare.Percent(m_kpm));
}

void MyFrame::ShowProgressWithinItem()
{
    if (!m_runShare.Started())
        return;
    const double percent = m_runShare.Percent(m_kpm);
    if (wxGauge* gauge = RunGauge(); gauge && gauge->IsShown())
        gauge->SetValue(std::clamp(static_cast<int>(percent / 100.0 * gauge->GetRange()), 0, gauge->GetRange()));
    const wxString text = WithShare(m_progressAsked, percent);
    if (text.empty())
        return;
    m_progressShown = text;
    if (wxStaticText* label = RunProgressLabel()) {
        if (label->GetLabel() != text)
            label->SetLabel(text);
    } else if (m_runPage != RunPage::None && GetStatusBar()) {
        SetStatusText(text, 0);
    }
}
