// The example projects: their installation on the first start, and the
// Tools > Copy Examples dialog that installs them on request. Both unpack
// through UnpackArchive, so the same rules keep every entry inside the
// chosen folder.

#include "app/ui/copy_examples.h"

#include "app/examples_archive.h"
#include "app/installation.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {

wxString ExamplesArchivePath()
{
    return wxStandardPaths::Get().GetResourcesDir() + "/examples5.zip";
}

wxString ConfiguredProjectsDir()
{
    wxString projectsDir;
    wxConfigBase::Get(true)->Read("/options/ProjectsDir", &projectsDir, Kiv5AppCore::DefaultProjectsDir());
    return projectsDir;
}

void Tell(const wxString& text)
{
    ShowMessageBox(text, "Message", wxOK | wxCENTRE);
}

}  // namespace

wxString CopyExamples()
{
    wxString fault;
    UnpackExamples(ExamplesArchivePath(), ConfiguredProjectsDir(), &fault);
    return fault;
}

int UnpackExamples(const wxString& archive, const wxString& projectsDir, wxString* fault)
{
    if (wxFileName::Exists(projectsDir))
        return -1;
    if (!wxFileName::Exists(archive)) {
        if (fault)
            *fault = InstallationFault(InstalledFile::Examples, archive, true);
        return -1;
    }
    wxFileName::Mkdir(projectsDir, wxS_DIR_DEFAULT, 0);
    UnpackReport report;
    // Refused entries pass silently on the first start; an archive that
    // cannot be read is told.
    if (UnpackArchive(archive, projectsDir, report) != UnpackResult::Done && fault)
        *fault = InstallationFault(InstalledFile::Examples, archive, false);
    return report.written;
}

// ---------------------------------------------------------------- the dialog

wxIMPLEMENT_DYNAMIC_CLASS(CopyExamplesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(CopyExamplesDialog, wxDialog)
    EVT_INIT_DIALOG(CopyExamplesDialog::OnInitDialog)
    EVT_WINDOW_CREATE(CopyExamplesDialog::OnCreate)
    EVT_BUTTON(wxID_OK, CopyExamplesDialog::OnOkClick)
wxEND_EVENT_TABLE()

CopyExamplesDialog::CopyExamplesDialog()
{
    Init();
}

CopyExamplesDialog::CopyExamplesDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CopyExamplesDialog::Init()
{
    m_examplesDirPicker = nullptr;
    m_examplesOkButton = nullptr;
    m_examplesCancelButton = nullptr;
}

bool CopyExamplesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CopyExamplesDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Copy examples to the following directory")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_examplesDirPicker = new wxDirPickerCtrl(this, ID_EXAMPLES_DIR_PICKER, "", "", wxDefaultPosition,
                                              wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    m_examplesDirPicker->SetMinSize(wxSize(420, -1));  // room for a whole path
    column->Add(m_examplesDirPicker, 0, wxGROW | wxALL, 5);
    column->Add(5, 5, 1, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_examplesOkButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_examplesOkButton);
    m_examplesCancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(m_examplesCancelButton);
    buttons->Realize();
}

void CopyExamplesDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void CopyExamplesDialog::OnInitDialog(wxInitDialogEvent& event)
{
    m_examplesOkButton->SetFocus();
    wxFileName dir = wxFileName::DirName(ConfiguredProjectsDir());
    if (!dir.DirExists())
        dir.Mkdir(wxS_DIR_DEFAULT, 0);  // silent when its parent is missing
    m_examplesDirPicker->SetPath(dir.GetPath(wxPATH_GET_VOLUME));
    if (MyFrame* frame = wxGetApp().m_mainFrame) {
        const wxSize size = GetSize();
        SetSize(static_cast<int>(static_cast<float>(size.x) * frame->m_zoomFactor), size.y);
    }
    event.Skip();
}

void CopyExamplesDialog::OnOkClick(wxCommandEvent& event)
{
    wxBusyCursor busy;
    const wxString archive = ExamplesArchivePath();
    if (!wxFileName::Exists(archive)) {
        Tell("No examples exist at " + archive);
        return;  // the dialog stays open
    }
    const wxString target = m_examplesDirPicker->GetPath();
    if (!wxFileName::DirExists(target))
        wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    UnpackReport report;
    switch (UnpackArchive(archive, target, report)) {
    case UnpackResult::CannotOpen:
        Tell("failed to read " + archive);
        break;
    case UnpackResult::NotAnArchive:
        Tell("failed to read zipfile " + archive);
        break;
    case UnpackResult::Done:
        if (!report.failed.empty() || !report.refused.empty())
            Tell(UnpackProblemsText(report));
        else
            Tell(wxString::Format(_("The examples were copied to %s."), target));
        break;
    }
    event.Skip();
}

wxString UnpackProblemsText(const UnpackReport& report)
{
    wxString text;
    for (const wxString& path : report.failed)
        text << "failed to write " << path << "\n";
    if (!report.refused.empty()) {
        text << _("These entries of the archive were not copied, because they would not stay inside the "
                  "chosen directory or are links or devices:")
             << "\n";
        for (const wxString& name : report.refused)
            text << "  " << name << "\n";
    }
    return text;
}
