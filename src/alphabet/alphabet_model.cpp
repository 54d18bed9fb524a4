/*
 * Keeps an alphabet being edited in two shapes, three strings and lists of entries, and checks
 * alphabets given as either. SetStrings splits the strings into entries; an accepted edit changes
 * the entry lists and then has textFill rebuild the strings from them, so after an edit the
 * strings follow the lists. An entry may span several characters, and its codes then carry "^" or
 * "~" after the first. The checks answer with a message, a number or a bool. The last functions
 * format titles, labels and code readouts for keys and cells.
 */
#include "alphabet/alphabet_model.h"

#include "app/myframe_core.h"
#include "scanner/alphabet_entries.h"

#include <wx/intl.h>

#include <algorithm>
#include <map>

const char* const kCodeCharacters = "0123456.#!";
const char* const kCodeStringCharacters = "0123456.#!^~";

namespace {

// A form that is exactly one space counts as empty.
wxString FormOrEmpty(const wxArrayString& list, size_t i)
{
    // An index past the end counts as empty too, so textFill can walk lists of different lengths.
    if (i >= list.size() || list[i] == " ")
        return wxString();
    return list[i];
}

void PadWithCarets(wxString& text, size_t length)
{
    if (text.length() < length)
        text.append(length - text.length(), '^');
}

const wxArrayString& ListOf(const AlphabetModel& m, EntryField field)
{
    switch (field) {
    case EntryField::Capital:
        return m.m_capitalEntries;
    case EntryField::Small:
        return m.m_smallEntries;
    case EntryField::Code:
        break;
    }
    return m.m_codeEntries;
}

wxArrayString& ListOf(AlphabetModel& m, EntryField field)
{
    return const_cast<wxArrayString&>(ListOf(static_cast<const AlphabetModel&>(m), field));
}

bool IsCodeStringChar(const wxString& ch)
{
    return ch.length() == 1 && wxString(kCodeStringCharacters).Find(ch[0]) != wxNOT_FOUND;
}

bool IsCodeChar(const wxString& code)
{
    return code.length() == 1 && wxString(kCodeCharacters).Find(code[0]) != wxNOT_FOUND;
}

}  // namespace

void AlphabetModel::SetStrings(const wxString& capitals, const wxString& smalls, const wxString& codes)
{
    m_aeCapitals = capitals;
    m_aeSmalls = smalls;
    m_aeCodes = codes;
    MyFrameCore::Text2RowGrid(capitals, smalls, codes, m_capitalEntries, m_smallEntries, m_codeEntries);
    // What follows the first code of an entry is kept: codes "1~" leave "~". CodeString looks
    // these up by entry number, so both splits must number the entries alike.
    m_continuations.clear();
    for (const AlphabetEntry& e : SplitAlphabetEntries(capitals, smalls, codes))
        m_continuations.push_back(e.codes.Mid(1));
}

wxString AlphabetModel::CodeString(size_t entry, const wxString& capital, const wxString& small,
                                   size_t length) const
{
    // Example: "IJ" beside "ij" with code "1" gives "1^", or "1~" if a tilde was kept for that
    // place. "A^" beside "ab" gives "1~", since the "^" there is a letter. "IJ" beside "i" gives
    // "1^", as the second place has a letter in one form only.
    wxString code = entry < m_codeEntries.size() ? m_codeEntries[entry] : wxString();
    const wxString kept = entry < m_continuations.size() ? m_continuations[entry] : wxString();
    // A "^" code makes a "^" letter a filler; "~" takes the letters as they
    // are, which only works where both forms have a letter.
    for (size_t at = code.length(); at < length; ++at) {
        const bool both = at > 0 && at < capital.length() && at < small.length();
        const bool literalCaret = both && (capital[at] == '^' || small[at] == '^');
        const bool keptTilde = at > 0 && at - 1 < kept.length() && kept[at - 1] == '~';
        code += both && (literalCaret || keptTilde) ? '~' : '^';
    }
    return code;
}

// Rebuilds the strings from the lists but leaves m_continuations as SetStrings made it, so the
// tildes of the text last set still count after an edit.
void AlphabetModel::textFill()
{
    const size_t n = std::max({m_capitalEntries.size(), m_smallEntries.size(), m_codeEntries.size()});
    wxString capitals, smalls, codes;
    for (size_t i = 0; i < n; ++i) {
        wxString c = FormOrEmpty(m_capitalEntries, i);
        wxString s = FormOrEmpty(m_smallEntries, i);
        const wxString k = CodeString(i, c, s, std::max(c.length(), s.length()));
        // With "AB", "a" and "1" the entry adds "AB", "a^" and "1^". Where one form is empty
        // nothing is padded, so the two strings grow by different lengths.
        if (!c.empty() && !s.empty()) {
            const size_t longer = std::max(c.length(), s.length());
            PadWithCarets(c, longer);
            PadWithCarets(s, longer);
        }
        capitals += c;
        smalls += s;
        codes += k;
    }
    m_aeCapitals = capitals;
    m_aeSmalls = smalls;
    m_aeCodes = codes;
}

// Makes the entry exist in all three lists; new places get code "1" and "?" for both letters. With
// two entries in each list, PadTo(4) leaves five.
void AlphabetModel::PadTo(size_t entry)
{
    while (m_codeEntries.size() <= entry)
        m_codeEntries.Add("1");
    while (m_capitalEntries.size() <= entry)
        m_capitalEntries.Add("?");
    while (m_smallEntries.size() <= entry)
        m_smallEntries.Add("?");
}

// An empty result means the form is accepted. It is for the two letter fields: a code would be
// compared with the capitals. A missing entry counts as "?", which is what PadTo would put there.
wxString AlphabetModel::FormRefusal(size_t entry, EntryField field, const wxString& form) const
{
    const wxString current = entry < ListOf(*this, field).size() ? ListOf(*this, field)[entry] : wxString("?");
    if (form.empty() || form == " ")
        return wxString::Format(_("A letter cannot be empty: entry %d keeps \"%s\"."), static_cast<int>(entry) + 1, current);
    const EntryField otherField = field == EntryField::Capital ? EntryField::Small : EntryField::Capital;
    const wxArrayString& others = ListOf(*this, otherField);
    const wxString other = entry < others.size() ? others[entry] : wxString("?");
    // Beyond the shorter form the strings hold "^" as a filler, so a "^"
    // of the longer form there would come back as a filler too.
    const wxString& longer = form.length() > other.length() ? form : other;
    // "A^" beside "a" is refused, as its "^" at index 1 lies past the shorter form; beside "ab" it
    // passes. The search starts at index 1 or later, so a "^" that opens a form is not taken for a
    // filler.
    const size_t shorter = std::min(form.length(), other.length());
    if (longer.find('^', std::max<size_t>(shorter, 1)) != wxString::npos)
        return wxString::Format(_("Entry %d cannot hold \"%s\" beside \"%s\": a \"^\" facing no letter of the "
                                  "other form would be read as a filler."),
                                static_cast<int>(entry) + 1, form, other);
    return wxString();
}

bool AlphabetModel::writechar(size_t entry, EntryField field, const wxString& ch, wxString* refusal)
{
    if (ch.empty())
        return false;
    if (field == EntryField::Code) {
        // A code replaces the old one, while a letter below is appended to its form. This way out
        // leaves the refusal text as it was.
        if (!IsCodeStringChar(ch))
            return false;
        PadTo(entry);
        m_codeEntries[entry] = ch;
    } else {
        const bool existed = entry < ListOf(*this, field).size();
        // Adding "J" to "I" tests and stores "IJ"; an entry not there yet starts from the new
        // character, not from "?".
        const wxString form = existed ? ListOf(*this, field)[entry] + ch : ch;
        const wxString why = FormRefusal(entry, field, form);
        if (!why.empty()) {
            if (refusal)
                *refusal = why;
            return false;
        }
        // Padding waits until the form has passed, so a refused character adds no entries.
        PadTo(entry);
        ListOf(*this, field)[entry] = form;
    }
    textFill();
    return true;
}

bool AlphabetModel::SetEntryField(size_t entry, EntryField field, const wxString& text, wxString* refusal)
{
    if (field != EntryField::Code) {
        const wxString why = FormRefusal(entry, field, text);
        if (!why.empty()) {
            if (refusal)
                *refusal = why;
            return false;
        }
    }
    PadTo(entry);
    ListOf(*this, field)[entry] = text;
    // An empty code would make CodeString open the entry with "^", where the entry's own code
    // belongs.
    if (m_codeEntries[entry].empty())
        m_codeEntries[entry] = "1";
    textFill();
    return true;
}

int alphabet2symbols(const wxString& capitals, const wxString& smalls, const wxString& codes,
                     wxArrayString& capitalEntries, wxArrayString& smallEntries, wxArrayString& codeEntries,
                     wxString* message)
{
    // The entry lists are filled even when a check below fails. The result is 0, or the number of
    // the first check that failed, 1 to 8.
    MyFrameCore::Text2RowGrid(capitals, smalls, codes, capitalEntries, smallEntries, codeEntries);
    auto fail = [message](int code, const wxString& text) {
        if (message)
            *message = text;
        return code;
    };
    if (capitals.empty())
        return fail(1, "capital box is empty");
    if (smalls.empty())
        return fail(2, "smaller box is empty");
    if (codes.empty())
        return fail(3, "codings box is empty");
    if (smalls.length() != capitals.length())
        return fail(4, "the lengths of the capital box and smaller box differ");
    if (codes.length() != capitals.length())
        return fail(5, "the lengths of the capital box and codings box differ");
    if (capitalEntries.size() != smallEntries.size())
        return fail(6, "the symbolic lengths of the capital box and smaller box differ");
    if (capitalEntries.size() != codeEntries.size())
        return fail(7, "the symbolic lengths of the capital box and codings box differ");
    // Letters in entry order: the capital form, then the small form unless
    // it is the same letter.
    std::vector<wxString> letters;
    for (size_t i = 0; i < capitalEntries.size(); ++i) {
        letters.push_back(capitalEntries[i]);
        // A letter that is its own small form would otherwise count twice and be refused as a
        // duplicate.
        if (smallEntries[i] != capitalEntries[i])
            letters.push_back(smallEntries[i]);
    }
    std::map<wxString, int> counts;
    for (const wxString& letter : letters)
        ++counts[letter];
    // Walking the letters rather than the map reports the first duplicate in entry order. Entries
    // A/a, B/b, A/c count "A" twice and give 8.
    for (const wxString& letter : letters)
        if (counts[letter] > 1)
            return fail(8, "a duplicate symbol (" + letter + ") has been found");
    return 0;
}

// Gives the first character that cannot be used, or -1, which is no character's value. Tab, line
// feed and carriage return pass, and 0x1FFFF is the highest code let through.
long FindUnusableAlphabetChar(const wxString& text)
{
    for (wxUniChar ch : text) {
        const unsigned long c = ch.GetValue();
        const bool control = c < 32 && c != 9 && c != 10 && c != 13;
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (control || surrogate || c == 0xFFFE || c == 0xFFFF || c > 0x1FFFF)
            return static_cast<long>(c);
    }
    return -1;
}

wxString UnusableCharMessage(long code, const wxString& boxName)
{
    return wxString::Format("The %s holds the character U+%04lX, which cannot be part of an alphabet",
                            boxName, code);
}

wxString CheckAlphabetChars(const wxString& capitals, const wxString& smalls, const wxString& codes)
{
    const std::pair<const wxString*, const char*> boxes[] = {
        {&capitals, "capital alphabet"}, {&smalls, "small alphabet"}, {&codes, "codes"}};
    for (const auto& [text, name] : boxes) {
        long bad = FindUnusableAlphabetChar(*text);
        if (bad >= 0)
            return UnusableCharMessage(bad, name);
    }
    return wxString();
}

// An empty result means valid. Missing input is looked for first, and the first test that fails
// gives the message.
wxString ValidateAlphabet(const AlphabetToValidate& a)
{
    if (a.capitalsBox.empty())
        return "No capital alphabet provided";
    if (a.smallsBox.empty())
        return "No small alphabet provided";
    if (a.codesBox.empty())
        return "No codes provided";
    wxString name = a.knownAs;
    name.Trim(true).Trim(false);
    if (name.empty())
        return "The known-as name is missing";
    // Case is ignored and the name was trimmed, so " Greek " is refused where "greek" is taken.
    for (const wxString& taken : a.takenNames)
        if (taken.IsSameAs(name, false))
            return "You cannot overwrite this known-as name because it already exists";
    if (a.capitalsBox.length() != a.smallsBox.length() || a.capitalsBox.length() != a.codesBox.length())
        return wxString::Format("Length of capital alphabet(%d), small alphabet(%d), and codes(%d) must be made equal",
                                int(a.capitalsBox.length()), int(a.smallsBox.length()), int(a.codesBox.length()));
    if (a.capitalsBox.Find(' ') != wxNOT_FOUND)
        return "Spaces are not allowed in the capital alphabet";
    if (a.smallsBox.Find(' ') != wxNOT_FOUND)
        return "Spaces are not allowed in the small alphabet";
    if (a.codesBox.Find(' ') != wxNOT_FOUND)
        return "Spaces are not allowed in the codes";
    wxArrayString capitals, smalls, codes;
    wxString message;
    if (alphabet2symbols(a.capitalsBox, a.smallsBox, a.codesBox, capitals, smalls, codes, &message) != 0)
        return message;
    return CheckAlphabetChars(a.capitalsBox, a.smallsBox, a.codesBox);
}

bool CheckEntryCodes(const wxArrayString& capitalEntries, const wxArrayString& smallEntries,
                     const wxArrayString& codeEntries, const wxArrayString& ligatureSymbols,
                     std::vector<wxString>& messages)
{
    for (size_t i = 0; i < codeEntries.size(); ++i) {
        const wxString& code = codeEntries[i];
        if (!IsCodeChar(code)) {
            messages.push_back(wxString::Format("The coding %s is not known to KIV5", code));
            return false;
        }
        if (code != "!")
            continue;
        const wxString capital = i < capitalEntries.size() ? capitalEntries[i] : wxString();
        const wxString small = i < smallEntries.size() ? smallEntries[i] : wxString();
        const bool capitalKnown = ligatureSymbols.Index(capital, true) != wxNOT_FOUND;
        const bool smallKnown = ligatureSymbols.Index(small, true) != wxNOT_FOUND;
        if (!capitalKnown)
            messages.push_back(wxString::Format("The capital %s is not a ligature known to KIV5", capital));
        if (!smallKnown)
            messages.push_back(wxString::Format("The smaller %s is not a ligature known to KIV5", small));
        // One known form is enough for the entry to pass, though a message about the unknown one
        // has been added: a true result can come with messages.
        if (!capitalKnown && !smallKnown)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- key pages

wxString SpanTitle(int first, int count)
{
    // The count includes the first code: 256 and 128 give "256-383(100-17F)".
    const int last = first + count - 1;
    return wxString::Format("%d-%d(%X-%X)", first, last, first, last);
}

int KeySize(float zoomFactor)
{
    // The cast cuts the fraction off: a zoom of 1.5 gives 52.5, so 52.
    return static_cast<int>(35.0f * zoomFactor);
}

wxString EditorCodeReadout(long code)
{
    return wxString::Format("%ld %lx", code, code);
}

wxString KeypadCodeReadout(long code)
{
    return wxString::Format("%ld %lX", code, code);
}

wxString CellCodesReadout(const wxString& text)
{
    wxString out;
    for (wxUniChar ch : text) {
        if (!out.empty())
            out << ", ";
        // The mask keeps 17 bits, enough for the codes FindUnusableAlphabetChar lets through. "Ab"
        // reads "65 41, 98 62".
        out << EditorCodeReadout(static_cast<long>(ch.GetValue() & 0x1FFFF));
    }
    return out;
}

// Control codes below 32 get a visible sign in place of themselves: line feed, 10, becomes U+240A.
// The code must not be negative.
wxString KeyLabel(long code)
{
    if (code < 32)
        return wxString(wxUniChar(0x2400 + code));  // the control pictures
    if (code == 127)
        return wxString(wxUniChar(0x2421));
    const bool c1 = code >= 128 && code < 160;
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // The mask drops bit 0 and the plane, so it finds the last two codes of a plane, such as
    // 0xFFFF and 0x1FFFE.
    const bool nonCharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    if (c1 || surrogate || nonCharacter)
        return wxString(wxUniChar(0xFFFD));
    return wxString(wxUniChar(code));
}
