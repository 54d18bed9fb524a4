// The project dialog's "Edit" button: the alphabet editor, opened on the
// alphabet in use and the known alphabets; its OK hands the new alphabet
// back here under its own name.

#include "alphabet/ui/alphabet_editor.h"
#include "alphabet/ui/key_widgets.h"
#include "app/ui/kiv5.h"
#include "projectdialogs/ui/kiv_project_dialog.h"

#include <wx/combobox.h>
#include <wx/fontmap.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Opens the alphabet editor on the dialog's present fonts, texts and known alphabets, and takes
// the result back through a callback, not through ShowModal's return value. The callback may
// capture `this` because the editor is a local that ends before this method does. It changes only
// the dialog: DialogValues later reads the combo box, the face name field and the hint and notes
// labels, so these controls carry the new alphabet until the project is applied.
void KivProjectDialog::OnButton2a1Click(wxCommandEvent& /*event*/)
{
    AlphabetEditorDialog editor(this, ID_ALPHABET_EDITOR, _("AlphabetEditorDialog"), wxDefaultPosition,
                                wxDefaultSize,
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    editor.aeSetffont(m_capitalsText->GetFont(), m_fontEncoding);
    editor.m_aeCodesText->SetFont(m_codesText->GetFont());
    editor.m_aeRowGrid->SetLabelFont(GetFont());
    editor.m_aeColumnGrid->SetLabelFont(GetFont());
    editor.importText(m_currentCapitals, m_currentSmalls, m_currentCodings);
    editor.importCSCHN(m_knownAlphabetCapitals, m_knownAlphabetSmalls, m_knownAlphabetCodings, m_knownAlphabetHints,
                       m_knownAlphabetNotes, m_knownAlphabetNames, m_alphabetCombo->GetValue());
    editor.m_handBack = [this](const EditedAlphabet& a) {
        Add1arraystring(a.name, a.capitals, a.smalls, a.codes, a.hint, a.notes);
        m_alphabetCombo->Append(a.name);
        int selected = 0;
        // The name was just appended, so a match exists. Case is ignored and the first match wins:
        // with "latin" at 2 and "Latin" appended at 5, row 2 is selected.
        for (unsigned i = 0; i < m_alphabetCombo->GetCount(); ++i)
            if (m_alphabetCombo->GetString(i).IsSameAs(a.name, false)) {
                selected = static_cast<int>(i);
                break;
            }
        m_alphabetCombo->SetSelection(selected);
        SetValues(a.capitals, a.smalls, a.codes);
        m_hintLabel->SetLabel(a.hint);
        m_notesLabel->SetLabel(a.notes);
        Setffont(a.font, static_cast<wxFontEncoding>(a.encoding));
        m_fontFaceText->SetValue(a.font.GetFaceName());
        m_charset = wxGetApp().GetCharsetNumber(a.encoding);
        m_encodingText->SetValue(wxFontMapper::GetEncodingDescription(static_cast<wxFontEncoding>(a.encoding)));
    };
    editor.ShowModal();
}
