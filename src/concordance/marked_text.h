#pragma once
// The marked-up text of citations, written straight into a byte buffer.
// Every character the documents write as a reference (anything outside
// printable ASCII, and & < > " ') is one here, so the text is plain ASCII:
// it goes to the work file as it is and is widened again without decoding.
// The escaping is the one StringToXMLwithSpace does, character by character.

#include <wx/string.h>

#include <cstdint>
#include <string>

namespace markedtext {

// Printable ASCII that is written as it is.
constexpr bool IsPlain(std::uint32_t c)
{
    return c >= 32 && c < 127 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

// The most bytes one character is written as ("&#x10ffff;").
constexpr size_t kMaxEscapedBytes = 10;

// Writes `text` escaped from `to`, which has room for kMaxEscapedBytes a
// character; returns the end of what it wrote. Characters XML cannot hold
// are dropped.
char* EscapeInto(char* to, const wchar_t* text, size_t length);

// Appends `text` escaped.
void AppendEscaped(std::string& out, const wchar_t* text, size_t length);
inline void AppendEscaped(std::string& out, const wxString& text)
{
    AppendEscaped(out, text.wx_str(), text.length());
}

// Appends one word that matched the key `key` under `mode`: the part the key
// matched in bold (all of it for a whole word; `form` is the word's matching
// form, where an "anywhere" key is found), or, with `kdot` and a whole-word
// key, the first character and a dot for a word of three or more.
void AppendMarkedWord(std::string& out, const wxString& raw, const wxString& form, const wxString& key,
                      int mode, bool bold, bool kdot);

}  // namespace markedtext
