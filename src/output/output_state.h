#pragma once
// Members of the main window owned by the output subsystem.

#include "output/writer_settings.h"

struct OutputState {
};
