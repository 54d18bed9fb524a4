// The URL spider: a start page and the links of the same site it holds
// become project items in one step. Only the start page is fetched.

#include "projectdialogs/ui/kiv_project_dialog.h"

#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "projectdialogs/link_parser.h"
#include "projectdialogs/web_address.h"
#include "scanner/text_decoder.h"
#include "scanner/text_file_lines.h"
#include "scanner/web_encoding_labels.h"
#include "scanner/web_fetch.h"
#include "scanner/web_page_kind.h"

#include <wx/msgdlg.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace {

constexpr size_t kLargestSpiderPage = 4u << 20;
constexpr size_t kMostSpiderLinks = 1000;

// The start page's text, read as its items are: in the encoding the user
// chose for it, else the one it declares (a page browsers would not read
// at all is read as UTF-8 for its links).
wxString PageText(const WebFetch& fetch, const wxString& chosen)
{
    wxString encoding = PageReadingEncoding(fetch.contentType, fetch.body, chosen);
    if (encoding == kUnreadPageEncoding)
        encoding = "UTF8";
    const std::vector<int32_t> codes = TextDecoder::DecodeAll(fetch.body, encoding);
    return TextOfCodePoints(codes.data(), codes.size());
}

// The encoding the user chose for the start address (its row in the list,
// if it has one in any but the default encodings); else the default, with
// which each page reads in the encoding it declares itself.
wxString ChosenEncoding(const wxListView* list, const wxString& start)
{
    const wxString address = NormalWebAddress(start);
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const wxString encoding = list->GetItemText(row, 1);
        if (NormalWebAddress(list->GetItemText(row, 0)) == address && !TextDecoder::IsDefaultName(encoding))
            return encoding;
    }
    return "UTF8";
}

}  // namespace

// Fetches the spider's start page as the items' fetch does: yielding, so
// that the window stays live and Stop (Escape) or Cancel ends the fetch.
bool KivProjectDialog::FetchSpiderPage(const wxString& start, WebFetch& fetch, wxString& error)
{
    MyFrame* frame = Frame();
    wxBusyCursor busy;
    MyFrame::RunScope run(*frame, MyFrame::RunPage::None);
    MyFrame::RunStopScope stop(*frame);
    fetch.host = frame;
    fetch.stop = &frame->m_stopRequested;
    // Only Cancel (and the fields of the first panel) stay live meanwhile.
    const bool filesOn = m_filesPanel->IsThisEnabled(), rulesOn = m_rulesPanel->IsThisEnabled();
    m_filesPanel->Disable();
    m_rulesPanel->Disable();
    m_applying = m_fetching = true;
    const bool fetched = FetchUrl(start, fetch, error);
    m_applying = m_fetching = false;
    m_filesPanel->Enable(filesOn);
    m_rulesPanel->Enable(rulesOn);
    const bool stopped = frame->m_stopRequested;
    if (stopped)
        error.clear();  // the user knows why
    return fetched && !stopped;
}

void KivProjectDialog::OnSpdSpiderButtonClick(wxCommandEvent& /*event*/)
{
    if (m_applying)
        return;
    const wxString start = wxGetTextFromUser("SpiderURL", "Input Text", wxEmptyString, nullptr);
    if (start.empty())
        return;
    wxString error;
    if (!CheckWebAddress(start, error)) {
        ShowMessageBox("error in URL " + error, "Message", wxOK);
        return;
    }
    wxArrayString result;
    result.Add(start);
    WebFetch fetch;
    fetch.maxBytes = kLargestSpiderPage;
    fetch.keepFirstBytes = true;
    fetch.sameHostRedirectsOnly = true;
    fetch.webOnly = true;
    const bool fetched = FetchSpiderPage(start, fetch, error);
    if (!fetched && error.empty())
        return;  // stopped: nothing is added
    // The pages may each declare an encoding of their own: they carry none
    // unless the user chose one for the start address.
    const wxString encoding = ChosenEncoding(m_filesList, start);
    if (fetched) {
        const bool xml = ReadingOfWebBody(fetch.contentType, fetch.body) == WebBodyReading::Xml;
        LinkParser parser(PageText(fetch, encoding), xml ? MarkupKind::Xml : MarkupKind::Html);
        size_t found = 0;
        const wxString page = fetch.finalUrl.empty() ? start : fetch.finalUrl;
        const wxArrayString links = parser.GetLinks();
        const wxString typed = NormalWebAddress(start);
        for (const wxString& link : SameSiteLinks(page, links, kMostSpiderLinks, found, parser.BaseHref()))
            if (link != typed)  // the start page, written otherwise
                result.Add(link);
        if (found > kMostSpiderLinks)
            ShowMessageBox(wxString::Format(_("The page links to %zu pages of its site; the first %zu are added."),
                                            found, kMostSpiderLinks),
                           "Message", wxOK, this);
    }
    filesencAppendAll(result, wxArrayString(result.size(), encoding));
    if (!fetched)
        ShowMessageBox(wxString::Format(_("The page %s could not be read: %s"), start, error), "Message", wxOK, this);
}
