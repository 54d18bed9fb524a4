/*
 * Implements the window classes from which the key pages and alphabet grids are built. Each full
 * constructor default-constructs its wxWidgets base, which makes no native window yet, and then
 * calls Create to make it. An object made with the default constructor, as the run-time class
 * information does, therefore needs its own Create call before use. The scrolled page also
 * installs its sizer during Create, while the grids get no cells there.
 */
#include "alphabet/ui/key_widgets.h"

#include <wx/icon.h>
#include <wx/sizer.h>

// ---------------------------------------------------------------- ScrolledButtonWindow

wxIMPLEMENT_DYNAMIC_CLASS(ScrolledButtonWindow, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(ScrolledButtonWindow, wxScrolledWindow)
wxEND_EVENT_TABLE()

ScrolledButtonWindow::ScrolledButtonWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

bool ScrolledButtonWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    return true;
}

void ScrolledButtonWindow::CreateControls()
{
    // One pixel per scroll unit and no extent yet; the scrollable area comes from the sizer
    // through FitInside, which has to be called again once keys have been added.
    SetScrollbars(1, 1, 0, 0);
    // Sixteen rows by sixteen columns give 256 cells, filled row by row in the order the keys are
    // added.
    SetSizer(new wxGridSizer(16, 16, 0, 0));
    GetSizer()->FitInside(this);
    GetSizer()->Fit(this);
}

wxBitmap ScrolledButtonWindow::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon ScrolledButtonWindow::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// ---------------------------------------------------------------- GridButton

wxIMPLEMENT_DYNAMIC_CLASS(GridButton, wxButton);

wxBEGIN_EVENT_TABLE(GridButton, wxButton)
wxEND_EVENT_TABLE()

GridButton::GridButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator)
{
    Init();
    Create(parent, id, label, pos, size, style, validator);
}

bool GridButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                        const wxSize& size, long style, const wxValidator& validator)
{
    return wxButton::Create(parent, id, label, pos, size, style, validator, "button");
}

wxBitmap GridButton::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon GridButton::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// ---------------------------------------------------------------- RowGrid

wxIMPLEMENT_DYNAMIC_CLASS(RowGrid, wxGrid);

// EVT_MOUSE_EVENTS also covers motion, enter and leave, so a motion event received by this window
// goes to OnMotion and then to OnMouse. That works only because each handler skips the event. An
// unskipped cell click would also keep wxGrid from doing its own click handling.
wxBEGIN_EVENT_TABLE(RowGrid, wxGrid)
    EVT_GRID_CELL_LEFT_CLICK(RowGrid::OnCellLeftClick)
    EVT_MOTION(RowGrid::OnMotion)
    EVT_ENTER_WINDOW(RowGrid::OnEnterWindow)
    EVT_LEAVE_WINDOW(RowGrid::OnLeaveWindow)
    EVT_MOUSE_EVENTS(RowGrid::OnMouse)
wxEND_EVENT_TABLE()

RowGrid::RowGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Makes the window only. Rows and columns come from CreateGrid or SetTable, which must be called
// before cells are used.
bool RowGrid::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxGrid::Create(parent, id, pos, size, style, "grid");
}

wxBitmap RowGrid::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon RowGrid::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// ---------------------------------------------------------------- ColumnGrid

wxIMPLEMENT_DYNAMIC_CLASS(ColumnGrid, wxGrid);

wxBEGIN_EVENT_TABLE(ColumnGrid, wxGrid)
wxEND_EVENT_TABLE()

ColumnGrid::ColumnGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// As with RowGrid, the grid has no rows or columns until CreateGrid or SetTable is called.
bool ColumnGrid::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxGrid::Create(parent, id, pos, size, style, "grid");
}

wxBitmap ColumnGrid::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon ColumnGrid::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
