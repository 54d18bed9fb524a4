// The project dialog's last step: validation, applying the dialog to the
// current project (compile, vocabulary, census, summary) and saving it.

#include "projectdialogs/ui/kiv_project_dialog.h"

#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "files/output_file.h"
#include "project/ui/project_change_scope.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// Shows the vocabulary pass in the dialog's progress label and gauge: the
// item's text and the gauge show the share of the project's bytes read, as
// the analyses do, refreshed at each served yield of the main window.
class DialogProgress : public CoreHost {
public:
    DialogProgress(KivProjectDialog& dialog, MyFrame& frame, const project& p)
        : m_dialog(dialog), m_frame(frame), m_project(p), m_outerYield(frame.m_onUnguardedYield)
    {
        m_frame.m_onUnguardedYield = [this] {
            ShowShare();
            if (m_outerYield)
                m_outerYield();
        };
    }
    ~DialogProgress() override { m_frame.m_onUnguardedYield.swap(m_outerYield); }
    DialogProgress(const DialogProgress&) = delete;
    DialogProgress& operator=(const DialogProgress&) = delete;

    void SetProgressText(const wxString& text) override
    {
        m_asked = text;
        const wxString share = m_share.Started() ? WithSharePercent(text, m_share.Percent(m_frame.m_kpm)) : wxString();
        m_dialog.m_progressText->SetLabel(share.empty() ? text : share);
        Probe();
    }
    void SetProgressRange(int range) override
    {
        m_dialog.m_progressGauge->Show();
        m_dialog.m_progressGauge->SetRange(kGaugeSteps);
        StartItemShare(m_share, range, m_frame.ResolvedLocations(m_project), m_frame.m_kpm);
    }
    void SetProgressValue(int /*item*/) override
    {
        ShowShare();
        Probe();
    }
    void HideProgress() override { m_dialog.m_progressGauge->Hide(); }

private:
    static constexpr int kGaugeSteps = 1000;

    void ShowShare()
    {
        if (!m_share.Started())
            return;
        const double percent = m_share.Percent(m_frame.m_kpm);
        m_dialog.m_progressGauge->SetValue(std::clamp(static_cast<int>(percent * kGaugeSteps / 100), 0, kGaugeSteps));
        const wxString text = WithSharePercent(m_asked, percent);
        if (!text.empty() && text != m_dialog.m_progressText->GetLabel())
            m_dialog.m_progressText->SetLabel(text);
    }
    void Probe()
    {
        if (KivProjectDialog::s_applyProgressProbe)
            KivProjectDialog::s_applyProgressProbe(m_dialog);
    }
    KivProjectDialog& m_dialog;
    MyFrame& m_frame;
    const project& m_project;
    // What a served yield did before the build (tests watch the window so).
    std::function<void()> m_outerYield;
    RunShare m_share;
    wxString m_asked;
};

void ClearVocabulary(project& p)
{
    p.vocabWords.clear();
    p.vocabFreqs.clear();
    p.vocabIndex.clear();
    p.vocabRequired.clear();
    p.requiredWords.clear();
    p.requiredFreqs.clear();
    p.requiredIndex.clear();
}

// An edited project that is not read again keeps its vocabulary, and with it
// the counts and census that describe it.
void KeepVocabularyCounts(const project& from, project& to)
{
    to.totallinecount = from.totallinecount;
    to.totalline = from.totalline;
    to.wordcount = from.wordcount;
    to.vocabcount = from.vocabcount;
    to.maxwordwidth = from.maxwordwidth;
    to.maxdigits = from.maxdigits;
    to.others = from.others;
    to.refMaxLength[static_cast<int>('L')] = from.refMaxLength[static_cast<int>('L')];
}

}  // namespace

// ---------------------------------------------------------------- validation

bool KivProjectDialog::Validate()
{
    if (m_titleText->GetValue().empty()) {
        ShowMessageBox(_("Please supply a title for this project"), "Message", wxOK);
        return false;
    }
    if (m_filesList->GetItemCount() == 0) {
        ShowMessageBox(_("No files in the project"), "Message", wxOK);
        return false;
    }
    return true;
}

ProjectDialogValues KivProjectDialog::DialogValues() const
{
    ProjectDialogValues v;
    v.title = m_titleText->GetValue();
    for (long row = 0; row < m_filesList->GetItemCount(); ++row) {
        v.items.Add(m_filesList->GetItemText(row, 0));
        v.encodings.Add(m_filesList->GetItemText(row, 1));
    }
    v.faceName = m_fontFaceText->GetValue();
    v.font = m_projectFont;
    v.fontEncoding = m_fontEncoding;
    v.buildVocabulary = m_buildVocabularyCheck->GetValue();
    v.mergeCase = m_mergeCaseRadio->GetValue();
    v.alphabet = m_alphabetCombo->GetValue();
    v.capitals = m_currentCapitals;
    v.smalls = m_currentSmalls;
    v.codings = m_currentCodings;
    v.hint = m_hintLabel->GetLabel();
    v.notes = m_notesLabel->GetLabel();
    v.referencesOff = m_referencesOffRadio->GetValue();
    v.referenceBegin = m_referenceBeginText->GetValue();
    v.referenceEnd = m_referenceEndText->GetValue();
    v.commentsOn = m_commentsOnRadio->GetValue();
    v.commentBegin = m_commentBeginText->GetValue();
    v.commentEnd = m_commentEndText->GetValue();
    v.endOfLine = m_endOfLineText->GetValue();
    v.join = m_joinText->GetValue();
    v.endHyphen = m_endHyphenText->GetValue();
    return v;
}

// ---------------------------------------------------------------- applying

void KivProjectDialog::SetApplying(bool applying)
{
    wxPanel* panels[] = {m_projectPanel, m_filesPanel, m_rulesPanel};
    m_applying = applying;
    for (int i = 0; i < 3; ++i) {
        if (applying) {
            m_panelsEnabled[i] = panels[i]->IsThisEnabled();
            panels[i]->Disable();
        } else {
            panels[i]->Enable(m_panelsEnabled[i]);
        }
    }
}

bool KivProjectDialog::doOk(project& p, bool askSave, bool saveWithoutAsking, int fontForm)
{
    if (m_applying)
        return false;
    // Until the apply is whole, the project is the one it began with: an
    // apply that memory ends leaves that project as it was.
    const MyFrame::ProjectChangeScope change(*Frame());
    wxBusyCursor busy;
    SetApplying(true);
    // A failed allocation ends the apply, not the dialog: it can be applied
    // again once memory was told to be short.
    struct Applying {
        KivProjectDialog& dialog;
        ~Applying() { dialog.SetApplying(false); }
    } applying{*this};
    const bool applied = ApplyToProject(p);
    if (applied) {
        ShowApplied(p);
        // A project to be saved without asking (a script's) is not made
        // without its file: its caller puts the old project back.
        const bool kept = askSave || !saveWithoutAsking || SaveProject(p, m_projectPathText->GetValue(), fontForm);
        if (askSave)
            OfferToSave(p, fontForm);
        else if (!saveWithoutAsking || !kept)
            m_projectPathText->Clear();  // the project has no file
        MyFrame* frame = Frame();
        frame->m_projectPath = m_projectPathText->GetValue();
        // A project saved to a file lives in that file's folder from now on:
        // File > Save offers it and relative items are found there.
        if (!frame->m_projectPath.empty())
            frame->m_projectDirectory = wxFileName(frame->m_projectPath).GetPath(wxPATH_GET_VOLUME);
        frame->SetStatusText(frame->m_projectPath, 1);
        frame->SetStatusText(p.title, 2);
        // Word positions and pairs found before belong to the project as it
        // was, and so does the Collocations page's result: kept until the
        // new project is whole, and kept with the old one when it stays.
        if (kept) {
            frame->DropCollocationsFile();
            frame->ClearCollocationsResult();
        }
    }
    return applied;
}

// Writes the dialog into a staging copy and compiles it; only when the
// alphabet compiles does the copy replace the project.
bool KivProjectDialog::ApplyToProject(project& p)
{
    MyFrame* frame = Frame();
    const wxDateTime now = frame->m_projectSaveTime.IsValid() ? frame->m_projectSaveTime : wxDateTime::Now();
    const wxString os = frame->m_projectSaveOs.empty() ? wxGetOsDescription() : frame->m_projectSaveOs;
    project staged = p;
    ApplyDialogValues(DialogValues(), staged, now, os);
    for (int r = 0; r < 26; ++r) {
        staged.refValue['A' + r] = m_referenceValues[r];
        staged.refMeaning['A' + r] = m_referenceMeanings[r];
    }
    if (!frame->Create_code_tablesKPM(staged))
        return false;
    const bool keepVocabulary = !staged.buildvocabcheck && !m_definesNewProject;
    if (keepVocabulary)
        KeepVocabularyCounts(p, staged);
    // The staged record takes the project's place (the change of project
    // keeps the one it replaces).
    if (&p == &frame->m_project)
        frame->ReplaceProject(staged);
    else
        swap(p, staged);
    frame->LigatureConvert();
    if (p.buildvocabcheck) {
        DialogProgress progress(*this, *frame, p);
        if (frame->GetVocabulary(p, &progress))
            TakeCensusOthers(p);
    } else if (!keepVocabulary) {
        // The counts say there is no vocabulary: keep none of an earlier one.
        ClearVocabulary(p);
        frame->m_vocabularyTruncated = false;
    }
    MarkReferenceLettersInUse(p);
    return true;
}

void KivProjectDialog::TakeCensusOthers(project& p)
{
    MyFrame* frame = Frame();
    for (int code = 1; code <= 131071; ++code)
        if (frame->symbolTy(code) == 0 && frame->symbolCoun(code) > 0)
            p.others += wxUniChar(static_cast<unsigned>(code));
}

void KivProjectDialog::ShowApplied(const project& p)
{
    MyFrame* frame = Frame();
    frame->SetStatusText(m_projectPathText->GetValue(), 1);
    frame->SetStatusText(p.title, 2);
    frame->SetStatusText(ProjectSummary(p, frame->m_vocabularyTruncated, _("word vocabulary")), 3);
}

// OK's question. A cancelled file box or a failed write leaves the project
// without a file, as No does.
void KivProjectDialog::OfferToSave(project& p, int fontForm)
{
    if (ShowMessageBox(_("Do you want to save the project?"), "Message", wxYES_NO, this) == wxYES) {
        const wxString path = ChooseProjectFile();
        if (!path.empty() && SaveProject(p, path, fontForm))
            return;
    }
    m_projectPathText->Clear();
}

// ---------------------------------------------------------------- saving

wxString KivProjectDialog::ChooseProjectFile(bool withScripts)
{
    wxFileName proposed(m_projectPathText->GetValue());
    // After a script was saved, a project file is proposed beside it.
    if (!withScripts && proposed.GetExt().Lower() == "kvx")
        proposed.SetExt("kiv");
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    wxString filter = wxString(_("Kiv projects")) + " (*.kiv)|*.kiv";
    if (withScripts)
        filter << "|" << _("Kiv scripts") << " (*.kvx)|*.kvx";
    wxFileDialog dialog(this, _("Choose a file"), proposed.GetPath(), proposed.GetFullName(), filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

bool KivProjectDialog::SaveProject(project& p, wxString path, int fontForm)
{
    if (!Validate())
        return false;
    wxBusyCursor busy;
    if (!Frame()->Data2XML(p, path, fontForm))
        return false;
    m_projectPathText->SetValue(path);
    return true;
}

bool KivProjectDialog::SaveProjectZip(project& p, wxString path, int fontForm)
{
    if (!Validate())
        return false;
    wxBusyCursor busy;
    if (!Frame()->Data2XMLZipFile(p, path, fontForm))
        return false;
    m_projectPathText->SetValue(path);
    return true;
}

// ---------------------------------------------------------------- buttons

void KivProjectDialog::OnOkClick(wxCommandEvent& /*event*/)
{
    if (m_applying)
        return;
    wxBusyCursor busy;
    if (!Validate())
        return;
    if (doOk(Frame()->m_project, true, false, 0))
        EndModal(wxID_OK);
}

void KivProjectDialog::OnButton13Ar3Click(wxCommandEvent& /*event*/)
{
    if (m_applying || !Validate())
        return;
    const wxString path = ChooseProjectFile(true);
    if (path.empty())
        return;
    project& p = Frame()->m_project;
    if (!doOk(p, false, false, 0))
        return;
    switch (SaveFormForPath(path)) {
    case ProjectSaveForm::Zip:
        SaveProjectZip(p, path, 0);
        break;
    case ProjectSaveForm::Script: {
        const WriteFailureWatch watch;
        if (Frame()->Data2XMLscript(p, path, false, 0))
            m_projectPathText->SetValue(path);
        else
            ShowMessageBox(WithReason(wxString::Format(_("The script %s could not be written."), path), watch.Reason()),
                           "Message", wxOK, this);
        break;
    }
    case ProjectSaveForm::ProjectFile:
        SaveProject(p, path, 0);
        break;
    }
}
