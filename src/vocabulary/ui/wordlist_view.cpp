// The Word List page's view: the word list document as a page in the HTML
// window, and the count label.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/ui/page_load.h"
#include "output/view_excerpt.h"
#include "output/view_summary.h"
#include "output/wordlist_writers.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

// The first four children of the root: the document's header values.
void ReadHeader(const wxXmlNode* root, long values[4])
{
    const wxXmlNode* child = root->GetChildren();
    for (int i = 0; i < 4; ++i) {
        values[i] = 0;
        while (child && child->GetType() != wxXML_ELEMENT_NODE)
            child = child->GetNext();
        if (!child)
            continue;
        child->GetNodeContent().ToLong(&values[i]);
        child = child->GetNext();
    }
}

}  // namespace

wxString MyFrame::WordListCountText(long listed, long total) const
{
    const int l = static_cast<int>(listed);
    const int t = static_cast<int>(total);
    if (m_filteredReferencesCheck->GetValue())
        return listed == total ? wxString::Format(TranslatedFormat("%d words Filtered"), t)
                               : wxString::Format(TranslatedFormat("%d/%d words Filtered"), l, t);
    if (m_wordListAllRadio->GetValue())
        return wxString::Format(TranslatedFormat("%d words"), t);
    return listed == total ? wxString::Format(TranslatedFormat("%d words (KeyWords)"), t)
                           : wxString::Format(TranslatedFormat("%d/%d words (KeyWords)"), l, t);
}

void MyFrame::DoWordListXmlView2(wxXmlDocument* /*document*/)
{
    const wxXmlNode* root = m_wordListDoc ? m_wordListDoc->GetRoot() : nullptr;
    if (!root || root->GetName() != "wordlist")
        return;
    const wxString path = m_app.CreateTempFileWithExtension("9kiv", "htm");
    if (path.empty()) {
        Message(_("The result cannot be shown: no temporary file could be made in ") + m_app.TempDir());
        return;
    }
    long header[4];
    ReadHeader(root, header);
    // A long list is shown in part (each word a cell of the view); the
    // writers give it whole.
    ViewExcerptCounts counts;
    const std::unique_ptr<wxXmlDocument> excerpt = WordListViewExcerpt(m_wordListDoc, m_viewTextLimit, &counts);
    DoWordListXmlSaveHtml(excerpt ? excerpt.get() : m_wordListDoc, PageWriterSettings(),
                          m_wordListLayoutCombo->GetValue(), m_wordListFrequenciesCheck->GetValue(), path, false);
    m_wordListHtml->SetPage(wxEmptyString);
    m_wordListHtml->SetFonts(ProjectFont()->GetFaceName(), m_fixedFont->GetFaceName());
    LoadPageFile(m_wordListHtml, path, excerpt ? ExcerptNote(counts.shown, counts.total, true) : wxString());
    // Counted once the words show: a page that memory ended claims none.
    m_wordListCountLabel->SetLabel(WordListCountText(header[3], header[0]));
    if (wxFileExists(path))
        wxRemoveFile(path);

    myslider(m_zoomSlider->GetValue());
}
