/*
 * Carries the reference settings between the project with its filter bank and a grid object that
 * can be edited apart from them. FillReferencesGrid copies them out, CheckReferencesGrid tests the
 * regular expressions and ApplyReferencesGrid writes the grid back. Applying does no check of its
 * own, so the check has to come first. Filter styles travel as names, which FilterStyleValue turns
 * back into stored numbers.
 */
#include "concordance/references_grid.h"

#include "concordance/reference_filters.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/regex.h>

#include <algorithm>

const char* const kFilterStyleChoices[8] = {"Pattern",    "Formula",    "RegExp",    "Ignore",
                                            "NotPattern", "NotFormula", "NotRegExp", "NotIgnore"};

wxString FilterStyleName(int kind)
{
    switch (kind) {
    case FILTER_PATTERN: return "Pattern";
    case FILTER_FORMULA: return "Formula";
    case FILTER_NOT_PATTERN: return "NotPattern";
    case FILTER_NOT_FORMULA: return "NotFormula";
    case FILTER_NOT_REGEXP: return "NotRegExp";
    // This name does not survive a round trip: FilterStyleValue has no case for it and gives
    // FILTER_IGNORE.
    case 7: return "NotIgnore";
    case FILTER_REGEXP: return "RegExp";
    default: return "Ignore";
    }
}

int FilterStyleValue(const wxString& name)
{
    if (name == "RegExp")
        return FILTER_REGEXP;
    if (name == "NotRegExp")
        return FILTER_NOT_REGEXP;
    if (name == "NotFormula")
        return FILTER_NOT_FORMULA;
    if (name == "NotPattern")
        return FILTER_NOT_PATTERN;
    if (name == "Formula")
        return FILTER_FORMULA;
    if (name == "Pattern")
        return FILTER_PATTERN;
    return FILTER_IGNORE;
}

bool ReferencesGrid::AddFilterRow()
{
    if (FilterRows() >= kFilterRows)
        return false;
    // Both vectors must grow together, because FilterRows counts active alone while patterns is
    // indexed by the same row.
    active.push_back(true);
    patterns.emplace_back();
    patterns.back().fill("*");
    return true;
}

ReferencesGrid FillReferencesGrid(const project& p, const ConcordanceState& state)
{
    ReferencesGrid grid;
    // A stored count outside the bank is pulled into range: -1 gives 0 rows, kFilterRows + 5 gives
    // kFilterRows.
    const int rows = std::min(std::max(state.m_filterRowCount, 0), kFilterRows);
    grid.active.assign(rows, false);
    grid.patterns.resize(rows);
    for (int c = 0; c < 256; ++c) {
        if (p.refInUse[c] == 0)
            continue;
        grid.shown[c] = true;
        grid.meaning[c] = p.refMeaning[c];
        grid.value[c] = p.refValue[c];
        grid.style[c] = FilterStyleName(state.m_filterKinds[c]);
        for (int r = 0; r < rows; ++r)
            grid.patterns[r][c] = state.m_filterPatterns[r][c];
    }
    for (int r = 0; r < rows; ++r)
        grid.active[r] = state.m_filterRowActive[r];
    return grid;
}

wxString CheckReferencesGrid(const ReferencesGrid& grid)
{
    for (int c = 0; c < 256; ++c) {
        if (!grid.shown[c])
            continue;
        const int kind = FilterStyleValue(grid.style[c]);
        if (kind != FILTER_REGEXP && kind != FILTER_NOT_REGEXP)
            continue;
        // Rows are tested whether active or not, so a bad expression in a switched-off row is
        // reported too.
        for (const auto& row : grid.patterns) {
            wxRegEx re;
            bool ok = false;
            {
                // Keeps the toolkit from logging its own error for a bad expression, as the caller
                // gets the returned message instead.
                wxLogNull quiet;
                ok = re.Compile(row[c], wxRE_EXTENDED);
            }
            if (!ok)
                return wxString::Format(_("The regular expression \"%s\" of column %s is not valid."), row[c],
                                        wxString(wxUniChar(c)));
        }
    }
    return wxString();
}

void ApplyReferencesGrid(const ReferencesGrid& grid, project& p, ConcordanceState& state)
{
    // Keeps the row loops within the size of the bank.
    const int rows = std::min(grid.FilterRows(), kFilterRows);
    state.m_filterRowCount = rows;
    for (int r = 0; r < rows; ++r)
        state.m_filterRowActive[r] = grid.active[r];
    for (int c = 0; c < 256; ++c) {
        if (!grid.shown[c])
            continue;
        p.refMeaning[c] = grid.meaning[c];
        p.refValue[c] = grid.value[c];
        state.m_filterKinds[c] = FilterStyleValue(grid.style[c]);
        for (int r = 0; r < rows; ++r)
            state.m_filterPatterns[r][c] = grid.patterns[r][c];
    }
}
