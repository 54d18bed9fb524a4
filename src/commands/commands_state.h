#pragma once
// Members of the main window owned by the commands subsystem.

struct CommandsState {
};
