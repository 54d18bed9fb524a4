#pragma once
// The project file (root "kiv5", extension ".kiv"): its writer and its
// reader, as plain functions over a project record and the census entries
// the file stores. The main window's operations (Data2XML, GetKivFile ...)
// are thin layers over these.

#include "app/font_spec.h"
#include "project/project.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class CoreHost;
class wxFont;
class wxTextOutputStream;

// One symbol of the census as a project file stores it.
enum CensusGroup { kCensusOther = 0, kCensusSmall = 1, kCensusCapital = 2 };

struct CensusEntry {
    wxString symbol;
    int group = kCensusOther;
    long rank = 0;       // the letter value: 10 x position (+1 for a small form)
    int frequency = 0;
};

// What the writer takes besides the record: the moment of writing, the
// system's description and the font (as the window side describes it).
struct ProjectFileWriteInfo {
    wxDateTime when;
    wxString os;
    int fontForm = 0;        // 0: the "msfont" element, 1: "wxnative"
    FontSpec font;           // form 0
    wxString nativePlatform; // form 1
    wxString nativeInfo;     // form 1
};

// Writes the whole project file text (CR LF line ends come from the stream).
// Sets the record's line-number width of 'L' from maxdigits when it is 0.
// Characters XML cannot carry are left out of every value, and census
// entries whose symbol holds one are not written, so the file always parses.
void WriteProjectFile(wxTextOutputStream& out, project& record, const std::vector<CensusEntry>& census,
                      const ProjectFileWriteInfo& info);

// The census in the order the file lists it: capital letters, small letters,
// other symbols, each group by rank, then by symbol.
void SortCensusForFile(std::vector<CensusEntry>& census);

// What the reader needs of its surroundings.
struct ProjectFileReadContext {
    CoreHost* host = nullptr;        // messages and fonts
    int defaultEncoding = 1;         // the main window's text font encoding
    FontSpec defaultFont;            // used when the file has no font element
    // Makes a font from a native font description (null when it cannot).
    std::function<wxFont*(const wxString& info)> makeNativeFont;
};

// The result of a read, staged: nothing of the current project changes
// until the caller commits it.
struct ProjectFileContents {
    project record;                    // the caller's record, cleared, then read into
    std::vector<CensusEntry> census;   // in file order
    bool hasCensus = false;            // a "symbols" element was read
    wxString failure;                  // why the read failed (for the log)
};

// Reads the project file at `path` into `out.record` (which the caller has
// prepared as a cleared copy of its record). False when the file is missing,
// empty, not XML, of another root, or breaks the structure; `out.failure`
// then says why. After a successful read `urlcount` is the number of items.
bool ReadProjectFile(const wxString& path, const ProjectFileReadContext& context, ProjectFileContents& out);

// Leading whitespace, one sign, then the longest run of digits; 0 without
// digits; what follows is ignored.
long ParseLeadingLong(const wxString& text);
double ParseLeadingDouble(const wxString& text);

// The record as ClearData leaves it (see project_record.cpp).
void ClearProjectRecord(project& p);
