// The font choice dialog and its opener in the project dialog.

#include "projectdialogs/ui/kiv_project_dialog.h"

void KivProjectDialog::OnSpdButton1Click(wxCommandEvent& /*event*/) {}
