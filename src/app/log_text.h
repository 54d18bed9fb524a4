#pragma once
// The text View > Log shows: what the program logged since it started. Past
// kLogTextMaxLines lines its oldest lines go, a quarter of the bound at a
// time; the latest message stays whole however long it is, so that the log
// names every note of the command that told it last.

#include <wx/string.h>

constexpr long kLogTextMaxLines = 100000;

// Appends `message` (one or more lines) to `log` as lines ending in "\n";
// when the log then holds more than `maxLines` lines, drops the oldest down
// to three quarters of `maxLines`, never a line of `message`. `lineCount`
// follows.
void AppendLogText(wxString& log, long& lineCount, const wxString& message, long maxLines = kLogTextMaxLines);
