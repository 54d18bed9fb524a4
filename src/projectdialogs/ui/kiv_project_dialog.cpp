// The project dialog: construction, the control tree, the event table and
// the enabling rules.

#include "projectdialogs/ui/kiv_project_dialog.h"

#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filepicker.h>
#include <wx/fontpicker.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Builds the project dialog as three stacked bands, project, files and scanning rules, and decides
// which of its controls can be used. Each panel or row method makes one panel, stores the controls
// other methods need in members and returns the panel for its caller to place. Init must run
// before Create, or it would wipe the pointers just stored. The radio buttons for comments and
// references switch their fields on and off, and kivEnable turns the whole dialog into a view-only
// one. Cancel and the close box share two flags, m_fetching and m_applying, that decide what
// ending the dialog involves.
wxIMPLEMENT_DYNAMIC_CLASS(KivProjectDialog, wxDialog);

std::function<void(KivProjectDialog&)> KivProjectDialog::s_applyProgressProbe;

// These entries are searched before wxDialog's own, so the OK, Cancel and close handlers here
// replace its default behaviour unless they skip the event. A selection in the folder tree is
// matched by ID_PD_DIR_TREE_INNER, not by the ID_PD_DIR_TREE given to the directory control, since
// a tree event carries the id of the tree control that sends it.
wxBEGIN_EVENT_TABLE(KivProjectDialog, wxDialog)
    EVT_INIT_DIALOG(KivProjectDialog::OnInitDialog)
    EVT_WINDOW_CREATE(KivProjectDialog::OnCreate)
    EVT_CLOSE(KivProjectDialog::OnClose)
    EVT_BUTTON(ID_PD_SAVE, KivProjectDialog::OnButton13Ar3Click)
    EVT_BUTTON(wxID_CANCEL, KivProjectDialog::OnCancelClick)
    EVT_BUTTON(wxID_OK, KivProjectDialog::OnOkClick)
    EVT_BUTTON(ID_PD_SELECT_ALL, KivProjectDialog::OnButton3aClick)
    EVT_BUTTON(ID_PD_SELECT_NONE, KivProjectDialog::OnButton4aClick)
    EVT_LISTBOX_DCLICK(ID_PD_DIR_FILES, KivProjectDialog::OnListboxDoubleClicked)
    EVT_BUTTON(ID_PD_ADD_FILES, KivProjectDialog::OnButton16Click)
    EVT_BUTTON(ID_PD_URL, KivProjectDialog::OnSpdUrlButtonClick)
    EVT_BUTTON(ID_PD_SPIDER, KivProjectDialog::OnSpdSpiderButtonClick)
    EVT_DIRPICKER_CHANGED(ID_PD_DIR_PICKER, KivProjectDialog::OnSpdDirpickerctrlDirPickerChanged)
    EVT_TREE_SEL_CHANGED(ID_PD_DIR_TREE_INNER, KivProjectDialog::OnGenericdirctrlSelChanged)
    EVT_LIST_BEGIN_DRAG(ID_PD_FILES_LIST, KivProjectDialog::OnSpdListbox2BeginDrag)
    EVT_LIST_ITEM_ACTIVATED(ID_PD_FILES_LIST, KivProjectDialog::OnSpdListbox2ItemActivated)
    EVT_BUTTON(ID_PD_CLEAR, KivProjectDialog::OnSpdClearbuttonClick)
    EVT_BUTTON(ID_PD_EDIT_ALPHABET, KivProjectDialog::OnButton2a1Click)
    EVT_RADIOBUTTON(ID_PD_COMMENTS_OFF, KivProjectDialog::OnSpdRadiobutton13Selected)
    EVT_RADIOBUTTON(ID_PD_COMMENTS_ON, KivProjectDialog::OnSpdRadiobutton14Selected)
    EVT_RADIOBUTTON(ID_PD_REFERENCES_OFF, KivProjectDialog::OnRadiobuttonSelected)
    EVT_RADIOBUTTON(ID_PD_REFERENCES_ON, KivProjectDialog::OnRadiobutton1aSelected)
    EVT_BUTTON(ID_PD_REFERENCE_LETTER, KivProjectDialog::OnButtona1Click)
    EVT_COMBOBOX(ID_PD_ALPHABET_COMBO, KivProjectDialog::OnChoice2Selected)
    EVT_BUTTON(ID_PD_FONT_BUTTON, KivProjectDialog::OnSpdButton1Click)
    EVT_FONTPICKER_CHANGED(ID_PD_FONT_PICKER, KivProjectDialog::OnSpdFontpickerFontPickerChanged)
wxEND_EVENT_TABLE()

KivProjectDialog::KivProjectDialog()
{
    Init();
}

KivProjectDialog::KivProjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// m_projectFont is not freed: OnSpdButton1Click gets its font from wxTheFontList, which keeps
// ownership. The controls go with their parent windows.
KivProjectDialog::~KivProjectDialog() = default;

bool KivProjectDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Keeps command events that no handler here takes from climbing to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // SetSizeHints fits the dialog to the smallest size its controls need and makes that the
    // minimum, so the size argument does not last. It has to come after CreateControls, which sets
    // the sizer, and before Centre, which needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void KivProjectDialog::Init()
{
    m_projectPanel = m_filesPanel = m_rulesPanel = m_alphabetPanel = nullptr;
    m_titleText = m_projectPathText = m_capitalsText = m_smallsText = m_codesText = nullptr;
    m_commentBeginText = m_commentEndText = m_referenceBeginText = m_referenceEndText = nullptr;
    m_fontFaceText = m_endOfLineText = m_joinText = m_endHyphenText = m_encodingText = nullptr;
    m_saveButton = m_okButton = m_selectAllButton = m_selectNoneButton = m_addFilesButton = nullptr;
    m_clearButton = m_editAlphabetButton = m_referenceLetterButton = m_fontButton = nullptr;
    m_dirFilesList = nullptr;
    m_dirPicker = nullptr;
    m_dirTree = nullptr;
    m_filesList = nullptr;
    m_buildVocabularyCheck = nullptr;
    m_mergeCaseRadio = m_separateCaseRadio = nullptr;
    m_commentsOffRadio = m_commentsOnRadio = m_referencesOffRadio = m_referencesOnRadio = nullptr;
    m_progressText = m_referenceTextLabel = m_notesLabel = m_hintLabel = nullptr;
    m_progressGauge = nullptr;
    m_referenceBox = nullptr;
    m_alphabetCombo = nullptr;
    m_fontPicker = nullptr;
    m_projectFont = m_secondFont = nullptr;
    m_fontEncoding = m_secondEncoding = wxFONTENCODING_ISO8859_1;
    m_charset = 0;
    m_fixedWidthOnly = true;
}

MyFrame* KivProjectDialog::Frame() const
{
    // Looked up on each call instead of being stored. The cancel and close handlers use the result
    // without a null test, so the application's main frame must exist while a fetch runs.
    return wxGetApp().m_mainFrame;
}

void KivProjectDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Only the files panel has a proportion above 0, so extra height goes to its lists while the
    // other two bands keep theirs.
    top->Add(CreateProjectPanel(this), 0, wxGROW | wxALL, 5);
    top->Add(CreateFilesPanel(this), 1, wxGROW | wxALL, 5);
    top->Add(CreateRulesPanel(this), 0, wxGROW | wxALL, 5);
}

wxPanel* KivProjectDialog::CreateProjectPanel(wxWindow* parent)
{
    m_projectPanel = new wxPanel(parent, ID_PD_PROJECT_PANEL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_projectPanel->SetSizer(row);
    // Controls inside the frame are children of the static box, not of the panel, so kivEnable
    // reaches them by disabling the box.
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, m_projectPanel, _("Project"));
    row->Add(box, 1, wxGROW | wxALL, 5);
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Title:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_titleText = new wxTextCtrl(box->GetStaticBox(), ID_PD_TITLE, wxEmptyString, wxDefaultPosition, wxSize(100, -1));
    box->Add(m_titleText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_projectPathText = new wxTextCtrl(box->GetStaticBox(), ID_PD_PROJECT_PATH, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, wxTE_READONLY);
    box->Add(m_projectPathText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_saveButton = new wxButton(box->GetStaticBox(), ID_PD_SAVE, _("Save"));
    box->Add(m_saveButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Cancel has to be a direct child of the panel: inside the static box it would be switched off
    // along with the box in a view-only dialog.
    row->Add(new wxButton(m_projectPanel, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_okButton = new wxButton(m_projectPanel, wxID_OK, _("OK"));
    row->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return m_projectPanel;
}

wxPanel* KivProjectDialog::CreateFilesPanel(wxWindow* parent)
{
    m_filesPanel = new wxPanel(parent, ID_PD_FILES_PANEL);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    m_filesPanel->SetSizer(grid);
    // The sizer fills row by row, so the order of these calls sets the places: select and folder
    // panels on top, project items and options below.
    grid->Add(CreateSelectPanel(m_filesPanel), 1, wxGROW | wxALL, 5);
    grid->Add(CreateFolderPanel(m_filesPanel), 1, wxGROW | wxALL, 5);
    grid->Add(CreateItemsPanel(m_filesPanel), 1, wxGROW | wxALL, 5);
    grid->Add(CreateOptionsPanel(m_filesPanel), 1, wxGROW | wxALL, 5);
    return m_filesPanel;
}

wxPanel* KivProjectDialog::CreateSelectPanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_SELECT_PANEL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    column->Add(upper, 1, wxGROW);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, _("Select"));
    upper->Add(box, 0, wxALIGN_TOP | wxALL, 5);
    m_selectAllButton = new wxButton(box->GetStaticBox(), ID_PD_SELECT_ALL, _("All"));
    box->Add(m_selectAllButton, 0, wxALL, 5);
    m_selectNoneButton = new wxButton(box->GetStaticBox(), ID_PD_SELECT_NONE, _("None"));
    box->Add(m_selectNoneButton, 0, wxALL, 5);
    m_dirFilesList = new wxListBox(panel, ID_PD_DIR_FILES, wxDefaultPosition, wxSize(-1, 80), 0, nullptr,
                                   wxLB_EXTENDED);
    upper->Add(m_dirFilesList, 1, wxGROW | wxALL, 5);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    column->Add(lower, 0, wxGROW);
    m_addFilesButton = new wxButton(panel, ID_PD_ADD_FILES, _("Add selected files to the project"));
    lower->Add(m_addFilesButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // One entry holding three patterns, not three entries. It is selected below because a wxChoice
    // starts with nothing chosen.
    const wxString filters[] = {"*.ans;*.asc;*.txt"};
    auto* filter = new wxChoice(panel, ID_PD_FILTER, wxDefaultPosition, wxDefaultSize, 1, filters);
    filter->SetSelection(0);
    lower->Add(filter, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lower->Add(new wxButton(panel, ID_PD_URL, "URL"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lower->Add(new wxButton(panel, ID_PD_SPIDER, _("URL Spider")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return panel;
}

wxPanel* KivProjectDialog::CreateFolderPanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_FOLDER_PANEL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    m_dirPicker = new wxDirPickerCtrl(panel, ID_PD_DIR_PICKER, wxEmptyString, _("Select a folder"),
                                      wxDefaultPosition, wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    column->Add(m_dirPicker, 0, wxGROW | wxALL, 5);
    m_dirTree = new wxGenericDirCtrl(panel, ID_PD_DIR_TREE, wxEmptyString, wxDefaultPosition, wxSize(-1, 100),
                                     wxDIRCTRL_DIR_ONLY);
    column->Add(m_dirTree, 1, wxGROW | wxALL, 5);
    return panel;
}

wxPanel* KivProjectDialog::CreateItemsPanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_ITEMS_PANEL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, _("Files/URLs in the project"));
    column->Add(box, 1, wxGROW | wxALL, 5);
    m_filesList = new wxListView(box->GetStaticBox(), ID_PD_FILES_LIST, wxDefaultPosition, wxSize(-1, 80),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    m_filesList->AppendColumn("File/URL");
    m_filesList->AppendColumn("Encoding");
    FitFilesColumns();
    // Skipping the event lets the list's own size handling run as well; without it this handler
    // would use the event up. The captured dialog outlives the list, which is its descendant.
    m_filesList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter(&KivProjectDialog::FitFilesColumns);  // once the list has its new size
    });
    box->Add(m_filesList, 1, wxGROW | wxALL, 5);
    m_clearButton = new wxButton(box->GetStaticBox(), ID_PD_CLEAR, _("Clear"));
    // A hidden control takes no room in the sizer, so the list reaches down to the frame; showing
    // the button needs a new layout.
    m_clearButton->Hide();
    box->Add(m_clearButton, 0, wxALL, 5);
    return panel;
}

wxPanel* KivProjectDialog::CreateOptionsPanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_OPTIONS_PANEL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, wxEmptyString);
    column->Add(box, 1, wxGROW | wxALL, 5);
    wxWindow* in = box->GetStaticBox();
    m_buildVocabularyCheck = new wxCheckBox(in, ID_PD_BUILD_VOCABULARY, _("Build Vocabulary"));
    m_buildVocabularyCheck->SetValue(true);
    box->Add(m_buildVocabularyCheck, 0, wxALL, 5);
    box->AddSpacer(5);
    // wxRB_GROUP starts a group that the next radio button without the flag joins, so the two case
    // choices have to be created one after the other.
    m_mergeCaseRadio = new wxRadioButton(in, ID_PD_MERGE_CASE, _("Merge capital and small letters"),
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_mergeCaseRadio->SetValue(true);
    box->Add(m_mergeCaseRadio, 0, wxALL, 5);
    box->AddSpacer(5);
    m_separateCaseRadio = new wxRadioButton(in, ID_PD_SEPARATE_CASE, _("Separate by capitalization"));
    box->Add(m_separateCaseRadio, 0, wxALL, 5);
    // Takes up the spare height, which pushes the progress text and gauge to the bottom of the
    // frame.
    box->AddStretchSpacer();
    m_progressText = new wxStaticText(in, wxID_STATIC, wxEmptyString);
    box->Add(m_progressText, 0, wxGROW | wxALL, 5);
    // The range is 100, so a value is a percentage: 25 fills a quarter of the bar.
    m_progressGauge = new wxGauge(in, ID_PD_GAUGE, 100, wxDefaultPosition, wxSize(-1, 15), wxGA_HORIZONTAL);
    m_progressGauge->SetValue(0);
    box->Add(m_progressGauge, 0, wxGROW | wxALL, 5);
    return panel;
}

wxPanel* KivProjectDialog::CreateRulesPanel(wxWindow* parent)
{
    m_rulesPanel = new wxPanel(parent, ID_PD_RULES_PANEL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_rulesPanel->SetSizer(column);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, m_rulesPanel, _("Scanning rules"));
    column->Add(box, 1, wxGROW | wxALL, 5);
    box->Add(CreateAlphabetRow(box->GetStaticBox()), 0, wxGROW | wxALL, 5);
    box->Add(CreateSymbolsRow(box->GetStaticBox()), 0, wxGROW | wxALL, 5);
    return m_rulesPanel;
}

wxPanel* KivProjectDialog::CreateAlphabetRow(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_RULES_ROW);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(row);
    row->Add(new wxStaticText(panel, wxID_STATIC, _("Alphabet:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_alphabetPanel = new wxPanel(panel, ID_PD_ALPHABET_PANEL);
    auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
    grid->AddGrowableCol(1);
    m_alphabetPanel->SetSizer(grid);
    const std::pair<wxString, int> fields[] = {
        {_("Capital:"), ID_PD_CAPITALS}, {_("Small:"), ID_PD_SMALLS}, {_("Codes:"), ID_PD_CODES}};
    // Runs parallel to fields: index 1 gives the label "Small:", the id ID_PD_SMALLS and the
    // member m_smallsText. Reordering one array without the other would put a control into the
    // wrong member, and a fourth field needs the loop's limit and the grid's row count raised too.
    wxTextCtrl** targets[] = {&m_capitalsText, &m_smallsText, &m_codesText};
    for (size_t i = 0; i < 3; ++i) {
        grid->Add(new wxStaticText(m_alphabetPanel, wxID_STATIC, fields[i].first), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 2);
        *targets[i] = new wxTextCtrl(m_alphabetPanel, fields[i].second, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxTE_READONLY);
        grid->Add(*targets[i], 1, wxGROW | wxALL, 2);
    }
    row->Add(m_alphabetPanel, 1, wxGROW | wxALL, 5);
    m_editAlphabetButton = new wxButton(panel, ID_PD_EDIT_ALPHABET, _("Edit"));
    row->Add(m_editAlphabetButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return panel;
}

wxPanel* KivProjectDialog::CreateSymbolsRow(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_RULES_ROW);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    column->Add(upper, 0, wxGROW);
    // A label column and a control column, shared by the comment and reference rows so that both
    // labels line up.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    upper->Add(grid, 0, wxALIGN_TOP | wxALL, 0);

    // Comments: "none" or on, with the two delimiters.
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("Comments:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* comments = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(comments, 0, wxALIGN_CENTER_VERTICAL);
    // A panel of its own, with wxRB_GROUP on the first button, keeps this pair apart from the
    // reference pair below, so choosing in one does not clear the other.
    auto* commentRadios = new wxPanel(panel, ID_PD_COMMENTS_PANEL);
    auto* commentRow = new wxBoxSizer(wxHORIZONTAL);
    commentRadios->SetSizer(commentRow);
    m_commentsOffRadio = new wxRadioButton(commentRadios, ID_PD_COMMENTS_OFF, _("none"), wxDefaultPosition,
                                           wxDefaultSize, wxRB_GROUP);
    m_commentsOffRadio->SetValue(true);
    commentRow->Add(m_commentsOffRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_commentsOnRadio = new wxRadioButton(commentRadios, ID_PD_COMMENTS_ON, wxEmptyString);
    commentRow->Add(m_commentsOnRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    comments->Add(commentRadios, 0, wxALIGN_CENTER_VERTICAL);
    // The delimiters are filled in from the start and stay in the fields while comments are off;
    // EnableComments changes only whether they can be edited.
    m_commentBeginText = new wxTextCtrl(panel, ID_PD_COMMENT_BEGIN, "((", wxDefaultPosition, wxSize(27, -1));
    comments->Add(m_commentBeginText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_commentEndText = new wxTextCtrl(panel, ID_PD_COMMENT_END, "))", wxDefaultPosition, wxSize(27, -1));
    comments->Add(m_commentEndText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // References: "none" or "type1", with the pattern begin, letter, text, end.
    grid->Add(new wxStaticText(panel, wxID_STATIC, _("References:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* references = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(references, 0, wxALIGN_CENTER_VERTICAL);
    auto* referenceRadios = new wxPanel(panel, ID_PD_REFERENCES_PANEL);
    auto* referenceRow = new wxBoxSizer(wxHORIZONTAL);
    referenceRadios->SetSizer(referenceRow);
    m_referencesOffRadio = new wxRadioButton(referenceRadios, ID_PD_REFERENCES_OFF, _("none"), wxDefaultPosition,
                                             wxDefaultSize, wxRB_GROUP);
    m_referencesOffRadio->SetValue(true);
    referenceRow->Add(m_referencesOffRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_referencesOnRadio = new wxRadioButton(referenceRadios, ID_PD_REFERENCES_ON, _("type1"));
    referenceRow->Add(m_referencesOnRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    references->Add(referenceRadios, 0, wxALIGN_CENTER_VERTICAL);
    auto* pattern = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxEmptyString);
    // Becomes the parent of the pattern controls, so disabling it blocks them as well.
    m_referenceBox = pattern->GetStaticBox();
    references->Add(pattern, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_referenceBeginText = new wxTextCtrl(m_referenceBox, ID_PD_REFERENCE_BEGIN, "<", wxDefaultPosition,
                                          wxSize(25, -1));
    pattern->Add(m_referenceBeginText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_referenceLetterButton = new wxButton(m_referenceBox, ID_PD_REFERENCE_LETTER, _("Letter"));
    pattern->Add(m_referenceLetterButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_referenceTextLabel = new wxStaticText(m_referenceBox, wxID_STATIC, _("text"));
    pattern->Add(m_referenceTextLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_referenceEndText = new wxTextCtrl(m_referenceBox, ID_PD_REFERENCE_END, ">", wxDefaultPosition,
                                        wxSize(25, -1));
    pattern->Add(m_referenceEndText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    upper->Add(CreateSchemePanel(panel), 1, wxGROW | wxALL, 0);

    // The symbol row.
    auto* symbols = new wxBoxSizer(wxHORIZONTAL);
    column->Add(symbols, 0, wxGROW);
    const std::pair<wxString, int> fields[] = {
        {_("End of Line:"), ID_PD_END_OF_LINE}, {_("Join:"), ID_PD_JOIN}, {_("End Hyphen:"), ID_PD_END_HYPHEN}};
    wxTextCtrl** targets[] = {&m_endOfLineText, &m_joinText, &m_endHyphenText};
    for (size_t i = 0; i < 3; ++i) {
        symbols->Add(new wxStaticText(panel, wxID_STATIC, fields[i].first), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *targets[i] = new wxTextCtrl(panel, fields[i].second, wxEmptyString, wxDefaultPosition, wxSize(25, -1));
        symbols->Add(*targets[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    m_encodingText = new wxTextCtrl(panel, ID_PD_ENCODING_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY | wxNO_BORDER);
    // Hidden, yet still written: OnSpdButton1Click puts the encoding's description here.
    m_encodingText->Hide();
    symbols->Add(m_encodingText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // These calls use the controls made above, so they come last, and they match the two "none"
    // buttons ticked at the start.
    EnableComments(false);
    EnableReferences(false);
    // EnableReferences(false) also switched off the frame and its label; these two are switched on
    // again so they look normal when the dialog opens. The begin, letter and end controls stay off
    // because each was disabled in its own right, not just through the frame. The order matters:
    // placed before the call above, these lines would have no effect.
    m_referenceBox->Enable();
    m_referenceTextLabel->Enable();
    return panel;
}

wxPanel* KivProjectDialog::CreateSchemePanel(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, ID_PD_SCHEME_PANEL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    column->Add(first, 0, wxGROW);
    // The alphabet's notes take the room the row leaves them, never more: a
    // long note ends in an ellipsis rather than widening the dialog.
    m_notesLabel = new wxStaticText(panel, ID_PD_NOTES, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // The least width the label can shrink to: with a proportion of 1 it widens with the row, but
    // its text does not set the width. FromDIP scales the value, so 100 becomes 200 pixels at 200%
    // on platforms that work in physical pixels.
    m_notesLabel->SetMinSize(wxSize(FromDIP(100), -1));
    first->Add(m_notesLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    first->Add(new wxStaticText(panel, wxID_STATIC, _("Alphabet:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Starts without entries and takes no typed text, so a choice can only come from entries added
    // later.
    m_alphabetCombo = new wxComboBox(panel, ID_PD_ALPHABET_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     0, nullptr, wxCB_READONLY);
    first->Add(m_alphabetCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    column->Add(second, 0, wxGROW);
    m_hintLabel = new wxStaticText(panel, ID_PD_HINT, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                   wxBORDER_NONE | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    second->Add(m_hintLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fontFaceText = new wxTextCtrl(panel, ID_PD_FONT_FACE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY | wxTE_RIGHT);
    // Hidden but in use: OnSpdButton1Click reads the face from here to set up the font dialog and
    // writes the new one back.
    m_fontFaceText->Hide();
    m_fontFaceText->Disable();
    second->Add(m_fontFaceText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fontButton = new wxButton(panel, ID_PD_FONT_BUTTON, _("Font"));
    m_fontButton->Hide();
    m_fontButton->Disable();
    second->Add(m_fontButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fontPicker = new wxFontPickerCtrl(panel, ID_PD_FONT_PICKER,
                                        wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
                                        wxDefaultPosition, wxDefaultSize, wxFNTP_DEFAULT_STYLE);
    second->Add(m_fontPicker, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return panel;
}

wxBitmap KivProjectDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon KivProjectDialog::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

// ---------------------------------------------------------------- enabling

void KivProjectDialog::EnableComments(bool on)
{
    // Must not be called before CreateSymbolsRow has made both fields, as the pointers are null
    // until then.
    m_commentBeginText->Enable(on);
    m_commentEndText->Enable(on);
}

void KivProjectDialog::EnableReferences(bool on)
{
    // The list's element type is spelled out because the pointers have different classes. A
    // disabled frame already blocks its children, but each child also gets its own state, which
    // CreateSymbolsRow relies on when it enables the frame again.
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_referenceBox, m_referenceBeginText, m_referenceLetterButton,
                                                         m_referenceTextLabel, m_referenceEndText})
        w->Enable(on);
}

// The project panel is handled child by child because a disabled panel would block Cancel too; the
// other two panels are switched as a whole. Their controls keep their own states underneath: with
// comments set to "none", the delimiter fields are still off after kivEnable(false) and then
// kivEnable(true). The direct children of the project panel have no such memory, so OK comes back
// enabled whatever it was before.
void KivProjectDialog::kivEnable(bool enable)
{
    // A view-only dialog keeps its way out: Cancel, named Close, stays
    // enabled, and Escape clicks it.
    for (wxWindow* child : m_projectPanel->GetChildren())
        child->Enable(enable || child->GetId() == wxID_CANCEL);
    m_filesPanel->Enable(enable);
    m_rulesPanel->Enable(enable);
    if (wxWindow* cancel = m_projectPanel->FindWindow(wxID_CANCEL)) {
        cancel->SetLabel(enable ? _("Cancel") : _("Close"));
        // The control that had the focus may just have been disabled; moving the focus here keeps
        // the dialog usable from the keyboard.
        if (!enable)
            cancel->SetFocus();
    }
    // The new label can need a different button width, so the row is laid out again.
    m_projectPanel->Layout();
}

void KivProjectDialog::OnSpdRadiobutton13Selected(wxCommandEvent& event)
{
    // A radio button sends this event when it becomes selected, so each button of the pair has its
    // own handler with a fixed value.
    EnableComments(false);
    event.Skip();
}

void KivProjectDialog::OnSpdRadiobutton14Selected(wxCommandEvent& event)
{
    EnableComments(true);
    event.Skip();
}

void KivProjectDialog::OnRadiobuttonSelected(wxCommandEvent& /*event*/)
{
    EnableReferences(false);
}

void KivProjectDialog::OnRadiobutton1aSelected(wxCommandEvent& event)
{
    EnableReferences(true);
    event.Skip();
}

// ---------------------------------------------------------------- lifecycle

void KivProjectDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // The list takes ownership of the drop target and frees the previous one, so running this
    // again on a later show leaks nothing.
    m_filesList->SetDropTarget(new DnDText(m_filesList));
    event.Skip();
}

void KivProjectDialog::OnCreate(wxWindowCreateEvent& event)
{
    // Create events climb from the child controls as well, so this runs for them too; the passed
    // event tells which window it is about.
    TakeMainWindowFont(*this, event);
}

void KivProjectDialog::OnCancelClick(wxCommandEvent& /*event*/)
{
    // Only raises a flag and goes on at once; it does not wait for the fetch to end.
    if (m_fetching)
        Frame()->m_stopRequested = true;
    // While an apply runs the dialog stays open and the click has no further effect; if a fetch
    // runs at the same time, its stop request has already been made above.
    if (m_applying)
        return;
    EndModal(wxID_CANCEL);
}

// The close box ends the run as Cancel does, except while an apply runs
// (a fetch of the spider is stopped first).
void KivProjectDialog::OnClose(wxCloseEvent& event)
{
    if (m_fetching)
        Frame()->m_stopRequested = true;
    // A forced close cannot be vetoed: CanVeto is then false and the close goes ahead even during
    // an apply.
    if (m_applying && event.CanVeto()) {
        event.Veto();
        return;
    }
    // EndModal makes ShowModal return and leaves the dialog object to its owner; it is valid only
    // for a modal dialog, so otherwise the event is passed on to wxDialog's own close handling.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        event.Skip();
}
