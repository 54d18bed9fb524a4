#pragma once
// The small rules of the script commands that need no window: reading
// numbers and switches, the font encoding of an alphabet's hint, and the
// names and folder of the files `save` writes.

#include <wx/arrstr.h>
#include <wx/string.h>

// Any-case and exact comparisons of attribute values.
bool SameAnyCase(const wxString& a, const wxString& b);

// The leading whole number of `text` (an optional sign, then digits), or
// `fallback` when the text does not begin with one; then held to
// `low`..`high`.
long LeadingNumber(const wxString& text, long fallback, long low, long high);
// True when the whole text is a decimal number of at most nine digits.
bool WholeNumber(const wxString& text, long& value);

// The name (as in the program's encoding table) of the font encoding that
// an alphabet's hint text asks for; "DEFAULT" when it names none.
wxString HintEncodingName(const wxString& hint);

// Notebook pages of the main window, as `save` names their results.
enum class SavePage { Concordance = 0, WordList, Statistics, Collocations, Cooccurrence };

// The folder `save` writes into: the folder of `projectPath` (the working
// directory `cwd` when the project has no folder) with `dir` added as one
// level; an empty `dir`, or one holding a path separator, adds no level.
wxString SaveFolder(const wxString& projectPath, const wxString& dir, const wxString& cwd);
// The file names `save` writes without a text: the project's name without
// extension, ".", prefix, kind, suffix, ".", type; three names for the
// Statistics page. `indexStyle`: the Concordance page shows an index.
wxArrayString SaveFileNames(const wxString& projectPath, SavePage page, bool indexStyle, const wxString& prefix,
                            const wxString& suffix, const wxString& type);

// The default save types `defaultsavetype` accepts (compared exactly).
bool IsSaveType(const wxString& type);
