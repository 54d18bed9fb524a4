/*
 * Sets up and frees the concordance state and maintains its key table. A row is spread over four
 * parallel lists, so adding and clearing touch all four and one index names one row throughout.
 * Single keys are checked by a linear search, batches against a set built beforehand.
 */
#include "concordance/concordance_state.h"

#include "concordance/filter_regex_cache.h"
#include "concordance/line_prefilter.h"

#include <wx/xml/xml.h>

#include <set>
#include <tuple>

namespace {

void AppendKey(ConcordanceState& s, const wxString& group, const wxString& mode, const wxString& text)
{
    // The blank mark keeps this list as long as the other three.
    s.m_keysMarks.Add(wxString());
    s.m_keysGroup.Add(group);
    s.m_keysMode.Add(mode);
    s.m_keysText.Add(text);
}

}  // namespace

ConcordanceState::ConcordanceState() : m_filterRegexCache(std::make_unique<FilterRegexCache>())
{
    Initialise();
}

ConcordanceState::~ConcordanceState()
{
    delete m_concordanceDoc;
    delete m_cooccurrenceDoc;
    delete m_collocationsDoc;
}

bool ConcordanceState::TestKey(const wxString& group, const wxString& mode, const wxString& text) const
{
    // Counting an empty text as present makes AddKey refuse it.
    if (text.empty())
        return true;
    for (size_t i = 0; i < m_keysText.size(); ++i)
        if (m_keysGroup[i] == group && m_keysMode[i] == mode && m_keysText[i] == text)
            return true;
    return false;
}

bool ConcordanceState::AddKey(const wxString& group, const wxString& mode, const wxString& text)
{
    if (TestKey(group, mode, text))
        return false;
    AppendKey(*this, group, mode, text);
    return true;
}

void ConcordanceState::AddKeys(const wxArrayString& groups, const wxArrayString& modes, const wxArrayString& texts)
{
    std::set<std::tuple<wxString, wxString, wxString>> known;
    for (size_t i = 0; i < m_keysText.size(); ++i)
        known.emplace(m_keysGroup[i], m_keysMode[i], m_keysText[i]);
    // The shortest list sets the number of rows read. emplace also remembers each new row, so a
    // repeat within the batch is dropped: the same key twice adds one row.
    for (size_t i = 0; i < texts.size() && i < groups.size() && i < modes.size(); ++i) {
        if (!texts[i].empty() && known.emplace(groups[i], modes[i], texts[i]).second)
            AppendKey(*this, groups[i], modes[i], texts[i]);
    }
}

void ConcordanceState::ClearKeysTable()
{
    m_keysMarks.clear();
    m_keysGroup.clear();
    m_keysMode.clear();
    m_keysText.clear();
}
