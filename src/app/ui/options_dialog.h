#pragma once
// Tools > Options: the dialog that views and edits the live options record.
// OK and Apply write the record; OK also writes the configuration store
// while "Save settings" is ticked. The controls are the only working copy
// between opening and OK or Apply.

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxInitDialogEvent;
class wxNotebook;
class wxPanel;
class wxSlider;
class wxSpinCtrl;
class wxTextCtrl;
class wxWindowCreateEvent;

enum {
    ID_OPTIONS_NOTEBOOK = 10300,
    ID_OPTIONS_KDOT_CHECK,
    ID_OPTIONS_BOLD_CHECK,
    ID_OPTIONS_LET_CHECK,
    ID_OPTIONS_REPEATED_CHECK,
    ID_OPTIONS_WHOLE_CHECK,
    ID_OPTIONS_CONTEXT_SPIN,
    ID_OPTIONS_REFSEP_TEXT,
    ID_OPTIONS_OCCFREQ_CHECK,
    ID_OPTIONS_CITREFS_CHECK,
    ID_OPTIONS_LEADINGZERO_CHECK,
    ID_OPTIONS_REPLICATES_CHECK,
    ID_OPTIONS_SEPWORDLIST_TEXT,
    ID_OPTIONS_WORDLIST_WIDTH_SPIN,
    ID_OPTIONS_PROJECTS_DIR_TEXT,
    ID_OPTIONS_BROWSE_BUTTON,
    ID_OPTIONS_FONT_PICKER,
    ID_OPTIONS_DEFAULT_SLIDER,
    ID_OPTIONS_CURRENT_SLIDER,
    ID_OPTIONS_SAVE_CHECK,
};

class OptionsDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(OptionsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    OptionsDialog();
    OptionsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~OptionsDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

    // Live record and main window into the controls.
    void setOptions();
    // Controls into the live record and the main window's references font.
    void updateOptions();
    // Defaults into the controls; replaces the main window's fixed font.
    void setOptionsDefault();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnCheckboxaClick(wxCommandEvent& event);
    void OnCheckbox2aClick(wxCommandEvent& event);
    void OnCheckbox3aClick(wxCommandEvent& event);
    void OnCheckbox4Click(wxCommandEvent& event);
    void OnCheckbox5aClick(wxCommandEvent& event);
    void OnOdSpinctrlUpdated(wxSpinEvent& event);
    void OnTextctrla1TextUpdated(wxCommandEvent& event);
    void OnCheckbox6Click(wxCommandEvent& event);
    void OnOdCheckboxClick(wxCommandEvent& event);
    void OnCheckbox8Click(wxCommandEvent& event);
    void OnTextctrl26TextUpdated(wxCommandEvent& event);
    void OnOdSpinctrl1Updated(wxSpinEvent& event);
    void OnOdTextctrlTextUpdated(wxCommandEvent& event);
    void OnBrowseButtonClick(wxCommandEvent& event);
    void OnFontctrlFontPickerChanged(wxFontPickerEvent& event);
    void OnOdSliderUpdated(wxCommandEvent& event);
    void OnCheckbox1Click(wxCommandEvent& event);
    void OnStaticUpdate(wxUpdateUIEvent& event);
    void OnDefaultClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnApplyClick(wxCommandEvent& event);

    // ---- controls (owned by the window tree)
    wxNotebook* m_notebook;
    wxCheckBox* m_kdotCheck;
    wxCheckBox* m_boldCheck;
    wxCheckBox* m_letCheck;
    wxCheckBox* m_repeatedCheck;
    wxCheckBox* m_wholeCheck;
    wxSpinCtrl* m_contextSpin;
    wxTextCtrl* m_refSepText;
    wxCheckBox* m_occFreqCheck;
    wxCheckBox* m_citRefsCheck;
    wxCheckBox* m_leadingZeroCheck;
    wxCheckBox* m_replicatesCheck;
    wxTextCtrl* m_sepWordlistText;
    wxSpinCtrl* m_wordlistWidthSpin;
    wxTextCtrl* m_projectsDirText;
    wxButton* m_browseButton;
    wxFontPickerCtrl* m_fontPicker;
    wxSlider* m_defaultSlider;
    wxSlider* m_currentSlider;
    wxCheckBox* m_saveSettingsCheck;
    wxButton* m_defaultButton;
    wxButton* m_applyButton;

private:
    wxPanel* CreateConcordancePage(wxWindow* parent);
    wxPanel* CreateWordListPage(wxWindow* parent);
    wxPanel* CreateGeneralPage(wxWindow* parent);
    void EnableApply(wxCommandEvent& event);
    // Ends the modal run (or hides a dialog shown without one) with `code`.
    void Finish(int code);
};
