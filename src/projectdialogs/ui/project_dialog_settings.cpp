// The project dialog's settings exchange: defaults of a new project, the
// values of an existing one, the alphabet schemes and the project font.

#include "projectdialogs/ui/kiv_project_dialog.h"

#include "app/encodings.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filepicker.h>
#include <wx/fontmap.h>
#include <wx/fontpicker.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Moves project settings into the dialog's controls and into the members that shadow them. A new
// project starts from the application's defaults, while an existing one is unpacked field by
// field. Alphabet schemes live in parallel arrays whose shared index is also the row in the combo
// box, so choosing a row fills the letter fields, hint and notes. Font changes from a project or
// from the picker meet in one routine, which rebuilds the fonts and rewrites the alphabet from its
// shadow members.
wxFont Scaled(const wxFont& font, float zoom)
{
    wxFont scaled(font);
    // Works on a copy, so the caller's font keeps its size. Fractional points avoid rounding: 10.5
    // at zoom 1.5 gives 15.75.
    scaled.SetFractionalPointSize(font.GetFractionalPointSize() * zoom);
    return scaled;
}

}  // namespace

void KivProjectDialog::SetDefault(bool newProject)
{
    m_definesNewProject = newProject;
    const Kiv5App& app = wxGetApp();
    m_referenceEndText->SetValue(">");
    m_referenceBeginText->SetValue("<");
    m_hintLabel->SetLabel(" ");
    m_notesLabel->SetLabel(" ");
    m_endOfLineText->SetValue("/");
    m_dirPicker->SetPath(app.m_projectsDir);
    m_dirTree->SetPath(app.m_projectsDir);
    m_fontEncoding = app.m_defaultProjectEncoding;
    m_fontFaceName = app.m_defaultProjectFaceName;
    m_secondFaceName = app.m_defaultSecondFaceName;
    m_secondEncoding = app.m_defaultSecondEncoding;
    // The face name and encoding members must be set before this call, which reads them. The font
    // list owns the returned font, so the dialog must not delete it.
    m_projectFont = wxTheFontList->FindOrCreateFont(app.m_defaultPointSize, wxFONTFAMILY_TELETYPE,
                                                    wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, m_fontFaceName,
                                                    static_cast<wxFontEncoding>(m_fontEncoding));
    // Setffont later takes the face of the codings field from this font.
    m_secondFont = wxTheFontList->FindOrCreateFont(app.m_defaultPointSize, wxFONTFAMILY_TELETYPE,
                                                   wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, m_secondFaceName,
                                                   static_cast<wxFontEncoding>(m_secondEncoding));
    m_fontFaceText->SetValue(m_fontFaceName);
    m_encodingText->SetValue(wxFontMapper::GetEncodingDescription(static_cast<wxFontEncoding>(m_fontEncoding)));
    m_fixedWidthOnly = true;
    m_titleText->SetValue("Project1");
    m_projectPathText->SetValue(WithTrailingSlash(app.m_projectsDir) + "Project1.kiv");
}

void KivProjectDialog::SetUp(const wxString& title)
{
    m_titleText->SetValue(title);
}

void KivProjectDialog::SetValues(wxString capitals, wxString smalls, wxString codings)
{
    m_currentCapitals = capitals;
    m_currentSmalls = smalls;
    m_currentCodings = codings;
    m_capitalsText->SetValue(capitals);
    m_smallsText->SetValue(smalls);
    m_codesText->SetValue(codings);
}

// Applies one font to the picker, the labels and the alphabet fields, and records its face,
// encoding and charset. The alphabet is refilled from the m_current members and not from the
// fields, so those members must already hold the values to show.
void KivProjectDialog::Setffont(const wxFont& given, wxFontEncoding encoding)
{
    MyFrame* frame = Frame();
    // A project without a font shows the main window's text font.
    const bool usable = given.IsOk() || !frame;
    const wxFont& font = usable ? given : *frame->m_textFont;
    // The encoding passed in belonged to the unusable font, so it is replaced together with it.
    if (!usable)
        encoding = static_cast<wxFontEncoding>(frame->m_textFontEncoding);
    // Zoom affects only what is displayed. With a 12 point font and zoom 1.5 the fields show 18
    // points, while m_projectFont stays at 12.
    const float zoom = frame ? frame->m_zoomFactor : 1.0f;

    m_fontPicker->SetSelectedFont(font);
    const int points = font.GetPointSize();
    m_projectFont = wxTheFontList->FindOrCreateFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                                    wxFONTWEIGHT_NORMAL, false, font.GetFaceName());
    // The codings field keeps its own face but follows the project font's point size; the stored
    // face name serves when there is no valid second font.
    const wxString codesFace = m_secondFont && m_secondFont->IsOk() ? m_secondFont->GetFaceName() : m_secondFaceName;
    wxFont* codesFont = wxTheFontList->FindOrCreateFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                                        wxFONTWEIGHT_NORMAL, false, codesFace);
    m_fontFaceText->SetValue(font.GetFaceName());
    m_charset = GetCharsetNumber(encoding);
    m_encodingText->SetValue(wxFontMapper::GetEncodingDescription(encoding));

    // The notes exist only in the label, so they are saved before it is blanked and put back under
    // the new font.
    const wxString notes = m_notesLabel->GetLabel();
    const wxString capitals = m_currentCapitals, smalls = m_currentSmalls, codings = m_currentCodings;
    const wxFont scaled = Scaled(font, zoom);
    for (wxTextCtrl* field : {m_capitalsText, m_smallsText}) {
        field->Clear();
        field->SetFont(scaled);
    }
    m_codesText->Clear();
    m_codesText->SetFont(Scaled(*codesFont, zoom));
    m_notesLabel->SetLabel(wxEmptyString);
    m_notesLabel->SetFont(scaled);
    SetValues(capitals, smalls, codings);
    m_notesLabel->SetLabel(notes);

    m_fontFaceName = font.GetFaceName();
    m_fontEncoding = encoding;
    m_charset = GetCharsetNumber(encoding);
}

void KivProjectDialog::SetUpd(project& p)
{
    m_titleText->SetValue(p.title);
    // Provisional: Setffont below overwrites it with the face of the font really used.
    m_fontFaceText->SetValue(p.facename);
    filesencDisplay(p.urllist, p.enc);
    m_buildVocabularyCheck->SetValue(p.buildvocabcheck);
    m_mergeCaseRadio->SetValue(p.capitaloption);
    m_separateCaseRadio->SetValue(!p.capitaloption);
    m_alphabetCombo->Append(p.alphabet);
    m_alphabetCombo->SetSelection(0);
    // Fills the m_current members first, because Setffont rewrites the fields from them.
    SetValues(p.capital, p.smaller, p.codings);
    // An invalid font makes Setffont fall back to the main window's font and encoding; the default
    // encoding given here counts only when there is no main window.
    if (p.font && p.font->IsOk())
        Setffont(*p.font, static_cast<wxFontEncoding>(p.fontEncoding));
    else
        Setffont(wxNullFont, wxFONTENCODING_DEFAULT);
    m_hintLabel->SetLabel(p.hint);
    m_notesLabel->SetLabel(p.notes);

    // There is no separate flag for comments: a non-empty rmcontext is what switches them on.
    const bool commentsOn = !p.rmcontext.empty();
    (commentsOn ? m_commentsOnRadio : m_commentsOffRadio)->SetValue(true);
    EnableComments(commentsOn);
    m_commentBeginText->SetValue(p.begincomment);
    m_commentEndText->SetValue(p.endcomment);
    (p.referoption ? m_referencesOffRadio : m_referencesOnRadio)->SetValue(true);
    // referoption is inverted: true means that references are off.
    if (!p.referoption)
        EnableReferences(true);
    m_referenceBeginText->SetValue(p.begin);
    m_referenceEndText->SetValue(p.end);
    m_endOfLineText->SetValue(p.eol);
    m_joinText->SetValue(p.join);
    m_endHyphenText->SetValue(p.endhyphen);
    // The project indexes by letter code, the dialog from zero: r = 2 reads the entry for 'C'.
    for (int r = 0; r < 26; ++r) {
        m_referenceValues[r] = p.refValue['A' + r];
        m_referenceMeanings[r] = p.refMeaning['A' + r];
    }
}

// Replaces all known schemes. The arrays arrive by value, so clearing the members cannot empty the
// arguments, even if a caller passes those same members.
void KivProjectDialog::FillArrayString(wxArrayString names, wxArrayString capitals, wxArrayString smalls,
                                       wxArrayString codings, wxArrayString hints, wxArrayString notes)
{
    m_knownAlphabetNames.clear();
    m_knownAlphabetCapitals.clear();
    m_knownAlphabetSmalls.clear();
    m_knownAlphabetCodings.clear();
    m_knownAlphabetHints.clear();
    m_knownAlphabetNotes.clear();
    // Stops at the shortest array, so that each index is valid in all six: five names with four
    // notes give four schemes.
    const size_t n = std::min({names.size(), capitals.size(), smalls.size(), codings.size(), hints.size(),
                               notes.size()});
    for (size_t i = 0; i < n; ++i)
        Add1arraystring(names[i], capitals[i], smalls[i], codings[i], hints[i], notes[i]);
}

// Appends to all six arrays together, which keeps their indexes aligned. A repeated name is still
// added; the result only reports that it was there before, comparing case-sensitively.
bool KivProjectDialog::Add1arraystring(wxString name, wxString capitals, wxString smalls, wxString codings,
                                       wxString hint, wxString notes)
{
    const bool known = m_knownAlphabetNames.Index(name, true) != wxNOT_FOUND;
    m_knownAlphabetNames.Add(name);
    m_knownAlphabetCapitals.Add(capitals);
    m_knownAlphabetSmalls.Add(smalls);
    m_knownAlphabetCodings.Add(codings);
    m_knownAlphabetHints.Add(hint);
    m_knownAlphabetNotes.Add(notes);
    return known;
}

// Rebuilds the list and returns the selected row, or -1 when no schemes are known. Given "Latin"
// and "Greek", the name "greek" selects row 1 and an unknown name falls back to row 0. Selecting
// from code sends no event, so the letter fields, hint and notes stay as they were.
int KivProjectDialog::FillAlphabetCombo(const wxString& name)
{
    m_alphabetCombo->Clear();
    if (!m_knownAlphabetNames.empty())
        m_alphabetCombo->Append(m_knownAlphabetNames);
    int chosen = m_knownAlphabetNames.empty() ? -1 : 0;
    for (size_t i = 0; i < m_knownAlphabetNames.size(); ++i)
        if (m_knownAlphabetNames[i].IsSameAs(name, false)) {
            chosen = static_cast<int>(i);
            // Among repeated names the first one wins.
            break;
        }
    if (chosen >= 0)
        m_alphabetCombo->SetSelection(chosen);
    return chosen;
}

void KivProjectDialog::OnChoice2Selected(wxCommandEvent& event)
{
    const int n = event.GetSelection();
    // The combo box can hold a row without a known scheme, since SetUpd appends the project's own
    // alphabet directly; such a row leaves the fields unchanged.
    if (n < 0 || static_cast<size_t>(n) >= m_knownAlphabetNames.size())
        return;
    SetValues(m_knownAlphabetCapitals[n], m_knownAlphabetSmalls[n], m_knownAlphabetCodings[n]);
    m_hintLabel->SetLabel(m_knownAlphabetHints[n]);
    m_notesLabel->SetLabel(m_knownAlphabetNotes[n]);
}

void KivProjectDialog::OnSpdFontpickerFontPickerChanged(wxFontPickerEvent& event)
{
    const wxFont font = event.GetFont();
    // The encoding comes from the picked font itself, replacing the one recorded before.
    Setffont(font, font.GetEncoding());
    event.Skip();
}
