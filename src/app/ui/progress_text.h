#pragma once
// The progress text of a page's run: as wide as the longest text the page's
// runs show (a sample of it, at the label's font), whatever it shows now, so
// that a new text never moves the controls around it; a longer text ends in
// an ellipsis.

#include <wx/stattext.h>

class ProgressText : public wxStaticText {
public:
    // Hidden and empty; `sample` is the widest text it is to show whole.
    ProgressText(wxWindow* parent, const wxString& sample);

protected:
    wxSize DoGetBestSize() const override;

private:
    wxString m_sample;
};
