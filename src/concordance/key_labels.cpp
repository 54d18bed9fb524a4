/*
 * Translates group and mode names for display and maps text back to the English name by searching
 * the two tables.
 */
#include "concordance/key_labels.h"

#include <wx/intl.h>

namespace keylabels {

const char* const kGroups[5] = {"Keys", "anyKey", "Phrase", "Series", "allKeys"};
const char* const kModes[4] = {"prefix", "suffix", "word", "anywhere"};

wxString Label(const wxString& english)
{
    return wxGetTranslation(english);
}

namespace {

template <size_t N>
wxString Named(const wxString& text, const char* const (&names)[N])
{
    // Only the copy is trimmed, and the table's spelling is returned: " PREFIX " gives "prefix",
    // whereas a translated label must agree in letter case.
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    for (const char* name : names)
        if (trimmed.CmpNoCase(name) == 0 || trimmed == Label(name))
            return name;
    return wxString();
}

}  // namespace

wxString GroupNamed(const wxString& text)
{
    return Named(text, kGroups);
}

wxString ModeNamed(const wxString& text)
{
    return Named(text, kModes);
}

wxString EnglishGroup(const wxString& text)
{
    const wxString english = GroupNamed(text);
    // Unknown text comes back untrimmed.
    return english.empty() ? text : english;
}

wxString EnglishMode(const wxString& text)
{
    const wxString english = ModeNamed(text);
    return english.empty() ? text : english;
}

}  // namespace keylabels
