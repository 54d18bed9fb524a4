/*
 * Shows a text, the vocabulary, the configuration or the font encodings in a dialog with a plain
 * text pane above an HTML pane. Each button handler passes the dialog to a filler method of the
 * main frame, at the end of the file, which writes into one or both panes. Reading a text is a
 * longer run: SetReading(true) turns the controls off before it and SetReading(false) turns them
 * on after it. A request to close in between is only noted, along with a stop request to the main
 * frame, and a modal dialog then ends in SetReading(false).
 */
#include "output/ui/text_view_dialog.h"

#include "app/ui/display_area.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"
#include "output/ui/page_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/htmlwin.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(TextViewDialog, wxDialog);

wxBEGIN_EVENT_TABLE(TextViewDialog, wxDialog)
    EVT_INIT_DIALOG(TextViewDialog::OnInitDialog)
    EVT_WINDOW_CREATE(TextViewDialog::OnCreate)
    EVT_BUTTON(ID_TV_TEXT_VIEW, TextViewDialog::OnTVDTextViewBUTTONClick)
    EVT_BUTTON(ID_TV_FONT_ENCODINGS, TextViewDialog::OnTVDFontEncodingsBUTTONClick)
    EVT_BUTTON(ID_TV_CONFIG, TextViewDialog::OnTvdConfigButtonClick)
    EVT_BUTTON(ID_TV_VOCABULARY, TextViewDialog::OnTvdVocabularybuttonClick)
    EVT_BUTTON(wxID_CANCEL, TextViewDialog::OnCancel)
    EVT_CLOSE(TextViewDialog::OnCloseWindow)
    EVT_CHAR_HOOK(TextViewDialog::OnCharHook)
wxEND_EVENT_TABLE()

TextViewDialog::TextViewDialog()
{
    // Leaves the control pointers null. After this constructor Create must be called before
    // initialize, Clear or a filler, which use the controls without a check.
    Init();
}

TextViewDialog::TextViewDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Init has to come first: Create fills the control pointers through CreateControls, and Init
    // afterwards would set them back to null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void TextViewDialog::Init()
{
    m_referencesText = nullptr;
    m_showCodesCheck = nullptr;
    m_fontEncodingsButton = m_configButton = m_vocabularyButton = nullptr;
    m_viewText = nullptr;
    m_viewHtml = nullptr;
    m_reading = false;
    m_closePending = false;
    m_focusBeforeReading = nullptr;
}

bool TextViewDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // Keeps command events from travelling on to the parent window. The button handlers skip their
    // events, which would otherwise go up to the parent's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    if (wxGetApp().m_mainFrame)  // measured in the font it shows (as OnCreate gives it)
        SetFont(wxGetApp().m_mainFrame->GetFont());
    // Comes after SetFont, because the controls take the dialog's font as they are made and the
    // sizer then measures them in it.
    CreateControls();
    // The size given is where it starts, never so small that a button is cut.
    GetSizer()->SetSizeHints(this);
    // IncTo raises each dimension on its own: a size of 400 by 300 with a minimum of 520 by 260
    // starts at 520 by 300.
    wxSize start = size;
    start.IncTo(GetMinSize());
    SetSize(WithinDisplay(this, start));
    Centre(wxBOTH);
    return true;
}

wxBitmap TextViewDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon TextViewDialog::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

void TextViewDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* panel = new wxPanel(this, ID_TV_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    sizer->Add(panel, 0, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(row);
    auto add = [&](wxWindow* w) { row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5); };
    auto* textView = new wxButton(panel, ID_TV_TEXT_VIEW, _("Text View"));
    textView->SetDefault();
    add(textView);
    m_referencesText = new wxTextCtrl(panel, ID_TV_REFERENCES);
    m_referencesText->SetMaxLength(50);
    m_referencesText->SetToolTip(_("References"));
    add(m_referencesText);
    // The user can reach the third state too, so fillviewtext receives a mode of 0, 1 or 2.
    m_showCodesCheck = new wxCheckBox(panel, ID_TV_SHOW_CODES, _("Show Codes"), wxDefaultPosition, wxDefaultSize,
                                      wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    add(m_showCodesCheck);
    m_fontEncodingsButton = new wxButton(panel, ID_TV_FONT_ENCODINGS, _("Font Encodings"));
    add(m_fontEncodingsButton);
    m_configButton = new wxButton(panel, ID_TV_CONFIG, _("Config"));
    add(m_configButton);
    m_vocabularyButton = new wxButton(panel, ID_TV_VOCABULARY, _("Vocabulary"));
    add(m_vocabularyButton);
    // Read-only but never disabled by SetReading, so it can hold the focus while the other
    // controls are off.
    m_viewText = new wxTextCtrl(this, ID_TV_VIEW_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    sizer->Add(m_viewText, 1, wxEXPAND | wxALL, 5);
    m_viewHtml = new PageWindow(this, ID_TV_VIEW_HTML, wxDefaultPosition, wxDefaultSize,
                                wxHW_SCROLLBAR_AUTO | wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL, "htmlWindow");
    // The panes share the height left under the button row one to three: of 400 pixels, about 100
    // go to the text and 300 to the HTML.
    sizer->Add(m_viewHtml, 3, wxEXPAND | wxALL, 5);
}

// The layout put here is what fillviewtext later reads back from the field, with any change the
// user has made.
void TextViewDialog::initialize(wxString layout)
{
    Clear();
    m_referencesText->SetValue(layout);
}

// Empties both panes, since a filler may write to just one of them and the other would go on
// showing the previous content.
void TextViewDialog::Clear()
{
    m_viewText->Clear();
    m_viewHtml->SetPage("<html><body></body></html>");
}

// Calls come in pairs around a reading. The closing call restores the controls and the focus first
// and ends the dialog last.
void TextViewDialog::SetReading(bool reading)
{
    m_reading = reading;
    // A disabled control loses the focus, and the dialog with it its keys
    // (Escape): the focus waits on the view while the controls are off and
    // goes back to where it was afterwards.
    if (reading) {
        wxWindow* focus = FindFocus();
        m_focusBeforeReading = nullptr;
        // Only a control inside this dialog is remembered; focus in another window is left where
        // it is.
        if (focus && focus != m_viewText && IsDescendant(focus)) {
            m_focusBeforeReading = focus;
            m_viewText->SetFocus();
        }
    }
    for (int id : {ID_TV_TEXT_VIEW, ID_TV_FONT_ENCODINGS, ID_TV_CONFIG, ID_TV_VOCABULARY})
        if (wxWindow* w = FindWindow(id))
            w->Enable(!reading);
    m_referencesText->Enable(!reading);
    m_showCodesCheck->Enable(!reading);
    if (!reading && m_focusBeforeReading) {
        // The focus goes back only if it is still on the view or nowhere, so a place the user has
        // moved to meanwhile is kept.
        wxWindow* focus = FindFocus();
        if (!focus || focus == m_viewText)
            m_focusBeforeReading->SetFocus();
        m_focusBeforeReading = nullptr;
    }
    // Carries out the close that was put off during the reading. EndModal is valid only while the
    // dialog runs modally, hence the test.
    if (!reading && m_closePending && IsModal())
        EndModal(wxID_CANCEL);
}

void TextViewDialog::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
}

void TextViewDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void TextViewDialog::OnTVDTextViewBUTTONClick(wxCommandEvent& event)
{
    // Guards against a second reading starting inside the first. No Clear is needed here, as
    // fillviewtext begins with one.
    if (!m_reading)
        wxGetApp().m_mainFrame->fillviewtext(this);
    event.Skip();
}

void TextViewDialog::OnTVDFontEncodingsBUTTONClick(wxCommandEvent& event)
{
    if (!m_reading) {
        // fontencodings appends to the text pane, so without this a second click would show the
        // list twice.
        Clear();
        wxGetApp().m_mainFrame->fontencodings(this);
    }
    event.Skip();
}

void TextViewDialog::OnTvdConfigButtonClick(wxCommandEvent& event)
{
    if (!m_reading) {
        Clear();
        wxGetApp().m_mainFrame->fillconfig(this);
    }
    event.Skip();
}

void TextViewDialog::OnTvdVocabularybuttonClick(wxCommandEvent& event)
{
    if (!m_reading) {
        Clear();
        wxGetApp().m_mainFrame->fillvocabulary(this);
    }
    event.Skip();
}

void TextViewDialog::OnCloseWindow(wxCloseEvent& event)
{
    // Closing now would take the dialog away under a filler that still writes to it. The request
    // is noted, the run is asked to stop, and the event is not skipped, so the default close does
    // not happen.
    if (m_reading) {
        m_closePending = true;
        wxGetApp().m_mainFrame->m_stopRequested = true;
        if (event.CanVeto())
            event.Veto();
        return;
    }
    event.Skip();
}

void TextViewDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        // Goes through OnCloseWindow, so Escape during a reading is put off in the same way.
        Close();  // as the close box
        return;
    }
    event.Skip();
}

void TextViewDialog::OnCancel(wxCommandEvent& event)
{
    // Same delay as in OnCloseWindow, for a cancel command that arrives directly.
    if (m_reading) {
        m_closePending = true;
        wxGetApp().m_mainFrame->m_stopRequested = true;
        return;
    }
    event.Skip();
}

// ---------------------------------------------------------------- fillers

void MyFrame::fillviewtext(TextViewDialog* dialog)
{
    dialog->Clear();
    // Mode and layout are taken once, before the run, and stay fixed for the whole reading.
    const int mode = static_cast<int>(dialog->m_showCodesCheck->Get3StateValue());
    const wxString layout = dialog->m_referencesText->GetValue();
    wxString html, text;
    dialog->SetReading(true);
    RunStopScope stop(*this);  // a close during the reading stops it, and only it
    BeginTextViewRun();
    fillviewtextOLD(html, text, mode, layout);
    EndTextViewRun();
    // A reading cut short by a close leaves its partial result unshown.
    if (!dialog->ClosePending()) {
        wxBusyCursor busy;
        dialog->m_viewHtml->AppendToPage(html);
        dialog->m_viewText->SetValue(text);
        dialog->m_viewText->SetInsertionPoint(0);
    }
    // Kept as the last step, because it may end the modal dialog; until it runs, the controls stay
    // disabled.
    dialog->SetReading(false);
}

void MyFrame::fillvocabulary(TextViewDialog* dialog)
{
    // Resets the HTML pane itself, so the page is not added to an earlier one even without the
    // handler's Clear.
    dialog->m_viewHtml->SetPage("<html><body></body></html>");
    dialog->m_viewHtml->AppendToPage(VocabularyViewHtml());
    Yield();
}

void MyFrame::fillconfig(TextViewDialog* dialog)
{
    // Relies on the caller having emptied the text pane. Appending leaves the insertion point at
    // the end, so it is then set back to show the text from its beginning.
    dialog->m_viewText->AppendText(ConfigViewText(m_app.showConfig()));
    dialog->m_viewText->SetInsertionPoint(0);
    Yield();
}

void MyFrame::fontencodings(TextViewDialog* dialog)
{
    dialog->m_viewText->AppendText(FontEncodingsText());
    dialog->m_viewText->SetInsertionPoint(0);
    Yield();
}
