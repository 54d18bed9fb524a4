// The apply step of a project a script describes (`new`, and `open` of a
// text file): the project dialog is filled from the description and, unless
// the script asks to show it, applied without being shown; its apply step
// makes the current project, builds the vocabulary and writes the project
// file. An existing project file of that name is kept as NAME.kiv.bak.

#include "app/ui/dialog_scope.h"
#include "app/ui/myframe.h"
#include "commands/script_new.h"
#include "commands/script_rules.h"
#include "files/output_file.h"
#include "files/work_names.h"
#include "project/ui/project_change_scope.h"
#include "projectdialogs/ui/kiv_project_dialog.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr long kScriptDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// The project font a script asks for (the font list keeps it for the
// program's life, as the project record expects of its font).
wxFont* ScriptFont(const ScriptProjectSpec& spec, wxFontEncoding encoding)
{
    wxFont* font = wxTheFontList->FindOrCreateFont(
        wxFontInfo(spec.pointSize).Family(wxFONTFAMILY_TELETYPE).FaceName(spec.faceName).Encoding(encoding)
            .Bold(spec.bold).Italic(spec.italic).Underlined(spec.underline).Strikethrough(spec.strikethrough));
    if (!font || !font->IsOk())
        font = wxTheFontList->FindOrCreateFont(wxFontInfo(spec.pointSize).Family(wxFONTFAMILY_TELETYPE));
    return font;
}

void SetRadio(wxRadioButton* on, wxRadioButton* off, bool first)
{
    (first ? on : off)->SetValue(true);
}

}  // namespace

// Fills a new project dialog from the description, as a user would.
static void FillDialog(MyFrame& frame, KivProjectDialog& dialog, const ScriptProjectSpec& spec)
{
    dialog.SetDefault(true);
    dialog.filesencAppendAll(spec.items, spec.encodings);
    const wxFileName file(spec.projectFile);
    dialog.SetUp(spec.title);
    dialog.m_projectPathText->SetValue(file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + file.GetName() +
                                       ".kiv");

    // The working alphabet is the dialog's only one.
    dialog.Add1arraystring(spec.alphabet, spec.capital, spec.smaller, spec.codings, spec.hint, spec.notes);
    dialog.FillAlphabetCombo(spec.alphabet);
    dialog.SetValues(spec.capital, spec.smaller, spec.codings);
    dialog.m_hintLabel->SetLabel(spec.hint);
    dialog.m_notesLabel->SetLabel(spec.notes);
    if (spec.useTextFont) {
        dialog.Setffont(*frame.m_textFont, static_cast<wxFontEncoding>(frame.m_textFontEncoding));
    } else {
        const auto encoding = static_cast<wxFontEncoding>(ScriptFontEncoding(spec));
        wxFont* font = ScriptFont(spec, encoding);
        dialog.Setffont(*font, encoding);
        dialog.m_projectFont = font;  // with its styles
        frame.m_textFont = font;
    }

    dialog.m_buildVocabularyCheck->SetValue(spec.buildVocabulary);
    SetRadio(dialog.m_mergeCaseRadio, dialog.m_separateCaseRadio, spec.mergeCase);
    SetRadio(dialog.m_referencesOffRadio, dialog.m_referencesOnRadio, spec.referencesOff);
    SetRadio(dialog.m_commentsOnRadio, dialog.m_commentsOffRadio, spec.commentsOn);
    dialog.m_referenceBeginText->SetValue(spec.begin);
    dialog.m_referenceEndText->SetValue(spec.end);
    dialog.m_endOfLineText->SetValue(spec.eol);
    dialog.m_joinText->SetValue(spec.join);
    dialog.m_endHyphenText->SetValue(spec.endhyphen);
    dialog.m_commentBeginText->SetValue(spec.beginComment);
    dialog.m_commentEndText->SetValue(spec.endComment);

    // Reference rows: letters A to Z only.
    for (size_t i = 0; i < spec.symbols.size(); ++i) {
        const wxString& symbol = spec.symbols[i];
        if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'Z')
            continue;
        const int letter = static_cast<int>(symbol[0].GetValue());
        dialog.m_referenceValues[letter - 'A'] = i < spec.values.size() ? spec.values[i] : wxString();
        dialog.m_referenceMeanings[letter - 'A'] = i < spec.meanings.size() ? spec.meanings[i] : wxString();
    }
}

// What follows a project applied by the dialog: the line-number letter in
// use, the title, the commands enabled.
static void TakeScriptProject(MyFrame& frame, const wxString& projectFile)
{
    project& p = frame.m_project;
    p.refInUse[static_cast<int>('L')] = 1;
    if (p.refMaxLength[static_cast<int>('L')] > 0)
        p.maxdigits = p.refMaxLength[static_cast<int>('L')];
    else
        p.maxdigits = static_cast<long>(wxString::Format("%ld", p.totallinecount).length());
    frame.m_projectDirectory = wxFileName(projectFile).GetPath();
    frame.CleanUp();
    frame.SetTitle(frame.m_app.m_frameTitle + " - [" + wxFileName(projectFile).GetFullName() + "]");
    frame.Setfont1();
    frame.ShowReferenceCodes(frame.ReferenceLettersInUse());
}

namespace {

// Whether a backup stands at `backup` already: a file of the user's own
// (on a disk that shows the user's files as its mount's, shown so).
// Anything else is replaced by the backup, a link too, which is never
// followed: the backup's name is the program's. Another user's file put
// there keeps no backup from being made (where it cannot be replaced, the
// backup fails and the project is kept).
bool HasBackup(const wxString& backup)
{
    const wxFileName name(backup);
    const wxString path = name.GetPath().empty() ? wxString(".") : name.GetPath();
    const int folder = ::open(path.fn_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    const bool has = folder >= 0 && ::fstatat(folder, name.GetFullName().fn_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISREG(st.st_mode) && IsOwnedByUserIn(folder, st);
    if (folder >= 0)
        ::close(folder);
    return has;
}

// The project file to keep, open for reading: -1 with errno 0 when there is
// none (nothing at the name, something that is no file, or a link at a name
// the program chose), else -1 with errno when it cannot be read.
int OpenProjectToKeep(const wxString& path, bool chosenName)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (chosenName ? O_NOFOLLOW : 0));
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR || errno == ENXIO)
            errno = 0;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = 0;
        return -1;
    }
    return fd;
}

}  // namespace

// The backup is written as every file is: whole, or not at all.
bool MyFrame::BackUpProjectFile(const wxString& path, bool chosenName)
{
    const wxString backup = path + ".bak";
    if (HasBackup(backup))
        return true;
    const int project = OpenProjectToKeep(path, chosenName);
    if (project < 0 && errno == 0)
        return true;
    wxString reason = wxSysErrorMsgStr(errno);
    bool kept = false;
    if (project >= 0) {
        OutputFile copy(backup, false, NameKind::Chosen);
        kept = CopyInto(project, copy, &reason);
        ::close(project);
    }
    if (!kept)
        Message(BackupNotWrittenMessage(path, CouldNotWrite(backup, reason)));
    return kept;
}

MyFrame::ScriptProject MyFrame::ApplyScriptProject(const ScriptProjectSpec& spec)
{
    if (!BackUpProjectFile(spec.projectFile, spec.projectFileChosen))
        return ScriptProject::NotKept;
    // A name the program chose for the project's file is saved to as one.
    std::optional<ChosenName> chosen;
    if (spec.projectFileChosen)
        chosen.emplace(spec.projectFile);
    // The project is the script's only with its file: without one, its
    // results would have no name to be saved under.
    ProjectChangeScope change(*this);
    const DialogScope<KivProjectDialog> dialog(new KivProjectDialog(
        this, wxID_ANY, "New Kiv5 Project", wxDefaultPosition, wxSize(400, 300), kScriptDialogStyle));
    FillDialog(*this, *dialog, spec);
    // Items given by name alone are read from the new project's folder.
    const wxString previousDirectory = m_projectDirectory;
    m_projectDirectory = wxFileName(spec.projectFile).GetPath();
    ScriptProject result = dialog->doOk(m_project, false, true, 0) ? ScriptProject::Applied : ScriptProject::NotApplied;
    if (result == ScriptProject::Applied && dialog->m_projectPathText->GetValue().empty()) {
        // Its file was not written (the writer has told why).
        change.Revert();
        const wxString current = m_projectPath.empty() ? m_project.title : wxFileName(m_projectPath).GetFullName();
        Message(ProjectNotMadeMessage(ProjectLoaded() ? current : wxString()));
        result = ScriptProject::NotKept;
    } else if (result == ScriptProject::Applied) {
        TakeScriptProject(*this, spec.projectFile);
    } else {
        m_projectDirectory = previousDirectory;
    }
    wxTheApp->Yield(true);
    return result;
}

bool MyFrame::ShowScriptProject(const ScriptProjectSpec& spec)
{
    const DialogScope<KivProjectDialog> dialog(new KivProjectDialog(
        this, wxID_ANY, _("New Kiv5 Project"), wxDefaultPosition, wxSize(400, 300), kScriptDialogStyle));
    FillDialog(*this, *dialog, spec);
    const bool confirmed = dialog->ShowModal() == wxID_OK;
    if (confirmed) {
        TakeScriptProject(*this, dialog->m_projectPathText->GetValue());
        MyEnable(true);
    } else if (spec.mode == "ShoW") {
        Message(_("terminating the script"));
    }
    wxTheApp->Yield(true);
    return confirmed;
}
