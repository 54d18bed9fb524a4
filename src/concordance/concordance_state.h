#pragma once
// Members of the main window owned by the concordance subsystem.

struct ConcordanceState {
};
