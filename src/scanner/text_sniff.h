#pragma once
// Whether a file's first bytes read as text in an encoding. A file that is
// not a text (an executable, an image) opened as one would become a
// vocabulary of thousands of "words" without a word said.

#include <wx/string.h>

#include <string>

// False when the bytes, decoded in the encoding, hold a NUL character or are
// mostly characters that are no text (control characters other than line
// and page ends and tabs). Empty bytes are text.
bool LooksLikeText(const std::string& firstBytes, const wxString& encodingName);

// The first bytes of a local file (at most `limit`); empty when it cannot be read.
std::string FirstBytes(const wxString& path, size_t limit = 4096);
