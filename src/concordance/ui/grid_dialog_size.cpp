#include "concordance/ui/grid_dialog_size.h"

#include "app/ui/display_area.h"

#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/settings.h>

void WidenForEveryColumn(wxDialog& dialog, wxGrid& grid)
{
    int columns = grid.GetRowLabelSize();
    for (int col = 0; col < grid.GetNumberCols(); ++col)
        if (grid.IsColShown(col))
            columns += grid.GetColSize(col);
    // Room for the vertical scroll bar and the border.
    const int width = columns + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &grid) + 2 * grid.GetWindowBorderSize().x + 4;
    // The grid grows with the dialog: the dialog grows by what the grid lacks.
    dialog.Layout();
    const int lacking = width - grid.GetSize().x;
    if (lacking > 0)
        dialog.SetSize(WithinDisplay(&dialog, dialog.GetSize() + wxSize(lacking, 0)));
}
