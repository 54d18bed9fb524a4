#pragma once
// Alphabet files (root "kivdata") and the sorted lists of alphabet schemes.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct AlphabetScheme {
    wxString name;
    wxString capitals;
    wxString smalls;
    wxString codings;
    wxString hint;
    wxString notes;
};

// Six parallel lists, one scheme per position, names strictly ascending by
// code point.
struct SchemeLists {
    wxArrayString names, capitals, smalls, codings, hints, notes;

    size_t size() const { return names.size(); }
    AlphabetScheme at(size_t i) const;
    void clear();
};

// The built-in scheme used when no alphabet could be read.
AlphabetScheme RomanScheme(const wxString& notes);
extern const char* const kNoAlphabetsNote;  // "Default, because no alphabets found"

// Insert a scheme keeping the names sorted; a scheme of the same name is
// replaced in place.
void AddScheme(const AlphabetScheme& scheme, SchemeLists& lists);
// The same for many schemes at once (the later of two equal names wins), in
// time linear in the lists after sorting the new schemes.
void AddSchemes(std::vector<AlphabetScheme> schemes, SchemeLists& lists);

// Read an alphabet file into the lists. The file is parsed before anything
// is changed: a missing, malformed or foreign file leaves the lists as they
// were. When the file is good and `merge` is false the lists are emptied
// before its schemes are added. Whatever happens, an empty list ends up
// holding "Roman", so nothing indexes an empty list. Returns true when the
// file was read; `error` says why not.
bool ReadSchemesFile(const wxString& path, bool merge, SchemeLists& lists, wxString* error = nullptr);

// The text of an alphabet file holding these schemes, or false with `error`
// naming a scheme that holds a character an alphabet file cannot carry.
bool FormatSchemesFile(const std::vector<AlphabetScheme>& schemes, wxString& text, wxString* error);
// Write an alphabet file: a temporary file beside `path`, renamed over it
// once complete. False with `error` when nothing was written.
bool WriteSchemesFile(const wxString& path, const std::vector<AlphabetScheme>& schemes, wxString* error);
