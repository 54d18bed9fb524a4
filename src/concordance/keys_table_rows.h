#pragma once
// The rows of the keys table dialog taken back into the key table.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

struct KeyRow {
    wxString mark, group, mode, text;  // group and mode as English names
};

// The four key lists from the rows whose text is not empty, in row order.
void CollectKeyRows(const std::vector<KeyRow>& rows, wxArrayString& marks, wxArrayString& groups,
                    wxArrayString& modes, wxArrayString& texts);
// The key count label: the number of keys, or one space for none.
wxString KeyCountLabel(size_t count);
