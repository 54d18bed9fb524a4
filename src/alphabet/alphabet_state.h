#pragma once
// Members of the main window owned by the alphabet subsystem.

struct AlphabetState {
};
