#pragma once
// Members of the main window owned by the output subsystem.

struct OutputState {
};
