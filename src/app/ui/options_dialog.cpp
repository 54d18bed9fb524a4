/*
 * Builds the options dialog in code and moves values between its controls and the application's
 * options record. Creation runs Init, then Create, then CreateControls, which makes one notebook
 * page per helper. When the dialog is about to show, OnInitDialog fills the controls through
 * setOptions. Edits then mainly enable Apply, and updateOptions copies the controls back on OK or
 * Apply. The references font and the zoom step belong to the main window, so these paths also
 * reach it through Frame().
 */
#include "app/ui/options_dialog.h"

#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/fontpicker.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Creating the class by name goes through the default constructor, so that constructor has to
// stay, with Create called afterwards.
wxIMPLEMENT_DYNAMIC_CLASS(OptionsDialog, wxDialog);

// The controls sit on notebook pages, but their command events travel up the parent chain to this
// table. The replication check box and the Current slider have no entry: one is hidden and the
// other disabled.
wxBEGIN_EVENT_TABLE(OptionsDialog, wxDialog)
    EVT_INIT_DIALOG(OptionsDialog::OnInitDialog)
    EVT_WINDOW_CREATE(OptionsDialog::OnCreate)
    EVT_CHECKBOX(ID_OPTIONS_KDOT_CHECK, OptionsDialog::OnCheckboxaClick)
    EVT_CHECKBOX(ID_OPTIONS_BOLD_CHECK, OptionsDialog::OnCheckbox2aClick)
    EVT_CHECKBOX(ID_OPTIONS_LET_CHECK, OptionsDialog::OnCheckbox3aClick)
    EVT_CHECKBOX(ID_OPTIONS_REPEATED_CHECK, OptionsDialog::OnCheckbox4Click)
    EVT_CHECKBOX(ID_OPTIONS_WHOLE_CHECK, OptionsDialog::OnCheckbox5aClick)
    EVT_SPINCTRL(ID_OPTIONS_CONTEXT_SPIN, OptionsDialog::OnOdSpinctrlUpdated)
    EVT_TEXT(ID_OPTIONS_REFSEP_TEXT, OptionsDialog::OnTextctrla1TextUpdated)
    EVT_CHECKBOX(ID_OPTIONS_OCCFREQ_CHECK, OptionsDialog::OnCheckbox6Click)
    EVT_CHECKBOX(ID_OPTIONS_CITREFS_CHECK, OptionsDialog::OnOdCheckboxClick)
    EVT_CHECKBOX(ID_OPTIONS_LEADINGZERO_CHECK, OptionsDialog::OnCheckbox8Click)
    EVT_TEXT(ID_OPTIONS_SEPWORDLIST_TEXT, OptionsDialog::OnTextctrl26TextUpdated)
    EVT_SPINCTRL(ID_OPTIONS_WORDLIST_WIDTH_SPIN, OptionsDialog::OnOdSpinctrl1Updated)
    EVT_TEXT(ID_OPTIONS_PROJECTS_DIR_TEXT, OptionsDialog::OnOdTextctrlTextUpdated)
    EVT_BUTTON(ID_OPTIONS_BROWSE_BUTTON, OptionsDialog::OnBrowseButtonClick)
    EVT_FONTPICKER_CHANGED(ID_OPTIONS_FONT_PICKER, OptionsDialog::OnFontctrlFontPickerChanged)
    EVT_SLIDER(ID_OPTIONS_DEFAULT_SLIDER, OptionsDialog::OnOdSliderUpdated)
    EVT_CHECKBOX(ID_OPTIONS_SAVE_CHECK, OptionsDialog::OnCheckbox1Click)
    EVT_UPDATE_UI(wxID_STATIC, OptionsDialog::OnStaticUpdate)
    EVT_BUTTON(wxID_DEFAULT, OptionsDialog::OnDefaultClick)
    EVT_BUTTON(wxID_OK, OptionsDialog::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, OptionsDialog::OnCancelClick)
    EVT_BUTTON(wxID_APPLY, OptionsDialog::OnApplyClick)
wxEND_EVENT_TABLE()

namespace {

// Pixels of space around the items in the sizers below.
constexpr int kBorder = 5;

// May return null while there is no main window, so callers test the result before touching fonts
// or the zoom step.
MyFrame* Frame()
{
    return wxGetApp().m_mainFrame;
}

// The font of the toolkit's font list (alive until the program ends) with
// the face, size, family, style, weight and encoding of `font`.
wxFont* ListedFont(const wxFont& font)
{
    // The list owns the font it returns and hands out the same object for equal attributes.
    // Holders such as m_referencesFont must therefore not delete it or change it in place.
    return wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(), font.GetStyle(),
                                           font.GetWeight(), font.GetUnderlined(), font.GetFaceName(),
                                           font.GetEncoding());
}

// Limits a 64-bit option to a control's range before narrowing it. The order matters: 4294967296
// clamped to 0..100 gives 100, while casting it to a 32-bit int first would give 0.
int Clamp(int64_t value, int low, int high)
{
    return static_cast<int>(std::clamp<int64_t>(value, low, high));
}

// A check box in the right column of a two-column grid, an empty cell left.
wxCheckBox* AddCheck(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label)
{
    auto* box = new wxCheckBox(parent, id, label);
    // The grid fills its cells left to right, so this spacer has to go in first to push the box
    // into the right column.
    grid->Add(5, 5, 0, wxALL, kBorder);
    grid->Add(box, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    return box;
}

// A control in the left column with its label as plain text on its right.
void AddLabelled(wxWindow* parent, wxFlexGridSizer* grid, wxWindow* control, const wxString& label)
{
    // The order of the two Add calls decides the columns: control left, label right. Each call
    // must fill exactly two cells, or all later rows shift by one column.
    grid->Add(control, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL,
              kBorder);
}

}  // namespace

// First half of two-step creation: the members are null and no window exists until Create is
// called.
OptionsDialog::OptionsDialog()
{
    Init();
}

// One-step creation. Init must come before Create, since it would otherwise wipe the control
// pointers that CreateControls stores.
OptionsDialog::OptionsDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

OptionsDialog::~OptionsDialog() = default;

// Gives every control pointer a defined value before any window exists. EnableApply relies on
// this, because it tests m_applyButton for null. A new control member needs a line here too.
void OptionsDialog::Init()
{
    m_notebook = nullptr;
    m_kdotCheck = m_boldCheck = m_letCheck = m_repeatedCheck = m_wholeCheck = nullptr;
    m_contextSpin = m_wordlistWidthSpin = nullptr;
    m_refSepText = m_sepWordlistText = m_projectsDirText = nullptr;
    m_occFreqCheck = m_citRefsCheck = m_leadingZeroCheck = m_replicatesCheck = nullptr;
    m_browseButton = m_defaultButton = m_applyButton = nullptr;
    m_fontPicker = nullptr;
    m_defaultSlider = m_currentSlider = nullptr;
    m_saveSettingsCheck = nullptr;
}

bool OptionsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // Stops command events at the dialog, so those passed on with Skip() do not climb on to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Centring comes last because SetSizeHints has just fitted the window to its contents. Both
    // the size and the position passed in are thus only starting values.
    Centre();
    return true;
}

// Builds the whole window tree. Apply is the last control made, so m_applyButton is still null
// while the pages are being created.
void OptionsDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_notebook = new wxNotebook(this, ID_OPTIONS_NOTEBOOK);
    m_notebook->AddPage(CreateConcordancePage(m_notebook), _("Concordance"));
    m_notebook->AddPage(CreateWordListPage(m_notebook), _("WordList"));
    // This page and the next two are empty panels that only hold their tabs.
    m_notebook->AddPage(new wxPanel(m_notebook, wxID_ANY), _("Statistics"));
    m_notebook->AddPage(new wxPanel(m_notebook, wxID_ANY), _("Collocations"));
    m_notebook->AddPage(new wxPanel(m_notebook, wxID_ANY), _("Cooccurrence"));
    m_notebook->AddPage(CreateGeneralPage(m_notebook), _("General"));
    column->Add(m_notebook, 1, wxGROW | wxALL, kBorder);
    // Wide enough for all six tabs, so none hides behind a scroll arrow.
    int tabsWidth = 0;
    // Each tab counts as its text width plus 40 pixels: six captions of 60 pixels each would ask
    // for 6 * 100 = 600. The loop needs all pages added first.
    for (size_t page = 0; page < m_notebook->GetPageCount(); ++page)
        tabsWidth += m_notebook->GetTextExtent(m_notebook->GetPageText(page)).x + 40;
    // The larger of the tab estimate and the notebook's own best width wins; -1 leaves the height
    // to the toolkit.
    m_notebook->SetMinSize(wxSize(std::max(tabsWidth, m_notebook->GetBestSize().x), -1));

    m_saveSettingsCheck = new wxCheckBox(this, ID_OPTIONS_SAVE_CHECK, _("Save settings"));
    // Not part of the options record: setOptions leaves it alone, so every newly built dialog
    // starts with it ticked.
    m_saveSettingsCheck->SetValue(true);
    column->Add(m_saveSettingsCheck, 0, wxALIGN_LEFT | wxALL, kBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxGROW | wxALL, kBorder);
    m_defaultButton = new wxButton(this, wxID_DEFAULT, _("Default"));
    buttons->Add(m_defaultButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_applyButton = new wxButton(this, wxID_APPLY, _("&Apply"));
    buttons->Add(m_applyButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
}

wxPanel* OptionsDialog::CreateConcordancePage(wxWindow* parent)
{
    auto* page = new wxPanel(parent, wxID_ANY);
    // Zero rows means as many as needed; with two columns, each pair of added items makes a row.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    page->SetSizer(grid);
    m_kdotCheck = AddCheck(page, grid, ID_OPTIONS_KDOT_CHECK, _("Replace Keyword by K. in Context"));
    m_boldCheck = AddCheck(page, grid, ID_OPTIONS_BOLD_CHECK, _("Bold Keys in Context and in Headings"));
    m_letCheck = AddCheck(page, grid, ID_OPTIONS_LET_CHECK, _("Let code2 letters match their code 1 partner"));
    m_repeatedCheck = AddCheck(page, grid, ID_OPTIONS_REPEATED_CHECK,
                               _("Repeated Keys give repeated citations in a LINE concordance"));
    m_wholeCheck =
        AddCheck(page, grid, ID_OPTIONS_WHOLE_CHECK, _("Use whole words at the edges of a KWIC concordance"));
    // The range 0..100 is repeated in setOptions' Clamp call and the start value 60 in
    // setOptionsDefault; change them together.
    m_contextSpin = new wxSpinCtrl(page, ID_OPTIONS_CONTEXT_SPIN, "60", wxDefaultPosition, wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 100, 60);
    AddLabelled(page, grid, m_contextSpin, _("Bytes of context in a KWIC concordance"));
    m_refSepText = new wxTextCtrl(page, ID_OPTIONS_REFSEP_TEXT, ", ", wxDefaultPosition, wxSize(50, -1));
    AddLabelled(page, grid, m_refSepText, _("Use this as the reference separator in an Index concordance"));

    // These two boxes share one right-hand cell, so the row is put together by hand, with its own
    // spacer, instead of through AddCheck.
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    m_occFreqCheck = new wxCheckBox(page, ID_OPTIONS_OCCFREQ_CHECK, _("Occurrence Frequencies"));
    m_citRefsCheck = new wxCheckBox(page, ID_OPTIONS_CITREFS_CHECK, _("Citations and references"));
    pair->Add(m_occFreqCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    pair->Add(m_citRefsCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(5, 5, 0, wxALL, kBorder);
    grid->Add(pair, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL, 0);

    m_leadingZeroCheck =
        AddCheck(page, grid, ID_OPTIONS_LEADINGZERO_CHECK, _("Add leading zero to line numbers"));
    m_replicatesCheck = AddCheck(page, grid, ID_OPTIONS_REPLICATES_CHECK, _("with replication counts"));
    // Hidden, yet still filled by setOptions and read by updateOptions, so the record's value
    // survives an OK. Removing the control would mean changing both methods.
    m_replicatesCheck->Show(false);
    return page;
}

wxPanel* OptionsDialog::CreateWordListPage(wxWindow* parent)
{
    auto* page = new wxPanel(parent, wxID_ANY);
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    page->SetSizer(grid);
    m_sepWordlistText = new wxTextCtrl(page, ID_OPTIONS_SEPWORDLIST_TEXT, ", ", wxDefaultPosition, wxSize(60, -1));
    AddLabelled(page, grid, m_sepWordlistText,
                _("Separates items in the packed layout method of the word list command"));
    // Here too the range 0..300 and the start value 80 must agree with setOptions and
    // setOptionsDefault.
    m_wordlistWidthSpin = new wxSpinCtrl(page, ID_OPTIONS_WORDLIST_WIDTH_SPIN, "80", wxDefaultPosition,
                                         wxDefaultSize, wxSP_ARROW_KEYS, 0, 300, 80);
    AddLabelled(page, grid, m_wordlistWidthSpin, _("Width of wordlist in bytes"));
    return page;
}

wxPanel* OptionsDialog::CreateGeneralPage(wxWindow* parent)
{
    auto* page = new wxPanel(parent, wxID_ANY);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(rows);

    auto* dirRow = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(dirRow, 0, wxGROW | wxALL, kBorder);
    dirRow->Add(new wxStaticText(page, wxID_STATIC, _("Projects Directory:")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_projectsDirText = new wxTextCtrl(page, ID_OPTIONS_PROJECTS_DIR_TEXT, "");
    dirRow->Add(m_projectsDirText, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    m_browseButton = new wxButton(page, ID_OPTIONS_BROWSE_BUTTON, _("Browse"));
    dirRow->Add(m_browseButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(fontRow, 0, wxGROW | wxALL, kBorder);
    fontRow->Add(new wxStaticText(page, wxID_STATIC, _("References Font:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    // This font shows only until setOptions selects the main window's references font, and stays
    // if there is none.
    m_fontPicker = new wxFontPickerCtrl(page, ID_OPTIONS_FONT_PICKER, wxFont(10, wxFONTFAMILY_TELETYPE,
                                        wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL), wxDefaultPosition,
                                        wxDefaultSize, wxFNTP_FONTDESC_AS_LABEL | wxFNTP_USEFONT_FOR_LABEL);
    fontRow->Add(m_fontPicker, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);

    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(scaleRow, 0, wxGROW | wxALL, kBorder);
    scaleRow->Add(new wxStaticText(page, wxID_STATIC, _("Font Scaling:")), 0, wxALIGN_TOP | wxALL, kBorder);
    // Adds a title above a slider with the steps 0 to 5 and returns the slider, so that both
    // scales get the same range and equal width in the row.
    auto addSlider = [&](int id, const wxString& title) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        box->Add(new wxStaticText(page, wxID_STATIC, title), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
        auto* slider = new wxSlider(page, id, 0, 0, 5, wxDefaultPosition, wxSize(120, -1),
                                    wxSL_HORIZONTAL | wxSL_AUTOTICKS);
        box->Add(slider, 0, wxGROW | wxALL, kBorder);
        scaleRow->Add(box, 1, wxALL, 0);
        return slider;
    };
    m_defaultSlider = addSlider(ID_OPTIONS_DEFAULT_SLIDER, _("Default"));
    m_currentSlider = addSlider(ID_OPTIONS_CURRENT_SLIDER, _("Current"));
    // For display only: it shows the main window's zoom step, and updateOptions never reads it.
    m_currentSlider->Enable(false);
    return page;
}

// ---------------------------------------------------------------- data

void OptionsDialog::setOptions()
{
    // Setting the text fields sends text events, which enable Apply through their handlers.
    // OnInitDialog therefore disables Apply after this method, not before.
    const kivCONFIG& o = wxGetApp().m_options;
    m_kdotCheck->SetValue(o.kdot);
    m_boldCheck->SetValue(o.bold);
    m_letCheck->SetValue(o.let);
    // The record holds a number: any non-zero value ticks the box, and updateOptions writes back
    // 1, so a 3 becomes 1 after OK.
    m_repeatedCheck->SetValue(o.repeated != 0);
    m_wholeCheck->SetValue(o.whole);
    // A stored value outside the control's range is shown at the nearest limit, and OK or Apply
    // then stores that limit: 250 shows as 100 and is saved as 100.
    m_contextSpin->SetValue(Clamp(o.context, 0, 100));
    m_refSepText->SetValue(o.refSep);
    m_occFreqCheck->SetValue(o.occFreq);
    m_citRefsCheck->SetValue(o.citRefs);
    m_replicatesCheck->SetValue(o.replicates);
    m_leadingZeroCheck->SetValue(o.leadingZero);
    m_sepWordlistText->SetValue(o.sepWordlist);
    m_wordlistWidthSpin->SetValue(Clamp(o.wordlistWidth, 0, 300));
    m_projectsDirText->SetValue(o.projectsDir);
    if (MyFrame* frame = Frame()) {
        if (frame->m_referencesFont && frame->m_referencesFont->IsOk())
            m_fontPicker->SetSelectedFont(*frame->m_referencesFont);
        m_currentSlider->SetValue(std::clamp(frame->m_zoomStep, 0, 5));
    }
    m_defaultSlider->SetValue(std::clamp<int>(o.fontscalingexponent, 0, 5));
}

// Overwrites the live record field by field without asking whether anything changed. The controls
// must exist, so call it only after CreateControls.
void OptionsDialog::updateOptions()
{
    kivCONFIG& o = wxGetApp().m_options;
    o.kdot = m_kdotCheck->GetValue();
    o.bold = m_boldCheck->GetValue();
    o.let = m_letCheck->GetValue();
    o.repeated = m_repeatedCheck->GetValue() ? 1 : 0;
    o.whole = m_wholeCheck->GetValue();
    o.context = m_contextSpin->GetValue();
    o.refSep = m_refSepText->GetValue();
    o.occFreq = m_occFreqCheck->GetValue();
    o.citRefs = m_citRefsCheck->GetValue();
    o.replicates = m_replicatesCheck->GetValue();
    o.leadingZero = m_leadingZeroCheck->GetValue();
    o.sepWordlist = m_sepWordlistText->GetValue();
    o.wordlistWidth = m_wordlistWidthSpin->GetValue();
    o.projectsDir = m_projectsDirText->GetValue();
    const wxFont picked = m_fontPicker->GetSelectedFont();
    // An invalid font leaves both the main window's font and the recorded face and size as they
    // were. Without a main window, the record is still updated.
    if (picked.IsOk()) {
        if (MyFrame* frame = Frame())
            frame->m_referencesFont = ListedFont(picked);
        // Of the picked font, only the face name and point size go into the record; style and
        // weight live on in the main window's font alone.
        o.defaultReferencesFacename = picked.GetFaceName();
        o.defaultReferencesPointsize = picked.GetPointSize();
    }
    o.fontscalingexponent = m_defaultSlider->GetValue();
}

// Fills the controls and leaves the options record alone until OK or Apply. The main window's
// fixed font is the exception and is replaced at once. The references font follows from the picker
// when updateOptions runs.
void OptionsDialog::setOptionsDefault()
{
    m_kdotCheck->SetValue(false);
    m_boldCheck->SetValue(false);
    m_letCheck->SetValue(false);
    m_repeatedCheck->SetValue(false);
    m_wholeCheck->SetValue(true);
    m_contextSpin->SetValue(60);
    m_refSepText->SetValue(", ");
    m_occFreqCheck->SetValue(false);
    m_citRefsCheck->SetValue(true);
    m_leadingZeroCheck->SetValue(false);
    m_replicatesCheck->SetValue(false);
    m_sepWordlistText->SetValue(", ");
    m_wordlistWidthSpin->SetValue(80);
    m_projectsDirText->SetValue(Kiv5App::DefaultProjectsDir());
    m_saveSettingsCheck->SetValue(true);
    if (MyFrame* frame = Frame()) {
        frame->m_fixedFont = wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                                                             wxFONTWEIGHT_NORMAL, false, "Courier New",
                                                             wxFONTENCODING_DEFAULT);
        m_fontPicker->SetSelectedFont(*frame->m_fixedFont);
        // The zoom step has no default here; the slider just shows the current one again.
        m_currentSlider->SetValue(std::clamp(frame->m_zoomStep, 0, 5));
    }
    m_defaultSlider->SetValue(0);
    m_applyButton->Enable(true);  // the text fields were rewritten
}

// ---------------------------------------------------------------- events

void OptionsDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Fill first, then disable Apply, so that it starts grey and reacts only to the user's
    // changes. Skip() lets the toolkit's own dialog initialisation run as well.
    setOptions();
    m_applyButton->Enable(false);
    event.Skip();
}

void OptionsDialog::OnCreate(wxWindowCreateEvent& event)
{
    // Creation events are command events, so those of child controls can climb up to here too; the
    // event tells which window was created.
    TakeMainWindowFont(*this, event);
}

void OptionsDialog::EnableApply(wxCommandEvent& event)
{
    // A control can report a change while the dialog is still being built, before the Apply button
    // exists.
    if (m_applyButton)
        m_applyButton->Enable(true);
    event.Skip();
}

// "Replace Keyword by K." alone leaves Apply as it was.
void OptionsDialog::OnCheckboxaClick(wxCommandEvent& event) { event.Skip(); }
// These handlers share EnableApply. It also accepts the spin events, because wxSpinEvent derives
// from wxCommandEvent.
void OptionsDialog::OnCheckbox2aClick(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnCheckbox3aClick(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnCheckbox4Click(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnCheckbox5aClick(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnOdSpinctrlUpdated(wxSpinEvent& event) { EnableApply(event); }
void OptionsDialog::OnTextctrla1TextUpdated(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnCheckbox6Click(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnOdCheckboxClick(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnCheckbox8Click(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnTextctrl26TextUpdated(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnOdSpinctrl1Updated(wxSpinEvent& event) { EnableApply(event); }
void OptionsDialog::OnOdTextctrlTextUpdated(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnOdSliderUpdated(wxCommandEvent& event) { EnableApply(event); }
void OptionsDialog::OnCheckbox1Click(wxCommandEvent& event) { EnableApply(event); }
// All the plain labels share wxID_STATIC, so this one handler serves them all and leaves their
// state alone.
void OptionsDialog::OnStaticUpdate(wxUpdateUIEvent& event) { event.Skip(); }

void OptionsDialog::OnBrowseButtonClick(wxCommandEvent& event)
{
    wxDirDialog dialog(this, _("Choose a directory"), m_projectsDirText->GetValue(),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // Cancelling the directory dialog keeps the typed text. Accepting it changes the field with
    // SetValue, whose text event enables Apply, so nothing more is needed here.
    if (dialog.ShowModal() == wxID_OK)
        m_projectsDirText->SetValue(dialog.GetPath());
    event.Skip();
}

void OptionsDialog::OnFontctrlFontPickerChanged(wxFontPickerEvent& event)
{
    // Hands the main window the new font straight away; the recorded face and size wait for
    // updateOptions.
    const wxFont picked = event.GetFont();
    if (picked.IsOk() && Frame())
        Frame()->m_referencesFont = ListedFont(picked);
    m_applyButton->Enable(true);
    event.Skip();
}

void OptionsDialog::OnDefaultClick(wxCommandEvent& event)
{
    setOptionsDefault();
    event.Skip();
}

// The record must be updated before setConfig, so that the new values are the ones stored. The
// event is not skipped, which keeps the toolkit's own OK handling from closing the dialog a second
// time.
void OptionsDialog::OnOkClick(wxCommandEvent& /*event*/)
{
    updateOptions();
    if (m_saveSettingsCheck->GetValue())
        wxGetApp().setConfig();
    Finish(wxID_OK);
}

// Leaves without calling updateOptions, so the options record keeps its values. The toolkit also
// sends Escape here as a press of this button.
void OptionsDialog::OnCancelClick(wxCommandEvent& /*event*/)
{
    Finish(wxID_CANCEL);
}

void OptionsDialog::Finish(int code)
{
    // EndModal is valid only during a modal run. Otherwise the dialog is hidden, not destroyed,
    // and its caller can still read the return code.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Show(false);
    }
}

// Writes the record and keeps the dialog open. Unlike OK, it does not call setConfig, whatever the
// state of "Save settings". Apply stays disabled until the next change.
void OptionsDialog::OnApplyClick(wxCommandEvent& event)
{
    updateOptions();
    m_applyButton->Enable(false);
    event.Skip();
}
