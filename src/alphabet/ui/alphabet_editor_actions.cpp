// The alphabet editor's model operations on its views: loading an
// alphabet, basing it on a known one, keeping boxes, entries and grids in
// step, putting a key's character into the chosen box or cell, the rules
// checked at OK, and the Open, Save and Font buttons.

#include "alphabet/ui/alphabet_editor.h"

#include "alphabet/ui/alphabet_file_dialogs.h"
#include "alphabet/ui/key_pages.h"
#include "alphabet/ui/key_widgets.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "files/output_file.h"
#include "projectdialogs/ui/font_choice_dialog.h"

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/fontmap.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// The main frame must exist before this is called, since the pointer is dereferenced without a
// test.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// Reading past the end gives an empty string, so a list shorter than the capitals list counts as
// padded with blanks.
wxString At(const wxArrayString& list, size_t i)
{
    return i < list.size() ? list[i] : wxString();
}

}  // namespace

void AlphabetEditorDialog::Message(const wxString& text)
{
    ShowMessageBox(text, "Message", wxOK, this);
}

wxString AlphabetEditorDialog::KnownAsName() const
{
    // Trim changes the local copy only. The first call strips the right end and the second the
    // left, so the text box keeps what the user typed.
    wxString name = m_aeKnownAsText->GetValue();
    return name.Trim(true).Trim(false);
}

// ---------------------------------------------------------------- loading

void AlphabetEditorDialog::importText(const wxString& capitals, const wxString& smalls, const wxString& codes)
{
    // The model has to take the strings first, because ShowStrings copies them from the model into
    // the boxes. That copy raises no text events, so OnAeTextctrTextUpdated is called by hand to
    // bring the grids and counters along.
    m_model.SetStrings(capitals, smalls, codes);
    if (m_aeFont.IsOk()) {
        m_aeCapitalsText->SetFont(m_aeFont);
        m_aeSmallsText->SetFont(m_aeFont);
    }
    ShowStrings();
    OnAeTextctrTextUpdated();
    // The remembered caret and cell positions belong to the previous alphabet, so keys do nothing
    // until a box or cell is chosen again.
    m_inputTarget = 0;
}

void AlphabetEditorDialog::SetValues(const wxString& capitals, const wxString& smalls, const wxString& codes)
{
    importText(capitals, smalls, codes);
}

// The length of `capitals` fixes the number of alphabets; the other lists are padded by At. Combo
// box items and m_aeSchemes are filled in the same order, which lets choiceselect use one index
// for both.
void AlphabetEditorDialog::importCSCHN(const wxArrayString& capitals, const wxArrayString& smalls,
                                       const wxArrayString& codings, const wxArrayString& hints,
                                       const wxArrayString& notes, const wxArrayString& names,
                                       const wxString& currentName)
{
    m_aeBasedOnCombo->Clear();
    // The arguments are references read after this call, so they must not be the arrays of
    // m_aeSchemes itself. OpenFrom passes a separate copy.
    m_aeSchemes.clear();
    wxArrayString items;
    for (size_t i = 0; i < capitals.size(); ++i) {
        m_aeSchemeNames.Add(At(names, i));
        m_aeSchemeCapitals.Add(capitals[i]);
        m_aeSchemeSmalls.Add(At(smalls, i));
        m_aeSchemeCodings.Add(At(codings, i));
        m_aeSchemeHints.Add(At(hints, i));
        m_aeSchemeNotes.Add(At(notes, i));
        items.Add(At(names, i));
    }
    if (!items.empty())
        m_aeBasedOnCombo->Append(items);
    // The comparison ignores case and the first match wins. With the items Latin and Greek,
    // "greek" gives 1, while a name not in the list leaves 0, the first alphabet.
    int found = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].IsSameAs(currentName, false)) {
            found = static_cast<int>(i);
            break;
        }
    // With no alphabets at all this passes 0, which choiceselect rejects, so the boxes keep their
    // text.
    choiceselect(found);
}

void AlphabetEditorDialog::choiceselect(int index)
{
    // A combo box without a selection reports -1, which is dropped here along with indexes beyond
    // the list.
    if (index < 0 || static_cast<size_t>(index) >= m_aeSchemes.size())
        return;
    SetValues(m_aeSchemeCapitals[index], m_aeSchemeSmalls[index], m_aeSchemeCodings[index]);
    m_aeHintText->SetValue(m_aeSchemeHints[index]);
    if (m_aeFont.IsOk())
        m_aeNotesText->SetFont(m_aeFont);
    m_aeNotesText->SetValue(m_aeSchemeNotes[index]);
    m_aeBasedOnCombo->SetSelection(index);
}

void AlphabetEditorDialog::OnChoiceaSelected(wxCommandEvent& event)
{
    choiceselect(m_aeBasedOnCombo->GetSelection());
    event.Skip();
}

// ---------------------------------------------------------------- views in step

void AlphabetEditorDialog::OnAeTextctrTextUpdated()
{
    // All three boxes are read whichever one changed, because an entry is put together from
    // capitals, smalls and codes at the same time.
    m_model.SetStrings(m_aeCapitalsText->GetValue(), m_aeSmallsText->GetValue(), m_aeCodesText->GetValue());
    RefreshViews();
}

// The entries stay as they are (re-splitting the strings could pair a
// letter with the wrong entry); the strings and every view follow them.
void AlphabetEditorDialog::textFill()
{
    // The model rebuilds its strings from the entries. ShowStrings must stay free of text events
    // here, or OnAeTextctrTextUpdated would split the strings again and undo the pairing.
    m_model.textFill();
    ShowStrings();
    RefreshViews();
}

void AlphabetEditorDialog::OnAeTextctrl7TextUpdated(wxCommandEvent& event)
{
    OnAeTextctrTextUpdated();
    event.Skip();
}

void AlphabetEditorDialog::OnAeTextctrl8_AR2TextUpdated(wxCommandEvent& event)
{
    OnAeTextctrTextUpdated();
    event.Skip();
}

void AlphabetEditorDialog::OnAeTextctrl11TextUpdated(wxCommandEvent& event)
{
    OnAeTextctrTextUpdated();
    event.Skip();
}

void AlphabetEditorDialog::EditEntry(int entry, int field, const wxString& text)
{
    wxString refusal;
    // The model decides whether the text is acceptable. Only an accepted edit reaches the strings;
    // after a refusal the model still holds the form that the grids are refilled from.
    if (m_model.SetEntryField(entry, static_cast<EntryField>(field), text, &refusal)) {
        textFill();
        return;
    }
    RefreshViews();  // the cell shows the entry's form again
    Message(refusal);
}

void AlphabetEditorDialog::OnGridaCellChanged(wxGridEvent& event)
{
    const int row = event.GetRow();
    // In the row grid each entry is a column and the rows 0 to 2 are its fields, so the event's
    // column is passed as the entry. Negative positions stand for labels, not cells.
    if (row >= 0 && row <= 2 && event.GetCol() >= 0)
        EditEntry(event.GetCol(), row, m_aeRowGrid->GetCellValue(row, event.GetCol()));
    event.Skip();
}

void AlphabetEditorDialog::OnGrid1aCellChanged(wxGridEvent& event)
{
    const int col = event.GetCol();
    // Here each entry is a row, and its fields sit in columns 1 to 3. An edit in row 4, column 2
    // therefore becomes entry 4, field 1. Column 0 holds no field and is ignored.
    if (col >= 1 && col <= 3 && event.GetRow() >= 0)
        EditEntry(event.GetRow(), col - 1, m_aeColumnGrid->GetCellValue(event.GetRow(), col));
    event.Skip();
}

// ---------------------------------------------------------------- input target

void AlphabetEditorDialog::OnSetFocus1(wxFocusEvent& event)
{
    m_inputTarget = 1;
    // The caret position is kept because clicking a key moves the focus away from the box;
    // writechar inserts at this saved place.
    m_capitalsInsertion = m_aeCapitalsText->GetInsertionPoint();
    // Focus events have to be skipped so that the native control can do its own focus handling,
    // such as showing the caret.
    event.Skip();
}

void AlphabetEditorDialog::OnSetFocus2(wxFocusEvent& event)
{
    m_inputTarget = 2;
    m_smallsInsertion = m_aeSmallsText->GetInsertionPoint();
    event.Skip();
}

void AlphabetEditorDialog::OnSetFocus3(wxFocusEvent& event)
{
    m_inputTarget = 3;
    m_codesInsertion = m_aeCodesText->GetInsertionPoint();
    event.Skip();
}

void AlphabetEditorDialog::OnGridaCellLeftClick(wxGridEvent& event)
{
    m_inputTarget = 5;
    // The raw grid position is stored. Which coordinate is the entry and which the field depends
    // on the target, and writechar sorts that out.
    m_selectedRow = event.GetRow();
    m_selectedColumn = event.GetCol();
    event.Skip();
}

void AlphabetEditorDialog::OnGrid1aCellLeftClick(wxGridEvent& event)
{
    m_inputTarget = 4;
    m_selectedRow = event.GetRow();
    m_selectedColumn = event.GetCol();
    event.Skip();
}

// Sends one key's character to the place recorded in m_inputTarget. Boxes are edited as text and
// then split into entries again, whereas grid cells go through the model, which may refuse the
// character.
void AlphabetEditorDialog::writechar(const wxString& ch)
{
    auto intoBox = [&](wxTextCtrl* box, long& insertion) {
        // The text may have become shorter since the position was saved, so it is limited to the
        // end: a saved 12 in a box whose last position is 7 becomes 7.
        box->SetInsertionPoint(std::min(insertion, box->GetLastPosition()));
        box->WriteText(ch);  // its text event re-splits the boxes
        // SetFocus below may move the caret, and a focus handler may store that place in
        // `insertion`, which refers to the member. The position after the new character is
        // therefore noted first, then restored and saved last, so that successive keys append in
        // order.
        const long after = box->GetInsertionPoint();
        RefreshViews();
        box->SetFocus();
        box->SetInsertionPoint(after);
        insertion = after;
    };
    auto intoEntry = [&](wxGrid* grid, int entry, int field) {
        // A click in column 0 of the column grid arrives as field -1 and is dropped without a
        // message.
        if (entry < 0 || field < 0 || field > 2)
            return;
        wxString refusal;
        // There are three outcomes: accepted, refused with a reason, and refused with an empty
        // reason, which passes silently. The boxes are filled without text events, so the entry
        // just changed is not split anew.
        if (m_model.writechar(entry, static_cast<EntryField>(field), ch, &refusal)) {
            ShowStrings();
            RefreshViews();
        } else if (!refusal.empty()) {
            Message(refusal);
        }
        grid->SetFocus();
    };
    switch (m_inputTarget) {
    case 1:
        intoBox(m_aeCapitalsText, m_capitalsInsertion);
        break;
    case 2:
        intoBox(m_aeSmallsText, m_smallsInsertion);
        break;
    case 3:
        // The codes box takes only single characters from kCodeStringCharacters. Others are
        // dropped without a message, though the focus still returns to the box. Testing the length
        // first keeps ch[0] from being read on an empty string.
        if (ch.length() == 1 && wxString(kCodeStringCharacters).Find(ch[0]) != wxNOT_FOUND) {
            intoBox(m_aeCodesText, m_codesInsertion);
        } else {
            RefreshViews();
            m_aeCodesText->SetFocus();
        }
        break;
    case 4:
        // The column grid has entries in rows and fields from column 1, hence the subtraction; the
        // row grid below has the two coordinates swapped. Row 3, column 1 here means entry 3,
        // field 0.
        intoEntry(m_aeColumnGrid, m_selectedRow, m_selectedColumn - 1);
        break;
    case 5:
        intoEntry(m_aeRowGrid, m_selectedColumn, m_selectedRow);
        break;
    default:
        break;
    }
    CountSymbols();
}

// ---------------------------------------------------------------- OK and Cancel

bool AlphabetEditorDialog::Validate()
{
    // The check reads the controls, not the model, and compares against the names in the combo
    // box. It runs twice at OK: once from OnOkClick and once from the standard dialog handling.
    AlphabetToValidate a{m_aeCapitalsText->GetValue(), m_aeSmallsText->GetValue(), m_aeCodesText->GetValue(),
                         m_aeKnownAsText->GetValue(), m_aeBasedOnCombo->GetStrings()};
    const wxString message = ValidateAlphabet(a);
    if (message.empty())
        return true;
    Message(message);
    return false;
}

// Entry codes are checked first, then the whole alphabet. Returning before Skip keeps the dialog
// open, because the standard handler that would close it never sees the event.
void AlphabetEditorDialog::OnOkClick(wxCommandEvent& event)
{
    std::vector<wxString> messages;
    const bool goOn =
        CheckEntryCodes(m_capitalEntries, m_smallEntries, m_codeEntries, Frame().m_ligatureSymbols, messages);
    // Messages are shown even when goOn is true, so some can be mere notices that do not stop the
    // OK.
    for (const wxString& message : messages)
        Message(message);
    if (!goOn || !Validate())
        return;
    m_result.name = KnownAsName();
    m_result.capitals = m_aeCapitals;
    m_result.smalls = m_aeSmalls;
    m_result.codes = m_aeCodes;
    m_result.hint = m_aeHintText->GetValue();
    m_result.notes = m_aeNotesText->GetValue();
    // m_aeFont is held at display zoom, and the opener expects zoom 1. At a zoom of 1.5 an 18
    // point font goes back as 12 points. An invalid font is passed on unscaled.
    m_result.font = m_aeFont.IsOk() ? m_aeFont.Scaled(1.0f / Frame().m_zoomFactor) : m_aeFont;
    m_result.encoding = m_aeFontEncoding;
    m_aeCharset = wxGetApp().GetCharsetNumber(m_aeFontEncoding);
    // The receiver runs while the dialog is still open, and m_result must be complete by then.
    // Without a receiver the alphabet is only kept in m_result.
    if (m_handBack)
        m_handBack(m_result);
    event.Skip();  // the standard OK: validates again and ends the dialog
}

void AlphabetEditorDialog::OnCancelClick(wxCommandEvent& event)
{
    event.Skip();
}

// ---------------------------------------------------------------- Open and Save

void AlphabetEditorDialog::OnOpenButtonClick(wxCommandEvent& /*event*/)
{
    OpenAlphabet dialog(this, ID_OPEN_ALPHABET, "Open Alphabet", wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Choice 0 is the first radio button, which merges; the other one overwrites the list.
    OpenFrom(dialog.Path(), dialog.Choice() == 0);
}

bool AlphabetEditorDialog::OpenFrom(const wxString& path, bool merge)
{
    if (!wxFileName::FileExists(path)) {
        Message(wxString::Format("The alphabet file '%s' does not exist.", path));
        return false;
    }
    // The name has to be fetched now, since importCSCHN empties the combo box. It serves to select
    // the same alphabet again if the new list still has it.
    const wxString shown = m_aeBasedOnCombo->GetValue();
    // Reading into a copy leaves m_aeSchemes untouched when the file cannot be read, and gives
    // importCSCHN lists that its clearing does not destroy.
    SchemeLists lists = m_aeSchemes;
    wxString error;
    {
        wxLogNull quiet;  // the reason goes into the message
        if (!ReadSchemesFile(path, merge, lists, &error)) {
            Message(error);
            return false;
        }
    }
    importCSCHN(lists.capitals, lists.smalls, lists.codings, lists.hints, lists.notes, lists.names, shown);
    return true;
}

void AlphabetEditorDialog::OnSaveButton1Click(wxCommandEvent& /*event*/)
{
    SaveAlphabet dialog(this, ID_SAVE_ALPHABET, "Save Alphabet", wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Choice 1 is the second radio button, which saves all alphabets.
    SaveTo(dialog.Path(), dialog.Choice() == 1);
}

bool AlphabetEditorDialog::SaveTo(const wxString& path, bool allAlphabets)
{
    std::vector<AlphabetScheme> schemes;
    if (allAlphabets) {
        // The full list comes from the main frame, not from m_aeSchemes or the boxes, so the
        // character check in the other branch is not applied to it.
        const SchemeLists& known = Frame().m_schemes;
        for (size_t i = 0; i < known.size(); ++i)
            schemes.push_back(known.at(i));
    } else {
        const wxString unusable = CheckAlphabetChars(m_aeCapitalsText->GetValue(), m_aeSmallsText->GetValue(),
                                                     m_aeCodesText->GetValue());
        if (!unusable.empty()) {
            Message(unusable);
            return false;
        }
        // The values are matched by position, so their order must follow the members of
        // AlphabetScheme.
        schemes.push_back({m_aeKnownAsText->GetValue(), m_aeCapitalsText->GetValue(), m_aeSmallsText->GetValue(),
                           m_aeCodesText->GetValue(), m_aeHintText->GetValue(), m_aeNotesText->GetValue()});
    }
    const wxFileName target(path);
    // A path ending in a separator has no file name. AlphabetFileDialog::Path gives such a path
    // when its name box is empty.
    if (target.GetFullName().empty()) {
        Message(wxString::Format("Cannot write the alphabet file '%s': no file name was given.", path));
        return false;
    }
    // A folder made for it is written through its descriptor, and only
    // while it is the one made (files/output_file.h).
    int made = -1;
    // The folder is made only if it is missing. `made` stays -1 for an existing folder, and a
    // negative result from the call itself means failure.
    if (!target.DirExists() && (made = OpenOrMakeUserFolder(target.GetPath(), wxS_DIR_DEFAULT)) < 0) {
        Message(wxString::Format("Cannot write the alphabet file '%s': the folder '%s' cannot be made.", path,
                                 target.GetPath()));
        return false;
    }
    // This serves as a scope guard over the local variable, not as an owner of heap memory. A null
    // pointer skips the deleter, so no close is tried when no folder was made. Being declared
    // before `through`, it is destroyed after it, and the descriptor outlives the ChosenName that
    // uses it.
    const std::unique_ptr<int, void (*)(int*)> closing(made >= 0 ? &made : nullptr, [](int* fd) { ::close(*fd); });
    std::optional<ChosenName> through;
    if (made >= 0)
        through.emplace(made, path);
    // The question comes before anything is written; any answer but yes returns false without a
    // message.
    if (target.FileExists() &&
        ShowMessageBox(wxString::Format("The file '%s' exists already. Do you want to replace it?", path), "Message",
                       wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;
    wxString error;
    wxBusyCursor busy;
    if (!WriteSchemesFile(path, schemes, &error)) {
        Message(error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Font

void AlphabetEditorDialog::OnButton8aClick(wxCommandEvent& /*event*/)
{
    FontChoiceDialog chooser(this, ID_FONT_CHOICE, _("FontChoice"), wxDefaultPosition, wxSize(600, 400),
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    // The chooser works at zoom 1, so the display zoom is taken out first. The main frame's text
    // font stands in when no alphabet font is set. The local font must outlive ShowModal because
    // its address is handed over.
    const wxFont unzoomed = m_aeFont.IsOk() ? m_aeFont.Scaled(1.0f / Frame().m_zoomFactor) : *Frame().m_textFont;
    chooser.SetupFont(true, m_aeFaceNameText->GetValue(), m_aeFontEncoding, &unzoomed);
    if (chooser.ShowModal() != wxID_OK)
        return;
    bool fixedWidth = true;
    wxString faceName, codePage;
    chooser.Selected(fixedWidth, faceName, codePage);
    ApplyChosenFont(faceName, codePage);
}

bool AlphabetEditorDialog::ApplyChosenFont(const wxString& faceName, const wxString& encodingName)
{
    // The face name is stored before the checks and stays even if the function fails; the encoding
    // is replaced only once its name has been recognised.
    m_aeFaceName = faceName;
    const wxFontEncoding encoding = wxFontMapperBase::GetEncodingFromName(encodingName);
    if (encoding == wxFONTENCODING_MAX)  // a name the font mapper does not know
        return false;
    m_aeFontEncoding = encoding;
    // The global font list owns this font, so it is not deleted here. The size is the
    // application's default.
    wxFont* font = wxTheFontList->FindOrCreateFont(wxGetApp().m_defaultPointSize, wxFONTFAMILY_MODERN,
                                                   wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, faceName,
                                                   static_cast<wxFontEncoding>(m_aeFontEncoding));
    if (!font || !font->IsOk())
        return false;
    // Scaled returns a new font and leaves the shared one as it was. A default of 10 points at
    // zoom 1.5 is shown at 15, and OnOkClick divides the zoom out again.
    const wxFont scaled = font->Scaled(Frame().m_zoomFactor);
    aeSetffont(scaled, m_aeFontEncoding);
    fillbuttonnotebook(0, scaled);
    return true;
}
