/*
 * Lets the user type characters into the main window's fields by clicking on-screen keys. The full
 * constructor builds the controls, fills the range list and shows range 0; picking another range
 * goes through ShowRange to KeyPages, which owns the keys. KeyPages calls back with code points:
 * pointing at a key updates the read-out and the large sample button, and a click writes into the
 * field that the main frame's m_keypadTarget selects. Fonts, zoom and highlight colour are read
 * from the main frame when needed, so that frame must exist before the keypad and outlive its use.
 */
#include "alphabet/ui/keypad_frame.h"

#include "alphabet/alphabet_model.h"
#include "alphabet/ui/key_pages.h"
#include "app/ui/app_bitmaps.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fontmap.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ViewKeypadFrame, wxFrame);

// The combo box has the same id, 10000, as the page windows made by KeyPages. The event type keeps
// them apart here, but a lookup by that id alone would be ambiguous.
wxBEGIN_EVENT_TABLE(ViewKeypadFrame, wxFrame)
    EVT_WINDOW_CREATE(ViewKeypadFrame::OnCreate)
    EVT_BUTTON(wxID_CLOSE, ViewKeypadFrame::OnCloseClick)
    EVT_COMBOBOX(10000, ViewKeypadFrame::OnComboboxSelected)
wxEND_EVENT_TABLE()

namespace {

MyFrame& Frame()
{
    return *wxGetApp().m_mainFrame;
}

// The key font of the moment: the project font at the display zoom, twice.
wxFont KeyFont()
{
    // The two factors multiply: at zoom 1.5 the keys use three times the project font's size.
    MyFrame& frame = Frame();
    return frame.ProjectFont()->Scaled(frame.m_zoomFactor).Scaled(2.0f);
}

}  // namespace

ViewKeypadFrame::ViewKeypadFrame()
{
    Init();
}

ViewKeypadFrame::ViewKeypadFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Create must come first, because the lines after it fill the controls it makes. ShowRange
    // comes last, so that its layout sees the final fonts and the hidden encoding field, which
    // then takes up no room.
    Init();
    Create(parent, id, caption, pos, size, style);
    MyFrame& frame = Frame();
    const wxFont* projectFont = frame.ProjectFont();
    m_kpFaceNameText->SetValue(projectFont->GetFaceName());
    m_kpEncodingText->SetValue(
        wxFontMapper::GetEncodingDescription(static_cast<wxFontEncoding>(frame.ProjectFontEncoding())));
    const wxString label = m_kpKeyCharButton->GetLabel();
    // Two steps of 1.2 make 1.44 times the project font; unlike the keys, this button does not
    // take the display zoom into account here.
    m_kpKeyCharButton->SetFont(projectFont->Scaled(1.2f).Scaled(1.2f));
    m_kpKeyCharButton->SetLabel(label);
    m_kpKeyCharButton->SetBackgroundColour(frame.m_highlightBackground);
    FillCharRange();
    m_kpEncodingText->Hide();
    ShowRange(0);
}

// KeyPages unbinds from the notebook and empties the page sizers as it goes, so it has to be
// deleted while the child windows still exist; the base class destructor deletes those afterwards.
ViewKeypadFrame::~ViewKeypadFrame()
{
    m_kpKeys.reset();  // the keys go before the windows they call
}

void ViewKeypadFrame::Init()
{
    m_kpFaceNameText = nullptr;
    m_kpKeyCharButton = nullptr;
    m_kpKeyCodeText = nullptr;
    m_kpLockButton = nullptr;
    m_kpEncodingText = nullptr;
    m_kpRangeCombo = nullptr;
    m_kpPagesPanel = nullptr;
    m_kpNotebook = nullptr;
}

bool ViewKeypadFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    SetFont(Frame().GetFont());  // the controls made next inherit it
    CreateControls();
    Centre(wxBOTH);
    SetIcons(MakeWindowIcons());
    return true;
}

void ViewKeypadFrame::CreateControls()
{
    auto* outer = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->SetSizer(column);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(topRow, 0, wxEXPAND | wxALL, 5);
    m_kpFaceNameText = new wxTextCtrl(outer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    topRow->Add(m_kpFaceNameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    topRow->Add(new wxButton(outer, wxID_CLOSE, _("&Close")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_kpKeyCharButton = new wxButton(outer, wxID_ANY, wxEmptyString);
    topRow->Add(m_kpKeyCharButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_kpKeyCodeText = new wxTextCtrl(outer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                                     wxTE_READONLY | wxTE_RICH2);
    topRow->Add(m_kpKeyCodeText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_kpLockButton = new wxBitmapButton(outer, wxID_ANY, GetBitmapResource("bitmaps/lock_16x16.xpm"));
    // The lock button is hidden while a key is pointed at; reserving its space keeps the rest of
    // the row from shifting each time.
    topRow->Add(m_kpLockButton, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    m_kpEncodingText = new wxTextCtrl(outer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    column->Add(m_kpEncodingText, 0, wxEXPAND | wxALL, 5);
    // A starting entry only: the full constructor replaces it through FillCharRange. After default
    // construction and a plain Create it stays, and no keys appear until ShowRange is called.
    const wxString first[] = {"0-511"};
    m_kpRangeCombo = new wxComboBox(outer, 10000, first[0], wxDefaultPosition, wxDefaultSize, 1, first, wxCB_DROPDOWN);
    m_kpRangeCombo->SetSelection(0);
    column->Add(m_kpRangeCombo, 0, wxEXPAND | wxALL, 5);
    m_kpPagesPanel = new wxPanel(outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* pagesSizer = new wxBoxSizer(wxVERTICAL);
    m_kpPagesPanel->SetSizer(pagesSizer);
    column->Add(m_kpPagesPanel, 1, wxEXPAND | wxALL, 5);
    m_kpNotebook = new wxNotebook(m_kpPagesPanel, wxID_ANY);
    pagesSizer->Add(m_kpNotebook, 1, wxEXPAND, 0);
    CreateStatusBar(2, wxSTB_SIZEGRIP);
    // This adds the four pages to the notebook but makes no keys; they first appear when ShowRange
    // calls Show, by which time the callbacks below are set.
    m_kpKeys = std::make_unique<KeyPages>(m_kpNotebook);
    m_kpKeys->onClick = [this](long code) { OnButton9Click(code); };
    m_kpKeys->onEnter = [this](long code) { OnEnterWindow(code); };
    m_kpKeys->onLeave = [this] { OnLeaveWindow(); };
    const wxColour highlight = Frame().m_highlightBackground;
    m_kpKeyCharButton->SetBackgroundColour(highlight);
    m_kpKeyCodeText->SetBackgroundColour(highlight);
}

wxBitmap ViewKeypadFrame::GetBitmapResource(const wxString& name)
{
    if (name == "bitmaps/lock_16x16.xpm")
        return MakeLockBitmap(wxSystemSettings::GetAppearance().IsDark());
    return wxNullBitmap;
}

wxIcon ViewKeypadFrame::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void ViewKeypadFrame::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

// Entries are added in range order, so a list position is also the range number, which
// OnComboboxSelected relies on. SetSelection sends no event, so the caller must call ShowRange
// itself.
void ViewKeypadFrame::FillCharRange()
{
    m_kpRangeCombo->Clear();
    wxArrayString titles;
    for (int r = 0; r < kRangeCount; ++r)
        titles.Add(RangeTitle(r));
    m_kpRangeCombo->Append(titles);
    m_kpRangeCombo->SetSelection(0);
}

void ViewKeypadFrame::ShowRange(int range)
{
    // The key size and the key font come from the same zoom factor. If either differs from the
    // last call, KeyPages throws away its keys and makes new ones.
    const int keySize = KeySize(Frame().m_zoomFactor);
    m_kpKeys->Show(range, KeyFont(), keySize);
    // Every column of keys in sight: each page is at least a row of sixteen
    // keys wide, and the keypad as wide as its controls need.
    for (size_t p = 0; p < m_kpNotebook->GetPageCount(); ++p) {
        // With keys of 40 pixels a page is at least 640 pixels wide plus its border, and 160 high:
        // all sixteen columns but only four rows, the others being reached by scrolling.
        wxWindow* page = m_kpNotebook->GetPage(p);
        page->SetMinSize(wxSize(16 * keySize + page->GetWindowBorderSize().x, 4 * keySize));
    }
    // The notebook caches its best size, so without this the layout below would go on using the
    // old page minimums.
    m_kpNotebook->InvalidateBestSize();
    m_kpPagesPanel->Layout();
    if (wxWindow* outer = m_kpPagesPanel->GetParent()) {
        outer->Layout();
        SetMinClientSize(outer->GetBestSize());
    }
}

void ViewKeypadFrame::OnComboboxSelected(wxCommandEvent& event)
{
    // The combo box is editable, so there may be no selected entry; GetSelection then returns -1
    // and the range shown stays.
    const int range = m_kpRangeCombo->GetSelection();
    if (range >= 0 && range < kRangeCount)
        ShowRange(range);
    event.Skip();
}

void ViewKeypadFrame::OnCloseClick(wxCommandEvent& /*event*/)
{
    // Destroy defers the deletion of a frame until pending events are handled, so the button whose
    // click is being processed stays valid. Until then the frame can still be found by its id.
    Destroy();
}

void ViewKeypadFrame::FitCodeReadout()
{
    // Wide enough for the read-out shown and for that of the last code
    // point, in the field's font of the moment (the zoom may have changed
    // it); it never narrows, so it does not jump while the pointer moves.
    int width = 0;
    // The last code point is 131071, from 128 ranges of 1024. The current text is measured too, in
    // case it is the wider of the two.
    for (const wxString& text : {KeypadCodeReadout(kRangeCount * kRangeSize - 1), m_kpKeyCodeText->GetValue()})
        width = std::max(width, m_kpKeyCodeText->GetSizeFromTextSize(m_kpKeyCodeText->GetTextExtent(text)).x);
    if (m_kpKeyCodeText->GetMinSize().x >= width)
        return;
    m_kpKeyCodeText->SetMinSize(wxSize(width, -1));
    // The new minimum takes effect only when the row is laid out again.
    m_kpKeyCodeText->GetParent()->Layout();
}

void ViewKeypadFrame::OnEnterWindow(long code)
{
    const wxColour highlight = Frame().m_highlightBackground;
    // The text is set before FitCodeReadout, which measures what the field holds.
    m_kpKeyCodeText->SetValue(KeypadCodeReadout(code));
    m_kpKeyCodeText->SetBackgroundColour(highlight);
    FitCodeReadout();
    // SetLabelText shows an ampersand as itself, where SetLabel would take it as a mnemonic mark.
    m_kpKeyCharButton->SetLabelText(KeyLabel(code));
    m_kpKeyCharButton->SetBackgroundColour(highlight);
    m_kpLockButton->Hide();
}

// Moving straight from one key to the next shows the lock button briefly, until the next key's
// enter event hides it again.
void ViewKeypadFrame::OnLeaveWindow()
{
    m_kpLockButton->Show();
}

// Types the key's character (only the character) into the keypad target,
// in place of its selection, and leaves the insertion point behind it.
void ViewKeypadFrame::OnButton9Click(long code)
{
    MyFrame& frame = Frame();
    wxTextCtrl* field = nullptr;
    int* insertion = nullptr;
    // The target picks both the field and the main frame's stored insertion point for it, so the
    // two must stay paired. Any value other than 1 to 4 makes the click do nothing.
    switch (frame.m_keypadTarget) {
    case 1:
        field = frame.m_keyText, insertion = &frame.m_keyTextInsertionPoint;
        break;
    case 2:
        field = frame.m_firstWordText, insertion = &frame.m_word1InsertionPoint;
        break;
    case 3:
        field = frame.m_secondWordText, insertion = &frame.m_word2InsertionPoint;
        break;
    case 4:
        field = frame.m_referenceCodesText, insertion = &frame.m_referenceCodesInsertionPoint;
        break;
    default:
        return;
    }
    long from = 0, to = 0;
    // Without a selection both ends are equal and nothing is removed. With characters 2 to 5
    // selected, they go and the new character lands at position 2.
    field->GetSelection(&from, &to);
    if (from != to) {
        field->Remove(from, to);
        field->SetInsertionPoint(from);
    }
    field->WriteText(wxString(wxUniChar(static_cast<wxUint32>(code))));
    // Read back rather than counted as one further: on Windows, where text is UTF-16, a code above
    // 65535 takes two units.
    const int after = static_cast<int>(field->GetInsertionPoint());
    field->SetFocus();
    // Taking the focus can select the text or move the caret on some platforms, so the position is
    // set again afterwards.
    field->SetInsertionPoint(after);
    *insertion = after;
}

// ---------------------------------------------------------------- View > KeyPad

void MyFrame::OnViewKeyPadClick(wxCommandEvent& /*event*/)
{
    // No pointer to the keypad is kept; its window id is the only way back to it. A keypad already
    // open is just shown, keeping its range and keys as they are.
    wxWindow* open = wxWindow::FindWindowById(ID_KEYPAD_FRAME);
    if (open && !wxTheApp->IsScheduledForDestruction(open)) {  // not one just closed
        open->Show(true);
        return;
    }
    // The main frame is passed as parent because wxFRAME_FLOAT_ON_PARENT needs one, and the parent
    // also deletes the keypad if it is still open at the end.
    auto* keypad = new ViewKeypadFrame(this, ID_KEYPAD_FRAME, _("ViewKeypadFrame"), wxDefaultPosition,
                                       wxSize(500, 540), kKeypadStyle);
    keypad->Show(true);
}
