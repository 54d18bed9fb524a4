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
#include "files/output_file.h"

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

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

wxString NotCopiedText(const wxString& folder, const wxString& reason)
{
    return wxString::Format(_("The example projects were not copied to %s: %s."), folder, reason);
}

// The path of the folder `path` as the dialog compares the folder the
// user picks with the one it made: absolute, without "." and "..".
wxString Normalized(const wxString& path)
{
    wxFileName name = wxFileName::DirName(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetPath(wxPATH_GET_VOLUME);
}

bool SameFile(int fd, const wxString& path)
{
    struct stat held {};
    struct stat now {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.fn_str(), &now) == 0 && held.st_dev == now.st_dev &&
           held.st_ino == now.st_ino;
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
    // Made (with the folders above it that are missing) and filled through
    // the folder made alone. One that cannot be made is passed over
    // silently; one made and then moved away or replaced is told, and
    // nothing is written by its path.
    int made = 0;
    const int folder = OpenOrMakeUserFolder(projectsDir, wxS_DIR_DEFAULT, &made);
    if (folder < 0) {
        if (made > 0 && fault)
            *fault = NotCopiedText(projectsDir, FolderNotReachedReason(errno, made));
        return 0;
    }
    UnpackReport report;
    // Refused entries pass silently on the first start; an archive that
    // cannot be read is told.
    if (UnpackArchiveInto(archive, folder, projectsDir, report) != UnpackResult::Done && fault)
        *fault = InstallationFault(InstalledFile::Examples, archive, false);
    ::close(folder);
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

CopyExamplesDialog::~CopyExamplesDialog()
{
    if (m_madeFolder >= 0)
        ::close(m_madeFolder);
}

void CopyExamplesDialog::Init()
{
    m_examplesDirPicker = nullptr;
    m_examplesOkButton = nullptr;
    m_examplesCancelButton = nullptr;
}

// The projects folder, shown in the picker, is made as the dialog opens
// (the last folder alone: silent where the one above it is missing, or
// where it cannot be made). It is made through the folder above it and
// kept open: OK fills that folder, and only while it still stands at its
// name.
void CopyExamplesDialog::MakeProjectsFolder(const wxString& path)
{
    if (m_madeFolder >= 0)
        ::close(m_madeFolder);
    m_madeFolder = -1;
    const wxFileName at(path);
    const int parent = OpenUserFolder(at.GetPath().empty() ? wxString(".") : at.GetPath());
    if (parent < 0)
        return;
    int made = 0;
    const int folder = MakeFoldersAt(parent, at.GetFullName(), wxS_DIR_DEFAULT, &made);
    const int error = errno;
    ::close(parent);
    if (made == 0) {
        // Another made it first: the user's path, as any that stands.
        if (folder >= 0)
            ::close(folder);
        return;
    }
    m_madePath = path;
    m_madeFolder = folder;
    m_madeError = folder < 0 ? error : 0;
}

// The folder to unpack into, the user's `target`: the one this dialog made
// where it is that, else the folder at the path (made where missing, and
// filled only while it is the one made). -1 with `reason` where it cannot
// be reached.
int CopyExamplesDialog::ReachTarget(const wxString& target, wxString& reason)
{
    if (!m_madePath.empty() && Normalized(target) == Normalized(m_madePath)) {
        if (m_madeFolder < 0) {
            reason = FolderNotReachedReason(m_madeError, 1);
            return -1;
        }
        if (!SameFile(m_madeFolder, m_madePath)) {
            reason = FolderNotReachedReason(ENOENT, 1);
            return -1;
        }
        return ::fcntl(m_madeFolder, F_DUPFD_CLOEXEC, 0);
    }
    int made = 0;
    const int folder = OpenOrMakeUserFolder(target, wxS_DIR_DEFAULT, &made);
    if (folder < 0)
        reason = FolderNotReachedReason(errno, made);
    return folder;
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
        MakeProjectsFolder(dir.GetPath(wxPATH_GET_VOLUME));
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
    wxString reason;
    const int folder = ReachTarget(target, reason);
    if (folder < 0) {
        Tell(NotCopiedText(target, reason));
        event.Skip();
        return;
    }
    UnpackReport report;
    const UnpackResult result = UnpackArchiveInto(archive, folder, target, report);
    ::close(folder);
    switch (result) {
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
