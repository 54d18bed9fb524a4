#pragma once
// A word read from the concordance symbol ring with what its collation key is
// made of, kept as one record: per letter its value, whether it is deferred,
// and the text it adds to the word. The record decides both the word and its
// key, so a reader that has met a record before knows the word's node without
// making the key again.

#include <wx/string.h>

#include <string>

class MyFrameCore;

class RingWordLetters {
public:
    // Reads the word starting at `pos`, consuming its symbols; `pos` ends
    // after it.
    void Read(MyFrameCore& f, long& pos);

    const std::u32string& Record() const { return m_record; }

    // The word as written (small letters when capitals are merged).
    void Word(wxString& word) const;
    // Its collation key: the letters' key groups, the deferred letters'
    // groups and the entries' groups, each part ended by a zero group.
    void Key(const MyFrameCore& f, wxString& key) const;

private:
    void AddLetter(long value, bool deferred, const wxString& text);

    // Per letter: a unit of text length and flags, the value (one unit, or
    // two when it needs more than 32 bits), the text.
    std::u32string m_record;
};
