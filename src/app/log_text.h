#pragma once
// The text View > Log shows: what the program logged since it started, its
// last lines only.

#include <wx/string.h>

constexpr long kLogTextMaxLines = 1000;

// Appends `message` (one or more lines) to `log` as lines ending in "\n",
// then drops the oldest lines beyond `maxLines`; `lineCount` follows.
void AppendLogText(wxString& log, long& lineCount, const wxString& message, long maxLines = kLogTextMaxLines);
