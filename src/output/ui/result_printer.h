#pragma once
// The main window's HTML printer. Print offers every page of the result:
// the print dialog opens with all pages chosen, and the printout names no
// page range before it has laid out its pages.

#include <wx/html/htmprint.h>

class ResultPrinter : public wxHtmlEasyPrinting {
public:
    ResultPrinter(const wxString& name, wxWindow* parent);

    // The faces of the printed pages (the sizes are the program's own).
    void SetResultFonts(const wxString& normalFace, const wxString& fixedFace);
    // Whether Print shows the print dialog first; it does unless told not to.
    // (This printer does not read the toolkit's prompt mode.)
    void SetPrintDialogShown(bool shown) { m_printDialogShown = shown; }

protected:
    wxHtmlPrintout* CreatePrintout() override;
    bool DoPrint(wxHtmlPrintout* printout) override;

private:
    wxString m_normalFace, m_fixedFace;
    bool m_printDialogShown = true;
};
