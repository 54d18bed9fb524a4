#include "scanner/reading_notes.h"

#include "app/zip_members.h"

#include <wx/intl.h>

namespace {

// The first locations of a list, one a line, and how many more there are.
template <typename Line>
wxString NamedLines(size_t count, Line line)
{
    wxString text;
    for (size_t i = 0; i < count && i < ReadingNotes::kNamed; ++i)
        text << "\n" << line(i);
    if (count > ReadingNotes::kNamed)
        text << "\n" << wxString::Format(_("and %zu more"), count - ReadingNotes::kNamed);
    return text;
}

}  // namespace

wxString ReadingNotes::DamagedText(const wxString& location)
{
    return wxString::Format(_("%s is damaged or could not be read to its end: its text may be cut short or wrong."),
                            location);
}

wxString ReadingNotes::NotTextText(const wxString& location, const wxString& type)
{
    return wxString::Format(_("Cannot open location %s"), location) + "\n" +
           wxString::Format(_("It is of the type %s, which is not text."), type);
}

void ReadingNotes::Add(Kind kind, const wxString& location, const wxString& detail)
{
    if (!m_seen.insert({static_cast<int>(kind), location}).second)
        return;
    std::vector<Note>& notes = kind == Kind::Damaged ? m_damaged : kind == Kind::NotText ? m_notText : m_refused;
    notes.push_back(Note{location, detail});
}

wxString ReadingNotes::Text() const
{
    wxString damaged, notText;
    if (m_damaged.size() == 1) {
        damaged = DamagedText(m_damaged[0].location);
    } else if (!m_damaged.empty()) {
        damaged = _("These texts are damaged or could not be read to their end: their text may be cut short or "
                    "wrong.") +
                  NamedLines(m_damaged.size(), [this](size_t i) { return m_damaged[i].location; });
    }
    if (m_notText.size() == 1) {
        notText = NotTextText(m_notText[0].location, m_notText[0].detail);
    } else if (!m_notText.empty()) {
        notText =
            _("These locations cannot be opened: they are not text.") + NamedLines(m_notText.size(), [this](size_t i) {
                return wxString::Format(_("%s (of the type %s)"), m_notText[i].location, m_notText[i].detail);
            });
    }
    wxString refused;
    if (m_refused.size() == 1) {
        refused = OverlappingMembersText(m_refused[0].location);
    } else if (!m_refused.empty()) {
        refused = _("These zip archives are refused: members of each share their data, as only a damaged or hostile "
                    "archive has them.") +
                  NamedLines(m_refused.size(), [this](size_t i) { return m_refused[i].location; });
    }
    wxString text;
    for (const wxString* part : {&damaged, &notText, &refused})
        if (!part->empty())
            text << (text.empty() ? "" : "\n\n") << *part;
    return text;
}

void ReadingNotes::Clear()
{
    m_damaged.clear();
    m_notText.clear();
    m_refused.clear();
    m_seen.clear();
}
