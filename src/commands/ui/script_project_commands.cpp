// The script commands that give a script its project: `open` (a project
// file, or a text file made into a project) and `new` (a project described
// by the script).

#include "commands/ui/script_runner.h"

#include "app/ui/myframe.h"
#include "commands/script_new.h"
#include "commands/script_rules.h"
#include "project/ui/project_change_scope.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/utils.h>

namespace {

// What every project command ends with: the result views back at their
// start and the project commands on, when a project is loaded (a command
// that opened nothing leaves the window without one as it was).
void EnableProject(MyFrame& frame, bool opened)
{
    frame.MyEnable(opened || frame.ProjectLoaded());
    frame.CleanUp();
}

}  // namespace

ScriptRunner::Next ScriptRunner::Open(const ScriptNode& c)
{
    const wxString paths = c.Attribute("paths", "full");
    const wxString encoding = c.Attribute("enc", "UTF8");
    wxFileName file(c.text);
    if (c.text.empty() || (file.GetName().empty() && file.GetExt().empty())) {
        m_frame.Message(c.text + " " + _("is not OK"));
        EnableProject(m_frame, false);
        return Next::Go;
    }
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    const wxString extension = file.GetExt().Lower();
    const MyFrame::ProjectChangeScope change(m_frame);
    bool opened = false;
    if (extension == "kiv") {
        if (!m_frame.GetKivFile(file.GetFullPath()))
            return Next::Go;  // the loader has told the user
        m_frame.m_projectDirectory = file.GetPath();
        m_frame.Setfont1();
        m_frame.SetTitle(m_frame.m_app.m_frameTitle + " - [" + file.GetName() + "]");
        opened = true;
    } else if (extension == "txt" || extension == "ans" || extension == "asc") {
        // A text that cannot be read makes no project: the current one stays,
        // as for a project file that cannot be read.
        if (!wxFileName::FileExists(file.GetFullPath())) {
            m_frame.Message(
                wxString::Format(_("The text cannot be opened, there is no such file: %s"), file.GetFullPath()));
            return Next::Go;
        }
        if (!wxFile::Access(file.GetFullPath(), wxFile::read)) {
            m_frame.Message(
                wxString::Format(_("The text cannot be opened, it cannot be read: %s"), file.GetFullPath()));
            return Next::Go;
        }
        const wxString item = paths == "full" ? file.GetFullPath() : file.GetFullName();
        const MyFrame::ScriptProject made =
            m_frame.EvaluateNew(file, wxArrayString(1, &item), wxArrayString(1, &encoding));
        // A project whose file cannot be written is not made, as by `new`:
        // the old one stays whole, results and all, and the rest of the
        // script, written for the new one, does not run.
        if (made == MyFrame::ScriptProject::NotKept)
            return Next::End;
        opened = made == MyFrame::ScriptProject::Applied;
    }
    EnableProject(m_frame, opened);
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::New(const ScriptNode& c)
{
    ScriptProjectSpec spec;
    wxString error;
    if (!CollectNewProject(c, wxGetCwd(), m_frame.m_schemes, spec, error)) {
        m_frame.Message(error);
        // A name that is no file name ends this command (nothing is made);
        // a missing alphabet ends the script.
        return spec.projectFile.empty() ? Next::Go : Next::End;
    }
    const MyFrame::ProjectChangeScope change(m_frame);
    if (SameAnyCase(spec.mode, "show"))
        return m_frame.ShowScriptProject(spec) ? Next::Go : Next::End;
    // A project file that could not be kept is not replaced, a project
    // whose file cannot be written is not made, and the rest of the script,
    // written for the new project, does not run.
    if (!m_frame.BackUpProjectFile(spec.projectFile, spec.projectFileChosen))
        return Next::End;
    switch (m_frame.ApplyScriptProject(spec)) {
    case MyFrame::ScriptProject::Applied: m_frame.MyEnable(true); return Next::Go;
    case MyFrame::ScriptProject::NotApplied: return Next::Go;
    case MyFrame::ScriptProject::NotKept: break;
    }
    return Next::End;
}

MyFrame::ScriptProject MyFrame::EvaluateNew(wxFileName file, wxArrayString items, wxArrayString encodings)
{
    ScriptProjectSpec spec;
    TextFileProject(file.GetFullPath(), "full", "UTF8", m_schemes, spec);
    spec.items = items;
    spec.encodings = encodings;
    return ApplyScriptProject(spec);
}
