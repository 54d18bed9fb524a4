#pragma once
// Members of the main window owned by the projectdialogs subsystem.

struct ProjectDialogsState {
};
