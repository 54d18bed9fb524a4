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

// The longest line a text field shows whole: the toolkit lays out a line at
// a time, and a line of tens of thousands of characters takes it seconds to
// minutes (a long web address in a message, say).
constexpr size_t kLongestShownLine = 2000;

// `text` as a field shows it: each line longer than `longest` characters cut
// there, with an ellipsis. The text itself (the message, the log) keeps
// its lines whole.
wxString WithLongLinesCut(const wxString& text, size_t longest = kLongestShownLine);
