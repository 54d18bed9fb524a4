// The main window's HTML printer: every page of the result by default.

#include "output/ui/result_printer.h"

#include <wx/print.h>

namespace {

const int kPrinterFontSizes[7] = {4, 6, 8, 10, 12, 20, 24};

// The toolkit's HTML printout names the page range 1 to -1 while it has not
// laid out its pages, and the native print dialog, which asks before the
// layout, then offers "Pages: 1". Until the layout this printout names no
// range, which leaves every page chosen.
class ResultPrintout : public wxHtmlPrintout {
public:
    using wxHtmlPrintout::wxHtmlPrintout;

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override
    {
        wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
        if (*selPageTo < *selPageFrom)
            *selPageFrom = *selPageTo = 0;
    }
};

}  // namespace

ResultPrinter::ResultPrinter(const wxString& name, wxWindow* parent) : wxHtmlEasyPrinting(name, parent) {}

void ResultPrinter::SetResultFonts(const wxString& normalFace, const wxString& fixedFace)
{
    m_normalFace = normalFace;
    m_fixedFace = fixedFace;
    SetFonts(normalFace, fixedFace, kPrinterFontSizes);
}

wxHtmlPrintout* ResultPrinter::CreatePrintout()
{
    auto* printout = new ResultPrintout(GetName());
    printout->SetFonts(m_normalFace, m_fixedFace, kPrinterFontSizes);
    printout->SetMargins(*GetPageSetupData());
    return printout;
}

bool ResultPrinter::DoPrint(wxHtmlPrintout* printout)
{
    // The toolkit's own print data names no range: its dialog would offer
    // pages 1 to nothing and print none of them.
    wxPrintDialogData data(*GetPrintData());
    data.SetAllPages(true);
    wxPrinter printer(&data);
    if (!printer.Print(GetParentWindow(), printout, m_printDialogShown))
        return false;
    *GetPrintData() = printer.GetPrintDialogData().GetPrintData();
    return true;
}
