#pragma once
// Small window classes of the alphabet editor and the keypad: a scrolled
// page of 16 x 16 character keys, the key button, and the editor's two
// alphabet grids (one column per entry, one row per entry).

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/scrolwin.h>

class ScrolledButtonWindow : public wxScrolledWindow {
    wxDECLARE_DYNAMIC_CLASS(ScrolledButtonWindow);
    wxDECLARE_EVENT_TABLE();

public:
    ScrolledButtonWindow() { Init(); }
    ScrolledButtonWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(100, 100), long style = wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    ~ScrolledButtonWindow() override = default;

    // Makes the window with a 16 x 16 grid sizer, no gaps, 1-pixel scroll
    // steps.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(100, 100), long style = wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    void Init() {}
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
};

class GridButton : public wxButton {
    wxDECLARE_DYNAMIC_CLASS(GridButton);
    wxDECLARE_EVENT_TABLE();

public:
    GridButton() { Init(); }
    GridButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
               const wxValidator& validator = wxDefaultValidator);
    ~GridButton() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator);
    void Init() {}
    void CreateControls() {}
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
};

// The row grid: rows capital, small, code; one column per entry. Its mouse
// and cell-click handlers pass every event on unchanged.
class RowGrid : public wxGrid {
    wxDECLARE_DYNAMIC_CLASS(RowGrid);
    wxDECLARE_EVENT_TABLE();

public:
    RowGrid() { Init(); }
    RowGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxSUNKEN_BORDER);
    ~RowGrid() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxSUNKEN_BORDER);
    void Init() {}
    void CreateControls() {}
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    void OnCellLeftClick(wxGridEvent& event) { event.Skip(); }
    void OnMotion(wxMouseEvent& event) { event.Skip(); }
    void OnEnterWindow(wxMouseEvent& event) { event.Skip(); }
    void OnLeaveWindow(wxMouseEvent& event) { event.Skip(); }
    void OnMouse(wxMouseEvent& event) { event.Skip(); }
};

// The column grid: one row per entry; columns position, capital, small,
// codes.
class ColumnGrid : public wxGrid {
    wxDECLARE_DYNAMIC_CLASS(ColumnGrid);
    wxDECLARE_EVENT_TABLE();

public:
    ColumnGrid() { Init(); }
    ColumnGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxVSCROLL | wxSUNKEN_BORDER);
    ~ColumnGrid() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxVSCROLL | wxSUNKEN_BORDER);
    void Init() {}
    void CreateControls() {}
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
};
