/*
 * Decides whether a line passes the reference filters, by testing the current reference values
 * against rows of patterns, formulas and regular expressions. Rows are alternatives, while within
 * a row the tested symbols of the reference layout must all agree. Initialise sets the bank to its
 * starting state and FilterLineTest walks the rows. Regular expressions come from a cache that
 * queues the ones that fail to compile until TakeInvalidFilterExpressions collects them.
 */
#include "concordance/concordance_state.h"
#include "concordance/filter_regex_cache.h"
#include "concordance/reference_filters.h"

#include <wx/log.h>

const wxRegEx* FilterRegexCache::Get(const wxString& pattern)
{
    auto found = compiled.find(pattern);
    // A stored null also counts as found, so a pattern that failed once is neither compiled nor
    // queued again.
    if (found != compiled.end())
        return found->second.get();
    auto re = std::make_unique<wxRegEx>();
    bool ok = false;
    {
        wxLogNull quiet;  // an invalid expression is reported by the caller
        ok = re->Compile(pattern, wxRE_EXTENDED);
    }
    if (!ok) {
        re.reset();
        invalid.push_back(pattern);
    }
    // Read before the move below, which leaves re empty; the map owns the expression from then on.
    const wxRegEx* result = re.get();
    compiled.emplace(pattern, std::move(re));
    return result;
}

void ConcordanceState::Initialise()
{
    for (int row = 0; row < kFilterRows; ++row) {
        m_filterRowActive[row] = true;
        m_stopFilterRowActive[row] = true;
        for (int c = 0; c < 256; ++c) {
            m_filterPatterns[row][c] = "*";
            m_stopFilterPatterns[row][c] = "zzzz";
        }
        m_filterPatterns[row]['L'] = "*";
        m_stopFilterPatterns[row]['L'] = "0";
    }
    for (int c = 0; c < 256; ++c) {
        m_filterKinds[c] = FILTER_PATTERN;
        m_stopFilterKinds[c] = FILTER_PATTERN;
    }
    m_filterKinds['L'] = FILTER_FORMULA;
    m_stopFilterKinds['L'] = FILTER_FORMULA;
    m_filterRowCount = 0;
    m_stopFilterRowCount = 0;
}

namespace {

// Symbols whose values the line test leaves alone.
bool Untested(wxUniChar c)
{
    // The filter tables have 256 entries per row, so a larger character code must not reach them
    // as an index.
    return c == '#' || c == '$' || c == '%' || c == '@' || c == '~' || c.GetValue() >= 256;
}

}  // namespace

bool ConcordanceState::FilterRowPasses(int row)
{
    for (wxUniChar ch : m_referenceLayout) {
        if (Untested(ch))
            continue;
        const int c = static_cast<int>(ch.GetValue());
        const wxString& value = m_referenceValues[c];
        const wxString& text = m_filterPatterns[row][c];
        bool ok = true;
        switch (m_filterKinds[c]) {
        case FILTER_PATTERN: ok = IsSameAsPattern(value, text); break;
        case FILTER_NOT_PATTERN: ok = !IsSameAsPattern(value, text); break;
        case FILTER_FORMULA: ok = IsSameAsFormula(value, text); break;
        case FILTER_NOT_FORMULA: ok = !IsSameAsFormula(value, text); break;
        case FILTER_REGEXP:
        case FILTER_NOT_REGEXP: {
            // An expression that does not compile matches nothing.
            const wxRegEx* re = m_filterRegexCache->Get(text);
            bool match = re && re->Matches(value);
            ok = m_filterKinds[c] == FILTER_REGEXP ? match : !match;
            break;
        }
        default: break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool ConcordanceState::FilterLineTest()
{
    if (!m_filteredReferences || m_filterRowCount <= 0)
        return true;
    const int rows = m_filterRowCount < kFilterRows ? m_filterRowCount : kFilterRows;
    bool anyActive = false;
    for (int row = 0; row < rows; ++row) {
        if (!m_filterRowActive[row])
            continue;
        anyActive = true;
        if (FilterRowPasses(row))
            return true;
    }
    // Rows in use but all switched off let the line through; with at least one switched on,
    // reaching this point means each active one failed.
    return !anyActive;
}

std::vector<wxString> ConcordanceState::TakeInvalidFilterExpressions()
{
    std::vector<wxString> bad;
    bad.swap(m_filterRegexCache->invalid);
    return bad;
}
