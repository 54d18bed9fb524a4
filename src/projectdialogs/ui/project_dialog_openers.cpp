// The main window's commands that open the project dialog: File > New,
// opening a text or zip file as a new project, View > Project and
// Tools > Edit Project.

#include "projectdialogs/ui/kiv_project_dialog.h"

#include "app/ui/dialog_scope.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "project/ui/project_change_scope.h"

#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/fontpicker.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Both ways to a new project share this style; ViewEditProject passes its own, which has no
// maximize box.
constexpr long kNewProjectStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER;

// The alphabets are offered: a broken alphabet file of the installation is
// told now, once.
void TellSchemesFault(MyFrame& frame)
{
    frame.TellInstallationFault(frame.m_schemesFault);
    frame.m_schemesFault.clear();
}

// Fills a new-project dialog: defaults, the known alphabets with "English"
// (or the first) chosen, the main window's text font.
void PrepareNewProject(MyFrame& frame, KivProjectDialog& dialog)
{
    TellSchemesFault(frame);
    dialog.SetDefault(true);
    // Has to come before ChooseFirstAlphabet, which picks from the alphabets handed over here and
    // uses the row it gets as an index into the same frame arrays.
    dialog.FillArrayString(frame.m_schemeNames, frame.m_schemeCapitals, frame.m_schemeSmalls, frame.m_schemeCodings,
                           frame.m_schemeHints, frame.m_schemeNotes);
}

void ChooseFirstAlphabet(MyFrame& frame, KivProjectDialog& dialog)
{
    // A negative row means that no alphabet could be chosen: the texts and labels are then left
    // alone, and only the font is set.
    const int h = dialog.FillAlphabetCombo("English");
    if (h >= 0) {
        dialog.SetValues(frame.m_schemeCapitals[h], frame.m_schemeSmalls[h], frame.m_schemeCodings[h]);
    }
    dialog.Setffont(*frame.m_textFont, static_cast<wxFontEncoding>(frame.m_textFontEncoding));
    if (h >= 0) {
        dialog.m_hintLabel->SetLabel(frame.m_schemeHints[h] + " ");
        dialog.m_notesLabel->SetLabel(frame.m_schemeNotes[h] + " ");
    }
}

// The window steps after a new project was applied.
void TakeNewProject(MyFrame& frame, const wxString& path)
{
    // The project itself was already replaced by doOk while the dialog was open; these steps bring
    // the window in line with it.
    frame.CleanUp();
    frame.SetProjectTitle(path);
    frame.Setfont1();
    frame.MyEnable(true);
    frame.LigatureConvert();
}

}  // namespace

void MyFrame::OnNewClick(wxCommandEvent& /*event*/)
{
    // Declared before the dialog so that it ends after it; the scope that doOk opens on OK lies
    // within this one.
    const ProjectChangeScope change(*this);
    const DialogScope<KivProjectDialog> dialog(new KivProjectDialog(
        this, wxID_ANY, _("New Kiv5 Project"), wxDefaultPosition, wxSize(400, 300), kNewProjectStyle));
    PrepareNewProject(*this, *dialog);
    ChooseFirstAlphabet(*this, *dialog);
    dialog->Centre(wxBOTH);
    dialog->Layout();
    dialog->kivEnable(true);
    if (dialog->ShowModal() == wxID_OK) {
        // Empty when the user declined to save, cancelled the file box or the write failed, as
        // OfferToSave then clears the field.
        const wxString path = dialog->m_projectPathText->GetValue();
        m_project.refInUse[static_cast<int>('L')] = 1;
        // A known maximum length for 'L' decides the digits; otherwise the line count's decimal
        // length does. With no length and 12345 lines, maxdigits becomes 5.
        if (m_project.refMaxLength[static_cast<int>('L')] > 0)
            m_project.maxdigits = m_project.refMaxLength[static_cast<int>('L')];
        else
            m_project.maxdigits = static_cast<long>(wxString::Format("%ld", m_project.totallinecount).length());
        // The project keeps only a pointer to its font, so the picked font is copied into the
        // frame's own member, which outlives the dialog.
        m_projectFont = dialog->m_fontPicker->GetSelectedFont();
        m_project.font = &m_projectFont;
        TakeNewProject(*this, path);
        ShowReferenceCodes(ReferenceLettersInUse());
    }
    // Reached after Cancel as well as OK. The true argument makes a nested yield return quietly
    // instead of raising an assertion.
    wxTheApp->Yield(true);
}

void MyFrame::OpenFileAsNewProject(const wxString& path, const wxString& encoding)
{
    const wxFileName file(path);
    wxArrayString items;
    // A zip file stands for its text members, any other file for itself. An unreadable or textless
    // zip ends here, before a change scope or a dialog exists.
    if (file.GetExt().Lower() == "zip") {
        wxString error;
        if (!ZipTextMembers(path, items, error)) {
            Message(error);
            return;
        }
        if (items.empty()) {
            Message(wxString::Format(_("%s holds no text files"), path));
            return;
        }
    } else {
        items.Add(path);
    }
    const ProjectChangeScope change(*this);
    const DialogScope<KivProjectDialog> dialog(new KivProjectDialog(
        this, wxID_ANY, "New Kiv5 Project", wxDefaultPosition, wxSize(400, 300), kNewProjectStyle));
    PrepareNewProject(*this, *dialog);
    // Every item gets the same encoding. If it is empty, filesencAppendAll settles each file's
    // encoding through ChooseEncodeing, which may ask the user.
    dialog->filesencAppendAll(items, wxArrayString(items.size(), encoding));
    dialog->SetUp(file.GetName());
    // Only a proposal for the save box: /texts/genesis.txt gives /texts/genesis.kiv.
    dialog->m_projectPathText->SetValue(file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + file.GetName() +
                                        ".kiv");
    ChooseFirstAlphabet(*this, *dialog);
    if (dialog->ShowModal() == wxID_OK) {
        const wxString saved = dialog->m_projectPathText->GetValue();
        // Only a project that was saved has a file to list.
        if (!saved.empty()) {
            // Made absolute so that the history entry still finds the file after the working
            // directory changes, as the save box itself may change it.
            wxFileName full(saved);
            full.MakeAbsolute();
            m_fileHistory->AddFileToHistory(full.GetFullPath());
        }
        m_projectDirectory = file.GetPath(wxPATH_GET_VOLUME);
        TakeNewProject(*this, saved);
    }
    wxTheApp->Yield(true);
}

void MyFrame::ViewEditProject(const wxString& title, bool editable)
{
    // Viewing offers no choice of alphabet, so a fault in the alphabet files is told only when
    // editing.
    if (editable)
        TellSchemesFault(*this);
    const ProjectChangeScope change(*this);
    const DialogScope<KivProjectDialog> dialog(
        new KivProjectDialog(this, wxID_ANY, title, wxDefaultPosition, wxSize(400, 300),
                             wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX));
    dialog->SetDefault(false);
    dialog->FillArrayString(m_schemeNames, m_schemeCapitals, m_schemeSmalls, m_schemeCodings, m_schemeHints,
                            m_schemeNotes);
    dialog->kivEnable(editable);
    dialog->SetUpd(m_project);
    // A project without a font shows the main window's text font.
    const bool hasFont = m_project.font && m_project.font->IsOk();
    const wxFont& font = hasFont ? *m_project.font : *m_textFont;
    const auto encoding = static_cast<wxFontEncoding>(hasFont ? m_project.fontEncoding : m_textFontEncoding);
    // DialogValues passes this font on at OK. It is the project's own font or the window's text
    // font, never a temporary one.
    dialog->m_projectFont = hasFont ? m_project.font : m_textFont;
    // The project's alphabet joins the installed ones before the combo box is filled, so it can be
    // selected even when the installation does not have it.
    dialog->Add1arraystring(m_project.alphabet, m_project.capital, m_project.smaller, m_project.codings,
                            m_project.hint, m_project.notes);
    dialog->FillAlphabetCombo(m_project.alphabet);
    // doOk writes the project's path to status field 1, and it is read back from there;
    // m_projectPath serves when there is no status bar.
    const wxString path = GetStatusBar() ? GetStatusBar()->GetStatusText(1) : m_projectPath;
    dialog->m_projectPathText->SetValue(path);
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    // A project without a file, or one whose folder is gone, leaves the folder picker and tree
    // where they were.
    if (!folder.empty() && wxFileName::DirExists(folder)) {
        dialog->m_dirPicker->SetPath(folder);
        dialog->m_dirTree->SetPath(folder);
    }
    dialog->Setffont(font, encoding);
    // The title follows the project's file (or title) as OK left it.
    if (dialog->ShowModal() == wxID_OK)
        SetProjectTitle(m_projectPath);
}

void MyFrame::OnViewProjectClick(wxCommandEvent& event)
{
    // Same dialog as for editing, but opened with kivEnable(false).
    ViewEditProject("View kiv5 Project", false);
    event.Skip();
}

void MyFrame::OnProjecteditClick(wxCommandEvent& event)
{
    ViewEditProject("Edit Kiv5 Project", true);
    event.Skip();
}
