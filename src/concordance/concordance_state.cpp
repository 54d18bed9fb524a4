#include "concordance/concordance_state.h"

#include "concordance/filter_regex_cache.h"
#include "concordance/line_prefilter.h"

#include <wx/xml/xml.h>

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
    m_keysMarks.Add(wxString());
    m_keysGroup.Add(group);
    m_keysMode.Add(mode);
    m_keysText.Add(text);
    return true;
}

void ConcordanceState::ClearKeysTable()
{
    m_keysMarks.clear();
    m_keysGroup.clear();
    m_keysMode.clear();
    m_keysText.clear();
}
