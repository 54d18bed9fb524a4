// The three result views of the main window: a result document written as a
// page into a temporary file, loaded into the page's HTML window, summarised
// in the page's label; then the zoom is applied again.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/ui/page_load.h"
#include "output/html_page.h"
#include "output/view_excerpt.h"
#include "output/view_summary.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

struct ViewTarget {
    ResultView kind;
    wxHtmlWindow* html;
    wxFont* fixedFont;
    wxStaticText* label;
};

}  // namespace

// Writes the page, loads it and removes the file. False (after telling the
// user) when no temporary file could be made; the view then keeps its page.
static bool LoadResultPage(MyFrame& f, const ViewTarget& t, wxXmlDocument* document, const wxString& keyGroup,
                           float scale)
{
    const wxString path = f.m_app.CreateTempFileWithExtension("7kiv", "htm");
    if (path.empty()) {
        f.Message(_("The result cannot be shown: no temporary file could be made in ") +
                  f.m_app.TempDir());
        return false;
    }
    // A large result is shown in part; the writers give it whole.
    ViewExcerptCounts counts;
    const std::unique_ptr<wxXmlDocument> excerpt =
        ViewExcerpt(document, f.m_viewCitationLimit, f.m_viewTextLimit, &counts);
    DoConcordanceXmlViewSaveHtml(excerpt ? excerpt.get() : document, f.PageWriterSettings(), f,
                                 f.m_app.m_options.occFreq, path, scale, keyGroup);
    t.html->SetPage(wxEmptyString);
    t.html->SetFonts(f.ProjectFont()->GetFaceName(), t.fixedFont->GetFaceName());
    LoadPageFile(t.html, path, excerpt ? ExcerptNote(counts.shown, counts.total) : wxString());
    if (wxFileExists(path) && !wxRemoveFile(path) && wxFileExists(path)) {
        const wxString notRemoved = " exists and NOT removed";
        f.Message(path + (t.kind == ResultView::Collocations ? wxGetTranslation(notRemoved) : notRemoved));
    }
    return true;
}

static void ShowResult(MyFrame& f, const ViewTarget& t, wxXmlDocument* document, long entries, int hits,
                       const wxArrayString& keys, const wxString& keyGroup, float scale)
{
    const bool loaded = LoadResultPage(f, t, document, keyGroup, scale);
    if (t.kind == ResultView::Concordance)
        f.m_concordanceGauge->Hide();
    f.ApplyCommandStates();  // Stop is off once no run goes on
    if (!loaded)
        return;

    ViewSummaryInput in;
    in.view = t.kind;
    in.useKeysTable = f.m_useKeysTableCheck->GetValue();
    in.keyWordsScope = f.m_concordanceKeyWordsRadio->GetValue();
    in.allScope = f.m_concordanceAllRadio->GetValue();
    in.index = f.m_indexRadio->GetValue();
    in.entries = entries;
    in.keyWordCount = static_cast<long>(f.m_project.requiredWords.size());
    in.vocabularyCount = static_cast<long>(f.m_project.vocabWords.size());
    in.keyCount = keys.size();
    in.hits = hits;
    in.keyGroup = keyGroup;
    wxString summary;
    if (ViewSummaryText(in, summary))
        t.label->SetLabel(summary);

    f.myslider(f.m_zoomSlider->GetValue());
}

void MyFrame::DoConcordanceXmlView(wxXmlDocument* document, wxString /*title*/, long entries, int hits,
                                   wxArrayString keys, wxString keyGroup, float scale)
{
    ShowResult(*this, {ResultView::Concordance, m_concordanceHtml, m_referencesFont, m_concordanceResultLabel},
               document, entries, hits, keys, keyGroup, scale);
}

void MyFrame::DoCollocationsXmlView(wxXmlDocument* document, wxString /*title*/, long entries, int hits,
                                    wxArrayString keys, wxString keyGroup, float scale)
{
    ShowResult(*this, {ResultView::Collocations, m_collocationsHtml, m_fixedFont, m_collocationsStatusLabel},
               document, entries, hits, keys, keyGroup, scale);
}

void MyFrame::DoCooccurrenceXmlView(wxXmlDocument* document, wxString /*title*/, long entries, int hits,
                                    wxArrayString keys, wxString keyGroup, float scale)
{
    // Save, Preview and Print write the co-occurrences as the run made them.
    m_cooccurrenceKeyGroup = keyGroup;
    ShowResult(*this, {ResultView::Cooccurrence, m_cooccurrenceHtml, m_fixedFont, m_cooccurrenceStatusLabel},
               document, entries, hits, keys, keyGroup, scale);
}
