// The five pages of the main notebook: their controls, starting states and
// layout. Their handlers live with the analysis commands; what the controls
// hold is read by the drivers when a run starts.

#include "app/ui/ids.h"
#include "app/ui/myframe.h"
#include "app/ui/progress_text.h"
#include "output/ui/page_window.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>

namespace {

// In a row (horizontal sizer) items are centred vertically; in a column
// (vertical sizer) they are centred horizontally.
constexpr int kRow = wxALIGN_CENTER_VERTICAL;
constexpr int kColumn = wxALIGN_CENTER_HORIZONTAL;
// Used for the notebook pages and for the bordered panels inside them. wxTAB_TRAVERSAL lets the
// Tab key walk through a panel's child controls; without it the keyboard could stop at the panel's
// edge.
constexpr int kPageStyle = wxSUNKEN_BORDER | wxTAB_TRAVERSAL;
constexpr long kViewStyle = wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL;

// Makes a bordered panel with a vertical sizer already installed and hands the sizer back through
// the reference, overwriting whatever the caller's pointer held. The caller only adds items to it.
wxPanel* MakePage(wxWindow* parent, int id, wxBoxSizer*& sizer)
{
    auto* page = new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, kPageStyle);
    sizer = new wxBoxSizer(wxVERTICAL);
    // From here the panel owns the sizer and deletes it along with itself, so a caller must
    // neither delete it nor give it to another window.
    page->SetSizer(sizer);
    return page;
}

// Copies the texts in the order given. That order becomes the combo's selection index, so
// inserting an entry in the middle shifts the number of each later choice for code that reads or
// sets the selection.
wxArrayString Choices(std::initializer_list<wxString> texts)
{
    wxArrayString choices;
    for (const wxString& text : texts)
        choices.push_back(text);
    return choices;
}

// The list must not be empty, because its first entry is read as the initial value. A read-only
// combo can show only a value from its own list, which is why the start text is taken from there
// and not passed in.
wxComboBox* MakeReadOnlyCombo(wxWindow* parent, int id, const wxArrayString& choices)
{
    auto* combo = new wxComboBox(parent, id, choices[0], wxDefaultPosition, wxDefaultSize, choices,
                                 wxCB_READONLY);
    combo->SetSelection(0);
    return combo;
}

// The range is 0 to maximum and the start is 4, given once as text and once as a number; change
// both together. A maximum below 4 would put the start outside the range. The callers pass 100,
// 10000 and 10.
wxSpinCtrl* MakeSpin(wxWindow* parent, int id, int maximum)
{
    return new wxSpinCtrl(parent, id, "4", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, maximum, 4);
}

// The range of 100 lets a run set the gauge in percent. It starts hidden, and the callers add it
// with its space reserved, so showing it does not push its neighbours aside.
wxGauge* MakeHiddenGauge(wxWindow* parent, int id)
{
    auto* gauge = new wxGauge(parent, id, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    gauge->SetValue(0);
    gauge->Hide();
    return gauge;
}

// The widest progress texts of the runs, as samples of the progress labels'
// room: the count of a result being built (the Concordance and Cooccurrence
// pages) and the words of the collocations' second pass.
wxString BuildingSample()
{
    // The format is translated before it is filled in, so the sample follows the width of the
    // current language; a translation has to keep both number fields. The arguments are written as
    // size_t because %zu expects that type, and a plain int would not match it. In English this
    // gives "Building the result ... 999999/999999".
    return wxString::Format(_("Building the result ... %zu/%zu"), size_t{999999}, size_t{999999});
}

wxString CollocationsSample()
{
    // The L suffixes match %ld, and %% prints a single percent sign. The result is "word
    // 9999999/9999999 100.00%": the 3 in %3.2f is only a minimum width, so 100.00 takes its full
    // six characters.
    return wxString::Format("word %ld/%ld %3.2f%%", 9999999L, 9999999L, 100.0);
}

// A column of a caption over a control, both centred.
wxBoxSizer* CaptionOver(wxWindow* parent, const wxString& caption, wxWindow* control)
{
    // The control must already exist as a child of the same parent, since only the caption is
    // created here. The returned sizer belongs to nobody until the caller adds it to another
    // sizer.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_STATIC, caption), 0, kColumn | wxALL, 5);
    column->Add(control, 0, kColumn | wxALL, 5);
    return column;
}

// The lower part shared by the Collocations and Cooccurrence pages: the run
// column beside the top row's boxes, the title row and the result view.
struct RunControls {
    // Plain pointers for handing the new controls back to the page's method. The page, as their
    // parent window, owns and destroys them, so copies of this struct need no cleanup.
    wxButton* stop = nullptr;
    wxStaticText* progress = nullptr;
    wxGauge* gauge = nullptr;
    wxStaticText* title = nullptr;
    wxStaticText* status = nullptr;
    wxHtmlWindow* view = nullptr;
};

// Filled by position in a braced list, so the order of the members is part of the contract. The
// four ids are all ints: swapping two of them in a call or here would still compile and would
// attach the wrong id to a control.
struct RunIds {
    int run, stop, gauge, view;
    wxString runLabel, title, progressSample;
    int titleBorders;  // which sides of the title have the border of 5
};

// Expects topRow to be in pageSizer already and to hold the page's own boxes: the run column is
// appended to the right of them, and the title row and the view go below. Calling it earlier would
// change the order on the screen. The controls are returned for the caller to store in its
// members.
RunControls AddRunControls(wxPanel* page, wxBoxSizer* pageSizer, wxBoxSizer* topRow, const RunIds& ids)
{
    RunControls made;
    auto* runColumn = new wxBoxSizer(wxVERTICAL);
    topRow->Add(runColumn, 0, kRow | wxALL, 5);
    // No pointer to the run button is returned; code that needs it has to go by its id. It grows
    // to the column's width, while Stop keeps its own width and is centred under it.
    runColumn->Add(new wxButton(page, ids.run, ids.runLabel), 0, wxGROW | wxALL, 5);
    made.stop = new wxButton(page, ids.stop, _("Stop"));
    runColumn->Add(made.stop, 0, kColumn | wxALL, 5);
    made.progress = new ProgressText(page, ids.progressSample);
    // The progress text and the gauge below it keep their places even when hidden. The height of
    // the run column therefore stays the same between idle and running, and the result view below
    // does not jump.
    runColumn->Add(made.progress, 0, wxGROW | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    made.gauge = MakeHiddenGauge(page, ids.gauge);
    runColumn->Add(made.gauge, 0, wxGROW | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(titleRow, 0, wxGROW | wxTOP | wxBOTTOM, 5);
    made.title = new wxStaticText(page, wxID_STATIC, ids.title);
    // The row itself has no side border, so the title's flags decide its indent: wxTOP | wxBOTTOM
    // starts it at the page sizer's left edge, wxALL moves it 5 pixels in.
    titleRow->Add(made.title, 0, kRow | ids.titleBorders, 5);
    made.status = new wxStaticText(page, wxID_STATIC, wxEmptyString);
    // With proportion 1 against the title's 0, the status takes the rest of the row's width, which
    // leaves room for a text set later.
    titleRow->Add(made.status, 1, kRow | wxALL, 5);

    // The view is the one item of the page sizer with a proportion, so it receives the height that
    // the rows above leave over. The 200 by 150 is its smallest size in the layout, not a fixed
    // one.
    made.view = new PageWindow(page, ids.view, wxDefaultPosition, wxSize(200, 150), kViewStyle);
    pageSizer->Add(made.view, 1, wxGROW | wxALL, 5);
    return made;
}

}  // namespace

// ---------------------------------------------------------------- Concordance

wxPanel* MyFrame::CreateConcordancePage(wxWindow* parent)
{
    // The page is a top row of two panels over the result view. The left panel holds the search
    // key and, below it, the result's labels; the right one holds the sorting choices, the run
    // buttons and the progress. The top row keeps its natural height, and the view gets what
    // remains.
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = MakePage(parent, ID_CONCORDANCE_PAGE, pageSizer);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(topRow, 0, wxALL, 5);

    // Left panel: what to search, and the result's title and references.
    auto* left = new wxPanel(page, ID_CONCORDANCE_LEFT_PANEL, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    left->SetSizer(leftSizer);
    topRow->Add(left, 0, kRow, 0);

    auto* keyPanel = new wxPanel(left, ID_CONCORDANCE_KEY_PANEL, wxDefaultPosition, wxDefaultSize, kPageStyle);
    auto* keySizer = new wxBoxSizer(wxHORIZONTAL);
    keyPanel->SetSizer(keySizer);
    leftSizer->Add(keyPanel, 0, wxGROW | wxBOTTOM, 5);

    auto* choiceColumn = new wxBoxSizer(wxVERTICAL);
    keySizer->Add(choiceColumn, 0, kRow | wxALL, 5);
    auto* exactRow = new wxBoxSizer(wxHORIZONTAL);
    choiceColumn->Add(exactRow, 0, kColumn | wxLEFT | wxRIGHT, 5);
    m_exactCheck = new wxCheckBox(keyPanel, ID_EXACT_CHECK, _("Exact"));
    m_exactCheck->SetValue(false);
    exactRow->Add(m_exactCheck, 0, kRow, 0);
    // The position in this list is the selection index of the search kind: 0 for Keys, 1 for
    // anyKey, 2 for Phrase, 3 for Series, 4 for allKeys. Only the texts are translated, so the
    // index is what stays the same in every language.
    m_keyChoiceCombo = MakeReadOnlyCombo(
        keyPanel, ID_KEY_CHOICE_COMBO,
        Choices({_("Keys"), _("anyKey"), _("Phrase"), _("Series"), _("allKeys")}));
    exactRow->Add(m_keyChoiceCombo, 0, 0, 0);
    auto* scopeRow = new wxBoxSizer(wxHORIZONTAL);
    choiceColumn->Add(scopeRow, 0, kColumn | wxALL, 5);
    m_concordanceAllRadio = new wxRadioButton(keyPanel, ID_CONCORDANCE_ALL_RADIO, _("All"), wxDefaultPosition,
                                              wxDefaultSize, wxRB_GROUP);
    scopeRow->Add(m_concordanceAllRadio, 0, kRow | wxALL, 5);
    m_concordanceKeyWordsRadio = new wxRadioButton(keyPanel, ID_CONCORDANCE_KEYWORDS_RADIO, _("KeyWords"));
    scopeRow->Add(m_concordanceKeyWordsRadio, 0, kRow | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* keyColumn = new wxBoxSizer(wxVERTICAL);
    keySizer->Add(keyColumn, 1, wxGROW | wxLEFT | wxBOTTOM, 5);
    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    keyColumn->Add(keyRow, 1, wxGROW, 0);
    // This is keypad target 1: OnSetFocusCombo records its caret when it takes the focus. The 200
    // pixels are a minimum width, and the height of -1 leaves the toolkit's default.
    m_keyText = new wxTextCtrl(keyPanel, ID_KEY_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                               wxTE_RICH);
    keyRow->Add(m_keyText, 1, kRow, 0);
    // The grid fills row by row, so the order of the Add calls places the controls: the table
    // button and the lock on top, the count and the check box below. Adding a control in between
    // would shift the ones after it.
    auto* tableGrid = new wxFlexGridSizer(2, 2, 0, 0);
    keyRow->Add(tableGrid, 0, kRow, 0);
    m_keysTableButton = new wxBitmapButton(keyPanel, ID_KEYS_TABLE_BUTTON,
                                           GetBitmapResource("bitmaps/triangle_16x16.xpm"));
    tableGrid->Add(m_keysTableButton, 0, wxALIGN_CENTER, 0);
    // A disabled button used as a picture: it cannot be pressed and shares the id wxID_STATIC with
    // the labels, so it is reached through its member and not by id. Its cell keeps its room when
    // the lock is hidden.
    m_keysTableLockButton = new wxBitmapButton(keyPanel, wxID_STATIC, GetBitmapResource("bitmaps/lock_16x16.xpm"));
    m_keysTableLockButton->Enable(false);
    tableGrid->Add(m_keysTableLockButton, 0, wxALIGN_CENTER | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 0);
    m_keysCountLabel = new wxStaticText(keyPanel, wxID_STATIC, wxEmptyString);
    tableGrid->Add(m_keysCountLabel, 0, kRow, 0);
    m_useKeysTableCheck = new wxCheckBox(keyPanel, ID_USE_KEYS_TABLE_CHECK, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxCHK_2STATE);
    m_useKeysTableCheck->SetValue(false);
    tableGrid->Add(m_useKeysTableCheck, 0, kRow | wxALIGN_RIGHT, 0);

    auto* methodRow = new wxBoxSizer(wxHORIZONTAL);
    keyColumn->Add(methodRow, 0, wxGROW | wxALL, 3);
    m_matchPrefixRadio = new wxRadioButton(keyPanel, ID_MATCH_PREFIX_RADIO, _("prefix"));
    m_matchSuffixRadio = new wxRadioButton(keyPanel, ID_MATCH_SUFFIX_RADIO, _("suffix"));
    m_matchWordRadio = new wxRadioButton(keyPanel, ID_MATCH_WORD_RADIO, _("word"));
    m_matchAnywhereRadio = new wxRadioButton(keyPanel, ID_MATCH_ANYWHERE_RADIO, _("anywhere"));
    for (wxRadioButton* radio : {m_matchPrefixRadio, m_matchSuffixRadio, m_matchWordRadio, m_matchAnywhereRadio})
        methodRow->Add(radio, 0, kRow | wxALL, 3);
    m_matchPrefixRadio->SetValue(true);
    // The key column has a border on its left and bottom only, so this spacer keeps it off the
    // panel's right edge: 5 pixels plus a border of 1 on each side, 7 in all.
    keySizer->Add(5, 5, 0, kRow | wxALL, 1);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    leftSizer->Add(titleRow, 0, wxGROW | wxTOP, 5);
    auto* titleColumn = new wxBoxSizer(wxVERTICAL);
    titleRow->Add(titleColumn, 1, kRow, 0);
    auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
    titleColumn->Add(labelRow, 0, wxGROW | wxBOTTOM, 5);
    // The leading blanks widen the label's first size, and they are part of the lookup key for the
    // translation, so changing them loses the translated text. wxST_NO_AUTORESIZE keeps the label
    // from shrinking to a new text, which would undo the right alignment.
    m_concordanceTitleLabel = new wxStaticText(left, wxID_STATIC, _("             Concordance:"),
                                               wxDefaultPosition, wxDefaultSize,
                                               wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    // The title and the result label both have proportion 1 and share the row's width. The title,
    // aligned right, thus ends where the result text begins.
    labelRow->Add(m_concordanceTitleLabel, 1, kRow, 0);
    m_concordanceResultLabel = new wxStaticText(left, wxID_STATIC, wxEmptyString);
    labelRow->Add(m_concordanceResultLabel, 1, kRow, 0);
    // This is keypad target 4: OnSetFocus4 records its caret. It stands outside the label column,
    // so the labels' texts do not change its width.
    m_referenceCodesText = new wxTextCtrl(left, ID_REFERENCE_CODES_TEXT, wxEmptyString, wxDefaultPosition,
                                          wxSize(100, -1), 0);
    m_referenceCodesText->SetHelpText(_("L    Line Number\n"));
    // Asked once, while the page is being built. If the setting changes later, this code does not
    // add or remove the tip.
    if (ShowToolTips())
        m_referenceCodesText->SetToolTip(_("Reference Codes"));
    titleRow->Add(m_referenceCodesText, 0, kRow, 0);

    // Right panel: the run buttons at the bottom, progress, Index or
    // Concordance.
    auto* right = new wxPanel(page, ID_CONCORDANCE_RIGHT_PANEL, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    right->SetSizer(rightSizer);
    topRow->Add(right, 0, wxGROW, 0);
    // The right panel is stretched to the height of the top row, and this spacer is the only item
    // in its sizer with a proportion. It takes up the spare height and so presses the controls
    // below it to the bottom.
    rightSizer->Add(5, 5, 1, kColumn | wxALL, 5);

    auto* runRow = new wxBoxSizer(wxHORIZONTAL);
    rightSizer->Add(runRow, 0, kColumn | wxTOP | wxBOTTOM, 5);
    // Two rows of a sorting choice and the button that goes with it: Kwic above, Line below. Stop
    // is added to the outer row and grows, so it stands beside the grid at the height of both
    // rows.
    auto* runGrid = new wxFlexGridSizer(2, 2, 0, 0);
    runRow->Add(runGrid, 0, kRow, 0);
    // The selection index stands for the order of the Kwic lines: 0 as it occurs, 1 by the left
    // context, 2 by the right context. A new order belongs at the end, so that the existing
    // numbers hold.
    m_kwicSortCombo = MakeReadOnlyCombo(
        right, ID_KWIC_SORT_COMBO,
        Choices({_("As it occurs"), _("Left context"), _("Right context")}));
    runGrid->Add(m_kwicSortCombo, 0, wxGROW | kRow, 0);
    m_kwicButton = new wxButton(right, ID_KWIC_BUTTON, "Kwic");
    runGrid->Add(m_kwicButton, 0, wxALIGN_CENTER, 0);
    m_lineSortCombo = MakeReadOnlyCombo(right, ID_LINE_SORT_COMBO, Choices({_("As it occurs")}));
    runGrid->Add(m_lineSortCombo, 0, wxGROW | kRow, 0);
    m_lineButton = new wxButton(right, ID_LINE_BUTTON, "Line");
    runGrid->Add(m_lineButton, 0, wxALIGN_CENTER, 0);
    m_concordanceStopButton = new wxButton(right, ID_CONCORDANCE_STOP_BUTTON, _("Stop"));
    runRow->Add(m_concordanceStopButton, 0, wxGROW, 0);

    // The progress text over the gauge, each in a room of its own, held
    // while they are hidden: what a run shows moves nothing.
    m_concordanceProgressLabel = new ProgressText(right, BuildingSample());
    rightSizer->Add(m_concordanceProgressLabel, 0, wxGROW | wxLEFT | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    m_concordanceGauge = MakeHiddenGauge(right, ID_CONCORDANCE_GAUGE);
    rightSizer->Add(m_concordanceGauge, 0, wxGROW | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    rightSizer->Add(kindRow, 0, kColumn | wxALL, 5);
    // The two kinds have the right panel as their parent and wxRB_GROUP on the first, which makes
    // them a group apart from the radio buttons of the key panel.
    m_indexRadio = new wxRadioButton(right, ID_INDEX_RADIO, _("Index"), wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    kindRow->Add(m_indexRadio, 0, kRow | wxALL, 2);
    m_concordanceRadio = new wxRadioButton(right, ID_CONCORDANCE_RADIO, _("Concordance"));
    kindRow->Add(m_concordanceRadio, 0, kRow | wxALL, 2);
    // The start choice is set explicitly because a toolkit may turn on the first button of a group
    // by itself, which here would be Index. Setting this one also clears the other.
    m_concordanceRadio->SetValue(true);

    // The view is a child of the page and not of the two panels, so it spans the page's whole
    // width below them.
    m_concordanceHtml = new PageWindow(page, ID_CONCORDANCE_HTML, wxDefaultPosition, wxSize(100, 100), kViewStyle);
    pageSizer->Add(m_concordanceHtml, 1, wxGROW | wxALL, 5);
    return page;
}

// ---------------------------------------------------------------- Word List

wxPanel* MyFrame::CreateWordListPage(wxWindow* parent)
{
    // The same plan as the Concordance page in a simpler form: choices and run button in a top
    // row, then the title with its count, then the view, which takes the remaining height.
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = MakePage(parent, ID_WORDLIST_PAGE, pageSizer);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(topRow, 0, wxALL, 5);

    auto* layoutBox = new wxStaticBox(page, wxID_ANY, _("Layout"));
    // The sizer draws its items inside the box, and the controls are created with the box as their
    // parent. wxWidgets advises this for static boxes, as controls that are mere siblings of the
    // box can be drawn wrongly on some platforms.
    auto* layoutSizer = new wxStaticBoxSizer(layoutBox, wxHORIZONTAL);
    topRow->Add(layoutSizer, 0, kRow | wxLEFT | wxTOP | wxBOTTOM, 5);
    // The selection index stands for the layout: 0 left-aligned columns, 1 right-aligned columns,
    // 2 packed, 3 one column.
    m_wordListLayoutCombo = MakeReadOnlyCombo(
        layoutBox, ID_WORDLIST_LAYOUT_COMBO,
        Choices({_("Columns Left Aligned"), _("Columns Right Aligned"), _("Packed"), _("One Column")}));
    layoutSizer->Add(m_wordListLayoutCombo, 0, kRow | wxALL, 5);
    m_wordListFrequenciesCheck = new wxCheckBox(layoutBox, ID_WORDLIST_FREQUENCIES_CHECK, _("Frequencies"));
    m_wordListFrequenciesCheck->SetValue(true);
    layoutSizer->Add(m_wordListFrequenciesCheck, 0, kRow | wxALL, 5);

    // The panel gives the radio buttons a parent of their own, which keeps their group separate
    // from other controls on the page and lets them be laid out as one block.
    auto* radioPanel = new wxPanel(page, ID_WORDLIST_RADIO_PANEL, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* radioSizer = new wxBoxSizer(wxVERTICAL);
    radioPanel->SetSizer(radioSizer);
    topRow->Add(radioPanel, 0, kRow | wxLEFT | wxTOP, 5);
    m_wordListAllRadio = new wxRadioButton(radioPanel, ID_WORDLIST_ALL_RADIO, _("All"), wxDefaultPosition,
                                           wxDefaultSize, wxRB_GROUP);
    m_wordListAllRadio->SetValue(true);
    radioSizer->Add(m_wordListAllRadio, 0, wxALL, 2);
    m_wordListKeyWordsRadio = new wxRadioButton(radioPanel, ID_WORDLIST_KEYWORDS_RADIO, _("KeyWords"));
    radioSizer->Add(m_wordListKeyWordsRadio, 0, wxLEFT | wxTOP | wxBOTTOM, 2);

    // The button is not kept in a member, so its command is tied to its id. It grows to the height
    // of the row.
    topRow->Add(new wxButton(page, ID_WORDLIST_BUTTON, _("Word List")), 0, wxGROW | wxALL, 5);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(titleRow, 0, wxTOP | wxBOTTOM, 5);
    m_wordListTitleLabel = new wxStaticText(page, wxID_STATIC, _("Word List:"));
    titleRow->Add(m_wordListTitleLabel, 0, kRow | wxTOP | wxBOTTOM, 5);
    // Starts empty and resizes itself when its text is set. As the last item of its row it can
    // become longer without covering another label.
    m_wordListCountLabel = new wxStaticText(page, wxID_STATIC, wxEmptyString);
    titleRow->Add(m_wordListCountLabel, 0, kRow | wxALL, 5);

    // wxWANTS_CHARS makes the view receive keys such as Tab, Enter and the arrows, which the
    // page's keyboard navigation would otherwise take for itself.
    m_wordListHtml =
        new PageWindow(page, ID_WORDLIST_HTML, wxDefaultPosition, wxSize(100, 100), kViewStyle | wxWANTS_CHARS);
    pageSizer->Add(m_wordListHtml, 1, wxGROW | wxALL, 5);
    return page;
}

// ---------------------------------------------------------------- Statistics

wxPanel* MyFrame::CreateStatisticsPage(wxWindow* parent)
{
    // Unlike the other pages, this one has no HTML view: a nested notebook fills the lower part,
    // with two text pages and one page of letter grids. The top row is centred over it.
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = MakePage(parent, ID_STATISTICS_PAGE, pageSizer);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(topRow, 0, kColumn | wxTOP | wxBOTTOM, 5);

    auto* radioPanel = new wxPanel(page, ID_STATISTICS_RADIO_PANEL, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* radioSizer = new wxBoxSizer(wxVERTICAL);
    radioPanel->SetSizer(radioSizer);
    topRow->Add(radioPanel, 0, kRow | wxLEFT | wxRIGHT | wxTOP, 5);
    m_statisticsAllRadio = new wxRadioButton(radioPanel, ID_STATISTICS_ALL_RADIO, _("All"), wxDefaultPosition,
                                             wxDefaultSize, wxRB_GROUP);
    m_statisticsAllRadio->SetValue(true);
    radioSizer->Add(m_statisticsAllRadio, 0, wxALL, 2);
    m_statisticsKeyWordsRadio = new wxRadioButton(radioPanel, ID_STATISTICS_KEYWORDS_RADIO, _("KeyWords"));
    radioSizer->Add(m_statisticsKeyWordsRadio, 0, kColumn | wxALL, 2);
    topRow->Add(new wxButton(page, ID_STATISTICS_BUTTON, _("Statistics")), 0, wxGROW | wxALL, 5);

    // Has to exist before the lambda below is called, since the text pages are created as its
    // children.
    m_statisticsNotebook = new wxNotebook(page, ID_STATISTICS_NOTEBOOK);
    pageSizer->Add(m_statisticsNotebook, 1, wxGROW | wxALL, 5);

    // A titled text page: a caption over a read-only text.
    auto textPage = [this](int id, const wxString& caption, int textId, wxStaticText*& label,
                           wxTextCtrl*& text) {
        // The label and the text are returned through references to the caller's members, so both
        // are set by the time the panel is given to AddPage.
        wxBoxSizer* sizer = nullptr;
        wxPanel* panel = MakePage(m_statisticsNotebook, id, sizer);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The word profile's row has a border above and below only and starts at the panel's left
        // edge; the other text page has 5 pixels on the sides as well.
        sizer->Add(row, 0, id == ID_WORD_PROFILE_PAGE ? wxTOP | wxBOTTOM : wxALL, 5);
        label = new wxStaticText(panel, wxID_STATIC, caption);
        row->Add(label, 0, kRow | wxTOP | wxBOTTOM, 5);
        // On Windows wxTE_RICH selects the rich edit control, which can hold more than the 64 KB
        // of the plain one; a long frequency profile may need that.
        text = new wxTextCtrl(panel, textId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
        sizer->Add(text, 1, wxGROW | wxALL, 5);
        return panel;
    };
    // The order of the AddPage calls gives the page index: 0 word profile, 1 project statistics, 2
    // letter frequencies. The last argument, false, asks for no change of the selected page.
    m_statisticsNotebook->AddPage(textPage(ID_WORD_PROFILE_PAGE, _("Word Frequency Profile"),
                                           ID_WORD_PROFILE_TEXT, m_wordProfileLabel, m_wordProfileText),
                                  _("Word Profile"), false);
    m_statisticsNotebook->AddPage(textPage(ID_PROJECT_STATISTICS_PAGE, wxEmptyString, ID_PROJECT_STATISTICS_TEXT,
                                           m_projectStatisticsLabel, m_projectStatisticsText),
                                  _("Project Statistics"), false);

    // Built by hand because MakePage installs a vertical sizer, and the two halves have to stand
    // side by side. Each has proportion 1, so they share the width.
    auto* letters = new wxPanel(m_statisticsNotebook, ID_LETTER_FREQUENCIES_PAGE, wxDefaultPosition,
                                wxDefaultSize, kPageStyle);
    auto* halves = new wxBoxSizer(wxHORIZONTAL);
    letters->SetSizer(halves);
    halves->Add(CreateLetterHalf(letters, true), 1, wxGROW | wxALL, 5);
    halves->Add(CreateLetterHalf(letters, false), 1, wxGROW | wxALL, 5);
    m_statisticsNotebook->AddPage(letters, _("Letter Frequencies"), false);
    return page;
}

// Builds either half from one layout; the flag picks the ids, the captions, the number of grid
// columns and, at the end, the members that receive the controls. ShowCellDetails picks among the
// same members with the same flag, so a control added for one half needs its counterpart in the
// other. SetUpLetterGrids needs both grids and so has to run after both calls.
wxPanel* MyFrame::CreateLetterHalf(wxWindow* parent, bool letters)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* half = MakePage(parent, letters ? ID_LETTER_HALF : ID_NON_LETTER_HALF, sizer);
    // The caption over the detail line, which so has the half's width: the
    // letter summary fits it without a run ever widening the page.
    sizer->Add(new wxStaticText(half, wxID_STATIC, letters ? _("Letter Usage") : _("Non-Letter Usage")), 0,
               wxLEFT | wxRIGHT | wxTOP, 5);

    auto* detail = new wxPanel(half, letters ? ID_LETTER_DETAIL_PANEL : ID_NON_LETTER_DETAIL_PANEL,
                               wxDefaultPosition, wxDefaultSize, kPageStyle);
    auto* detailSizer = new wxBoxSizer(wxHORIZONTAL);
    detail->SetSizer(detailSizer);
    sizer->Add(detail, 0, wxGROW | wxALL, 5);
    // ShowCellDetails puts the symbol under the mouse on this button as its label. The highlight
    // colour is read here, so m_highlightBackground must be set before the page is built.
    auto* sample = new wxButton(detail, letters ? ID_LETTER_SAMPLE_BUTTON : ID_NON_LETTER_SAMPLE_BUTTON,
                                wxEmptyString);
    sample->SetBackgroundColour(m_highlightBackground);
    detailSizer->Add(sample, 0, kRow | wxALL, 5);
    // Shows the code points of the symbol under the mouse, decimal and then hexadecimal: "A" gives
    // "65 41", and a cell with "ab" gives "97 61, 98 62". It takes the width that the sample and
    // the padlock leave.
    auto* info = new wxTextCtrl(detail, letters ? ID_LETTER_INFO_TEXT : ID_NON_LETTER_INFO_TEXT, wxEmptyString,
                                wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    info->SetBackgroundColour(m_highlightBackground);
    detailSizer->Add(info, 1, wxGROW | wxALL, 5);
    // Hidden while the details of a symbol are shown and visible again when the mouse moves to a
    // frequency column or off the cells. Its reserved space keeps the info text from changing
    // width each time.
    auto* padlock = new wxStaticBitmap(detail, wxID_STATIC, GetBitmapResource("bitmaps/lock_16x16.xpm"),
                                       wxDefaultPosition, wxSize(16, 16), 0);
    detailSizer->Add(padlock, 0, kRow | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

    auto* grid = new wxGrid(half, letters ? ID_LETTER_GRID : ID_NON_LETTER_GRID, wxDefaultPosition,
                            wxSize(-1, 150), wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    grid->SetDefaultColSize(-1);
    grid->SetDefaultRowSize(-1);
    grid->SetColLabelSize(wxGRID_AUTOSIZE);
    grid->SetRowLabelSize(wxGRID_AUTOSIZE);
    // The column count must agree with the code that uses the grid. With 4 columns the symbols are
    // in 0 and 2 and their frequencies in 1 and 3; with 2 columns the symbol is in 0 and its
    // frequency in 1. SetUpLetterGrids labels exactly these, and ShowCellDetails tests for the
    // symbol columns by number.
    grid->CreateGrid(256, letters ? 4 : 2, wxGrid::wxGridSelectCells);
    sizer->Add(grid, 1, wxGROW | wxALL, 5);

    (letters ? m_letterSampleButton : m_nonLetterSampleButton) = sample;
    (letters ? m_letterInfoText : m_nonLetterInfoText) = info;
    (letters ? m_letterBitmap : m_nonLetterBitmap) = padlock;
    (letters ? m_letterGrid : m_nonLetterGrid) = grid;
    return half;
}

// ---------------------------------------------------------------- Collocations

wxPanel* MyFrame::CreateCollocationsPage(wxWindow* parent)
{
    // Fills the top row with the context and constraint boxes first and leaves the run column,
    // title and view to AddRunControls, which relies on that order.
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = MakePage(parent, ID_COLLOCATIONS_PAGE, pageSizer);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(topRow, 0, wxALL, 5);

    m_collocationContextBox = new wxStaticBox(page, wxID_ANY, _("Context"));
    auto* contextSizer = new wxStaticBoxSizer(m_collocationContextBox, wxHORIZONTAL);
    topRow->Add(contextSizer, 0, kRow | wxALL, 5);
    // The box reads like a line of text: the left span, the key word, the right span. Each span
    // can be from 0 to 100 and starts at 4.
    m_leftContextSpin = MakeSpin(m_collocationContextBox, ID_LEFT_CONTEXT_SPIN, 100);
    contextSizer->Add(CaptionOver(m_collocationContextBox, _("Left Context"), m_leftContextSpin), 0, kRow, 0);
    auto* keyWord = new wxStaticText(m_collocationContextBox, wxID_STATIC, _("Key Word"), wxDefaultPosition,
                                     wxDefaultSize, wxALIGN_CENTRE);
    // The zoom keeps the face and the bold weight but not the size: SetFontInclChildren2 takes the
    // window's font and replaces its point size. With an application font of 9 points and a factor
    // of 1.5 the label gets 13, as 13.5 is cut off.
    keyWord->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    contextSizer->Add(keyWord, 0, kRow | wxALL, 5);
    m_rightContextSpin = MakeSpin(m_collocationContextBox, ID_RIGHT_CONTEXT_SPIN, 100);
    contextSizer->Add(CaptionOver(m_collocationContextBox, _("Right Context"), m_rightContextSpin), 0, kRow, 0);

    auto* constraintsBox = new wxStaticBox(page, wxID_ANY, _("Constraints"));
    auto* constraintsSizer = new wxStaticBoxSizer(constraintsBox, wxVERTICAL);
    topRow->Add(constraintsSizer, 0, kRow | wxALL, 5);
    auto* scopeRow = new wxBoxSizer(wxHORIZONTAL);
    constraintsSizer->Add(scopeRow, 0, kColumn, 0);
    m_collocationAllRadio = new wxRadioButton(constraintsBox, ID_COLLOCATION_ALL_RADIO, _("All"),
                                              wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_collocationAllRadio->SetValue(true);
    scopeRow->Add(m_collocationAllRadio, 0, kRow | wxALL, 5);
    m_collocationKeyWordsRadio = new wxRadioButton(constraintsBox, ID_COLLOCATION_KEYWORDS_RADIO, _("KeyWords"));
    scopeRow->Add(m_collocationKeyWordsRadio, 0, kRow | wxALL, 5);
    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    constraintsSizer->Add(frequencyRow, 0, wxGROW | wxTOP | wxBOTTOM, 5);
    frequencyRow->Add(new wxStaticText(constraintsBox, wxID_STATIC, _("Lowest Pair Frequency:")), 0,
                      kRow | wxALL, 5);
    m_lowestPairFrequencySpin = MakeSpin(constraintsBox, ID_LOWEST_PAIR_FREQUENCY_SPIN, 10000);
    frequencyRow->Add(m_lowestPairFrequencySpin, 0, kRow | wxALL, 5);
    auto* styleRow = new wxBoxSizer(wxHORIZONTAL);
    constraintsSizer->Add(styleRow, 0, kColumn, 0);
    // The index is the style, 0 condensed and 1 citations. The radio box below is told the number
    // of entries separately, so a third text here also needs the count of 2 raised.
    const wxString styles[] = {_("&Condensed"), _("&Citations")};
    // Never shown: scripts set these two and the analyses read them.
    m_presentationStyleRadioBox = new wxRadioBox(constraintsBox, ID_PRESENTATION_STYLE_RADIOBOX,
                                                 _("Style of Presentation"), wxDefaultPosition, wxDefaultSize, 2,
                                                 styles, 1, wxRA_SPECIFY_ROWS);
    m_presentationStyleRadioBox->SetSelection(0);
    // Hidden without reserved space, unlike the gauges: the sizer passes over both hidden
    // controls, so this row leaves no gap in the box. Their values can still be set and read.
    m_presentationStyleRadioBox->Hide();
    styleRow->Add(m_presentationStyleRadioBox, 0, kRow | wxALL, 5);
    m_withRepetitionsCheck = new wxCheckBox(constraintsBox, ID_WITH_REPETITIONS_CHECK, _("With Repetitions"));
    // Set explicitly because a new check box starts unticked; an analysis that reads it finds
    // repetitions on unless something has cleared it.
    m_withRepetitionsCheck->SetValue(true);
    m_withRepetitionsCheck->Hide();
    styleRow->Add(m_withRepetitionsCheck, 0, kRow | wxALL, 5);

    // The values follow the member order of RunIds: the ids of run, stop, gauge and view, then the
    // button label, the title, the sample and the title's borders.
    RunControls run = AddRunControls(page, pageSizer, topRow,
                                     {ID_DISCOVER_COLLOCATIONS_BUTTON, ID_COLLOCATIONS_STOP_BUTTON,
                                      ID_COLLOCATIONS_GAUGE, ID_COLLOCATIONS_HTML, _("Discover Collocations"),
                                      _("Collocations:"), CollocationsSample(), wxTOP | wxBOTTOM});
    // The struct ends with this method, so each pointer is copied to the member through which the
    // frame reaches the control later.
    m_collocationsStopButton = run.stop;
    m_collocationsProgressLabel = run.progress;
    m_collocationsGauge = run.gauge;
    m_collocationsTitleLabel = run.title;
    m_collocationsStatusLabel = run.status;
    m_collocationsHtml = run.view;
    return page;
}

// ---------------------------------------------------------------- Cooccurrence

wxPanel* MyFrame::CreateCooccurrencePage(wxWindow* parent)
{
    // Built like the Collocations page: its own box goes into the top row first, then
    // AddRunControls adds the shared part.
    wxBoxSizer* pageSizer = nullptr;
    wxPanel* page = MakePage(parent, ID_COOCCURRENCE_PAGE, pageSizer);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(topRow, 0, wxALL, 5);

    m_cooccurrencePairBox = new wxStaticBox(page, wxID_ANY, _("Collocate this pair of words"));
    auto* pairSizer = new wxStaticBoxSizer(m_cooccurrencePairBox, wxHORIZONTAL);
    topRow->Add(pairSizer, 0, kRow | wxALL, 5);
    // This is keypad target 2, whose caret OnSetFocusctrl6 records.
    m_firstWordText = new wxTextCtrl(m_cooccurrencePairBox, ID_FIRST_WORD_TEXT, wxEmptyString, wxDefaultPosition,
                                     wxSize(100, -1), 0);
    pairSizer->Add(CaptionOver(m_cooccurrencePairBox, _("First Word"), m_firstWordText), 0, kRow | wxALL, 5);

    // Nested in the pair box, with that box as its parent, so that the gap stands between the two
    // words as it does in the text searched. The radio buttons inside have the inner box to
    // themselves and form their own group.
    auto* gapBox = new wxStaticBox(m_cooccurrencePairBox, wxID_ANY, _("Word Gap"));
    auto* gapSizer = new wxStaticBoxSizer(gapBox, wxHORIZONTAL);
    pairSizer->Add(gapSizer, 0, kRow | wxALL, 5);
    m_gapUptoRadio = new wxRadioButton(gapBox, ID_GAP_UPTO_RADIO, _("Upto"), wxDefaultPosition, wxDefaultSize,
                                       wxRB_GROUP);
    m_gapUptoRadio->SetValue(true);
    gapSizer->Add(m_gapUptoRadio, 0, kRow | wxALL, 5);
    m_gapEqualsRadio = new wxRadioButton(gapBox, ID_GAP_EQUALS_RADIO, _("Equals"));
    gapSizer->Add(m_gapEqualsRadio, 0, kRow | wxALL, 5);
    // Runs from 0 to 10 and starts at 4; with Upto ticked above, the page opens on a gap of up to
    // 4.
    m_wordGapSpin = MakeSpin(gapBox, ID_WORD_GAP_SPIN, 10);
    gapSizer->Add(m_wordGapSpin, 0, kRow | wxALL, 5);

    // This is keypad target 3, whose caret OnSetFocusctrl7 records. It is created after the gap
    // controls because Tab follows the order of creation: first word, gap, second word.
    m_secondWordText = new wxTextCtrl(m_cooccurrencePairBox, ID_SECOND_WORD_TEXT, wxEmptyString,
                                      wxDefaultPosition, wxSize(100, -1), 0);
    pairSizer->Add(CaptionOver(m_cooccurrencePairBox, _("Second Word"), m_secondWordText), 0, kRow | wxALL, 5);

    // The title gets a border on all sides here, so it starts 5 pixels further in than the one on
    // the Collocations page.
    RunControls run =
        AddRunControls(page, pageSizer, topRow,
                       {ID_FIND_COOCCURRENCES_BUTTON, ID_COOCCURRENCE_STOP_BUTTON, ID_COOCCURRENCE_GAUGE,
                        ID_COOCCURRENCE_HTML, _("Find Co-occurrences"), _("Co-occurrences:"), BuildingSample(), wxALL});
    m_cooccurrenceStopButton = run.stop;
    m_cooccurrenceProgressLabel = run.progress;
    m_cooccurrenceGauge = run.gauge;
    m_cooccurrenceTitleLabel = run.title;
    m_cooccurrenceStatusLabel = run.status;
    m_cooccurrenceHtml = run.view;
    return page;
}
