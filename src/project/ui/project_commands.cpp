// The project commands of the main window: File > Open, the recent files,
// opening a location by its extension, the window steps of loading a
// project file, the reset of the result pages and the project font.

#include "app/ui/myframe.h"
#include "project/ui/project_change_scope.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

namespace {

// Selects the item of a read-only choice that shows `text`, else the first.
void SelectText(wxComboBox* combo, const wxString& text)
{
    if (!combo->SetStringSelection(text) && combo->GetCount() > 0)
        combo->SetSelection(0);
}

}  // namespace

// ---------------------------------------------------------------- commands

void MyFrame::OnOpenClick(wxCommandEvent& /*event*/)
{
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxFileDialog dialog(this, _("Choose a file"), Kiv5AppCore::DefaultProjectsDir(), wxEmptyString,
                        "Kiv5 projects (*.kiv)|*.kiv|Text files (*.ans;*.asc;*.txt)|*.ans;*.asc;*.txt"
                        "|Zip archives (*.zip)|*.zip",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The project's folder changes only when the project does (the loader
    // sets it): a file that fails to load leaves the current project whole.
    OpenKivProject(dialog.GetPath(), "UTF8");
}

// Opens the entry the menu shows.
void MyFrame::OnMRUClick(wxCommandEvent& event)
{
    const int index = event.GetId() - wxID_FILE1;
    if (index < 0 || static_cast<size_t>(index) >= m_fileHistory->GetCount())
        return;
    const wxString entry = m_fileHistory->GetHistoryFile(index);
    if (entry.empty())
        return;
    OpenKivProject(entry, "UTF8");
}

bool MyFrame::OpenKivProject(const wxString& path, const wxString& encoding)
{
    const ProjectChangeScope change(*this);
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "kiv") {
        // The pages are reset only once the file has loaded: a file that
        // fails leaves the previous project on screen.
        if (!GetKivFile(path))
            return false;
        CleanUp();
        wxFileName full(path);
        full.MakeAbsolute();
        m_fileHistory->AddFileToHistory(full.GetFullPath());
        Setfont1();
        SetProjectTitle(path);
        MyEnable(true);
    } else if (extension == "zip" || extension == "txt" || extension == "ans" || extension == "asc") {
        OpenFileAsNewProject(path, encoding);
    }
    wxTheApp->Yield(true);
    myslider(m_zoomSlider->GetValue());
    return true;
}

void MyFrame::SetProjectTitle(const wxString& path)
{
    // A project without a file is named by its title.
    const wxString name = path.empty() ? m_project.title : wxFileName(path).GetFullName();
    SetTitle(name.empty() ? m_app.m_frameTitle : m_app.m_frameTitle + " - [" + name + "]");
}

// ---------------------------------------------------------------- loading

bool MyFrame::GetKivFile(const wxString& path)
{
    wxBusyCursor busy;
    if (!LoadProjectFile(path))
        return false;
    SetStatusText(path, 1);
    SetStatusText(m_project.title, 2);
    SetStatusText(ProjectSummaryText(), 3);
    ShowKeyWordsSummary(KeyWordsSummaryText(false));
    myslider(m_zoomSlider->GetValue());
    ShowReferenceCodes(ReferenceLettersInUse());
    Setfont1();
    return true;
}

wxFont MyFrame::ScaledProjectFont() const
{
    wxFont font(*ProjectFont());
    font.SetFractionalPointSize(font.GetFractionalPointSize() * m_zoomFactor);
    return font;
}

void MyFrame::ShowKeyWordsSummary(const wxString& text)
{
    m_keyWordsText->Clear();
    m_keyWordsText->SetFont(ScaledProjectFont());
    m_keyWordsText->SetValue(text);
}

void MyFrame::ShowReferenceCodes(const wxString& letters)
{
    m_referenceCodesText->SetValue(letters);
}

// ---------------------------------------------------------------- fonts

wxFont* MyFrame::MakeNativeFont(const wxString& info)
{
    wxFont font;
    if (!font.SetNativeFontInfo(info) || !font.IsOk())
        return nullptr;
    return wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(), font.GetStyle(), font.GetWeight(),
                                           font.GetUnderlined(), font.GetFaceName(), font.GetEncoding());
}

wxString MyFrame::NativeFontInfo(const wxFont* font)
{
    return font && font->IsOk() ? font->GetNativeFontInfoDesc() : wxString();
}

void MyFrame::ShowConcordanceTitle()
{
    m_concordanceTitleLabel->SetLabel(wxString(m_indexRadio->GetValue() ? _("Index") : _("Concordance")) + ": ");
}

void MyFrame::Setfont1()
{
    ++m_resultPagesCleared;
    m_concordanceHtml->SetPage(wxEmptyString);
    m_keyText->ChangeValue(wxEmptyString);
    m_wordProfileText->ChangeValue(wxEmptyString);
    m_projectStatisticsText->ChangeValue(wxEmptyString);
    m_letterGrid->ClearGrid();
    m_wordProfileLabel->SetLabel(_("Word Frequency Profile"));
    m_nonLetterGrid->ClearGrid();
    ShowConcordanceTitle();

    const wxFont scaled = ScaledProjectFont();
    for (wxTextCtrl* text : {m_keyText, m_firstWordText, m_secondWordText})
        text->SetFont(scaled);
    // Big5 samples are shown in the fixed font.
    const wxFont sample = m_project.charset == 136 ? *m_fixedFont : scaled;
    m_letterSampleButton->SetFont(sample);
    m_nonLetterSampleButton->SetFont(sample);
    m_wordProfileText->SetFont(*m_fixedFont);
    m_projectStatisticsText->SetFont(*m_fixedFont);
}

// ---------------------------------------------------------------- reset

void MyFrame::CleanUp()
{
    ++m_resultPagesCleared;
    Initialise();
    // The results go at once: they are destroyed off the window's thread.
    ReleaseDocument(m_cooccurrenceDoc);
    ReleaseDocument(m_collocationsDoc);
    ReleaseDocument(m_concordanceDoc);
    ReleaseDocument(m_wordListDoc);
    ReleaseDocument(m_statisticsDoc);
    m_invertCheck->SetValue(false);
    m_filteredReferencesCheck->SetValue(false);
    m_fileLineOffset = 0;
    m_collocationsStale = true;  // the collocation contexts are made again
    m_exportOffsets.Clear();
    CleanUpConcordancePage();
    m_statisticsNotebook->SetSelection(1);
    CleanUpWordListPage();
    CleanUpCollocationPages();
    CleanUpStatisticsPage();
    // The KeyWords controls lose the colour of a partial selection.
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_concordanceKeyWordsRadio, m_keyWordsButton,
                                                         m_wordListKeyWordsRadio, m_statisticsKeyWordsRadio,
                                                         m_collocationKeyWordsRadio}) {
        w->SetForegroundColour(GetForegroundColour());
        w->Refresh();
    }
    ApplyCommandStates();  // the page controls are back at their start
}

void MyFrame::CleanUpConcordancePage()
{
    m_statisticsNotebook->SetSelection(0);
    m_matchPrefixRadio->SetValue(true);
    m_concordanceRadio->SetValue(true);
    m_exactCheck->SetValue(false);
    m_exactShowsListRun = false;
    m_useKeysTableCheck->SetValue(false);
    m_concordanceResultLabel->SetLabel(wxEmptyString);
    m_concordanceProgressLabel->SetLabel(wxEmptyString);  // the last run's "File n/m" or stop note
    SelectText(m_keyChoiceCombo, _("Keys"));
    SelectText(m_wordOrderCombo, _("Ascending Alphabetic Order"));
    m_concordanceHtml->SetPage(wxEmptyString);
    m_collocationsHtml->SetPage(wxEmptyString);
    m_cooccurrenceHtml->SetPage(wxEmptyString);
    m_keyText->ChangeValue(wxEmptyString);
    m_keysTableLockButton->Hide();
    m_letterSampleButton->SetLabel(wxEmptyString);
    m_nonLetterSampleButton->SetLabel(wxEmptyString);
    m_letterInfoText->ChangeValue(wxEmptyString);
    m_nonLetterInfoText->ChangeValue(wxEmptyString);
    m_nonLetterBitmap->Hide();
    m_letterBitmap->Hide();
    ClearKeysTable();
    m_keysCountLabel->SetLabel(wxEmptyString);
    ShowConcordanceTitle();
}

void MyFrame::CleanUpWordListPage()
{
    m_wordListHtml->SetPage(wxEmptyString);
    m_wordListTitleLabel->SetLabel(wxString(_("Word List")) + ":");
    SelectText(m_wordListLayoutCombo, _("Columns Left Aligned"));
    m_wordListFrequenciesCheck->SetValue(true);
    m_wordListAllRadio->SetValue(true);
    m_wordListKeyWordsRadio->SetValue(false);
    m_wordListCountLabel->SetLabel(wxEmptyString);
}

void MyFrame::CleanUpCollocationPages()
{
    for (wxSpinCtrl* spin : {m_leftContextSpin, m_rightContextSpin, m_lowestPairFrequencySpin, m_wordGapSpin})
        spin->SetValue(4);  // sends no change event
    m_presentationStyleRadioBox->SetSelection(0);
    m_withRepetitionsCheck->SetValue(true);
    ClearCollocationsResult();
    m_collocationsFile.clear();
    m_collocationsTitleLabel->SetLabel(wxString(_("Collocations")) + ":");
    m_firstWordText->ChangeValue(wxEmptyString);
    m_secondWordText->ChangeValue(wxEmptyString);
    m_gapUptoRadio->SetValue(true);
    m_cooccurrenceProgressLabel->SetLabel(wxEmptyString);
    m_cooccurrenceStatusLabel->SetLabel(wxEmptyString);
    m_cooccurrenceHtml->SetPage(wxEmptyString);
    m_cooccurrenceTitleLabel->SetLabel(wxString(_("Cooccurrence")) + ":");
}

void MyFrame::ClearCollocationsResult()
{
    ++m_resultPagesCleared;
    ReleaseDocument(m_collocationsDoc);
    m_collocationsStatusLabel->SetLabel(wxEmptyString);
    m_collocationsProgressLabel->SetLabel(wxEmptyString);
    m_collocationsHtml->SetPage(wxEmptyString);
    m_collocationsHtml->Update();  // a shown page is emptied now, not at its next paint
}

void MyFrame::CleanUpStatisticsPage()
{
    m_statisticsNotebook->SetSelection(2);
    m_wordProfileText->ChangeValue(wxEmptyString);
    m_wordProfileLabel->SetLabel(_("Word Frequency Profile"));
    m_projectStatisticsText->ChangeValue(wxEmptyString);
    m_projectStatisticsLabel->SetLabel(wxEmptyString);
    m_letterGrid->ClearGrid();
    m_nonLetterGrid->ClearGrid();
    m_letterInfoText->ChangeValue(wxEmptyString);  // counts the letters of the grids
    m_statisticsAllRadio->SetValue(true);
    m_statisticsKeyWordsRadio->SetValue(false);
    m_statisticsNotebook->SetSelection(0);
}
