#pragma once
// AlphabetEditorDialog: the modal dialog in which the user defines an
// alphabet, usually starting from a known one. The alphabet shows in three
// views kept in step (three text boxes, a row grid, a column grid); keys
// for every code point up to U+1FFFF put characters into the box or cell
// last chosen; OK hands the alphabet back to the opener under a new name.
// The window-free model and its rules are AlphabetModel.

#include "alphabet/alphabet_file.h"
#include "alphabet/alphabet_model.h"

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/valtext.h>

#include <functional>
#include <memory>

class ColumnGrid;
class KeyPages;
class RowGrid;
class wxButton;
class wxComboBox;
class wxFlexGridSizer;
class wxNotebook;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxWindowCreateEvent;

enum {
    ID_ALPHABET_EDITOR = 11000,
    ID_AE_CAPITALS_TEXT = 10020,
    ID_AE_SMALLS_TEXT = 10021,
    ID_AE_CODES_TEXT = 14122,
    ID_AE_ROW_GRID = 10025,
    ID_AE_COLUMN_GRID = 12703,
    ID_AE_SAVE = 10303,
    ID_AE_OPEN = 11101,
    ID_AE_BASED_ON = 10005,
    ID_AE_RANGE = 10404,
    ID_AE_FONT = 12230,
    ID_AE_KEY_CHAR = 12331,
    ID_OPEN_ALPHABET = 10132,
    ID_SAVE_ALPHABET = 10148,
    ID_FONT_CHOICE = 10122,
};

// What OK hands back to the opener.
struct EditedAlphabet {
    wxString name;  // the known-as name, trimmed
    wxString capitals, smalls, codes, hint, notes;
    wxFont font;  // the alphabet font at zoom 1
    int encoding = 0;
};

class AlphabetEditorDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(AlphabetEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    AlphabetEditorDialog();
    AlphabetEditorDialog(wxWindow* parent, wxWindowID id = ID_ALPHABET_EDITOR,
                         const wxString& caption = _("AlphabetEditorDialog"),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~AlphabetEditorDialog() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_ALPHABET_EDITOR,
                const wxString& caption = _("AlphabetEditorDialog"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // ---- model operations
    void importText(const wxString& capitals, const wxString& smalls, const wxString& codes);
    void SetValues(const wxString& capitals, const wxString& smalls, const wxString& codes);
    void importCSCHN(const wxArrayString& capitals, const wxArrayString& smalls, const wxArrayString& codings,
                     const wxArrayString& hints, const wxArrayString& notes, const wxArrayString& names,
                     const wxString& currentName);
    void choiceselect(int index);
    void writechar(const wxString& ch);
    void textFill();
    void OnAeTextctrTextUpdated();
    bool Validate() override;

    // ---- views
    void aeSetffont(const wxFont& font, int encoding);
    void gFill();
    void gridFill();
    void CountSymbols();
    void SetupG(wxGrid* grid);
    void SetupGrid(wxGrid* grid);
    void FillCharRange();
    void fillbuttonnotebook(int range, const wxFont& font);
    // The font chosen through the Font button: face and encoding name
    // become the alphabet font at the display zoom, and range 0 of the keys
    // is shown in it. False (only face and encoding kept) when the font
    // cannot be made.
    bool ApplyChosenFont(const wxString& faceName, const wxString& encodingName);

    // ---- handlers
    void OnCreate(wxWindowCreateEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAeTextctrl7TextUpdated(wxCommandEvent& event);
    void OnAeTextctrl8_AR2TextUpdated(wxCommandEvent& event);
    void OnAeTextctrl11TextUpdated(wxCommandEvent& event);
    void OnGridaCellLeftClick(wxGridEvent& event);
    // A grid cell of entry `entry` edited: the model takes it, or the cell
    // goes back and a message says why.
    void EditEntry(int entry, int field, const wxString& text);
    void OnGridaCellChanged(wxGridEvent& event);
    void OnGrid1aCellLeftClick(wxGridEvent& event);
    void OnGrid1aCellChanged(wxGridEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnSaveButton1Click(wxCommandEvent& event);
    void OnOpenButtonClick(wxCommandEvent& event);
    void OnChoiceaSelected(wxCommandEvent& event);
    void OnComboboxSelected(wxCommandEvent& event);
    void OnButton8aClick(wxCommandEvent& event);
    void OnAeButton9Click(wxCommandEvent& event);
    void OnSetFocus1(wxFocusEvent& event);
    void OnSetFocus2(wxFocusEvent& event);
    void OnSetFocus3(wxFocusEvent& event);
    void OnMouseOverA(wxMouseEvent& event);
    void OnMouseOver1A(wxMouseEvent& event);
    // A key of the pages: write it, inspect it, stop inspecting.
    void KeyClicked(long code);
    void KeyEntered(long code);
    void KeyLeft();

    // Saving and opening, once the file has been chosen.
    bool SaveTo(const wxString& path, bool allAlphabets);
    bool OpenFrom(const wxString& path, bool merge);

    // ---- model
    AlphabetModel m_model;
    wxString& m_aeCapitals = m_model.m_aeCapitals;
    wxString& m_aeSmalls = m_model.m_aeSmalls;
    wxString& m_aeCodes = m_model.m_aeCodes;
    wxArrayString& m_capitalEntries = m_model.m_capitalEntries;
    wxArrayString& m_smallEntries = m_model.m_smallEntries;
    wxArrayString& m_codeEntries = m_model.m_codeEntries;
    wxArrayString choices1;
    wxString m_codeCharacters;
    wxTextValidator m_codevalidator;
    SchemeLists m_aeSchemes;
    wxArrayString& m_aeSchemeNames = m_aeSchemes.names;
    wxArrayString& m_aeSchemeCapitals = m_aeSchemes.capitals;
    wxArrayString& m_aeSchemeSmalls = m_aeSchemes.smalls;
    wxArrayString& m_aeSchemeCodings = m_aeSchemes.codings;
    wxArrayString& m_aeSchemeHints = m_aeSchemes.hints;
    wxArrayString& m_aeSchemeNotes = m_aeSchemes.notes;
    wxFont m_aeFont;
    int m_aeFontEncoding = 0;
    int m_aeCharset = 0;
    wxString m_aeFaceName;
    // Where a key's character goes: 0 nowhere, 1 capitals box, 2 smalls
    // box, 3 codes box, 4 column grid, 5 row grid.
    int m_inputTarget = 0;
    int m_selectedRow = 0;
    int m_selectedColumn = 0;
    long m_capitalsInsertion = 0;
    long m_smallsInsertion = 0;
    long m_codesInsertion = 0;
    wxWindow* m_projectDialog = nullptr;
    // Receives the alphabet at OK (the project dialog's hand-back); the
    // last accepted alphabet also stays in m_result.
    std::function<void(const EditedAlphabet&)> m_handBack;
    EditedAlphabet m_result;

    // ---- controls
    wxFlexGridSizer* m_aeTextSizer = nullptr;
    wxTextCtrl* m_aeCapitalsText = nullptr;
    wxTextCtrl* m_aeSmallsText = nullptr;
    wxTextCtrl* m_aeCodesText = nullptr;
    wxStaticText* m_aeCapitalsCount = nullptr;
    wxStaticText* m_aeSmallsCount = nullptr;
    wxStaticText* m_aeCodesCount = nullptr;
    wxTextCtrl* m_aeNotesText = nullptr;
    RowGrid* m_aeRowGrid = nullptr;
    ColumnGrid* m_aeColumnGrid = nullptr;
    wxPanel* m_aeLowerPanel = nullptr;
    wxButton* m_aeCellCharButton = nullptr;
    wxTextCtrl* m_aeCellCodesText = nullptr;
    wxStaticBitmap* m_aeCellLock = nullptr;
    wxTextCtrl* m_aeKnownAsText = nullptr;
    wxComboBox* m_aeBasedOnCombo = nullptr;
    wxTextCtrl* m_aeHintText = nullptr;
    wxPanel* m_aeKeypadPanel = nullptr;
    wxTextCtrl* m_aeEncodingText = nullptr;
    wxComboBox* m_aeRangeCombo = nullptr;
    wxTextCtrl* m_aeFaceNameText = nullptr;
    wxButton* m_aeFontButton = nullptr;
    wxButton* m_aeKeyCharButton = nullptr;
    wxTextCtrl* m_aeKeyCodeText = nullptr;
    wxStaticBitmap* m_aeKeyLock = nullptr;
    wxNotebook* m_aeKeypadNotebook = nullptr;
    std::unique_ptr<KeyPages> m_aeKeyButtons;
    wxGridCellAttr* m_rowCapitalAttr = nullptr;
    wxGridCellAttr* m_rowSmallAttr = nullptr;
    wxGridCellAttr* m_rowCodeAttr = nullptr;
    wxGridCellAttr* m_columnCapitalAttr = nullptr;
    wxGridCellAttr* m_columnSmallAttr = nullptr;
    wxGridCellAttr* m_columnCodeAttr = nullptr;

private:
    void initializeAlphabetEditor();
    wxPanel* CreateUpperPart(wxWindow* parent);
    wxPanel* CreateLowerPart(wxWindow* parent);
    wxPanel* CreateKeypadPanel(wxWindow* parent);
    void BindRuntimeHandlers();
    // The three boxes take the model's strings without text events.
    void ShowStrings();
    // Refills both grids and the counters.
    void RefreshViews();
    // The cell inspector for the text under the mouse, or the padlock.
    void InspectCell(wxGrid* grid, int row, int col, bool inspectable);
    void Message(const wxString& text);
    wxString KnownAsName() const;
};
