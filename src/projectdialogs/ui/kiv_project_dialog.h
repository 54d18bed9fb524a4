#pragma once
// KivProjectDialog: the modal dialog in which a user defines a project (its
// title, texts and web pages, alphabet, scanning rules and font) and which
// makes it the main window's current project.

#include "project/project.h"
#include "projectdialogs/project_dialog_logic.h"

#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/fontenc.h>

#include <functional>

class MyFrame;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxFontPickerCtrl;
class wxFontPickerEvent;
class wxGauge;
class wxGenericDirCtrl;
class wxListBox;
class wxListEvent;
class wxListView;
class wxPanel;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeEvent;

// Window ids of the project dialog.
enum {
    ID_PD_DIR_PICKER = 12000,
    ID_PD_PROJECT_PANEL = 12001,
    ID_PD_TITLE = 12002,
    ID_PD_PROJECT_PATH = 12003,
    ID_PD_SAVE = 12004,
    ID_PD_FILES_PANEL = 12005,
    ID_PD_SELECT_PANEL = 12006,
    ID_PD_SELECT_ALL = 12007,
    ID_PD_SELECT_NONE = 12008,
    ID_PD_DIR_FILES = 12009,
    ID_PD_ADD_FILES = 12010,
    ID_PD_FILTER = 12011,
    ID_PD_FOLDER_PANEL = 12012,
    ID_PD_FONT_PICKER = 12013,
    ID_PD_CLEAR = 12014,
    ID_PD_DIR_TREE = 12015,
    ID_PD_ITEMS_PANEL = 12016,
    ID_PD_FILES_LIST = 12017,
    ID_PD_OPTIONS_PANEL = 12018,
    ID_PD_BUILD_VOCABULARY = 12019,
    ID_PD_MERGE_CASE = 12020,
    ID_PD_SEPARATE_CASE = 12021,
    ID_PD_GAUGE = 12022,
    ID_PD_RULES_PANEL = 12023,
    ID_PD_RULES_ROW = 12024,
    ID_PD_ALPHABET_PANEL = 12025,
    ID_PD_CAPITALS = 12026,
    ID_PD_SMALLS = 12027,
    ID_PD_CODES = 12028,
    ID_PD_EDIT_ALPHABET = 12030,
    ID_PD_COMMENTS_OFF = 12031,
    ID_PD_COMMENTS_ON = 12032,
    ID_PD_COMMENT_BEGIN = 12033,
    ID_PD_COMMENT_END = 12034,
    ID_PD_SCHEME_PANEL = 12035,
    ID_PD_ALPHABET_COMBO = 12036,
    ID_PD_COMMENTS_PANEL = 12037,
    ID_PD_REFERENCES_OFF = 12038,
    ID_PD_REFERENCES_ON = 12039,
    ID_PD_REFERENCE_BEGIN = 12040,
    ID_PD_REFERENCE_LETTER = 12041,
    ID_PD_REFERENCE_END = 12042,
    ID_PD_FONT_FACE = 12043,
    ID_PD_FONT_BUTTON = 12044,
    ID_PD_ENCODING_TEXT = 12045,
    ID_PD_REFERENCES_PANEL = 12046,
    ID_PD_END_OF_LINE = 12047,
    ID_PD_JOIN = 12048,
    ID_PD_END_HYPHEN = 12049,
    ID_PD_HINT = 12050,
    ID_PD_URL = 12051,
    ID_PD_SPIDER = 12052,
    ID_PD_NOTES = 12053,
    ID_PD_DIR_TREE_INNER = 7000
};

// Moves a row of the project's item list to where it is dropped.
class DnDText : public wxTextDropTarget {
public:
    explicit DnDText(wxListView* list) : m_list(list) {}
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

    wxListView* m_list;
};

struct WebFetch;

class KivProjectDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(KivProjectDialog);
    wxDECLARE_EVENT_TABLE();

public:
    KivProjectDialog();
    KivProjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~KivProjectDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // ---- settings exchange (project_dialog_settings.cpp)
    // Fills the dialog with a new project's defaults; `newProject` says
    // whether OK defines a new project (true) or edits the current one.
    void SetDefault(bool newProject);
    void SetUp(const wxString& title);
    void SetValues(wxString capitals, wxString smalls, wxString codings);
    void Setffont(const wxFont& font, wxFontEncoding encoding);
    void SetUpd(project& p);
    void FillArrayString(wxArrayString names, wxArrayString capitals, wxArrayString smalls,
                         wxArrayString codings, wxArrayString hints, wxArrayString notes);
    bool Add1arraystring(wxString name, wxString capitals, wxString smalls, wxString codings, wxString hint,
                         wxString notes);
    // Fills the alphabet choice with the scheme names and selects the first
    // equal to `name` (letter case ignored), else the first; its index or -1.
    int FillAlphabetCombo(const wxString& name);
    // Enables or disables the three panels. View-only (false) leaves only
    // Cancel, then named Close.
    void kivEnable(bool enable);

    // ---- input locations (project_dialog_files.cpp)
    // The files list's columns fitted to their texts and the list's width.
    void FitFilesColumns();
    void filesencAppendToList(wxString name, wxString encoding);
    // Each name not listed yet, in the order given, with its encoding (asked
    // for when empty); a name listed already is passed over.
    void filesencAppendAll(const wxArrayString& names, const wxArrayString& encodings);
    wxString ChooseEncodeing(wxString path);
    void filesencDisplay(wxArrayString names, wxArrayString encodings);
    void TextChange(wxString folder);

    // ---- applying and saving (project_dialog_apply.cpp)
    bool Validate() override;
    // Applies the dialog to `p` (always the main window's current project).
    // False, with `p` untouched and the dialog open, when the alphabet
    // cannot be compiled or an apply is already running. `saveWithoutAsking`
    // and a file that cannot be written: applied without a file (the path
    // field empty), to be undone by the caller; the Collocations page keeps
    // its result.
    bool doOk(project& p, bool askSave, bool saveWithoutAsking, int fontForm);
    bool SaveProject(project& p, wxString path, int fontForm);
    bool SaveProjectZip(project& p, wxString path, int fontForm);
    // The dialog's values as the apply step writes them.
    ProjectDialogValues DialogValues() const;
    // The save dialog of OK's question and of the Save button: the chosen
    // path, empty when cancelled.
    // `withScripts`: also offer saving as a script ("*.kvx").
    wxString ChooseProjectFile(bool withScripts = false);
    bool IsApplying() const { return m_applying; }
    // The spider's start page into `fetch`; false with the reason in
    // `error`, which is empty when the user stopped the fetch.
    bool FetchSpiderPage(const wxString& start, WebFetch& fetch, wxString& error);

    // ---- event handlers
    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnButton13Ar3Click(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnButton3aClick(wxCommandEvent& event);
    void OnButton4aClick(wxCommandEvent& event);
    void OnListboxDoubleClicked(wxCommandEvent& event);
    void OnButton16Click(wxCommandEvent& event);
    void OnSpdUrlButtonClick(wxCommandEvent& event);
    void OnSpdSpiderButtonClick(wxCommandEvent& event);
    void OnSpdDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event);
    void OnGenericdirctrlSelChanged(wxTreeEvent& event);
    void OnSpdListbox2BeginDrag(wxListEvent& event);
    void OnSpdListbox2ItemActivated(wxListEvent& event);
    void OnSpdClearbuttonClick(wxCommandEvent& event);
    void OnButton2a1Click(wxCommandEvent& event);
    void OnSpdRadiobutton13Selected(wxCommandEvent& event);
    void OnSpdRadiobutton14Selected(wxCommandEvent& event);
    void OnRadiobuttonSelected(wxCommandEvent& event);
    void OnRadiobutton1aSelected(wxCommandEvent& event);
    void OnButtona1Click(wxCommandEvent& event);
    void OnChoice2Selected(wxCommandEvent& event);
    void OnSpdButton1Click(wxCommandEvent& event);
    void OnSpdFontpickerFontPickerChanged(wxFontPickerEvent& event);

    // ---- controls
    wxPanel* m_projectPanel;
    wxTextCtrl* m_titleText;
    wxTextCtrl* m_projectPathText;
    wxButton* m_saveButton;
    wxButton* m_okButton;
    wxPanel* m_filesPanel;
    wxButton* m_selectAllButton;
    wxButton* m_selectNoneButton;
    wxListBox* m_dirFilesList;
    wxButton* m_addFilesButton;
    wxDirPickerCtrl* m_dirPicker;
    wxGenericDirCtrl* m_dirTree;
    wxListView* m_filesList;
    wxButton* m_clearButton;
    wxCheckBox* m_buildVocabularyCheck;
    wxRadioButton* m_mergeCaseRadio;
    wxRadioButton* m_separateCaseRadio;
    wxStaticText* m_progressText;
    wxGauge* m_progressGauge;
    wxPanel* m_rulesPanel;
    wxPanel* m_alphabetPanel;
    wxTextCtrl* m_capitalsText;
    wxTextCtrl* m_smallsText;
    wxTextCtrl* m_codesText;
    wxButton* m_editAlphabetButton;
    wxRadioButton* m_commentsOffRadio;
    wxRadioButton* m_commentsOnRadio;
    wxTextCtrl* m_commentBeginText;
    wxTextCtrl* m_commentEndText;
    wxRadioButton* m_referencesOffRadio;
    wxRadioButton* m_referencesOnRadio;
    wxStaticBox* m_referenceBox;
    wxTextCtrl* m_referenceBeginText;
    wxButton* m_referenceLetterButton;
    wxStaticText* m_referenceTextLabel;
    wxTextCtrl* m_referenceEndText;
    wxStaticText* m_notesLabel;
    wxComboBox* m_alphabetCombo;
    wxStaticText* m_hintLabel;
    wxTextCtrl* m_fontFaceText;
    wxButton* m_fontButton;
    wxFontPickerCtrl* m_fontPicker;
    wxTextCtrl* m_endOfLineText;
    wxTextCtrl* m_joinText;
    wxTextCtrl* m_endHyphenText;
    wxTextCtrl* m_encodingText;

    // ---- state
    wxString m_defaultEncoding;
    wxString m_currentCapitals, m_currentSmalls, m_currentCodings;
    wxArrayString m_knownAlphabetNames, m_knownAlphabetCapitals, m_knownAlphabetSmalls,
        m_knownAlphabetCodings, m_knownAlphabetHints, m_knownAlphabetNotes;
    wxFont* m_projectFont;
    int m_fontEncoding;
    int m_charset;
    wxString m_fontFaceName;
    wxFont* m_secondFont;
    wxString m_secondFaceName;
    int m_secondEncoding;
    bool m_fixedWidthOnly;
    // The reference letters' value and meaning texts, 'A' to 'Z', edited
    // here and written into the project only when it is applied.
    wxString m_referenceValues[26];
    wxString m_referenceMeanings[26];

    // The passes over every row of the files list: the set of the names
    // listed (built by each addition) and the fit of the columns. An
    // addition of any number of names makes one of each.
    struct RowPasses {
        long listedSets = 0;
        long columnFits = 0;
    };
    RowPasses m_filesListPasses;

    // Called on every progress step of the vocabulary pass (tests use it to
    // act while an apply runs).
    static std::function<void(KivProjectDialog&)> s_applyProgressProbe;

private:
    MyFrame* Frame() const;
    // Pieces of CreateControls.
    wxPanel* CreateProjectPanel(wxWindow* parent);
    wxPanel* CreateFilesPanel(wxWindow* parent);
    wxPanel* CreateSelectPanel(wxWindow* parent);
    wxPanel* CreateFolderPanel(wxWindow* parent);
    wxPanel* CreateItemsPanel(wxWindow* parent);
    wxPanel* CreateOptionsPanel(wxWindow* parent);
    wxPanel* CreateRulesPanel(wxWindow* parent);
    wxPanel* CreateAlphabetRow(wxWindow* parent);
    wxPanel* CreateSymbolsRow(wxWindow* parent);
    wxPanel* CreateSchemePanel(wxWindow* parent);
    void EnableComments(bool on);
    void EnableReferences(bool on);
    // Adds the files selected in the folder list (all when `rows` is empty).
    void AddFolderFiles(const wxArrayInt& rows);
    wxString SelectedFolder() const;
    // Apply steps.
    void SetApplying(bool applying);
    bool ApplyToProject(project& p);
    void ShowApplied(const project& p);
    void OfferToSave(project& p, int fontForm);
    void TakeCensusOthers(project& p);

    bool m_applying = false;
    // The spider's page is being fetched: Cancel stops the fetch instead
    // of closing the dialog (OK, Save and the spider wait, as m_applying is
    // set too).
    bool m_fetching = false;
    bool m_panelsEnabled[3] = {true, true, true};
    // OK defines a new project; false when it edits the current one, whose
    // vocabulary then stays when "Build Vocabulary" is off.
    bool m_definesNewProject = true;
};
