#pragma once
// The encoding dialog's preview: the first lines of a file as the scanner
// reads them in an encoding.

#include <wx/string.h>

#include <cstddef>

// The most bytes the preview reads of a file.
constexpr size_t kPreviewByteLimit = 64 * 1024;

// The first `lineCount` lines of the file at `path`, each followed by a line
// feed, decoded as the scanner decodes an item in `encodingName`, from at
// most kPreviewByteLimit bytes. A line before them tells when bytes are not
// valid in the encoding; when the system cannot convert the encoding, that
// line alone is the preview. Empty when the file cannot be read.
wxString PreviewFileLines(const wxString& path, const wxString& encodingName, int lineCount);
