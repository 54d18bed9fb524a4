#pragma once
// What the reading of one command found wrong with its inputs, told to the
// user in one message when the command ends instead of once per input: an
// input damaged or not readable to its end (what was read of it is kept), a
// web item refused because it is no text, a zip archive refused whole (none
// of its members is read), a problem the readers met in a text (a reference
// or comment symbol out of place, a line longer than the machine holds; the
// text is read on past it), a text that cannot be opened (it is passed
// over), a text that may not read as it should (its encoding unknown or not
// converted here, its bytes not text), a web address that cannot be opened.
// Each location is named once however often the
// command reads it (a text with problems once per problem told); the message
// names the first ten locations of each kind, a text with all its problems,
// says how many more locations there are and quotes a web address cut as
// what a server sent is; the log's account names them all, whole.

#include <wx/string.h>

#include <set>
#include <utility>
#include <vector>

class ReadingNotes {
public:
    enum class Kind { Damaged, NotText, RefusedArchive, Problem, Unopened, Warning, Unreachable };
    // How many locations of a kind the message names.
    static constexpr size_t kNamed = 10;

    // `detail` goes with a web item that is no text: its media type as sent
    // (empty when none was), with "; charset=" and the label when that is why;
    // with a problem in a text: what was found, told after the text's location;
    // with a text that cannot be opened: what the command does instead, told
    // after its location (" cannot be opened, trying the next file"); with a
    // warning: its sentence, which names the text; with a web address that
    // cannot be opened: why (empty when nothing more is known).
    void Add(Kind kind, const wxString& location, const wxString& detail = wxString());
    bool Empty() const
    {
        return m_damaged.empty() && m_notText.empty() && m_refused.empty() && m_problems.empty() &&
               m_unopened.empty() && m_warnings.empty() && m_unreachable.empty();
    }
    // The message; empty without notes. One location of a kind is told in
    // the sentence a single input has always been told with.
    wxString Text() const { return Text(kNamed); }
    // The same naming every location, for the log.
    wxString FullText() const { return Text(static_cast<size_t>(-1)); }
    void Clear();

    // A single input's own sentences.
    static wxString DamagedText(const wxString& location);
    static wxString NotTextText(const wxString& location, const wxString& type);
    static wxString ProblemText(const wxString& location, const wxString& problem);

private:
    wxString Text(size_t named) const;

    struct Note {
        wxString location;
        wxString detail;
    };
    std::vector<Note> m_damaged;
    std::vector<Note> m_notText;
    std::vector<Note> m_refused;  // zip archives
    std::vector<Note> m_problems;
    std::vector<Note> m_unopened;
    std::vector<Note> m_warnings;
    std::vector<Note> m_unreachable;  // web addresses
    std::set<std::pair<int, wxString>> m_seen;
};
