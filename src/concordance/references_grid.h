#pragma once
// The content of the references dialog's grid, apart from the window: for
// each reference character in use its meaning, value and filter style, and
// one row of filter texts per row of the filter bank.

#include "concordance/concordance_state.h"
#include "project/project.h"

#include <wx/string.h>

#include <array>
#include <vector>

// The style names in the order the grid's choice offers them.
extern const char* const kFilterStyleChoices[8];
// A stored filter style as its name; a name as the style stored ("Ignore",
// "NotIgnore" and any other text: 0).
wxString FilterStyleName(int kind);
int FilterStyleValue(const wxString& name);

struct ReferencesGrid {
    std::array<bool, 256> shown{};  // the column of character c is shown
    std::array<wxString, 256> meaning, value, style;
    std::vector<bool> active;                          // one per filter row
    std::vector<std::array<wxString, 256>> patterns;   // one per filter row

    int FilterRows() const { return static_cast<int>(active.size()); }
    // A new filter row: active, "*" in every column. False at the bank's size.
    bool AddFilterRow();
};

// The grid as the project and the filter bank stand.
ReferencesGrid FillReferencesGrid(const project& p, const ConcordanceState& state);
// The first shown column whose RegExp or NotRegExp filter text does not
// compile, as a message naming the column; empty when every one compiles.
wxString CheckReferencesGrid(const ReferencesGrid& grid);
// The grid into the project and the filter bank: meanings, values and
// styles of the shown columns, the number of filter rows, their states and
// their texts in the shown columns. Hidden columns keep what they hold.
void ApplyReferencesGrid(const ReferencesGrid& grid, project& p, ConcordanceState& state);
