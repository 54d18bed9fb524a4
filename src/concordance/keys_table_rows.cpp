/*
 * Copies the dialog's filled rows into four parallel lists and words the label for their number.
 */
#include "concordance/keys_table_rows.h"

void CollectKeyRows(const std::vector<KeyRow>& rows, wxArrayString& marks, wxArrayString& groups,
                    wxArrayString& modes, wxArrayString& texts)
{
    // Old contents go first so that index i means the same key in all four lists.
    marks.clear();
    groups.clear();
    modes.clear();
    texts.clear();
    for (const KeyRow& row : rows) {
        if (row.text.empty())
            continue;
        marks.Add(row.mark);
        groups.Add(row.group);
        modes.Add(row.mode);
        texts.Add(row.text);
    }
}

wxString KeyCountLabel(size_t count)
{
    return count == 0 ? wxString(" ") : wxString::Format("%d", static_cast<int>(count));
}
