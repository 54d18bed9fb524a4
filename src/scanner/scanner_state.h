#pragma once
// Members of the main window owned by the scanner subsystem.

struct ScannerState {
};
