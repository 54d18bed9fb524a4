// Progress within one item of a run: the engines report a step per item
// ("File n/N  p%" and the gauge at the item); a large item would leave both
// standing for its whole scan. At each served yield the share of the item
// read so far moves the gauge within the item's step and the percentage of
// the engine's text. Nothing is added to the per-line cost of a scan.

#include "app/ui/myframe.h"

#include <wx/gauge.h>
#include <wx/regex.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace {

// The engine's text with the percentage of the whole run put in, or an
// empty text when it is not the text of item `number`.
wxString WithShare(const wxString& text, int number, double percent)
{
    static const wxRegEx pattern("^(File ([0-9]+)/[0-9]+ +)[0-9.]+%");
    if (!pattern.Matches(text))
        return wxString();
    long shown = 0;
    if (!pattern.GetMatch(text, 2).ToLong(&shown) || shown != number)
        return wxString();
    size_t start = 0;
    size_t length = 0;
    pattern.GetMatch(&start, &length, 0);
    return pattern.GetMatch(text, 1) + wxString::Format("%3.2f%%", percent) + text.Mid(start + length);
}

}  // namespace

void MyFrame::ShowProgressWithinItem()
{
    const int items = static_cast<int>(m_project.urllist.size());
    const int item = m_kpm.m_fileIndex;
    if (items <= 0 || m_progressRange != items || item < 0 || item >= items)
        return;  // the run's steps are not the project's items
    const double read = m_kpm.ReadFraction();
    if (read < 0)
        return;
    const double done = item + read;
    if (wxGauge* gauge = RunGauge(); gauge && gauge->IsShown())
        gauge->SetValue(std::min(static_cast<int>(done * kProgressSteps), gauge->GetRange()));
    const wxString text = WithShare(m_progressAsked, item + 1, 100.0 * done / items);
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
