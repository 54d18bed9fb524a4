// The script interpreter: Tools > Run, the run of one script file, and the
// commands that belong to the run itself (run, echo, delay, monitor, time,
// exit, defaultsavetype, save, compare, compareall).

#include "commands/ui/script_runner.h"

#include "app/ui/myframe.h"
#include "commands/compare_files.h"
#include "commands/script_rules.h"
#include "files/output_file.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <new>
#include <stdexcept>
#include <unistd.h>

namespace {

// The status field that names the running script and its command.
constexpr int kScriptStatusField = 3;

wxString ScriptStatusPrefix()
{
    return wxString(_("Script")) + " ";
}

// While it lives, status field 3 may name the running script's command; on
// every way out of its scope the field shows again what shows beside it.
class ScriptStatusScope {
public:
    explicit ScriptStatusScope(MyFrame& frame) : m_frame(frame) {}
    ~ScriptStatusScope()
    {
        try {
            const wxString shown = m_frame.StatusBesideScript();
            if (m_frame.GetStatusBar() && m_frame.GetStatusBar()->GetStatusText(kScriptStatusField) != shown)
                m_frame.SetStatusText(shown, kScriptStatusField);
        } catch (const std::bad_alloc&) {
            // Memory ran out: the failure's own message follows.
        } catch (const std::length_error&) {
        }
    }
    ScriptStatusScope(const ScriptStatusScope&) = delete;
    ScriptStatusScope& operator=(const ScriptStatusScope&) = delete;

private:
    MyFrame& m_frame;
};

}  // namespace

wxString MyFrame::StatusBesideScript() const
{
    const wxStatusBar* bar = GetStatusBar();
    if (!bar || kScriptStatusField >= bar->GetFieldsCount())
        return wxString();
    const wxString shown = bar->GetStatusText(kScriptStatusField);
    return shown.StartsWith(ScriptStatusPrefix()) ? m_statusBesideScript : shown;
}

// ---------------------------------------------------------------- Tools > Run

void MyFrame::OnToolsRunClick(wxCommandEvent& /*event*/)
{
    wxFileDialog dialog(this, _("Choose a script file"), wxEmptyString, wxEmptyString,
                        "KIV Script files (*.kvx)|*.kvx", wxFD_OPEN | wxFD_CHANGE_DIR);
    if (dialog.ShowModal() != wxID_OK)
        return;
    RunScriptFile(dialog.GetPath());
}

void MyFrame::RunScriptFile(const wxString& path)
{
    if (IsRunning())  // one run at a time (the guard also drops the menu item)
        return;
    {
        // A script run is a run: Options, Run and what could change the
        // project are off until it ends; a close waits for it to unwind.
        RunScope run(*this, RunPage::None);
        const ScriptStatusScope status(*this);
        savecurrentoptions();
        defaultthecurrentoptions();
        psw.Start(0);
        try {
            Evaluate(path, true, true);
        } catch (...) {
            // A command that failed (memory ran out) ends the script: the
            // user's options come back before the failure is told.
            psw.Pause();
            restorecurrentoptions();
            throw;
        }
        psw.Pause();
        restorecurrentoptions();
    }
    if (!m_scriptExitRequested)
        return;
    m_scriptExitRequested = false;
    if (m_scriptExitHook)
        m_scriptExitHook();
    else
        Close(true);
}

void MyFrame::Evaluate(wxString path, bool changeDirectory, bool checkFileCount)
{
    const wxString name = wxFileName(path).GetFullName();
    if (m_scriptDepth >= kScriptNestingLimit) {
        Message(wxString::Format(_("Script %s not run: scripts may call scripts only %d deep"), name,
                                 kScriptNestingLimit));
        return;
    }
    std::vector<ScriptNode> commands;
    wxString error;
    if (!ReadScriptFile(path, commands, error)) {
        Message(error);
        return;
    }
    wxBusyCursor busy;
    if (changeDirectory) {
        wxFileName file(path);
        file.MakeAbsolute();
        wxSetWorkingDirectory(file.GetPath());
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(m_scriptDepth);
    ScriptRunner(*this, path, checkFileCount).Run(commands);
}

void MyFrame::ScriptDelay(int seconds)
{
    if (seconds <= 0 || m_runs.closePending)
        return;
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(seconds * 1000);
    m_scriptDelayLoop = &loop;
    loop.Run();
    m_scriptDelayLoop = nullptr;
}

// ---------------------------------------------------------------- the run

const ScriptRunner::Entry ScriptRunner::kCommands[] = {
    {"run", &ScriptRunner::RunCommand, true},
    {"open", &ScriptRunner::Open, true},
    {"new", &ScriptRunner::New, false},
    {"echo", &ScriptRunner::Echo, true},
    {"invert", &ScriptRunner::Invert, true},
    {"sort", &ScriptRunner::Sort, true},
    {"line", &ScriptRunner::Line, true},
    {"kwic", &ScriptRunner::Kwic, true},
    {"delay", &ScriptRunner::Delay, true},
    {"wordlist", &ScriptRunner::WordList, true},
    {"statistics", &ScriptRunner::Statistics, true},
    {"collocations", &ScriptRunner::Collocations, true},
    {"cooccurrence", &ScriptRunner::Cooccurrence, true},
    {"defaultsavetype", &ScriptRunner::DefaultSaveType, true},
    {"save", &ScriptRunner::Save, true},
    {"time", &ScriptRunner::Time, false},
    {"exit", &ScriptRunner::Exit, false},  // waits after its message
    {"monitor", &ScriptRunner::Monitor, true},
    {"compare", &ScriptRunner::Compare, true},
    {"compareall", &ScriptRunner::CompareAll, true},
};

ScriptRunner::ScriptRunner(MyFrame& frame, const wxString& path, bool checkFileCount)
    : m_frame(frame), m_path(path), m_checkFileCount(checkFileCount)
{
}

void ScriptRunner::Run(const std::vector<ScriptNode>& commands)
{
    for (const ScriptNode& command : commands) {
        if (m_frame.m_scriptExitRequested || m_frame.ClosePending())
            return;
        wxTheApp->Yield(true);  // repaint; let Stop be pressed
        if (m_frame.ClosePending())
            return;
        ShowCommand(command);
        if (m_monitor)
            m_frame.Message(command.name);
        const Next next = Do(command);
        m_frame.ApplyCommandStates();  // the command may have set page controls
        if (next == Next::End)
            return;
    }
}

void ScriptRunner::ShowCommand(const ScriptNode& command)
{
    if (wxStatusBar* bar = m_frame.GetStatusBar()) {
        const wxString shown = bar->GetStatusText(kScriptStatusField);
        if (!shown.StartsWith(ScriptStatusPrefix()))  // set by a command since
            m_frame.m_statusBesideScript = shown;
    }
    m_frame.SetStatusText(ScriptStatusPrefix() + wxString::Format(_("%s, line %d: %s"),
                                                                  wxFileName(m_path).GetFullName(), command.line,
                                                                  command.name),
                          kScriptStatusField);
}

ScriptRunner::Next ScriptRunner::Do(const ScriptNode& command)
{
    for (const Entry& entry : kCommands) {
        if (command.name != entry.name)
            continue;
        if (entry.waits) {
            Wait();
            if (m_frame.ClosePending())
                return Next::End;
        }
        return (this->*entry.action)(command);
    }
    m_frame.Message(wxString(_("Unknown command: ")) + command.name);
    return Next::Go;
}

void ScriptRunner::Wait()
{
    m_frame.ScriptDelay(m_delay);
}

// ---------------------------------------------------------------- commands of the run

ScriptRunner::Next ScriptRunner::RunCommand(const ScriptNode& c)
{
    const wxString cwd = wxGetCwd();
    m_frame.Evaluate(c.text, SameAnyCase(c.Attribute("cwd", "No"), "Yes"),
                     SameAnyCase(c.Attribute("checkfilecount", "yes"), "yes"));
    wxSetWorkingDirectory(cwd);
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Echo(const ScriptNode& c)
{
    m_frame.Message(c.text);
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Delay(const ScriptNode& c)
{
    long seconds = 0;
    if (WholeNumber(c.text, seconds))
        m_delay = static_cast<int>(seconds);
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Monitor(const ScriptNode& c)
{
    if (SameAnyCase(c.text, "true"))
        m_monitor = true;
    else if (SameAnyCase(c.text, "false"))
        m_monitor = false;
    else
        m_monitor = !m_monitor;
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Time(const ScriptNode& /*c*/)
{
    m_frame.psw.Start(0);
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Exit(const ScriptNode& c)
{
    if (SameAnyCase(c.text, "time"))
        m_frame.Message(wxString(_("elapsed time")) +
                        wxString::Format("=%f ", static_cast<double>(m_frame.psw.Time()) / 1000.0) +
                        _("seconds"));
    Wait();
    m_frame.m_scriptExitRequested = true;
    return Next::End;
}

ScriptRunner::Next ScriptRunner::DefaultSaveType(const ScriptNode& c)
{
    if (IsSaveType(c.text))
        m_frame.m_defaultSaveType = c.text;
    return Next::Go;
}

namespace {

// A script's `dir` is one folder below the project's (or, for a comparison,
// the test folder whose reference folder is "base" in front of it): never
// the folder itself, one above it or a path. `refusal` is the message,
// with %s for the name.
bool CheckFolderName(MyFrame& frame, const wxString& dir, const wxString& refusal)
{
    if (IsSingleFolderName(dir))
        return true;
    frame.Message(wxString::Format(refusal, dir));
    return false;
}

bool CheckCompareFolder(MyFrame& frame, const wxString& dir)
{
    return CheckFolderName(frame, dir, _("dir \"%s\" is not a single folder name: nothing compared"));
}

}  // namespace

ScriptRunner::Next ScriptRunner::Save(const ScriptNode& c)
{
    if (c.HasAttribute("dir") &&
        !CheckFolderName(m_frame, c.Attribute("dir"), _("dir \"%s\" is not a single folder name: nothing saved")))
        return Next::Go;
    const wxString type = c.Attribute("type", m_frame.m_defaultSaveType);
    const wxString cwd = wxGetCwd();
    const wxString folder = SaveFolder(m_frame.m_projectPath, c.Attribute("dir"), cwd);
    // The folder is the user's: opened once, a link at `dir` followed as the
    // kernel follows it; where it is missing it is made, and opened only
    // while it is the folder made. The names made in it are the program's:
    // each is reached through that folder, wherever it has gone and
    // whatever stands at its path meanwhile, and a link at each is
    // replaced, never followed.
    int made = 0;
    const struct Folder {
        int fd;
        ~Folder()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } reached{OpenOrMakeUserFolder(folder, 0777, &made)};
    // A folder that cannot be reached is told as not written, and nothing
    // is written by its path: where it was made here and then moved away
    // or replaced (by a folder of another user's, a link, a file), the
    // path no longer leads to the folder made.
    const int reachError = errno;
    if (!c.text.empty()) {
        wxFileName target(c.text);
        target.MakeAbsolute(cwd);
        m_frame.DoOnFileSave1(false, target.GetFullPath(), false, 1.0f, true);
        return Next::Go;
    }
    const int page = m_frame.m_mainNotebook->GetSelection();
    if (page < 0 || page > 4)
        return Next::Go;
    // A project without a file is named by its title, as the window names
    // it; without either, its results have no name to be saved under.
    wxString named = m_frame.m_projectPath;
    if (named.empty() && IsSingleFolderName(m_frame.m_project.title))
        named = m_frame.m_project.title + ".kiv";
    if (named.empty()) {
        m_frame.Message(_("The project has no name to save its results under: nothing saved"));
        return Next::Go;
    }
    const wxArrayString names = SaveFileNames(named, static_cast<SavePage>(page), m_frame.m_indexRadio->GetValue(),
                                              c.Attribute("prefix"), c.Attribute("suffix"), type);
    if (reached.fd < 0) {
        m_frame.Message(CouldNotWrite(folder, FolderNotReachedReason(reachError, made)));
        return Next::Go;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (names.size() > 1)  // the Statistics page: each inner page in turn
            m_frame.m_statisticsNotebook->SetSelection(i);
        const wxString path = folder + wxFileName::GetPathSeparator() + names[i];
        // A prefix or suffix with a folder in it is reached by its path: in
        // a folder just made there is no such folder yet, and its path is
        // not followed.
        if (made > 0 && names[i].Contains("/")) {
            m_frame.Message(CouldNotWrite(path, wxSysErrorMsgStr(ENOENT)));
            continue;
        }
        const ChosenName chosen(names[i].Contains("/") ? -1 : reached.fd, path);
        m_frame.DoOnFileSave1(false, path, false, 1.0f, true);
    }
    return Next::Go;
}


ScriptRunner::Next ScriptRunner::Compare(const ScriptNode& c)
{
    const wxString dir = c.Attribute("dir", "test");
    if (!CheckCompareFolder(m_frame, dir))
        return Next::Go;
    const wxString test = dir + wxFileName::GetPathSeparator() + c.text;
    const wxString reference = "base" + dir + wxFileName::GetPathSeparator() + c.text;
    const int result = m_frame.Compare2Files(test, reference);
    if (result != 0)
        m_frame.Message(wxString(_("Fails to compare")) + wxString::Format(" %s ", test) + _("with") +
                        wxString::Format(" %s ", reference) + _("result") + wxString::Format(" = %d", result));
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::CompareAll(const ScriptNode& c)
{
    const wxString dir = c.Attribute("dir", "test");
    if (CheckCompareFolder(m_frame, dir))
        m_frame.compareallfiles("base" + dir, dir, m_checkFileCount);
    return Next::Go;
}
