#pragma once
// The alphabet being edited in the alphabet editor, without any window: the
// three strings and the entry lists kept in step, the conversion between
// them, putting a character into an entry, and the validity rules with
// their messages. Also the small pieces of arithmetic of the key pages
// (ranges, page titles, key sizes, codes under the pointer).

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// The ten code characters a letter may have, in the order offered.
extern const char* const kCodeCharacters;  // "0123456.#!"
// The twelve characters a code string may hold: the ten and the two
// continuation characters.
extern const char* const kCodeStringCharacters;  // "0123456.#!^~"

// Which part of an entry a grid cell shows.
enum class EntryField { Capital = 0, Small = 1, Code = 2 };

class AlphabetModel {
public:
    // Strings: capital letters, small letters and codes, position by
    // position as in an alphabet file.
    wxString m_aeCapitals, m_aeSmalls, m_aeCodes;
    // Entries: one letter per position of the three lists.
    wxArrayString m_capitalEntries, m_smallEntries, m_codeEntries;

    // Stores the strings and splits them into entries.
    void SetStrings(const wxString& capitals, const wxString& smalls, const wxString& codes);
    // Rebuilds the strings from the entries, with "^" as filler so that
    // splitting the strings gives the same entries back. The entries stay
    // as they are: an edit of one entry never moves a letter of another.
    // A continuation keeps the code it was read with ("^" or "~"), and
    // takes "~" where a letter there is a literal "^".
    void textFill();
    size_t EntryCount() const { return m_capitalEntries.size(); }

    // Puts a one-character string into entry `entry` (from the key pages):
    // a code replaces the entry's code (when it is one of the twelve code
    // string characters; otherwise nothing changes), a letter is appended
    // to that form. An entry beyond the end is made first, its missing
    // forms "?" and its code "1". The strings are rebuilt. False when
    // nothing changed; a letter the strings could not carry is refused
    // with the reason in `refusal`.
    bool writechar(size_t entry, EntryField field, const wxString& ch, wxString* refusal = nullptr);
    // A grid cell of entry `entry` was edited to `text`: the lists are
    // padded up to the entry ("1", "?", "?"), the field takes the text and
    // an empty code becomes "1". The strings are rebuilt. A letter form
    // that is empty (or one space), or that the strings cannot carry, is
    // refused: nothing changes and the message says why.
    bool SetEntryField(size_t entry, EntryField field, const wxString& text, wxString* refusal = nullptr);

private:
    // Lengthens the three lists so that entry `entry` exists.
    void PadTo(size_t entry);
    // Why entry `entry` cannot take `form` as its capital or small form, or
    // an empty string when it can.
    wxString FormRefusal(size_t entry, EntryField field, const wxString& form) const;
    // The entry's code string over `length` positions.
    wxString CodeString(size_t entry, const wxString& capital, const wxString& small, size_t length) const;

    // Per entry, the continuation codes ("^" or "~") it was read with.
    std::vector<wxString> m_continuations;
};

// Splits an alphabet and checks it: 0 when it is sound, else the number of
// the first failing check, with its message in `message`. The entry lists
// are filled in any case.
int alphabet2symbols(const wxString& capitals, const wxString& smalls, const wxString& codes,
                     wxArrayString& capitalEntries, wxArrayString& smallEntries, wxArrayString& codeEntries,
                     wxString* message);

// The first character an alphabet cannot hold (one an alphabet file cannot
// carry, or one above U+1FFFF, which the scanner's tables cannot hold as a
// letter), or -1.
long FindUnusableAlphabetChar(const wxString& text);
// The message for such a character found in one of the three boxes.
wxString UnusableCharMessage(long code, const wxString& boxName);
// The same check over the three strings, in the order capitals, smalls,
// codes: an empty string when they are usable, else the message.
wxString CheckAlphabetChars(const wxString& capitals, const wxString& smalls, const wxString& codes);

// What the editor's validation looks at.
struct AlphabetToValidate {
    wxString capitalsBox, smallsBox, codesBox;
    wxString knownAs;
    wxArrayString takenNames;  // the names offered under "Based on:"
};
// The editor's rules in their fixed order: an empty string when the
// alphabet may be handed back, else the message of the first failure.
wxString ValidateAlphabet(const AlphabetToValidate& a);

// The checks of OK before validation, over the entries: every code must be
// one of the ten code characters, and the two forms of a ligature ("!")
// must be ligatures the program knows. `messages` gets every message to
// show, in order; false when the dialog must stay open.
bool CheckEntryCodes(const wxArrayString& capitalEntries, const wxArrayString& smallEntries,
                     const wxArrayString& codeEntries, const wxArrayString& ligatureSymbols,
                     std::vector<wxString>& messages);

// ---- key pages

constexpr int kRangeSize = 1024;
constexpr int kPageSize = 256;
constexpr int kRangeCount = 128;  // 128 x 1024 code points: U+0000..U+1FFFF

// "%d-%d(%X-%X)" of the first and last code point of a span.
wxString SpanTitle(int first, int count);
inline wxString RangeTitle(int range) { return SpanTitle(range * kRangeSize, kRangeSize); }
inline wxString PageTitle(int range, int page)
{
    return SpanTitle(range * kRangeSize + page * kPageSize, kPageSize);
}
// Side of a key in pixels for the display zoom factor.
int KeySize(float zoomFactor);
// The code point of the keypad key `keyId` (1..256) on `page` of `range`.
inline int KeypadCode(int keyId, int range, int page)
{
    return (keyId - 1) + kRangeSize * range + kPageSize * page;
}
// Read-outs of the code under the pointer: the editor's "65 41", the
// keypad's "65 41" with upper-case hexadecimal ("1536 600", "255 FF").
wxString EditorCodeReadout(long code);
wxString KeypadCodeReadout(long code);
// Each character of a cell's text as "decimal hex", joined by ", ".
wxString CellCodesReadout(const wxString& text);
// What a key shows for its code point: the character, or a stand-in where
// the character cannot be drawn (controls, surrogates, non-characters).
wxString KeyLabel(long code);
