#pragma once
// Members of the main window owned by the vocabulary subsystem.

struct VocabularyState {
};
