// The alphabet editor's construction, its views (grids, counters, fonts),
// the key pages and the two inspectors.

#include "alphabet/ui/alphabet_editor.h"

#include "alphabet/ui/key_pages.h"
#include "alphabet/ui/key_widgets.h"
#include "app/ui/app_bitmaps.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fontmap.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(AlphabetEditorDialog, wxDialog);

// Command events such as text, button and cell events travel up from the controls, so the dialog
// can catch them here by id. Focus and mouse motion events do not travel up, so
// BindRuntimeHandlers ties those to the windows themselves.
wxBEGIN_EVENT_TABLE(AlphabetEditorDialog, wxDialog)
    EVT_INIT_DIALOG(AlphabetEditorDialog::OnInitDialog)
    EVT_WINDOW_CREATE(AlphabetEditorDialog::OnCreate)
    EVT_TEXT(ID_AE_CAPITALS_TEXT, AlphabetEditorDialog::OnAeTextctrl7TextUpdated)
    EVT_TEXT(ID_AE_SMALLS_TEXT, AlphabetEditorDialog::OnAeTextctrl8_AR2TextUpdated)
    EVT_TEXT(ID_AE_CODES_TEXT, AlphabetEditorDialog::OnAeTextctrl11TextUpdated)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_AE_ROW_GRID, AlphabetEditorDialog::OnGridaCellLeftClick)
    EVT_GRID_CMD_CELL_CHANGED(ID_AE_ROW_GRID, AlphabetEditorDialog::OnGridaCellChanged)
    EVT_BUTTON(wxID_OK, AlphabetEditorDialog::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, AlphabetEditorDialog::OnCancelClick)
    EVT_BUTTON(ID_AE_SAVE, AlphabetEditorDialog::OnSaveButton1Click)
    EVT_BUTTON(ID_AE_OPEN, AlphabetEditorDialog::OnOpenButtonClick)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_AE_COLUMN_GRID, AlphabetEditorDialog::OnGrid1aCellLeftClick)
    EVT_GRID_CMD_CELL_CHANGED(ID_AE_COLUMN_GRID, AlphabetEditorDialog::OnGrid1aCellChanged)
    EVT_COMBOBOX(ID_AE_BASED_ON, AlphabetEditorDialog::OnChoiceaSelected)
    EVT_COMBOBOX(ID_AE_RANGE, AlphabetEditorDialog::OnComboboxSelected)
    EVT_BUTTON(ID_AE_FONT, AlphabetEditorDialog::OnButton8aClick)
    EVT_BUTTON(ID_AE_KEY_CHAR, AlphabetEditorDialog::OnAeButton9Click)
wxEND_EVENT_TABLE()

namespace {

// Dereferences the main window without a test, so it may only be called once that window exists.
// Create tests the pointer first; initializeAlphabetEditor, aeSetffont and the key page code rely
// on it.
MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// The rich edit style matters under Windows only; other platforms ignore it.
constexpr int kRich = wxTE_RICH2;

}  // namespace

// The dynamic class macro above needs a constructor without arguments. An object made this way has
// no controls: Create must run first and initializeAlphabetEditor after it, as the other
// constructor does.
AlphabetEditorDialog::AlphabetEditorDialog()
{
    Init();
}

// The order is fixed: Create makes the controls, and initializeAlphabetEditor then sets
// validators, grid attributes and key pages on them, so it would meet missing controls if it came
// first.
AlphabetEditorDialog::AlphabetEditorDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    m_projectDialog = parent;
    initializeAlphabetEditor();
}

// This body runs before the base class destroys the child windows, so the grids and the notebook
// still exist here.
AlphabetEditorDialog::~AlphabetEditorDialog()
{
    m_aeSchemes.clear();
    m_aeKeyButtons.reset();  // the keys go before the windows they call
    m_projectDialog = nullptr;
    // Gives back the dialog's own reference to each attribute. The grids hold a second one, taken
    // in SetupG and SetupGrid, so the attributes live on until the grids are gone. Attributes
    // never made are skipped.
    for (wxGridCellAttr* attr : {m_rowCapitalAttr, m_rowSmallAttr, m_rowCodeAttr, m_columnCapitalAttr,
                                 m_columnSmallAttr, m_columnCodeAttr})
        if (attr)
            attr->DecRef();
}

void AlphabetEditorDialog::Init()
{
    choices1.clear();
    m_codeCharacters.clear();
    m_inputTarget = 0;
}

bool AlphabetEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // Stops command events at this dialog, so that text and button events from the editor do not
    // travel on into the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    if (wxGetApp().m_mainFrame)  // the controls made next inherit it
        SetFont(Frame().GetFont());
    CreateControls();
    // Fits the dialog to its controls and makes that its smallest size. It comes before Centre,
    // which needs the final size to place the window.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// The upper part has proportion 0 and keeps its height; the lower part has proportion 1 and takes
// the extra height when the dialog grows.
void AlphabetEditorDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(CreateUpperPart(this), 0, wxEXPAND | wxALL, 2);
    column->Add(CreateLowerPart(this), 1, wxEXPAND | wxALL, 2);
    // The encoding box is made in CreateKeypadPanel and stays hidden, but initializeAlphabetEditor
    // and aeSetffont still write to it, so it must exist.
    m_aeEncodingText->Hide();
    // Comes last because it binds to text boxes and grids that the two parts above have just made.
    BindRuntimeHandlers();
}

// Builds the notebook with the three strings on one page and the row grid on the other, with the
// button column beside it. Windows inside the group take the static box as their parent, as the
// sizer's GetStaticBox intends.
wxPanel* AlphabetEditorDialog::CreateUpperPart(wxWindow* parent)
{
    auto* top = new wxPanel(parent, 11128, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, top, _("Alphabet"));
    top->SetSizer(box);
    auto* book = new wxNotebook(box->GetStaticBox(), 10017, wxDefaultPosition, wxSize(300, -1));
    box->Add(book, 1, wxEXPAND | wxALL, 3);

    auto* first = new wxPanel(book, 13318, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* firstColumn = new wxBoxSizer(wxVERTICAL);
    first->SetSizer(firstColumn);
    m_aeTextSizer = new wxFlexGridSizer(3, 3, 0, 0);
    m_aeTextSizer->AddGrowableCol(1);
    firstColumn->Add(m_aeTextSizer, 0, wxEXPAND, 0);
    // Adds one line of the three-column sizer: label, text box, counter. The sizer fills from left
    // to right, so the three Add calls must keep this order for the growable column 1 to be the
    // text box. The new controls are handed back through the reference parameters.
    auto row = [&](int labelId, const wxString& label, int textId, int countId, wxTextCtrl*& text,
                   wxStaticText*& count) {
        m_aeTextSizer->Add(new wxStaticText(first, labelId, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
        text = new wxTextCtrl(first, textId, wxEmptyString, wxDefaultPosition, wxDefaultSize, kRich);
        m_aeTextSizer->Add(text, 1, wxEXPAND | wxALL, 3);
        // The text is a placeholder until CountSymbols writes the first count.
        count = new wxStaticText(first, countId, _("Static text"));
        m_aeTextSizer->Add(count, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    };
    row(10091, " " + _("Capital") + ":", ID_AE_CAPITALS_TEXT, 10139, m_aeCapitalsText, m_aeCapitalsCount);
    row(10160, _("Small:"), ID_AE_SMALLS_TEXT, 10140, m_aeSmallsText, m_aeSmallsCount);
    row(10161, _("Codes:"), ID_AE_CODES_TEXT, 10141, m_aeCodesText, m_aeCodesCount);
    auto* notesLine = new wxBoxSizer(wxHORIZONTAL);
    firstColumn->Add(notesLine, 0, wxEXPAND, 0);
    notesLine->Add(new wxStaticText(first, wxID_STATIC, _("Notes") + ": "), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeNotesText = new wxTextCtrl(first, 10000, wxEmptyString, wxDefaultPosition, wxDefaultSize, kRich);
    notesLine->Add(m_aeNotesText, 1, wxEXPAND | wxALL, 3);
    book->AddPage(first, "abc");

    auto* second = new wxPanel(book, 13424, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* secondSizer = new wxBoxSizer(wxVERTICAL);
    second->SetSizer(secondSizer);
    m_aeRowGrid = new RowGrid(second, ID_AE_ROW_GRID, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxSUNKEN_BORDER);
    m_aeRowGrid->SetDefaultColSize(50);
    m_aeRowGrid->SetDefaultRowSize(21);
    // The header starts without height; CountSymbols later gives it the height the three rows
    // leave free.
    m_aeRowGrid->SetColLabelSize(0);
    m_aeRowGrid->SetRowLabelSize(50);
    // 256 columns are only the starting size. gFill appends more when there are more entries, and
    // blanks those beyond the last entry.
    m_aeRowGrid->CreateGrid(3, 256, wxGrid::wxGridSelectCells);
    secondSizer->Add(m_aeRowGrid, 1, wxEXPAND, 0);
    book->AddPage(second, "a|b|c");

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    box->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto addButton = [&](int id, const wxString& label) {
        auto* button = new wxButton(box->GetStaticBox(), id, label);
        buttons->Add(button, 0, wxEXPAND | wxALL, 2);
        return button;
    };
    addButton(wxID_OK, _("OK"));
    addButton(wxID_CANCEL, _("Cancel"));
    buttons->Add(5, 5, 0, 0, 0);
    addButton(wxID_PRINT, _("&Print"))->Hide();  // the editor prints nothing
    addButton(ID_AE_SAVE, _("Save"));
    addButton(ID_AE_OPEN, _("Open"));
    return top;
}

// Builds the cell inspector and the column grid on the left, and the names, the hint and the
// keypad on the right. Column 1 of the sizer is growable, so extra width goes to the right side.
wxPanel* AlphabetEditorDialog::CreateLowerPart(wxWindow* parent)
{
    m_aeLowerPanel = new wxPanel(parent, 11138, wxDefaultPosition, wxSize(-1, 700), wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(1);
    m_aeLowerPanel->SetSizer(grid);

    auto* left = new wxPanel(m_aeLowerPanel, 10010, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    left->SetSizer(leftColumn);
    auto* inspector = new wxBoxSizer(wxHORIZONTAL);
    leftColumn->Add(inspector, 0, wxEXPAND, 0);
    m_aeCellCharButton = new wxButton(left, 12400, " ", wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    inspector->Add(m_aeCellCharButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeCellCodesText = new wxTextCtrl(left, 10002, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       kRich | wxTE_READONLY);
    inspector->Add(m_aeCellCodesText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeCellLock = new wxStaticBitmap(left, wxID_STATIC, GetBitmapResource("bitmaps/lock_16x16.xpm"),
                                      wxDefaultPosition, wxSize(16, 16));
    // The lock is hidden and shown as the pointer moves over cells. Keeping its space reserved
    // stops the code box beside it from changing width each time.
    inspector->Add(m_aeCellLock, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    m_aeColumnGrid = new ColumnGrid(left, ID_AE_COLUMN_GRID, wxDefaultPosition, wxSize(300, 235),
                                    wxSUNKEN_BORDER | wxVSCROLL | wxALWAYS_SHOW_SB);
    m_aeColumnGrid->SetDefaultColSize(60);
    m_aeColumnGrid->SetDefaultRowSize(25);
    m_aeColumnGrid->SetColLabelSize(25);
    m_aeColumnGrid->SetRowLabelSize(0);
    // Column 0 holds the position number and columns 1 to 3 the capital, small and code, so list
    // number c is found in column c + 1 throughout.
    m_aeColumnGrid->CreateGrid(256, 4, wxGrid::wxGridSelectCells);
    for (int c = 0; c < 4; ++c)
        m_aeColumnGrid->SetColSize(c, 50);
    leftColumn->Add(m_aeColumnGrid, 1, wxEXPAND | wxALL, 3);
    grid->Add(left, 1, wxEXPAND | wxALL, 2);

    auto* right = new wxPanel(m_aeLowerPanel, 10009, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    right->SetSizer(rightColumn);
    auto* nameLine = new wxBoxSizer(wxHORIZONTAL);
    rightColumn->Add(nameLine, 0, wxEXPAND, 0);
    nameLine->Add(new wxStaticText(right, wxID_STATIC, _("To be known as:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeKnownAsText = new wxTextCtrl(right, 14404, _("Custom"));
    nameLine->Add(m_aeKnownAsText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    nameLine->Add(new wxStaticText(right, wxID_STATIC, _("Based on:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeBasedOnCombo = new wxComboBox(right, ID_AE_BASED_ON, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, wxCB_READONLY);
    nameLine->Add(m_aeBasedOnCombo, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    auto* hintLine = new wxBoxSizer(wxHORIZONTAL);
    rightColumn->Add(hintLine, 0, wxEXPAND, 0);
    hintLine->Add(new wxStaticText(right, wxID_STATIC, _("Hint") + ":"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeHintText = new wxTextCtrl(right, 10006, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  kRich | wxTE_READONLY);
    hintLine->Add(m_aeHintText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    rightColumn->Add(CreateKeypadPanel(right), 1, wxEXPAND | wxALL, 2);
    grid->Add(right, 1, wxEXPAND | wxALL, 2);
    return m_aeLowerPanel;
}

// Builds the range list, the font line with the key inspector, and the notebook for the keys. The
// notebook is still empty here; fillbuttonnotebook has it filled once the fonts are known.
wxPanel* AlphabetEditorDialog::CreateKeypadPanel(wxWindow* parent)
{
    m_aeKeypadPanel = new wxPanel(parent, 10028, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_aeKeypadPanel->SetSizer(column);
    m_aeEncodingText = new wxTextCtrl(m_aeKeypadPanel, 14333, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      kRich | wxTE_READONLY);
    column->Add(m_aeEncodingText, 0, wxEXPAND | wxALL, 3);
    // A placeholder only: FillCharRange clears the list and puts in the real ranges.
    const wxString first[] = {"0-511"};
    m_aeRangeCombo = new wxComboBox(m_aeKeypadPanel, ID_AE_RANGE, first[0], wxDefaultPosition, wxDefaultSize, 1,
                                    first, wxCB_READONLY);
    m_aeRangeCombo->SetSelection(0);
    column->Add(m_aeRangeCombo, 0, wxEXPAND | wxALL, 3);
    auto* fontLine = new wxBoxSizer(wxHORIZONTAL);
    column->Add(fontLine, 0, wxEXPAND, 0);
    m_aeFaceNameText = new wxTextCtrl(m_aeKeypadPanel, 14529, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      kRich | wxTE_READONLY);
    fontLine->Add(m_aeFaceNameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeFontButton = new wxButton(m_aeKeypadPanel, ID_AE_FONT, _("Font"));
    fontLine->Add(m_aeFontButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeKeyCharButton = new wxButton(m_aeKeypadPanel, ID_AE_KEY_CHAR, _(" "), wxDefaultPosition, wxDefaultSize,
                                     wxBORDER_NONE);
    fontLine->Add(m_aeKeyCharButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeKeyCodeText = new wxTextCtrl(m_aeKeypadPanel, 14232, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     kRich | wxTE_READONLY);
    fontLine->Add(m_aeKeyCodeText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_aeKeyLock = new wxStaticBitmap(m_aeKeypadPanel, wxID_STATIC, GetBitmapResource("bitmaps/lock_16x16.xpm"),
                                     wxDefaultPosition, wxSize(16, 16));
    fontLine->Add(m_aeKeyLock, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 3);
    auto* keyPanel = new wxPanel(m_aeKeypadPanel, 10009, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* keySizer = new wxBoxSizer(wxVERTICAL);
    keyPanel->SetSizer(keySizer);
    m_aeKeypadNotebook = new wxNotebook(keyPanel, 10007, wxDefaultPosition, wxDefaultSize);
    keySizer->Add(m_aeKeypadNotebook, 1, wxEXPAND, 0);
    column->Add(keyPanel, 1, wxEXPAND | wxALL, 3);
    m_aeKeyButtons = std::make_unique<KeyPages>(m_aeKeypadNotebook);
    // The three callbacks capture this dialog, so the key pages must not outlive it. Clicks lead
    // to writechar, while entering and leaving a key only change the inspector.
    m_aeKeyButtons->onClick = [this](long code) { KeyClicked(code); };
    m_aeKeyButtons->onEnter = [this](long code) { KeyEntered(code); };
    m_aeKeyButtons->onLeave = [this] { KeyLeft(); };
    return m_aeKeypadPanel;
}

void AlphabetEditorDialog::BindRuntimeHandlers()
{
    m_aeCapitalsText->Bind(wxEVT_SET_FOCUS, &AlphabetEditorDialog::OnSetFocus1, this);
    m_aeSmallsText->Bind(wxEVT_SET_FOCUS, &AlphabetEditorDialog::OnSetFocus2, this);
    m_aeCodesText->Bind(wxEVT_SET_FOCUS, &AlphabetEditorDialog::OnSetFocus3, this);
    // A grid draws its cells in an inner window, and that window gets the pointer movement over
    // them. Binding to the grid itself would miss it.
    m_aeRowGrid->GetGridWindow()->Bind(wxEVT_MOTION, &AlphabetEditorDialog::OnMouseOverA, this);
    m_aeColumnGrid->GetGridWindow()->Bind(wxEVT_MOTION, &AlphabetEditorDialog::OnMouseOver1A, this);
}

// The lock is drawn for the light or dark appearance in force at the time of the call. An unknown
// name gives a null bitmap, which the caller can test with IsOk.
wxBitmap AlphabetEditorDialog::GetBitmapResource(const wxString& name)
{
    if (name == "bitmaps/lock_16x16.xpm")
        return MakeLockBitmap(wxGetApp().UseDarkAppearance());
    return wxNullBitmap;
}

wxIcon AlphabetEditorDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Creation events travel up from child windows too, so this handler also runs for controls inside
// the dialog and not just for the dialog itself.
void AlphabetEditorDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void AlphabetEditorDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Skipping lets the default handler run as well, which transfers the validators' data to the
    // controls.
    event.Skip();
}

// ---------------------------------------------------------------- initialisation

void AlphabetEditorDialog::initializeAlphabetEditor()
{
    // The list is emptied first so that a second call would not offer each code twice. The loop
    // then adds one choice per character up to the terminating zero: "0", "1" and so on to "!",
    // ten in all.
    choices1.clear();
    for (const char* c = kCodeCharacters; *c; ++c)
        choices1.Add(wxString(*c));
    m_codeCharacters = kCodeCharacters;
    m_codevalidator.SetStyle(wxFILTER_INCLUDE_CHAR_LIST);
    m_codevalidator.SetCharIncludes(m_codeCharacters);
    // SetValidator stores a copy, so the style and the character list must be set before this
    // line; later changes to m_codevalidator would not reach the box.
    m_aeCodesText->SetValidator(m_codevalidator);

    // A new attribute starts with one reference, which belongs to the dialog and is released in
    // the destructor. Each grid and field gets its own attribute, because aeSetffont changes the
    // font through them.
    auto textAttr = [] {
        auto* attr = new wxGridCellAttr;
        attr->SetEditor(new wxGridCellTextEditor);
        return attr;
    };
    auto codeAttr = [this] {
        auto* attr = new wxGridCellAttr;
        // With false as second argument the editor accepts only the listed codes, so no other text
        // can be typed into a code cell.
        attr->SetEditor(new wxGridCellChoiceEditor(choices1, false));
        return attr;
    };
    m_columnCodeAttr = codeAttr();
    m_rowCodeAttr = codeAttr();
    m_columnCapitalAttr = textAttr();
    m_columnSmallAttr = textAttr();
    m_rowCapitalAttr = textAttr();
    m_rowSmallAttr = textAttr();

    MyFrame& frame = Frame();
    // Shows the main window's text font until aeSetffont is called with the project's font.
    m_aeFaceNameText->SetValue(frame.m_textFont->GetFaceName());
    m_aeEncodingText->SetValue(wxFontMapper::GetEncodingDescription(wxFONTENCODING_DEFAULT));
    FillCharRange();
    fillbuttonnotebook(0, *frame.m_textFont);
    SetupGrid(m_aeColumnGrid);
    SetupG(m_aeRowGrid);
    // ChangeSelection, unlike SetSelection, sends no page change events.
    m_aeKeypadNotebook->ChangeSelection(0);
}

void AlphabetEditorDialog::SetupG(wxGrid* grid)
{
    grid->AutoSizeRows();
    grid->SetRowLabelValue(0, _("Capital:"));
    grid->SetRowLabelValue(1, _("Small:"));
    grid->SetRowLabelValue(2, _("Code:"));
    grid->EnableGridLines(true);
    grid->SetGridLineColour(wxColour(192, 192, 192));
    grid->EnableEditing(true);
    grid->EnableDragGridSize(false);
    grid->EnableDragColSize(false);
    grid->EnableDragRowSize(false);
    // SetRowAttr takes over one reference and the grid releases it in the end. Without the IncRef,
    // the grid and the destructor would both release the same single reference.
    wxGridCellAttr* attrs[] = {m_rowCapitalAttr, m_rowSmallAttr, m_rowCodeAttr};
    for (int r = 0; r < 3; ++r) {
        attrs[r]->IncRef();
        grid->SetRowAttr(r, attrs[r]);
    }
    grid->SetRowLabelSize(90);
}

void AlphabetEditorDialog::SetupGrid(wxGrid* grid)
{
    const wxString labels[] = {_("position"), _("capital"), _("small"), _("codes")};
    for (int c = 0; c < 4; ++c)
        grid->SetColLabelValue(c, labels[c]);
    grid->EnableDragGridSize(false);
    grid->EnableDragColSize(false);
    grid->EnableDragRowSize(false);
    // Rows are as high as the capitals box inside its border, but at least 20 pixels: a client
    // height of 17 gives 20, one of 24 gives 24.
    const int height = std::max(m_aeCapitalsText->GetClientSize().GetHeight(), 20);
    // The rows exist already, since CreateGrid ran in CreateLowerPart. The true makes the new
    // height apply to them and not just to rows added later.
    grid->SetDefaultRowSize(height, true);
    grid->SetColLabelSize(height);
    // The first width is provisional: CountSymbols stretches the position column over the space
    // the other three leave.
    const int widths[] = {90, 75, 70, 70};
    for (int c = 0; c < 4; ++c)
        grid->SetColSize(c, widths[c]);
    grid->ForceRefresh();
    // The position column is read-only because its numbers are written by gridFill. The dialog
    // keeps no pointer to this attribute, so its one reference passes to the grid and no IncRef is
    // needed.
    auto* position = new wxGridCellAttr;
    position->SetReadOnly(true);
    position->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    position->SetBackgroundColour(wxColour(192, 192, 192));
    grid->SetColAttr(0, position);
    wxGridCellAttr* attrs[] = {m_columnCapitalAttr, m_columnSmallAttr, m_columnCodeAttr};
    for (int c = 0; c < 3; ++c) {
        attrs[c]->IncRef();
        grid->SetColAttr(c + 1, attrs[c]);
    }
}

// ---------------------------------------------------------------- views

namespace {

// Text for a grid cell: empty for an index past the end of the list and for an entry that is a
// single space. The bounds test lets the fill loops run over the whole grid, even where the three
// lists differ in length.
wxString Shown(const wxArrayString& list, size_t i)
{
    if (i >= list.size() || list[i] == " ")
        return wxString();
    return list[i];
}

}  // namespace

// Writes entry c into column c, one field per row. The grid only ever grows: with 300 entries, 44
// columns are appended to the first 256, and after a shorter alphabet is loaded the surplus
// columns stay but are blanked. SetCellValue sends no cell changed event, so filling does not set
// off the edit handlers.
void AlphabetEditorDialog::gFill()
{
    wxGrid* grid = m_aeRowGrid;
    // Holds back repainting until the matching EndBatch; the calls are counted, so every path out
    // of the function must reach it.
    grid->BeginBatch();
    const int entries = static_cast<int>(m_capitalEntries.size());
    if (grid->GetNumberCols() < entries)
        grid->AppendCols(entries - grid->GetNumberCols());
    const wxArrayString* lists[] = {&m_capitalEntries, &m_smallEntries, &m_codeEntries};
    for (int c = 0; c < grid->GetNumberCols(); ++c) {
        for (int r = 0; r < 3; ++r)
            grid->SetCellValue(r, c, Shown(*lists[r], c));
        grid->SetColLabelValue(c, wxString::Format("%d", c + 1));
    }
    grid->EndBatch();
}

// The same fill as gFill turned on its side: entries run down the rows, and the row number plus
// one is written as text into column 0.
void AlphabetEditorDialog::gridFill()
{
    wxGrid* grid = m_aeColumnGrid;
    grid->BeginBatch();
    const int entries = static_cast<int>(m_capitalEntries.size());
    if (grid->GetNumberRows() < entries)
        grid->AppendRows(entries - grid->GetNumberRows());
    const wxArrayString* lists[] = {&m_capitalEntries, &m_smallEntries, &m_codeEntries};
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        grid->SetCellValue(r, 0, wxString::Format("%d", r + 1));
        for (int c = 0; c < 3; ++c)
            grid->SetCellValue(r, c + 1, Shown(*lists[c], r));
    }
    grid->EndBatch();
}

// Writes the counters and then shares out spare room in both grids. The lengths come from the text
// boxes and not from the m_ae strings, so the boxes must be up to date before the call.
void AlphabetEditorDialog::CountSymbols()
{
    const std::tuple<wxStaticText*, const wxArrayString*, wxTextCtrl*> counters[] = {
        {m_aeCapitalsCount, &m_capitalEntries, m_aeCapitalsText},
        {m_aeSmallsCount, &m_smallEntries, m_aeSmallsText},
        {m_aeCodesCount, &m_codeEntries, m_aeCodesText}};
    for (const auto& [label, list, box] : counters) {
        // The entry count stands alone when it equals the number of characters in the box. When an
        // entry takes several positions they differ: 32 entries over 34 characters show as
        // "32/34".
        const size_t n = list->size();
        const size_t m = box->GetValue().length();
        label->SetLabel(n == m ? wxString::Format("%zu", n) : wxString::Format("%zu/%zu", n, m));
    }
    int others = 0;
    for (int c = 1; c < m_aeColumnGrid->GetNumberCols(); ++c)
        others += m_aeColumnGrid->GetColSize(c);
    // The position column takes what is left, less one pixel: a client width of 300 with columns
    // of 75, 70 and 70 gives 300 - 215 - 1 = 84. When the result is negative the old width stays.
    const int first = m_aeColumnGrid->GetGridWindow()->GetClientSize().GetWidth() - others - 1;
    if (first >= 0)
        m_aeColumnGrid->SetColSize(0, first);
    int rows = 0;
    for (int r = 0; r < m_aeRowGrid->GetNumberRows(); ++r)
        rows += m_aeRowGrid->GetRowSize(r);
    // The same for the header height: a client height of 100 with rows adding up to 63 leaves 36.
    const int header = m_aeRowGrid->GetClientSize().GetHeight() - rows - 1;
    if (header >= 0)
        m_aeRowGrid->SetColLabelSize(header);
    // The counter texts may have changed width, so the text boxes beside them are laid out again.
    m_aeTextSizer->Layout();
}

void AlphabetEditorDialog::aeSetffont(const wxFont& given, int encoding)
{
    MyFrame& frame = Frame();
    wxFont font = given;
    // The encoding is replaced together with the font, because the one passed in belongs to the
    // font that was not usable.
    if (!font.IsOk()) {  // no project font: the main window's text font
        font = *frame.m_textFont;
        encoding = frame.m_textFontEncoding;
    }
    m_aeFaceName = font.GetFaceName();
    m_aeFontEncoding = encoding;
    m_aeFont = font;
    m_aeCharset = wxGetApp().GetCharsetNumber(encoding);
    m_aeCapitalsText->SetFont(font);
    m_aeSmallsText->SetFont(font);
    m_aeCodesText->SetFont(*frame.m_fixedFont);
    // Overwrites the three boxes from the m_ae strings, so those must already hold whatever was
    // typed into a box.
    ShowStrings();
    m_aeNotesText->SetFont(font);
    // The grids hold these same attribute objects, so a new font reaches their cells at the next
    // repaint, which the two ForceRefresh calls below bring about. The code attributes are left
    // out and keep their font.
    for (wxGridCellAttr* attr : {m_rowCapitalAttr, m_rowSmallAttr, m_columnCapitalAttr, m_columnSmallAttr})
        attr->SetFont(font);
    m_aeRowGrid->ForceRefresh();
    m_aeColumnGrid->ForceRefresh();
    m_aeCellCodesText->SetFont(font);
    m_aeFaceNameText->SetValue(m_aeFaceName);
    m_aeEncodingText->SetValue(wxFontMapper::GetEncodingDescription(static_cast<wxFontEncoding>(encoding)));
    // Two steps of 1.2 make 1.44 times the size, so a 10 point font becomes 14.4 points.
    const wxFont enlarged = font.Scaled(1.2f).Scaled(1.2f);
    for (wxButton* button : {m_aeCellCharButton, m_aeKeyCharButton}) {
        // GetLabel returns the label with its ampersands still escaped, so it goes back with
        // SetLabel. SetLabelText would escape them again, and a shown "&" would turn into two.
        const wxString label = button->GetLabel();
        button->SetFont(enlarged);
        button->SetLabel(label);
    }
    Layout();
}

// ChangeValue sends no text event, so the three text handlers in the event table do not run. With
// SetValue, writing the boxes would look like typing by the user.
void AlphabetEditorDialog::ShowStrings()
{
    m_aeCapitalsText->ChangeValue(m_aeCapitals);
    m_aeSmallsText->ChangeValue(m_aeSmalls);
    m_aeCodesText->ChangeValue(m_aeCodes);
}

// Brings the grids and counters in line with the entry lists. It does not write the text boxes;
// where the strings changed too, ShowStrings has to run first, since CountSymbols measures the
// boxes.
void AlphabetEditorDialog::RefreshViews()
{
    gFill();
    gridFill();
    CountSymbols();
}

// ---------------------------------------------------------------- key pages

void AlphabetEditorDialog::FillCharRange()
{
    m_aeRangeCombo->Clear();
    wxArrayString titles;
    // Titles are added in range order, so a list index is also the range number, and
    // OnComboboxSelected passes it on unchanged. Index 1, for example, reads "1024-2047(400-7FF)".
    for (int r = 0; r < kRangeCount; ++r)
        titles.Add(RangeTitle(r));
    m_aeRangeCombo->Append(titles);
    m_aeRangeCombo->SetSelection(0);
}

// Shows the keys of one range in a font twice the given size, with key sides that follow the main
// window's zoom. The smallest notebook size is 16 keys plus 24 pixels wide, capped at 640, and 4
// keys high: keys of 30 give 504 by 120, keys of 40 give 640 by 160.
void AlphabetEditorDialog::fillbuttonnotebook(int range, const wxFont& font)
{
    const int keySize = KeySize(Frame().m_zoomFactor);
    m_aeKeyButtons->Show(range, font.Scaled(2.0f), keySize);
    // Room for a whole row of keys where the screen allows.
    m_aeKeypadNotebook->SetMinSize(wxSize(std::min(16 * keySize + 24, 640), 4 * keySize));
    m_aeKeypadPanel->Layout();
}

void AlphabetEditorDialog::OnComboboxSelected(wxCommandEvent& event)
{
    const int range = m_aeRangeCombo->GetSelection();
    // The selection is -1 when nothing is chosen, and then the present keys stay.
    if (range >= 0)
        fillbuttonnotebook(range, *Frame().m_textFont);
    event.Skip();
}

// Both the keys and the inspector button end here. The code becomes a one-character string through
// wxUniChar, which also takes code points above U+FFFF.
void AlphabetEditorDialog::KeyClicked(long code)
{
    writechar(wxString(wxUniChar(static_cast<wxUint32>(code))));
}

// The inspector button writes the character the inspector shows (its code
// is the read-out's decimal number); before any key was inspected, nothing.
void AlphabetEditorDialog::OnAeButton9Click(wxCommandEvent& /*event*/)
{
    long code = 0;
    if (m_aeKeyCodeText->GetValue().BeforeFirst(' ').ToLong(&code))
        KeyClicked(code);
}

void AlphabetEditorDialog::KeyEntered(long code)
{
    m_aeKeyCodeText->SetValue(EditorCodeReadout(code));
    // SetLabelText escapes ampersands, so the key for "&" shows that character instead of marking
    // a keyboard shortcut.
    m_aeKeyCharButton->SetLabelText(KeyLabel(code));
    m_aeKeyLock->Hide();
}

// Only the lock comes back. The read-out and the label keep the last key, which is what the
// inspector button writes when it is clicked afterwards.
void AlphabetEditorDialog::KeyLeft()
{
    m_aeKeyLock->Show();
}

// ---------------------------------------------------------------- cell inspector

void AlphabetEditorDialog::InspectCell(wxGrid* grid, int row, int col, bool inspectable)
{
    // Over a cell that is not inspected the lock appears and the last character and its codes
    // stay. This test comes before the bounds test, so row and col may be -1 here.
    if (!inspectable) {
        m_aeCellLock->Show();
        return;
    }
    if (row < 0 || col < 0 || row >= grid->GetNumberRows() || col >= grid->GetNumberCols())
        return;
    const wxString text = grid->GetCellValue(row, col);
    // An empty cell changes nothing, not even the lock, so crossing blank cells keeps the last
    // letter in view.
    if (text.empty())
        return;
    m_aeCellCodesText->SetValue(CellCodesReadout(text));
    m_aeCellCharButton->SetLabelText(text);
    m_aeCellLock->Hide();
}

void AlphabetEditorDialog::OnMouseOverA(wxMouseEvent& event)
{
    // The event gives a position in the visible window, while YToRow and XToCol count from the
    // start of the whole grid, so the scroll offset has to be added first.
    const wxPoint p = m_aeRowGrid->CalcUnscrolledPosition(event.GetPosition());
    const int row = m_aeRowGrid->YToRow(p.y);
    const int col = m_aeRowGrid->XToCol(p.x);
    // Rows 0 and 1 hold the letters. The code row, and a position below the rows, where YToRow
    // gives -1, go to the other branch and show the lock. Beside the last column nothing changes.
    if (row == 0 || row == 1) {
        if (col >= 0)
            InspectCell(m_aeRowGrid, row, col, true);
    } else {
        InspectCell(m_aeRowGrid, row, col, false);
    }
}

void AlphabetEditorDialog::OnMouseOver1A(wxMouseEvent& event)
{
    const wxPoint p = m_aeColumnGrid->CalcUnscrolledPosition(event.GetPosition());
    const int row = m_aeColumnGrid->YToRow(p.y);
    const int col = m_aeColumnGrid->XToCol(p.x);
    // Here the letters stand in columns 1 and 2. The position column, the code column and the
    // space to the right of them show the lock; below the last row a letter column changes
    // nothing.
    if (col == 1 || col == 2) {
        if (row >= 0)
            InspectCell(m_aeColumnGrid, row, col, true);
    } else {
        InspectCell(m_aeColumnGrid, row, col, false);
    }
}
