#pragma once
// One run of a script: its commands carried out in order on the main window,
// with the run's own delay and monitor switch.

#include "commands/script_file.h"

#include <wx/string.h>

class MyFrame;

// Scripts may call scripts (`run`) this deep, the first one included.
constexpr int kScriptNestingLimit = 32;

class ScriptRunner {
public:
    ScriptRunner(MyFrame& frame, const wxString& path, bool checkFileCount);

    // Carries out the commands; stops early when a command ends the script,
    // `exit` ran or the window was closed.
    void Run(const std::vector<ScriptNode>& commands);

private:
    // What a command leaves behind: go on, or end this script.
    enum class Next { Go, End };
    Next Do(const ScriptNode& command);
    // The pause set by `delay`, before every command but `new` and `time`.
    void Wait();
    void ShowCommand(const ScriptNode& command);

    // Commands of the run itself (script_runner.cpp).
    Next RunCommand(const ScriptNode& c);
    Next Echo(const ScriptNode& c);
    Next Delay(const ScriptNode& c);
    Next Monitor(const ScriptNode& c);
    Next Time(const ScriptNode& c);
    Next Exit(const ScriptNode& c);
    Next DefaultSaveType(const ScriptNode& c);
    Next Save(const ScriptNode& c);
    Next Compare(const ScriptNode& c);
    Next CompareAll(const ScriptNode& c);
    // Commands of the analysis pages (script_page_commands.cpp).
    Next Invert(const ScriptNode& c);
    Next Sort(const ScriptNode& c);
    Next Line(const ScriptNode& c);
    Next Kwic(const ScriptNode& c);
    Next WordList(const ScriptNode& c);
    Next Statistics(const ScriptNode& c);
    Next Collocations(const ScriptNode& c);
    Next Cooccurrence(const ScriptNode& c);
    void SetConcordancePage(const ScriptNode& c);
    // Project commands (script_project_commands.cpp).
    Next Open(const ScriptNode& c);
    Next New(const ScriptNode& c);

    struct Entry {
        const char* name;
        Next (ScriptRunner::*action)(const ScriptNode&);
        bool waits;
    };
    static const Entry kCommands[];

    MyFrame& m_frame;
    wxString m_path;
    bool m_checkFileCount;
    int m_delay = 0;
    bool m_monitor = false;
};
