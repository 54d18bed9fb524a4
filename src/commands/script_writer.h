#pragma once
// Writes a project as a script: a "kvx" document with one "new" command that
// lists the project's items and those of its settings that differ from the
// defaults, so that running the script creates the same project again.

#include "project/project.h"

#include <wx/string.h>

// What the writer needs of the project's font (the window side describes it).
struct ScriptWriterFont {
    wxString face = "Courier New";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
};

// The whole script text, lines ended by CR LF. When the line-number letter
// "L" has no maximum length, it is given the project's `maxdigits` (the
// record is changed, as the project file writer does).
wxString ProjectScriptText(project& p, const ScriptWriterFont& font);

// Writes the script to `path` through a temporary file beside it, renamed
// over the target only when everything was written. False on failure, with
// the target untouched.
bool WriteProjectScript(const wxString& path, project& p, const ScriptWriterFont& font);
