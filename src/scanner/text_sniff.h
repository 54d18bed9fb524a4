#pragma once
// Whether a file's first bytes read as text in an encoding, and whether
// that encoding is read as named. A file that is
// not a text (an executable, an image) opened as one would become a
// vocabulary of thousands of "words" without a word said.

#include <wx/string.h>

#include <string>

// What an item's first bytes show when read in its encoding.
struct FirstBytesCheck {
    // False when the bytes hold a NUL character or are mostly characters
    // that are no text (control characters other than line and page ends
    // and tabs). Empty bytes are text.
    bool text = true;
    // The encoding is read automatically instead (UTF-8, else Latin-1): its
    // name is not in the encoding table, or the system cannot convert it.
    // Never so when the bytes begin with a byte-order mark, which decides.
    bool unknownName = false;
    bool missingConverter = false;
};
FirstBytesCheck CheckFirstBytes(const std::string& firstBytes, const wxString& encodingName);

// The first bytes of a local file (at most `limit`); empty when it cannot be read.
std::string FirstBytes(const wxString& path, size_t limit = 4096);
