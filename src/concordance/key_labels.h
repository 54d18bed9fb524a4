#pragma once
// The key groups and match modes: kept and written as English names, shown
// as their translations.

#include <wx/string.h>

namespace keylabels {

extern const char* const kGroups[5];  // "Keys", "anyKey", "Phrase", "Series", "allKeys"
extern const char* const kModes[4];   // "prefix", "suffix", "word", "anywhere"

// The label shown for an English group or mode name.
wxString Label(const wxString& english);
// The English group or mode that `text` names, in English (letter case
// ignored) or as its shown label; empty when it names none.
wxString GroupNamed(const wxString& text);
wxString ModeNamed(const wxString& text);
// The English name of a group or mode that `text` names; `text` itself when
// it names none.
wxString EnglishGroup(const wxString& text);
wxString EnglishMode(const wxString& text);

}  // namespace keylabels
