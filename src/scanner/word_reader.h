#pragma once
// The word reader in two steps: the word's letters are read first (its
// written form and a record of its letters), its collation key is made from
// that record only when it is wanted. A vocabulary build finds a word met
// before by its signature (vocabulary/word_signature.h) and makes the key
// only for a new one.

#include <wx/string.h>

#include <string>

class MyFrameCore;

enum class WordRead {
    Letters,    // a word was read: `type` is CODE_ALPHA
    NoLetters,  // the input ended where a word would begin; `type` is left as it was
    End,        // the end of the input ("EOF2" or "EOFF1" in `word`, and in `type`)
};

// Reads the next word's written form into `word` and its letter record into
// the reader's state.
WordRead ReadWordLetters(MyFrameCore& f, wxString& word, long& type, bool count);
// ReadWordLetters leaving the written form in the reader's word buffer
// (`m_wordBuffer`) only: no text is made.
WordRead ReadWordForm(MyFrameCore& f, long& type, bool count);
// The collation key of the word ReadWordLetters read last.
void MakeWordKey(MyFrameCore& f, wxString& key);
