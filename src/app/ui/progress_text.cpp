#include "app/ui/progress_text.h"

#include <algorithm>

ProgressText::ProgressText(wxWindow* parent, const wxString& sample)
    : wxStaticText(parent, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END),
      m_sample(sample)
{
    Hide();
}

wxSize ProgressText::DoGetBestSize() const
{
    // The sample's extent at the current font (a zoom step changes it), and
    // the height of a line of any text.
    const wxSize sample = GetTextExtent(m_sample);
    const wxSize line = GetTextExtent("Mg");
    return wxSize(sample.x + 2, std::max(sample.y, line.y));
}
