#pragma once
// The text view: how the scanner reads the project's texts (symbols with
// their codes and values, line references, the locations read), or the
// vocabulary with scanned forms and keys, the configuration's entries, or
// the known font encodings.

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxHtmlWindow;
class wxTextCtrl;

enum {
    ID_TV_PANEL = 10000,
    ID_TV_REFERENCES = 10001,
    ID_TV_TEXT_VIEW = 10002,
    ID_TV_SHOW_CODES = 10003,
    ID_TV_FONT_ENCODINGS = 10005,
    ID_TV_CONFIG = 10006,
    ID_TV_VOCABULARY = 10007,
    ID_TV_VIEW_TEXT = 10008,  // the plain-text pane
    ID_TV_VIEW_HTML = 11402,
};

class TextViewDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(TextViewDialog);
    wxDECLARE_EVENT_TABLE();

public:
    TextViewDialog();
    TextViewDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("TextViewDialog"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~TextViewDialog() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // Both panes empty and the reference layout in the references field.
    void initialize(wxString layout);
    void Clear();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnTVDTextViewBUTTONClick(wxCommandEvent& event);
    void OnTVDFontEncodingsBUTTONClick(wxCommandEvent& event);
    void OnTvdConfigButtonClick(wxCommandEvent& event);
    void OnTvdVocabularybuttonClick(wxCommandEvent& event);
    // Closing during a reading stops it; the dialog closes once the reading
    // has ended.
    void OnCloseWindow(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCancel(wxCommandEvent& event);

    // Set while the text view reads the texts: the buttons are off then.
    void SetReading(bool reading);
    bool IsReading() const { return m_reading; }
    bool ClosePending() const { return m_closePending; }

    wxTextCtrl* m_referencesText;
    wxCheckBox* m_showCodesCheck;
    wxButton* m_fontEncodingsButton;
    wxButton* m_configButton;
    wxButton* m_vocabularyButton;
    wxTextCtrl* m_viewText;
    wxHtmlWindow* m_viewHtml;

private:
    bool m_reading;
    bool m_closePending;
    // The control that had the focus when a reading disabled it.
    wxWindow* m_focusBeforeReading;
};
