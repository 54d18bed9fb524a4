// The Save, Preview and Print dispatcher: the selected page's result written
// to one file in the format the file name's extension selects.

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "output/concordance_writers.h"
#include "output/html_page.h"
#include "files/output_file.h"
#include "output/statistics_writers.h"
#include "output/wordlist_writers.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

namespace {

// The values 0 to 4 are compared with m_mainNotebook's selection, so their order must follow the
// order of the tabs. SaveWildcard tests the Statistics page as a plain 2, so a move here has to be
// made there too.
enum Page { ConcordancePage, WordListPage, StatisticsPage, CollocationsPage, CooccurrencePage };

// Asks for a root element and no more: a childless root passes, a null document does not.
// PageHasResult adds the test for children where a bare root can occur.
bool HasRootWithContent(const wxXmlDocument* doc)
{
    return doc && doc->GetRoot();
}

}  // namespace

// Hands out the frame's own pointer, which may be null when the page has no document. A selection
// outside the enum, such as -1 for no tab, also gives null, so PageHasResult answers false for it.
wxXmlDocument* MyFrame::PageResultDocument(int page) const
{
    switch (page) {
    case ConcordancePage: return m_concordanceDoc;
    case WordListPage: return m_wordListDoc;
    case StatisticsPage: return m_statisticsDoc;
    case CollocationsPage: return m_collocationsDoc;
    case CooccurrencePage: return m_cooccurrenceDoc;
    default: return nullptr;
    }
}

bool MyFrame::PageHasResult(int page) const
{
    const wxXmlDocument* doc = PageResultDocument(page);
    if (!HasRootWithContent(doc))
        return false;
    // A statistics run over no words leaves a bare root.
    return page != StatisticsPage || doc->GetRoot()->GetChildren();
}

// Collocations take the group from the radio box as it stands now, while co-occurrences take the
// one DoCooccurrenceXmlView stored when their view was made.
wxString MyFrame::PageKeyGroup(int page) const
{
    if (page == CollocationsPage)
        return m_presentationStyleRadioBox->GetSelection() == 1 ? "wordnumber" : "collocate";
    if (page == CooccurrencePage)
        return m_cooccurrenceKeyGroup;
    return "KEYS";
}

// Serves the concordance, collocations and co-occurrence pages, whose documents go to the same
// writers.
bool MyFrame::SaveConcordancePage(int page, const wxString& ext, bool forPrint, const wxString& path,
                                  float scale, const WriterSettings& s, bool& refused)
{
    const wxXmlDocument* doc = PageResultDocument(page);
    const bool freq = m_app.m_options.occFreq;
    if (ext == "htm") {
        wxBusyCursor busy;
        if (forPrint) {
            // The print form comes from the same writer as the view on screen, and scale and key
            // group matter in this branch alone. The writer's outcome is not taken here, which is
            // why PrintSelectedPage looks for the file afterwards.
            DoConcordanceXmlViewSaveHtml(doc, s, *this, freq, path, scale, PageKeyGroup(page));
            return true;
        }
        return DoConcordanceXmlSaveHtml(doc, s, *this, freq, path);
    }
    if (ext == "rtf")
        return DoConcordanceXmlSaveRtf(doc, s, *this, freq, path);
    if (ext == "txt")
        return DoConcordanceXmlSaveText(doc, s, *this, freq, path);
    if (ext == "xml")
        return DoConcordanceXmlSaveXml(doc, s, *this, freq, path);
    // Tells an extension without a writer apart from a failed write, so DoOnFileSave1 can choose
    // its message.
    refused = true;
    return false;
}

bool MyFrame::SaveWordListPage(const wxString& ext, const wxString& path, bool forFile, const WriterSettings& s,
                               bool& refused)
{
    // Layout and frequencies are read from the controls at the time of writing, not kept from the
    // run.
    const wxString layout = m_wordListLayoutCombo->GetValue();
    const bool freq = m_wordListFrequenciesCheck->GetValue();
    if (ext.IsSameAs("htm", false))
        return DoWordListXmlSaveHtml(m_wordListDoc, s, layout, freq, path, forFile);
    if (ext.IsSameAs("rtf", false))
        return DoWordListXmlSaveRtf(m_wordListDoc, s, layout, freq, path);
    if (ext.IsSameAs("txt", false))
        return DoWordListXmlSaveText(m_wordListDoc, s, layout, freq, path);
    if (ext.IsSameAs("xml", false))
        return DoWordListXmlSaveXml(m_wordListDoc, s, path);
    refused = true;
    return false;
}

bool MyFrame::SaveStatisticsPage(const wxString& ext, const wxString& path, const WriterSettings& s,
                                 bool& refused)
{
    const bool html = ext.IsSameAs("htm", false);
    const bool rtf = ext.IsSameAs("rtf", false);
    // Decided before anything is written. XML is refused here, in step with SaveWildcard, which
    // does not offer it for this page.
    if (!html && !rtf && !ext.IsSameAs("txt", false)) {
        refused = true;
        return false;
    }
    const int inner = m_statisticsNotebook->GetSelection();
    // RTF is made in two steps: plain text into the temporary path, then a conversion into the
    // chosen file. For htm and txt both paths are the same.
    const wxString textPath = rtf ? m_app.m_tempPath4 : path;
    bool ok = false;
    RtfFont font{m_textFontFaceName, 0};
    // The letter tables (inner tab 2) are fetched from LetterFrequencyTables and not read from
    // m_statisticsDoc. They also need the project font and its charset in the RTF, in place of the
    // text font set above.
    if (inner == 2) {
        const LetterFrequencies letters = LetterFrequencyTables();
        ok = html ? DoStatisticsLetterGridSaveHtml2(letters, s, path)
                  : DoStatisticsLetterGridSave2(letters, "text", textPath);
        font = RtfFont{ProjectFont()->GetFaceName(), m_app.GetCharsetNumber(ProjectFontEncoding())};
    } else {
        auto save = inner == 0 ? DoStatisticsProfileSave : DoStatisticsProjectSave;
        ok = save(m_statisticsDoc, s, html ? "html" : "text", textPath);
    }
    // The conversion runs only on text that was written, and its own result then becomes the
    // answer.
    if (ok && rtf)
        ok = TextFile2RtfFile(path, textPath, font, s.page, s.projectFont.points);
    return ok;
}

// LoadResultPage uses these settings as well, so the view and the saved file follow the same
// lowest pair frequency.
WriterSettings MyFrame::PageWriterSettings()
{
    WriterSettings s = MakeWriterSettings();
    s.lowestPairFrequency = m_lowestPairFrequencySpin->GetValue();
    return s;
}

bool MyFrame::DoOnFileSave1(bool forPrint, wxString path, bool /*unused*/, float scale, bool forFile)
{
    const int page = m_mainNotebook->GetSelection();
    if (page < ConcordancePage || page > CooccurrencePage)
        return false;
    const WriterSettings s = PageWriterSettings();
    // The extension comes without its dot: "out.rtf" gives "rtf", and a name without one gives an
    // empty string, which the page writers refuse.
    const wxString ext = wxFileName(path, wxPATH_NATIVE).GetExt();

    bool refused = false;
    bool ok = false;
    // Made before the writers run, because its reason is asked for after one of them has failed.
    const WriteFailureWatch watch;
    if (page == WordListPage)
        ok = SaveWordListPage(ext, path, forFile, s, refused);
    else if (page == StatisticsPage)
        ok = SaveStatisticsPage(ext, path, s, refused);
    else
        ok = SaveConcordancePage(page, ext, forPrint, path, scale, s, refused);

    if (refused) {
        Message(_("File extension") + " " + ext + " " + _("not allowed"));
        return false;
    }
    // A page without a result writes nothing; its callers say so.
    if (!ok && PageHasResult(page))
        Message(CouldNotWrite(path, watch.Reason()));
    return ok;
}
