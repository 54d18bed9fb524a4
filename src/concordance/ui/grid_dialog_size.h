#pragma once
// A dialog around a grid opens wide enough to show every column the grid
// shows, as far as the display holds it; beyond that the grid scrolls. The
// size the dialog was made with stays its least.

class wxDialog;
class wxGrid;

void WidenForEveryColumn(wxDialog& dialog, wxGrid& grid);
