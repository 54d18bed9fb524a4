// The project dialog's "Edit" button: the alphabet editor (the button stays
// disabled until the editor is part of the program).

#include "projectdialogs/ui/kiv_project_dialog.h"

void KivProjectDialog::OnButton2a1Click(wxCommandEvent& /*event*/) {}
