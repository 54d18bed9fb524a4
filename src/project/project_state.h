#pragma once
// Members of the main window owned by the project subsystem.

#include "project/project.h"

#include <wx/string.h>

struct ProjectState {
    project m_project;
    // Folder of the current project file; relative items resolve against it.
    wxString m_projectDirectory;
    // Path of the current project file (status field 1 mirrors it).
    wxString m_projectPath;
};
