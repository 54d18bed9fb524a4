/*
 * Runs the dialog in which keywords are ticked and unticked, on pending bits in the project's
 * vocabRequired. KeyList keeps its own multi-row selection on top of a toolkit list that knows one
 * current row; KeyList2 lists the ticked words and carries their selection across rebuilds by
 * vocabulary index. OnInitDialog opens the pending state, the button handlers change it through
 * the keywords functions and then call RefreshTicked, and OK commits it or Cancel drops it.
 * Selecting a row ticks nothing: a selection is input for the Selection button.
 */
#include "vocabulary/ui/keywords_dialog.h"

#include "app/ui/file_choice.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"
#include "vocabulary/keywords.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

// ---------------------------------------------------------------- lists

KeyList::KeyList(wxWindow* parent, wxWindowID id, const wxPoint& /*pos*/, const wxSize& /*size*/,
                 const wxArrayString& /*words*/, long style)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, style & ~(wxLB_MULTIPLE | wxLB_EXTENDED), "wxVListBox")
{
    // The multiple-selection styles were removed for the base class, so the toolkit tracks the
    // current row alone and the selected rows live in m_rowSelected.
    SetSelectionBackground(wxColour(192, 192, 192));
    // Handlers bound here run before the base class's event table, so they call the base handlers
    // themselves to keep the current row and scrolling working.
    Bind(wxEVT_LEFT_DOWN, &KeyList::OnMouseDown, this);
    Bind(wxEVT_LEFT_DCLICK, &KeyList::OnMouseDown, this);
    Bind(wxEVT_KEY_DOWN, &KeyList::OnKey, this);
}

void KeyList::SetItemCount(size_t count)
{
    // Rows that remain keep their flags by row number and new rows start unselected. Shrinking may
    // cut off selected rows, hence the recount.
    m_rowSelected.resize(count, 0);
    m_selectedCount = static_cast<size_t>(std::count(m_rowSelected.begin(), m_rowSelected.end(), 1));
    // An anchor past the new end would start the next Shift range at a row that is gone.
    if (m_anchor != wxNOT_FOUND && static_cast<size_t>(m_anchor) >= count)
        m_anchor = wxNOT_FOUND;
    wxVListBox::SetItemCount(count);
}

int KeyList::GetFirstSelected(unsigned long& cookie) const
{
    cookie = 0;
    return GetNextSelected(cookie);
}

// The cookie is the next row to examine: after row 4 is returned it holds 5. Callers hand the same
// cookie back unchanged until they get wxNOT_FOUND.
int KeyList::GetNextSelected(unsigned long& cookie) const
{
    while (cookie < m_rowSelected.size())
        if (m_rowSelected[cookie++])
            return static_cast<int>(cookie - 1);
    return wxNOT_FOUND;
}

// Returns whether the row changed. Turning away a row already in the wanted state keeps
// m_selectedCount exact, which SelectEvery relies on.
bool KeyList::Select(size_t row, bool select)
{
    if (row >= m_rowSelected.size() || (m_rowSelected[row] != 0) == select)
        return false;
    m_rowSelected[row] = select ? 1 : 0;
    if (select)
        ++m_selectedCount;
    else
        --m_selectedCount;
    RefreshRow(row);
    return true;
}

// Adds the range to the selection without clearing other rows. The ends may come in either order,
// but a range reaching past the last row is refused whole: with 10 rows, 8 to 10 selects nothing.
bool KeyList::SelectRange(size_t from, size_t to)
{
    if (from > to)
        std::swap(from, to);
    if (to >= m_rowSelected.size())
        return false;
    bool changed = false;
    for (size_t row = from; row <= to; ++row)
        if (!m_rowSelected[row]) {
            m_rowSelected[row] = 1;
            ++m_selectedCount;
            changed = true;
        }
    if (changed)
        RefreshRows(from, to);
    return changed;
}

bool KeyList::SelectEvery(bool select)
{
    const size_t count = select ? m_rowSelected.size() : 0;
    // The count alone tells that nothing would change, which also covers an empty list.
    if (m_selectedCount == count)
        return false;
    m_rowSelected.assign(m_rowSelected.size(), select ? 1 : 0);
    m_selectedCount = count;
    Refresh();
    return true;
}

// Replaces the whole selection. Missing flags are filled with 0 and surplus ones cut, so the item
// count must be set first; flags have to be 0 or 1, because the count takes in 1s alone.
void KeyList::SetRowSelection(std::vector<char> rows)
{
    rows.resize(m_rowSelected.size(), 0);
    m_rowSelected = std::move(rows);
    m_selectedCount = static_cast<size_t>(std::count(m_rowSelected.begin(), m_rowSelected.end(), 1));
    Refresh();
}

int KeyList::CurrentRow() const
{
    // The toolkit's list selects one row, its current row.
    return wxVListBox::GetSelection();
}

void KeyList::OnMouseDown(wxMouseEvent& event)
{
    // Read before the base handler runs, since that moves the current row and Follow needs the old
    // one.
    const int before = CurrentRow();
    const int row = VirtualHitTest(event.GetPosition().y);
    if (event.GetEventType() == wxEVT_LEFT_DCLICK) {
        wxVListBox::OnLeftDClick(event);
        // A double click on a row that was not the current one is a click.
        if (row == wxNOT_FOUND || row == before)
            return;
    } else {
        wxVListBox::OnLeftDown(event);
    }
    // A click below the last row hits nothing and leaves the selection as it was.
    if (row != wxNOT_FOUND)
        Follow(row, before, event.ShiftDown(), event.ControlDown(), true);
}

void KeyList::OnKey(wxKeyEvent& event)
{
    // As with the mouse, the old row must be read before the base handler moves it.
    const int before = CurrentRow();
    const int key = event.GetKeyCode();
    const bool space = key == WXK_SPACE;
    // Single steps are kept apart from the other moves because a step that goes nowhere is
    // ignored, while Home on the first row still selects that row.
    const bool step = key == WXK_UP || key == WXK_NUMPAD_UP || key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
    const bool moves = step || key == WXK_HOME || key == WXK_NUMPAD_HOME || key == WXK_END || key == WXK_NUMPAD_END ||
                       key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP || key == WXK_PAGEDOWN ||
                       key == WXK_NUMPAD_PAGEDOWN;
    wxVListBox::OnKeyDown(event);
    const int row = CurrentRow();
    // A step past the first or the last row does nothing.
    if ((moves || space) && row != wxNOT_FOUND && !(step && row == before))
        Follow(row, before, event.ShiftDown(), event.ControlDown(), space);
}

// Applies a click or key to the selection once the current row has moved from `before` to `row`.
// Shift is tested first, so Ctrl+Shift acts like Shift. After a click on row 5, a Shift click on 8
// selects 5 to 8, and another on 3 selects 3 to 5, because the anchor stays at 5.
void KeyList::Follow(int row, int before, bool shift, bool ctrl, bool toggles)
{
    if (shift && before != wxNOT_FOUND) {
        // The range from the anchor to the row, and nothing else.
        if (m_anchor == wxNOT_FOUND)
            m_anchor = before;
        std::vector<char> rows(m_rowSelected.size(), 0);
        // The range is half open: anchor 5 and row 8 give 5 and 9. Both ends are limited to the
        // number of flags so that the fill stays inside the vector.
        const size_t from = static_cast<size_t>(std::min(m_anchor, row));
        const size_t to = std::min(static_cast<size_t>(std::max(m_anchor, row)) + 1, rows.size());
        std::fill(rows.begin() + static_cast<long>(std::min(from, to)), rows.begin() + static_cast<long>(to), 1);
        SetRowSelection(std::move(rows));
        return;
    }
    // A Ctrl move sets the anchor too, though it selects nothing, so a later Shift range starts
    // from there.
    if (!shift)
        m_anchor = row;
    if (ctrl && !shift) {
        // Ctrl with a click or the space bar toggles the row; with a key
        // that moves, it moves the current row alone.
        if (toggles)
            Select(static_cast<size_t>(row), !IsSelected(static_cast<size_t>(row)));
        return;
    }
    // Without modifiers the row becomes the whole selection. Shift also ends here when there was
    // no current row to start a range from.
    DeselectAll();
    Select(static_cast<size_t>(row), true);
}

void KeyList::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    // As the toolkit draws a row in a list given a selection colour: filled
    // when selected, framed when current.
    const bool selected = IsSelected(n), current = IsCurrent(n);
    if (!selected && !current)
        return;
    wxRect area(rect);
    area.Deflate(GetMargins().x, GetMargins().y);
    // A row both selected and current gets fill and frame; the transparent brush or pen leaves out
    // the part that does not apply.
    dc.SetBrush(selected ? wxBrush(GetSelectionBackground()) : *wxTRANSPARENT_BRUSH);
    dc.SetPen(current ? *wxBLACK_PEN : *wxTRANSPARENT_PEN);
    dc.DrawRectangle(area);
}

// The lists read words, states, font and zoom from the main window, so it must exist before they
// are measured or drawn.
MyFrame& KeyList::Frame() const
{
    return *wxGetApp().m_mainFrame;
}

// The word is looked up at each call, so the list holds no copy of the vocabulary. A row without a
// valid vocabulary index shows as empty text.
wxString KeyList::OnGetItem(size_t n) const
{
    const long i = VocabularyIndex(n);
    const wxArrayString& words = Frame().m_project.vocabWords;
    return i >= 0 && static_cast<size_t>(i) < words.size() ? words[i] : wxString();
}

void KeyList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    dc.SetFont(Frame().ScaledProjectFont());
    dc.DrawText(OnGetItem(n), rect.GetTopLeft());
}

wxCoord KeyList::OnMeasureItem(size_t /*n*/) const
{
    return RowHeight();
}

wxCoord KeyList::RowHeight() const
{
    // Rows are as tall as a line of the project font needs (a 14-point font
    // needs more than 15 pixels), never less than 15 pixels times the zoom.
    // Measured once per font and zoom: every row has the same height.
    const MyFrame& frame = Frame();
    const wxFont& font = *frame.ProjectFont();
    // Both font and zoom belong to the cache's key: a new zoom changes the scaled font's height
    // although the project font stays the same.
    if (!font.IsSameAs(m_measuredFont) || frame.m_zoomFactor != m_measuredZoom) {
        m_measuredFont = font;
        m_measuredZoom = frame.m_zoomFactor;
        const wxFont scaled = frame.ScaledProjectFont();
        int lineHeight = 0;
        GetTextExtent("Ag", nullptr, &lineHeight, nullptr, nullptr, &scaled);
        // At zoom 2 a row has at least 30 pixels; a measured line of 37 pixels would win.
        m_rowHeight = std::max(static_cast<wxCoord>(frame.m_zoomFactor * 15.0f), lineHeight);
    }
    return m_rowHeight;
}

KeyList2::KeyList2(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   const wxArrayString& words, long style)
    : KeyList(parent, id, pos, size, words, style)
{
}

// Gives -1 for a row outside the list, which callers must check before using it as an index.
long KeyList2::VocabularyIndex(size_t n) const
{
    return n < m_rows.size() ? m_rows[n] : -1;
}

// Copies the row flags into m_selected, which is indexed by vocabulary word. With the rows {2, 5,
// 9} and the flags {0, 1, 0}, word 5 is marked and words 2 and 9 are cleared. Words not listed
// keep their earlier mark, so a word unticked and ticked again comes back selected. It must run
// while m_rows still describes the rows shown.
void KeyList2::TakeSelection()
{
    const size_t words = Frame().m_project.vocabRequired.size();
    m_selected.resize(words, 0);
    const std::vector<char>& rows = RowSelection();
    for (size_t row = 0; row < m_rows.size() && row < rows.size(); ++row)
        if (static_cast<size_t>(m_rows[row]) < words)
            m_selected[m_rows[row]] = rows[row];
}

void KeyList2::Rebuild()
{
    // Must come before m_rows is cleared, or the link between row flags and words is lost.
    TakeSelection();
    const wxArrayLong& states = Frame().m_project.vocabRequired;
    m_rows.clear();
    for (size_t i = 0; i < states.size(); ++i)
        if (keywords::IsTicked(states[i]))
            m_rows.push_back(static_cast<long>(i));
    // The count goes first because SetRowSelection fits its flags to it. The flags kept here by
    // row number may belong to other words now and are replaced below.
    SetItemCount(m_rows.size());
    std::vector<char> rows(m_rows.size(), 0);
    // TakeSelection has sized m_selected to the number of states, so each listed word has an
    // entry.
    for (size_t row = 0; row < m_rows.size(); ++row)
        rows[row] = m_selected[m_rows[row]];
    SetRowSelection(std::move(rows));
    RefreshAll();
}

// The result is indexed by vocabulary word, not by row, and may still mark words that are no
// longer ticked. It refers to the member itself, so later selection changes show through it.
const std::vector<char>& KeyList2::SelectedWords()
{
    TakeSelection();
    return m_selected;
}

void KeyList2::SelectAllWords(bool select)
{
    // Marks the whole vocabulary, not just the listed words: after selecting all, a word ticked
    // later appears selected as well.
    m_selected.assign(Frame().m_project.vocabRequired.size(), select ? 1 : 0);
    if (select)
        SelectAll();
    else
        DeselectAll();
}

// ---------------------------------------------------------------- dialog

wxIMPLEMENT_DYNAMIC_CLASS(KeyWordsRequiredDialog, wxDialog);

// Several handler names say little about their controls; the IDs here tell which button or field
// each one serves.
wxBEGIN_EVENT_TABLE(KeyWordsRequiredDialog, wxDialog)
    EVT_INIT_DIALOG(KeyWordsRequiredDialog::OnInitDialog)
    EVT_WINDOW_CREATE(KeyWordsRequiredDialog::OnCreate)
    EVT_BUTTON(ID_KWD_VOCAB_ALL, KeyWordsRequiredDialog::OnButton15Click)
    EVT_BUTTON(ID_KWD_VOCAB_NONE, KeyWordsRequiredDialog::OnButton17Click)
    EVT_LISTBOX_DCLICK(ID_KWD_VOCAB_LIST, KeyWordsRequiredDialog::OnKwrdForeignDoubleClicked)
    EVT_RADIOBUTTON(ID_KWD_ADD_RADIO, KeyWordsRequiredDialog::OnRadiobutton12Selected)
    EVT_RADIOBUTTON(ID_KWD_REMOVE_RADIO, KeyWordsRequiredDialog::OnRadiobutton15Selected)
    EVT_BUTTON(ID_KWD_SELECTION, KeyWordsRequiredDialog::OnButton27Click)
    EVT_TEXT(ID_KWD_FREQ_GREATER, KeyWordsRequiredDialog::OnSpinbuttonTextUpdated)
    EVT_BUTTON(ID_KWD_FREQ_GREATER_DO, KeyWordsRequiredDialog::OnButton28Click)
    EVT_BUTTON(ID_KWD_FREQ_LESS_DO, KeyWordsRequiredDialog::OnButton29Click)
    EVT_BUTTON(ID_KWD_FREQ_EQUAL_DO, KeyWordsRequiredDialog::OnButton30Click)
    EVT_BUTTON(ID_KWD_PREFIX_DO, KeyWordsRequiredDialog::OnButton6aClick)
    EVT_BUTTON(ID_KWD_SUFFIX_DO, KeyWordsRequiredDialog::OnButton7aClick)
    EVT_BUTTON(ID_KWD_ANYWHERE_DO, KeyWordsRequiredDialog::OnButton8aClick)
    EVT_BUTTON(ID_KWD_LEN_GREATER_DO, KeyWordsRequiredDialog::OnKwrdButton9Click)
    EVT_BUTTON(ID_KWD_LEN_LESS_DO, KeyWordsRequiredDialog::OnKwrdButton10Click)
    EVT_BUTTON(ID_KWD_LEN_EQUAL_DO, KeyWordsRequiredDialog::OnKwrdButton11Click)
    EVT_LISTBOX_DCLICK(ID_KWD_TICKED_LIST, KeyWordsRequiredDialog::OnWindowDoubleClicked)
    EVT_BUTTON(ID_KWD_TICKED_ALL, KeyWordsRequiredDialog::OnButton19Click)
    EVT_BUTTON(ID_KWD_TICKED_NONE, KeyWordsRequiredDialog::OnButton21Click)
    EVT_BUTTON(ID_KWD_CLEAR, KeyWordsRequiredDialog::OnButton22Click)
    EVT_BUTTON(ID_KWD_EXPORT, KeyWordsRequiredDialog::OnButton23Click)
    EVT_BUTTON(ID_KWD_REPLACE, KeyWordsRequiredDialog::OnButton24Click)
    EVT_BUTTON(ID_KWD_IMPORT_ADD, KeyWordsRequiredDialog::OnButton25Click)
    EVT_BUTTON(ID_KWD_IMPORT_REMOVE, KeyWordsRequiredDialog::OnButton26Click)
    EVT_BUTTON(wxID_CANCEL, KeyWordsRequiredDialog::OnCancelClick)
    EVT_BUTTON(wxID_OK, KeyWordsRequiredDialog::OnOkClick)
wxEND_EVENT_TABLE()

KeyWordsRequiredDialog::KeyWordsRequiredDialog()
{
    // This constructor creates no window; Create must follow before the dialog can be shown.
    Init();
}

KeyWordsRequiredDialog::KeyWordsRequiredDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

KeyWordsRequiredDialog::~KeyWordsRequiredDialog() = default;

// The control pointers are nulled before Create because events can arrive while the controls are
// being made, and OnSpinbuttonTextUpdated tests its pointer for that case.
void KeyWordsRequiredDialog::Init()
{
    m_wordsLabel = _("words");
    m_vocabularyList = nullptr;
    m_vocabularyCountText = nullptr;
    m_addRadio = nullptr;
    m_addByBox = nullptr;
    m_freqGreaterText = m_freqLessText = m_freqEqualText = nullptr;
    m_prefixText = m_suffixText = m_anywhereText = nullptr;
    m_anywhereButton = nullptr;
    m_lengthGreaterText = m_lengthLessText = m_lengthEqualText = nullptr;
    m_keywordList = nullptr;
    m_keywordCountText = nullptr;
}

bool KeyWordsRequiredDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // Keeps the dialog's command events from travelling on to its parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // Fits the dialog to its contents and makes that the minimum size; centring has to wait until
    // the size is known.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

wxBitmap KeyWordsRequiredDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon KeyWordsRequiredDialog::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

namespace {

// `box` hands out the static box itself for a caller that changes its label later; the sizer alone
// is enough otherwise.
wxSizer* Box(wxWindow* parent, const wxString& label, wxStaticBox** box = nullptr)
{
    auto* b = new wxStaticBox(parent, wxID_ANY, label);
    if (box)
        *box = b;
    return new wxStaticBoxSizer(b, wxVERTICAL);
}

// A grid of (label, field, "Do") rows.
wxTextCtrl* AddOperationRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int fieldId,
                            const wxString& text, int buttonId, wxButton** button = nullptr)
{
    // Each call adds three cells, which fill one row of the caller's three-column grid, so the
    // order label, field, button matters.
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* field = new wxTextCtrl(parent, fieldId, text, wxDefaultPosition, wxSize(50, -1));
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* b = new wxButton(parent, buttonId, _("Do"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    grid->Add(b, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (button)
        *button = b;
    return field;
}

// A column of a heading, one of the two word lists and its count field.
template <class List>
wxWindow* ListColumn(wxWindow* parent, int panelId, const wxString& heading, int listId, int countId, List*& list,
                     wxTextCtrl*& count)
{
    auto* panel = new wxPanel(parent, panelId);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    sizer->Add(new wxStaticText(panel, wxID_STATIC, heading), 0, wxALL, 5);
    // The list class follows from the type of the member passed in, so one template builds both
    // KeyList and KeyList2. The list starts without rows; OnInitDialog fills it.
    list = new List(panel, listId, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_MULTIPLE | wxSIMPLE_BORDER);
    sizer->Add(list, 1, wxEXPAND | wxALL, 5);
    count = new wxTextCtrl(panel, countId, wxEmptyString, wxDefaultPosition, wxSize(100, -1), wxTE_READONLY);
    sizer->Add(count, 0, wxEXPAND | wxALL, 5);
    return panel;
}

}  // namespace

void KeyWordsRequiredDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* main = new wxPanel(this, ID_KWD_MAIN_PANEL, wxDefaultPosition, wxDefaultSize,
                             wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    top->Add(main, 1, wxEXPAND | wxALL, 5);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    main->SetSizer(columns);

    auto* column1 = new wxPanel(main, 10097);
    auto* select1 = Box(column1, _("Select"));
    select1->Add(new wxButton(column1, ID_KWD_VOCAB_ALL, _("All")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    select1->Add(new wxButton(column1, ID_KWD_VOCAB_NONE, _("None")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column1->SetSizer(select1);
    columns->Add(column1, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The two list columns have proportion 1 and share extra width; the button and operation
    // columns keep their size.
    columns->Add(CreateVocabularyColumn(main), 1, wxEXPAND | wxALL, 5);
    columns->Add(CreateOperationsColumn(main), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    columns->Add(CreateTickedColumn(main), 1, wxEXPAND | wxALL, 5);
    columns->Add(CreateTickedButtons(main), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxPanel(this, ID_KWD_BUTTON_PANEL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(buttons, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(new wxButton(buttons, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->SetSizer(row);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}

wxWindow* KeyWordsRequiredDialog::CreateVocabularyColumn(wxWindow* parent)
{
    return ListColumn(parent, 10098, _("Vocabulary"), ID_KWD_VOCAB_LIST, ID_KWD_VOCAB_COUNT, m_vocabularyList,
                      m_vocabularyCountText);
}

wxWindow* KeyWordsRequiredDialog::CreateOperationsColumn(wxWindow* parent)
{
    auto* column = new wxPanel(parent, 10099);
    auto* columnSizer = new wxBoxSizer(wxVERTICAL);
    column->SetSizer(columnSizer);
    auto* panel = new wxPanel(column, 10111);
    columnSizer->Add(panel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);

    auto* radios = new wxPanel(panel, 10112);
    auto* radioSizer = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group that the Remove button joins by not having the flag, so setting
    // one clears the other.
    m_addRadio = new wxRadioButton(radios, ID_KWD_ADD_RADIO, _("Add"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_addRadio->SetValue(true);
    radioSizer->Add(m_addRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    radioSizer->Add(new wxRadioButton(radios, ID_KWD_REMOVE_RADIO, _("Remove")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                    5);
    radios->SetSizer(radioSizer);
    sizer->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The box is kept in a member because the radio handlers change its heading.
    wxSizer* addBy = Box(panel, _("Add by"), &m_addByBox);
    sizer->Add(addBy, 0, wxEXPAND | wxALL, 5);
    addBy->Add(new wxButton(panel, ID_KWD_SELECTION, _("Selection")), 0, wxEXPAND | wxALL, 5);

    wxSizer* frequency = Box(panel, _("Frequency"));
    auto* freqGrid = new wxFlexGridSizer(3, 3, 0, 0);
    // Each field is paired with the ID of its own button; the handler for that ID must read this
    // same field.
    m_freqGreaterText = AddOperationRow(panel, freqGrid, ">", ID_KWD_FREQ_GREATER, "10", ID_KWD_FREQ_GREATER_DO);
    m_freqLessText = AddOperationRow(panel, freqGrid, "<", ID_KWD_FREQ_LESS, "10", ID_KWD_FREQ_LESS_DO);
    m_freqEqualText = AddOperationRow(panel, freqGrid, "=", ID_KWD_FREQ_EQUAL, "1", ID_KWD_FREQ_EQUAL_DO);
    frequency->Add(freqGrid, 0, wxALL, 0);
    addBy->Add(frequency, 0, wxEXPAND | wxALL, 5);

    wxSizer* pattern = Box(panel, _("Pattern"));
    auto* patternGrid = new wxFlexGridSizer(3, 3, 0, 0);
    m_prefixText = AddOperationRow(panel, patternGrid, _("Prefix"), ID_KWD_PREFIX, "", ID_KWD_PREFIX_DO);
    m_suffixText = AddOperationRow(panel, patternGrid, _("Suffix"), ID_KWD_SUFFIX, "", ID_KWD_SUFFIX_DO);
    m_anywhereText =
        AddOperationRow(panel, patternGrid, _("Anywhere"), ID_KWD_ANYWHERE, "", ID_KWD_ANYWHERE_DO, &m_anywhereButton);
    pattern->Add(patternGrid, 0, wxALL, 0);
    addBy->Add(pattern, 0, wxEXPAND | wxALL, 5);

    wxSizer* length = Box(panel, _("Length"));
    auto* lengthGrid = new wxFlexGridSizer(3, 3, 0, 0);
    m_lengthGreaterText = AddOperationRow(panel, lengthGrid, ">", ID_KWD_LEN_GREATER, "5", ID_KWD_LEN_GREATER_DO);
    m_lengthLessText = AddOperationRow(panel, lengthGrid, "<", ID_KWD_LEN_LESS, "5", ID_KWD_LEN_LESS_DO);
    m_lengthEqualText = AddOperationRow(panel, lengthGrid, "=", ID_KWD_LEN_EQUAL, "5", ID_KWD_LEN_EQUAL_DO);
    length->Add(lengthGrid, 0, wxALL, 0);
    addBy->Add(length, 0, wxEXPAND | wxALL, 5);
    return column;
}

wxWindow* KeyWordsRequiredDialog::CreateTickedColumn(wxWindow* parent)
{
    return ListColumn(parent, 10100, _("KeyWords Required"), ID_KWD_TICKED_LIST, ID_KWD_TICKED_COUNT, m_keywordList,
                      m_keywordCountText);
}

wxWindow* KeyWordsRequiredDialog::CreateTickedButtons(wxWindow* parent)
{
    auto* panel = new wxPanel(parent, 10101);
    wxSizer* box = Box(panel, _("Select"));
    panel->SetSizer(box);
    auto add = [&](wxWindow* w) { box->Add(w, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5); };
    add(new wxButton(panel, ID_KWD_TICKED_ALL, _("All")));
    add(new wxButton(panel, ID_KWD_TICKED_NONE, _("None")));
    add(new wxButton(panel, ID_KWD_CLEAR, _("Clear")));
    add(new wxButton(panel, ID_KWD_EXPORT, _("Export")));
    add(new wxStaticText(panel, wxID_STATIC, _("--Import--")));
    add(new wxButton(panel, ID_KWD_REPLACE, _("Replace")));
    add(new wxButton(panel, ID_KWD_IMPORT_ADD, _("Add")));
    add(new wxButton(panel, ID_KWD_IMPORT_REMOVE, _("Remove")));
    return panel;
}

// ---------------------------------------------------------------- handlers

project& KeyWordsRequiredDialog::Project() const
{
    return wxGetApp().m_mainFrame->m_project;
}

// Read from the radio button at each operation, so there is no separate mode flag to keep in step;
// Remove is simply Add not set.
bool KeyWordsRequiredDialog::AddMode() const
{
    return m_addRadio->GetValue();
}

void KeyWordsRequiredDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void KeyWordsRequiredDialog::OnInitDialog(wxInitDialogEvent& event)
{
    project& p = Project();
    // The vocabulary list has one row per word, in vocabulary order, so a row number there is also
    // the word's index.
    m_vocabularyList->SetItemCount(p.vocabWords.size());
    // Must precede RefreshTicked: it turns committed states from 1 into 3, and the ticked list
    // shows words with bit 1 set.
    keywords::Open(p);
    m_vocabularyCountText->SetValue(wxString::Format("%ld %s", static_cast<long>(p.vocabWords.size()), m_wordsLabel));
    m_vocabularyList->RefreshAll();
    RefreshTicked();
    // Lets the toolkit's own dialog initialization run as well.
    event.Skip();
}

// Has to follow each change of the ticks; otherwise the ticked list and its count keep showing the
// earlier state.
void KeyWordsRequiredDialog::RefreshTicked()
{
    m_keywordList->Rebuild();
    m_keywordCountText->SetValue(wxString::Format("%ld %s", keywords::CountTicked(Project()), m_wordsLabel));
}

// Changes the selection in the vocabulary list alone; the words are ticked when the Selection
// button is pressed in Add mode.
void KeyWordsRequiredDialog::OnButton15Click(wxCommandEvent& /*event*/)
{
    m_vocabularyList->SelectAll();
}

void KeyWordsRequiredDialog::OnButton17Click(wxCommandEvent& /*event*/)
{
    m_vocabularyList->DeselectAll();
}

void KeyWordsRequiredDialog::OnButton19Click(wxCommandEvent& /*event*/)
{
    m_keywordList->SelectAllWords(true);
}

void KeyWordsRequiredDialog::OnButton21Click(wxCommandEvent& /*event*/)
{
    m_keywordList->SelectAllWords(false);
}

// Changes the heading alone; the operations ask AddMode for the mode.
void KeyWordsRequiredDialog::OnRadiobutton12Selected(wxCommandEvent& /*event*/)
{
    m_addByBox->SetLabel("Add by");
}

void KeyWordsRequiredDialog::OnRadiobutton15Selected(wxCommandEvent& /*event*/)
{
    m_addByBox->SetLabel("Remove by");
}

void KeyWordsRequiredDialog::OnButton27Click(wxCommandEvent& /*event*/)
{
    wxBusyCursor busy;
    std::vector<long> indices;
    // Adding takes its words from the vocabulary list on the left, removing from the list of
    // ticked words.
    if (AddMode()) {
        unsigned long cookie = 0;
        for (int row = m_vocabularyList->GetFirstSelected(cookie); row != wxNOT_FOUND;
             row = m_vocabularyList->GetNextSelected(cookie))
            indices.push_back(row);
    } else {
        // Marks left on words already unticked do no harm here, because unticking them again
        // changes nothing.
        const std::vector<char>& selected = m_keywordList->SelectedWords();
        for (size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                indices.push_back(static_cast<long>(i));
    }
    keywords::ByIndices(Project(), indices, AddMode());
    RefreshTicked();
}

// Ticks the word whatever the radio buttons say; a double click in the other list likewise unticks
// in either mode.
void KeyWordsRequiredDialog::OnKwrdForeignDoubleClicked(wxCommandEvent& event)
{
    keywords::ByIndices(Project(), {m_vocabularyList->VocabularyIndex(event.GetSelection())}, true);
    RefreshTicked();
}

void KeyWordsRequiredDialog::OnWindowDoubleClicked(wxCommandEvent& event)
{
    keywords::ByIndices(Project(), {m_keywordList->VocabularyIndex(event.GetSelection())}, false);
    RefreshTicked();
}

// `compare` carries a keywords::Compare value as an int, so callers must pass one cast from that
// enum. Text after the number is ignored, so "10 times" counts as 10; a field that does not begin
// with a number leaves the ticks alone.
void KeyWordsRequiredDialog::ByFrequency(wxTextCtrl* field, int compare)
{
    long long n = 0;
    if (!keywords::LeadingNumber(field->GetValue(), n))
        return;
    keywords::ByFrequency(Project(), static_cast<keywords::Compare>(compare), n, AddMode());
    RefreshTicked();
}

// Takes the same path as ByFrequency, with the same treatment of the field's text and of
// `compare`.
void KeyWordsRequiredDialog::ByLength(wxTextCtrl* field, int compare)
{
    long long n = 0;
    if (!keywords::LeadingNumber(field->GetValue(), n))
        return;
    keywords::ByLength(Project(), static_cast<keywords::Compare>(compare), n, AddMode());
    RefreshTicked();
}

void KeyWordsRequiredDialog::ByPattern(wxTextCtrl* field, int type)
{
    // An empty pattern reports false, and the list is then not rebuilt because no tick has
    // changed.
    if (keywords::ByPattern(Project(), field->GetValue(), type, AddMode()))
        RefreshTicked();
}

void KeyWordsRequiredDialog::OnButton28Click(wxCommandEvent& /*event*/)
{
    ByFrequency(m_freqGreaterText, static_cast<int>(keywords::Compare::Greater));
}

void KeyWordsRequiredDialog::OnButton29Click(wxCommandEvent& /*event*/)
{
    ByFrequency(m_freqLessText, static_cast<int>(keywords::Compare::Less));
}

void KeyWordsRequiredDialog::OnButton30Click(wxCommandEvent& /*event*/)
{
    ByFrequency(m_freqEqualText, static_cast<int>(keywords::Compare::Equal));
}

void KeyWordsRequiredDialog::OnKwrdButton9Click(wxCommandEvent& /*event*/)
{
    ByLength(m_lengthGreaterText, static_cast<int>(keywords::Compare::Greater));
}

void KeyWordsRequiredDialog::OnKwrdButton10Click(wxCommandEvent& /*event*/)
{
    ByLength(m_lengthLessText, static_cast<int>(keywords::Compare::Less));
}

void KeyWordsRequiredDialog::OnKwrdButton11Click(wxCommandEvent& /*event*/)
{
    ByLength(m_lengthEqualText, static_cast<int>(keywords::Compare::Equal));
}

void KeyWordsRequiredDialog::OnButton6aClick(wxCommandEvent& /*event*/)
{
    ByPattern(m_prefixText, 1);
}

void KeyWordsRequiredDialog::OnButton7aClick(wxCommandEvent& /*event*/)
{
    ByPattern(m_suffixText, 2);
}

void KeyWordsRequiredDialog::OnButton8aClick(wxCommandEvent& /*event*/)
{
    ByPattern(m_anywhereText, 4);
}

// Unticking leaves the committed bit, so a state of 3 becomes 1 and Cancel still brings the old
// keywords back.
void KeyWordsRequiredDialog::OnButton22Click(wxCommandEvent& /*event*/)
{
    keywords::ClearTicks(Project());
    RefreshTicked();
}

void KeyWordsRequiredDialog::OnSpinbuttonTextUpdated(wxCommandEvent& /*event*/)
{
    if (!m_freqGreaterText)
        return;  // the field's first text, set while it is made
    const wxString text = m_freqGreaterText->GetValue();
    // Typing "1a2" leaves "12". The field is rewritten only when something was dropped, and
    // ChangeValue sends no text event, so this handler does not call itself.
    const wxString digits = keywords::DigitsOnly(text);
    if (digits != text)
        m_freqGreaterText->ChangeValue(digits);
}

wxString KeyWordsRequiredDialog::ChooseFile(bool save)
{
    return ChooseTextFile(this, save, "keywords.txt", _("Text files") + " (*.txt)|*.txt");
}

void KeyWordsRequiredDialog::OnButton23Click(wxCommandEvent& /*event*/)
{
    const wxString path = ChooseFile(true);
    // An empty path means that no file was chosen.
    if (!path.empty())
        wxGetApp().m_mainFrame->ExportKeywordFile(path);
}

// `how` carries a WordListImport value as an int; the three import buttons differ in nothing else.
void KeyWordsRequiredDialog::Import(int how)
{
    const wxString path = ChooseFile(false);
    if (path.empty())
        return;
    // The ticked list is rebuilt only when the import reports success.
    if (wxGetApp().m_mainFrame->ImportKeywordFile(path, static_cast<MyFrameCore::WordListImport>(how)))
        RefreshTicked();
}

void KeyWordsRequiredDialog::OnButton24Click(wxCommandEvent& /*event*/)
{
    Import(static_cast<int>(MyFrameCore::WordListImport::Replace));
}

void KeyWordsRequiredDialog::OnButton25Click(wxCommandEvent& /*event*/)
{
    Import(static_cast<int>(MyFrameCore::WordListImport::Add));
}

void KeyWordsRequiredDialog::OnButton26Click(wxCommandEvent& /*event*/)
{
    Import(static_cast<int>(MyFrameCore::WordListImport::Remove));
}

void KeyWordsRequiredDialog::OnCancelClick(wxCommandEvent& event)
{
    // Drops the pending bit: 3 goes back to 1, and 2, a word ticked in this session, to 0.
    keywords::Cancel(Project());
    // Passes the event on so that wxDialog closes the window.
    event.Skip();
}

void KeyWordsRequiredDialog::OnOkClick(wxCommandEvent& event)
{
    MyFrame& frame = *wxGetApp().m_mainFrame;
    project& p = frame.m_project;
    // Copied before Commit, which rebuilds requiredIndex; afterwards the old keywords could not be
    // compared.
    const wxArrayLong before = p.requiredIndex;
    // Shifts the states down by one bit: a word still ticked goes from 3 to 1, a newly ticked one
    // from 2 to 1 and an unticked keyword from 1 to 0. The summary below needs these final states.
    keywords::Commit(p);
    frame.ShowKeywordSelection(keywords::MakeSummary(p, m_wordsLabel), GetForegroundColour());
    frame.m_keyWordsText->SetFocus();
    // Ticking a word and unticking it again yields the same indices, and the main window is then
    // not told of a change.
    if (p.requiredIndex != before)
        frame.KeywordsChanged();
    event.Skip();
}
