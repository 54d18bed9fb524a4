#pragma once
// The keywords dialog ("KeyWords Required"): the whole vocabulary on the left,
// the ticked words on the right, and the operations that tick and untick
// them. It keeps no copy of any word: both lists read the project's arrays.
// OK commits the ticks (with the main window's summary), Cancel drops them.

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/vlbox.h>

#include <vector>

class MyFrame;
class wxRadioButton;
class wxStaticBox;
class wxTextCtrl;
class project;

// Ids of the dialog's controls.
enum {
    ID_KEYWORDS_DIALOG = 10007,
    ID_KWD_MAIN_PANEL = 10014,
    ID_KWD_BUTTON_PANEL = 10015,
    ID_KWD_VOCAB_ALL = 10102,
    ID_KWD_VOCAB_NONE = 10103,
    ID_KWD_VOCAB_LIST = 10127,
    ID_KWD_VOCAB_COUNT = 10131,
    ID_KWD_ADD_RADIO = 10113,
    ID_KWD_REMOVE_RADIO = 10114,
    ID_KWD_SELECTION = 10115,
    ID_KWD_FREQ_GREATER = 10116,
    ID_KWD_FREQ_GREATER_DO = 10117,
    ID_KWD_FREQ_LESS = 10118,
    ID_KWD_FREQ_LESS_DO = 10119,
    ID_KWD_FREQ_EQUAL = 10120,
    ID_KWD_FREQ_EQUAL_DO = 10121,
    ID_KWD_PREFIX = 14013,
    ID_KWD_PREFIX_DO = 12117,
    ID_KWD_SUFFIX = 13618,
    ID_KWD_SUFFIX_DO = 10190,
    ID_KWD_ANYWHERE = 13720,
    ID_KWD_ANYWHERE_DO = 12121,
    ID_KWD_LEN_GREATER = 13822,
    ID_KWD_LEN_GREATER_DO = 10023,
    ID_KWD_LEN_LESS = 13924,
    ID_KWD_LEN_LESS_DO = 11025,
    ID_KWD_LEN_EQUAL = 10026,
    ID_KWD_LEN_EQUAL_DO = 10027,
    ID_KWD_TICKED_LIST = 10129,
    ID_KWD_TICKED_COUNT = 10130,
    ID_KWD_TICKED_ALL = 10104,
    ID_KWD_TICKED_NONE = 10105,
    ID_KWD_CLEAR = 10106,
    ID_KWD_EXPORT = 10107,
    ID_KWD_REPLACE = 10108,
    ID_KWD_IMPORT_ADD = 10109,
    ID_KWD_IMPORT_REMOVE = 10110,
};

// The vocabulary list: one row per vocabulary word. It selects several
// rows, as a list box of several does (a click selects one row, Ctrl+click
// toggles one, Shift+click selects the range from the last row clicked,
// the keys likewise), and keeps the selection in a vector of its own: the
// toolkit's store of a selection looks a row up through every selected row,
// so taking or setting a large selection row by row grows with the square
// of the rows. The selection calls below are the list's own.
class KeyList : public wxVListBox {
public:
    KeyList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, const wxArrayString& words,
            long style);
    ~KeyList() override = default;
    void SetItemCount(size_t count) override;
    bool IsSelected(size_t row) const { return row < m_rowSelected.size() && m_rowSelected[row]; }
    size_t GetSelectedCount() const { return m_selectedCount; }
    // The selected rows in order, from 0; wxNOT_FOUND after the last.
    int GetFirstSelected(unsigned long& cookie) const;
    int GetNextSelected(unsigned long& cookie) const;
    bool Select(size_t row, bool select = true);
    // Selects rows from..to, both included, and keeps the others.
    bool SelectRange(size_t from, size_t to);
    bool SelectAll() { return SelectEvery(true); }
    bool DeselectAll() { return SelectEvery(false); }
    // The selection a row at a time (0 or 1), as long as the rows.
    const std::vector<char>& RowSelection() const { return m_rowSelected; }
    // Sets the whole selection at once.
    void SetRowSelection(std::vector<char> rows);

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    virtual wxString OnGetItem(size_t n) const;
    // The vocabulary index of row n.
    virtual long VocabularyIndex(size_t n) const { return static_cast<long>(n); }
    // The height of every row, in pixels.
    wxCoord RowHeight() const;

protected:
    MyFrame& Frame() const;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

private:
    bool SelectEvery(bool select);
    int CurrentRow() const;
    // A click or a key: the toolkit moves the current row, then the
    // selection follows as in a list box of several.
    void OnMouseDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void Follow(int row, int before, bool shift, bool ctrl, bool toggles);

    std::vector<char> m_rowSelected;
    size_t m_selectedCount = 0;
    int m_anchor = wxNOT_FOUND;  // where a Shift range starts
    // What the row height was measured for.
    mutable wxFont m_measuredFont;
    mutable float m_measuredZoom = 0;
    mutable wxCoord m_rowHeight = 0;
};

// The ticked-word list: one row per ticked word, in vocabulary order. The
// selection belongs to the vocabulary index, so a word that is unticked and
// ticked again comes back as selected as it was.
class KeyList2 : public KeyList {
public:
    KeyList2(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, const wxArrayString& words,
             long style);
    long VocabularyIndex(size_t n) const override;
    // Rows again from the keyword states, keeping the selection by word.
    void Rebuild();
    // The selection by vocabulary index, taken from the rows shown now.
    const std::vector<char>& SelectedWords();
    void SelectAllWords(bool select);

private:
    void TakeSelection();
    std::vector<long> m_rows;      // vocabulary index of each row
    std::vector<char> m_selected;  // by vocabulary index
};

class KeyWordsRequiredDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(KeyWordsRequiredDialog);
    wxDECLARE_EVENT_TABLE();

public:
    KeyWordsRequiredDialog();
    KeyWordsRequiredDialog(wxWindow* parent, wxWindowID id = ID_KEYWORDS_DIALOG,
                           const wxString& caption = _("KeyWords Required"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                        wxMAXIMIZE_BOX | wxTAB_TRAVERSAL);
    ~KeyWordsRequiredDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Handlers.
    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnButton15Click(wxCommandEvent& event);
    void OnButton17Click(wxCommandEvent& event);
    void OnKwrdForeignDoubleClicked(wxCommandEvent& event);
    void OnRadiobutton12Selected(wxCommandEvent& event);
    void OnRadiobutton15Selected(wxCommandEvent& event);
    void OnButton27Click(wxCommandEvent& event);
    void OnSpinbuttonTextUpdated(wxCommandEvent& event);
    void OnButton28Click(wxCommandEvent& event);
    void OnButton29Click(wxCommandEvent& event);
    void OnButton30Click(wxCommandEvent& event);
    void OnButton6aClick(wxCommandEvent& event);
    void OnButton7aClick(wxCommandEvent& event);
    void OnButton8aClick(wxCommandEvent& event);
    void OnKwrdButton9Click(wxCommandEvent& event);
    void OnKwrdButton10Click(wxCommandEvent& event);
    void OnKwrdButton11Click(wxCommandEvent& event);
    void OnWindowDoubleClicked(wxCommandEvent& event);
    void OnButton19Click(wxCommandEvent& event);
    void OnButton21Click(wxCommandEvent& event);
    void OnButton22Click(wxCommandEvent& event);
    void OnButton23Click(wxCommandEvent& event);
    void OnButton24Click(wxCommandEvent& event);
    void OnButton25Click(wxCommandEvent& event);
    void OnButton26Click(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // The refresh after every change of the ticks: the ticked list and its
    // count.
    void RefreshTicked();

    KeyList* m_vocabularyList;
    wxTextCtrl* m_vocabularyCountText;
    wxRadioButton* m_addRadio;
    wxStaticBox* m_addByBox;
    wxTextCtrl* m_freqGreaterText;
    wxTextCtrl* m_freqLessText;
    wxTextCtrl* m_freqEqualText;
    wxTextCtrl* m_prefixText;
    wxTextCtrl* m_suffixText;
    wxTextCtrl* m_anywhereText;
    wxButton* m_anywhereButton;
    wxTextCtrl* m_lengthGreaterText;
    wxTextCtrl* m_lengthLessText;
    wxTextCtrl* m_lengthEqualText;
    KeyList2* m_keywordList;
    wxTextCtrl* m_keywordCountText;
    wxString m_wordsLabel;

private:
    project& Project() const;
    bool AddMode() const;
    void ByFrequency(wxTextCtrl* field, int compare);
    void ByLength(wxTextCtrl* field, int compare);
    void ByPattern(wxTextCtrl* field, int type);
    // Asks for a word-list file; empty when cancelled.
    wxString ChooseFile(bool save);
    void Import(int how);
    wxWindow* CreateVocabularyColumn(wxWindow* parent);
    wxWindow* CreateOperationsColumn(wxWindow* parent);
    wxWindow* CreateTickedColumn(wxWindow* parent);
    wxWindow* CreateTickedButtons(wxWindow* parent);
};
