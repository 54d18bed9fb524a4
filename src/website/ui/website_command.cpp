// Tools > Build Website: a concordance first when there is none, then the
// Website Builder.

#include "app/ui/myframe.h"
#include "website/ui/website_builder.h"

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

void MyFrame::OnMakewebsiteClick(wxCommandEvent& WXUNUSED(event))
{
    if (IsRunning())
        return;
    WebsiteBuilder dialog(this, WebsiteBuilder::ID_WEBSITE_BUILDER, _("Website Builder"), wxDefaultPosition,
                          wxSize(500, 500),
                          wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxBORDER_SIMPLE |
                              wxTAB_TRAVERSAL);
    if (!m_concordanceDoc) {
        Message(_("A concordance is needed before a web site can be generated"));
        m_mainNotebook->SetSelection(0);
        m_concordanceRadio->SetValue(true);
        m_indexRadio->SetValue(false);
        m_concordanceKeyWordsRadio->SetValue(true);
        m_keyChoiceCombo->SetValue(EnglishToForeign("Keys"));
        // Each citation's references then begin with its file and line.
        const wxString codes = m_referenceCodesText->GetValue();
        if (!codes.StartsWith("~#"))
            m_referenceCodesText->SetValue("~#" + codes);
        DoOnLine();
    }
    dialog.ShowModal();
}
