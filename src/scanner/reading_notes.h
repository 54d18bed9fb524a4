#pragma once
// What the reading of one command found wrong with its inputs, told to the
// user in one message when the command ends instead of once per input: an
// input damaged or not readable to its end (what was read of it is kept), a
// web item refused because it is no text, a zip archive refused whole (none
// of its members is read). Each location is named once however often the
// command reads it; the message names the first ten of each kind and says
// how many more there are.

#include <wx/string.h>

#include <set>
#include <utility>
#include <vector>

class ReadingNotes {
public:
    enum class Kind { Damaged, NotText, RefusedArchive };
    // How many locations of a kind the message names.
    static constexpr size_t kNamed = 10;

    // `detail` goes with a web item that is no text: its media type as sent
    // (empty when none was), with "; charset=" and the label when that is why.
    void Add(Kind kind, const wxString& location, const wxString& detail = wxString());
    bool Empty() const { return m_damaged.empty() && m_notText.empty() && m_refused.empty(); }
    // The message; empty without notes. One location of a kind is told in
    // the sentence a single input has always been told with.
    wxString Text() const;
    void Clear();

    // A single input's own sentences.
    static wxString DamagedText(const wxString& location);
    static wxString NotTextText(const wxString& location, const wxString& type);

private:
    struct Note {
        wxString location;
        wxString detail;
    };
    std::vector<Note> m_damaged;
    std::vector<Note> m_notText;
    std::vector<Note> m_refused;  // zip archives
    std::set<std::pair<int, wxString>> m_seen;
};
