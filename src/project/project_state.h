#pragma once
// Members of the main window owned by the project subsystem.

#include "project/project.h"
#include "project/project_file.h"

#include <wx/datetime.h>
#include <wx/string.h>

class wxTextOutputStream;
class wxZipOutputStream;
class ProjectKeeper;

struct ProjectState {
    project m_project;
    // Folder of the current project file; relative items resolve against it.
    // The loader sets it from the path it loads.
    wxString m_projectDirectory;
    // Path of the current project file (status field 1 mirrors it).
    wxString m_projectPath;

    // The moment and the system description a saved project file records.
    // Left unset they are the clock's time and the running system; tests fix
    // them so that written files compare.
    wxDateTime m_projectSaveTime;
    wxString m_projectSaveOs;

    // The keeper of the change of project going on (the innermost), or null.
    ProjectKeeper* m_projectKeeper = nullptr;
};
