#include "scanner/reading_notes.h"

#include "app/zip_members.h"
#include "scanner/kpm.h"
#include "scanner/web_fetch.h"

#include <wx/intl.h>

#include <map>

namespace {

// One kind's part of the message: a single location in its own sentence,
// several under a heading, the notes of the first `named` locations one a
// line and how many more locations there are. A location's notes (a text's
// problems) stand together and count as one. `shown` gives a note as the
// message quotes it.
template <typename Note, typename Shown, typename One, typename Line>
wxString Section(const std::vector<Note>& notes, Shown shown, One one, const wxString& heading, Line line, size_t named)
{
    if (notes.size() == 1)
        return one(shown(notes[0]));
    if (notes.empty())
        return wxString();
    std::vector<std::vector<const Note*>> locations;
    std::map<wxString, size_t> index;
    for (const Note& note : notes) {
        const auto [at, added] = index.emplace(note.location, locations.size());
        if (added)
            locations.emplace_back();
        locations[at->second].push_back(&note);
    }
    wxString text = heading;
    for (size_t i = 0; i < locations.size() && i < named; ++i)
        for (const Note* note : locations[i])
            text << "\n" << line(shown(*note));
    if (locations.size() > named)
        text << "\n" << wxString::Format(_("and %zu more"), locations.size() - named);
    return text;
}

// How a web item that is no text was sent, from its note's detail (the
// media type as sent, with the charset label when that is why): "of the
// type image/png", or, when the server sent no type, so said.
wxString SentAs(const wxString& detail)
{
    if (!detail.BeforeFirst(';').empty())
        return wxString::Format(_("of the type %s"), detail);
    const wxString charset = detail.AfterFirst('=');
    return charset.empty() ? wxString(_("sent without a type"))
                           : wxString::Format(_("sent without a type, in the encoding %s"), charset);
}

}  // namespace

wxString ReadingNotes::DamagedText(const wxString& location)
{
    return wxString::Format(_("%s is damaged or could not be read to its end: its text may be cut short or wrong."),
                            location);
}

wxString ReadingNotes::NotTextText(const wxString& location, const wxString& type)
{
    wxString why;
    if (!type.BeforeFirst(';').empty())
        why = wxString::Format(_("It is of the type %s, which is not text."), type);
    else if (type.empty())
        why = _("It was sent without a type, and its bytes are not text.");
    else
        why = wxString::Format(_("It was sent without a type, in the encoding %s, which browsers no longer read."),
                               type.AfterFirst('='));
    return wxString::Format(_("Cannot open location %s"), location) + "\n" + why;
}

wxString ReadingNotes::ProblemText(const wxString& location, const wxString& problem)
{
    return location + ": " + problem;
}

void ReadingNotes::Add(Kind kind, const wxString& location, const wxString& detail)
{
    // A text is named once for each problem or warning found in it.
    const bool perDetail = kind == Kind::Problem || kind == Kind::Warning;
    if (!m_seen.insert({static_cast<int>(kind), perDetail ? location + "\n" + detail : location}).second)
        return;
    std::vector<Note>& notes = kind == Kind::Damaged       ? m_damaged
                               : kind == Kind::NotText     ? m_notText
                               : kind == Kind::Problem     ? m_problems
                               : kind == Kind::Unopened    ? m_unopened
                               : kind == Kind::Warning     ? m_warnings
                               : kind == Kind::Unreachable ? m_unreachable
                                                           : m_refused;
    notes.push_back(Note{location, detail});
}

wxString ReadingNotes::Text(size_t named) const
{
    const auto location = [](const Note& note) { return note.location; };
    const auto problem = [](const Note& note) { return ProblemText(note.location, note.detail); };
    const auto detail = [](const Note& note) { return note.detail; };
    // The message quotes a web address as it quotes what a server sent, cut
    // short (a page may link to one of any length); the log names it whole.
    const bool whole = named == static_cast<size_t>(-1);
    const auto shown = [whole](const Note& note) {
        if (whole || !IsWebAddress(note.location))
            return note;
        Note cut{ServerTextAsShown(note.location), note.detail};
        cut.detail.Replace(note.location, cut.location);  // a warning's sentence names it
        return cut;
    };
    const wxString parts[] = {
        Section(
            m_unreachable, shown,
            [](const Note& note) {
                const wxString text = wxString::Format(_("Cannot open location %s"), note.location);
                return note.detail.empty() ? text : text + "\n" + note.detail;
            },
            _("These locations cannot be opened:"),
            [](const Note& note) {
                return note.detail.empty() ? note.location : note.location + " (" + note.detail + ")";
            },
            named),
        Section(
            m_unopened, shown, [](const Note& note) { return note.location + note.detail; },
            _("These texts cannot be opened; they were passed over:"), location, named),
        Section(
            m_damaged, shown, [](const Note& note) { return DamagedText(note.location); },
            _("These texts are damaged or could not be read to their end: their text may be cut short or wrong."),
            location, named),
        Section(
            m_notText, shown, [](const Note& note) { return NotTextText(note.location, note.detail); },
            _("These locations cannot be opened: they are not text."),
            [](const Note& note) { return wxString::Format(_("%s (%s)"), note.location, SentAs(note.detail)); }, named),
        Section(
            m_refused, shown, [](const Note& note) { return OverlappingMembersText(note.location); },
            _("These zip archives are refused: members of each share their data, as only a damaged or hostile "
              "archive has them."),
            location, named),
        Section(m_problems, shown, problem, _("Problems were met in these texts; each text was read on past them:"),
                problem, named),
        Section(m_warnings, shown, detail, _("These texts may not read as they should:"), detail, named),
    };
    wxString text;
    for (const wxString& part : parts)
        if (!part.empty())
            text << (text.empty() ? "" : "\n\n") << part;
    return text;
}

void ReadingNotes::Clear()
{
    m_damaged.clear();
    m_notText.clear();
    m_refused.clear();
    m_unopened.clear();
    m_warnings.clear();
    m_unreachable.clear();
    m_problems.clear();
    m_seen.clear();
}
