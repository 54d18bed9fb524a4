#pragma once
// What the script command `new` asks for, collected from its attribute and
// children before anything is applied: the project file, the items, the
// alphabet, the font and the scanning rules. A project a script describes
// is made from this one value, whichever way it is then applied.

#include "alphabet/alphabet_file.h"
#include "commands/script_file.h"

#include <wx/arrstr.h>
#include <wx/string.h>

struct ScriptProjectSpec {
    wxString projectFile;   // absolute path of the project file
    // The program named it (beside a text a script opens), not the script:
    // a link at that name is replaced, never followed.
    bool projectFileChosen = false;
    wxString title;         // its name without extension
    wxString mode;          // `mode` as written
    wxArrayString items;    // project items, no two alike
    wxArrayString encodings;

    wxString alphabet = "English";
    wxString capital, smaller, codings, hint, notes;

    // A text file opened as a project keeps the main window's text font.
    bool useTextFont = false;
    wxString faceName = "Courier New";
    int charset = -1;  // the font's character-set number; -1: from the hint
    int pointSize = 8;
    bool bold = false, italic = false, underline = false, strikethrough = false;

    bool buildVocabulary = true;
    bool mergeCase = true;
    bool referencesOff = true;
    bool commentsOn = false;
    wxString begin = "<", end = ">", eol = "/", join, endhyphen;
    wxString beginComment = "((", endComment = "))";

    // Reference rows: the n-th symbol with the n-th value and meaning.
    wxArrayString symbols, values, meanings;
};

// The encoding of the project font: the one the alphabet's hint names,
// unless a character-set number is given that it does not have.
int ScriptFontEncoding(const ScriptProjectSpec& spec);

// Index of the alphabet named `name` (any case) in the list, or -1.
int FindAlphabet(const SchemeLists& schemes, const wxString& name);

// Takes the working alphabet's letters, codes, hint and notes from entry `index`.
void TakeAlphabet(const SchemeLists& schemes, int index, ScriptProjectSpec& spec);

// An item of a project made by a script: `text` made absolute against `cwd`
// ("~", "." and ".." resolved); `paths` "full" (any case) gives the absolute
// path, "none" (exact) the file's name alone, anything else nothing (false).
bool ScriptItemPath(const wxString& text, const wxString& cwd, const wxString& paths, wxString& item);

// Reads a `new` command. False, with `error` set, when the project cannot
// be made: the project name is not a file name, or no alphabet can be
// found (the script's own, else "English").
bool CollectNewProject(const ScriptNode& command, const wxString& cwd, const SchemeLists& schemes,
                       ScriptProjectSpec& spec, wxString& error);

// The project a text file becomes (`open` of a ".txt", ".ans" or ".asc"
// file): one item, the "English" alphabet (or the first of the list), the
// other settings at their defaults.
void TextFileProject(const wxString& absolutePath, const wxString& paths, const wxString& encoding,
                     const SchemeLists& schemes, ScriptProjectSpec& spec);

// The message for an alphabet that is not in the list.
wxString MissingAlphabetMessage(const SchemeLists& schemes, const wxString& name);

// The messages of a `new`, or of an `open` of a text, whose project is not
// made because a file cannot be written; each ends by saying that the script
// stops there, its next commands being for the project not made.
// The project file `path` is not replaced, its backup not being written
// (`couldNotWrite` says why).
wxString BackupNotWrittenMessage(const wxString& path, const wxString& couldNotWrite);
// The project's file is not written (the writer has told why); the project
// `current` (its file's name, else its title) stays, or none is open when
// it is empty.
wxString ProjectNotMadeMessage(const wxString& current);
