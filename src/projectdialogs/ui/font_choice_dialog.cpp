// The font choice dialog and its opener in the project dialog.

#include "projectdialogs/ui/font_choice_dialog.h"

#include "app/encodings.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "projectdialogs/ui/kiv_project_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/fontmap.h>
#include <wx/fontpicker.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Lets the user pair a font face with a code page and hands back a pair that passed the
// availability test. The two text fields hold the choice: the lists and the font picker write into
// them, and the greying, the OK check and Selected read from them. A caller runs SetupFont before
// ShowModal; showing the dialog then fills both lists through OnInitDialog, and Selected is read
// after wxID_OK. The last method is such a caller in the project dialog: it turns the pair into a
// font and stores it with the values derived from it.
wxIMPLEMENT_DYNAMIC_CLASS(FontChoiceDialog, wxDialog);

FontChoiceDialog::Availability FontChoiceDialog::s_availability;

wxBEGIN_EVENT_TABLE(FontChoiceDialog, wxDialog)
    EVT_INIT_DIALOG(FontChoiceDialog::OnInitDialog)
    EVT_WINDOW_CREATE(FontChoiceDialog::OnCreate)
    EVT_CHECKBOX(ID_FC_FIXED_WIDTH, FontChoiceDialog::OnCheckbox10Click)
    EVT_LIST_ITEM_SELECTED(ID_FC_FACE_LIST, FontChoiceDialog::OnListctrl1Selected)
    EVT_LIST_ITEM_SELECTED(ID_FC_CODE_PAGE_LIST, FontChoiceDialog::OnListctrl2Selected)
    EVT_FONTPICKER_CHANGED(ID_FC_FACE_PICKER, FontChoiceDialog::OnFontctrlFontPickerChanged)
    EVT_BUTTON(wxID_OK, FontChoiceDialog::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, FontChoiceDialog::OnCancelClick)
wxEND_EVENT_TABLE()

FontChoiceDialog::FontChoiceDialog()
{
    Init();
}

FontChoiceDialog::FontChoiceDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

FontChoiceDialog::~FontChoiceDialog()
{
    // SetImageList leaves ownership with the caller, so the list is freed here; if the dialog was
    // never initialised the pointer is null and delete does nothing.
    delete m_imageList;
}

bool FontChoiceDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void FontChoiceDialog::Init()
{
    m_fixedWidthCheck = nullptr;
    m_faceNameText = m_codePageText = nullptr;
    m_faceList = m_codePageList = nullptr;
    m_facePicker = nullptr;
    m_currentEncoding = wxFONTENCODING_ISO8859_1;
    m_imageList = nullptr;
}

void FontChoiceDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* panel = new wxPanel(this, ID_FC_PANEL, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    outer->Add(panel, 1, wxGROW | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    auto* halves = new wxGridSizer(1, 2, 0, 0);
    column->Add(halves, 1, wxGROW);

    auto* left = new wxBoxSizer(wxVERTICAL);
    halves->Add(left, 1, wxGROW | wxALL, 5);
    auto* leftTop = new wxBoxSizer(wxHORIZONTAL);
    left->Add(leftTop, 0, wxGROW);
    leftTop->Add(new wxStaticText(panel, wxID_STATIC, _("Facename Selected")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fixedWidthCheck = new wxCheckBox(panel, ID_FC_FIXED_WIDTH, _("Fixed Width"));
    m_fixedWidthCheck->SetValue(true);
    leftTop->Add(m_fixedWidthCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // An editable field: a face may be typed as well as picked. No handler follows the typing, so
    // the text counts when it is next read, by the greying or by OK.
    m_faceNameText = new wxTextCtrl(panel, ID_FC_FACE_TEXT, _("Courier New"));
    left->Add(m_faceNameText, 0, wxGROW | wxALL, 5);
    m_faceList = new wxListView(panel, ID_FC_FACE_LIST, wxDefaultPosition, wxSize(100, 100),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    left->Add(m_faceList, 1, wxGROW | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    halves->Add(right, 1, wxGROW | wxALL, 5);
    right->Add(new wxStaticText(panel, wxID_STATIC, _("Codepage Selected")), 0, wxALL, 5);
    m_codePageText = new wxTextCtrl(panel, ID_FC_CODE_PAGE_TEXT, wxEmptyString);
    right->Add(m_codePageText, 0, wxGROW | wxALL, 5);
    m_codePageList = new wxListView(panel, ID_FC_CODE_PAGE_LIST, wxDefaultPosition, wxSize(100, 100),
                                    wxLC_REPORT | wxLC_SINGLE_SEL);
    right->Add(m_codePageList, 1, wxGROW | wxALL, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    column->Add(bottom, 0, wxGROW);
    m_facePicker = new wxFontPickerCtrl(panel, ID_FC_FACE_PICKER,
                                        wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                                               "Courier New"),
                                        wxDefaultPosition, wxDefaultSize, wxFNTP_DEFAULT_STYLE);
    bottom->Add(m_facePicker, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(new wxButton(panel, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottom->Add(new wxButton(panel, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

wxBitmap FontChoiceDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon FontChoiceDialog::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

// ---------------------------------------------------------------- lists

bool FontChoiceDialog::IsAvailable(wxFontEncoding encoding, const wxString& face) const
{
    if (s_availability)
        return s_availability(encoding, face);
    return wxFontMapper::Get()->IsEncodingAvailable(encoding, face);
}

void FontChoiceDialog::FillFontFacenames(bool fixedWidthOnly)
{
    m_fixedWidthCheck->SetValue(fixedWidthOnly);
    MyFontEnumerator enumerator;
    // wxFONTENCODING_SYSTEM puts no limit on the encoding, so faces that lack the current code
    // page are listed too and are left to GreyState. OnFacename returns true, which keeps the
    // enumeration going to the last face.
    enumerator.EnumerateFacenames(wxFONTENCODING_SYSTEM, fixedWidthOnly);
    wxArrayString faces = enumerator.m_facenames;
    // Compares by character code, case included: "Zapf" comes before "arial" because Z (90) is
    // less than a (97).
    std::sort(faces.begin(), faces.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    // ClearAll drops the column along with the rows, so the column has to be appended again below.
    m_faceList->ClearAll();
    if (m_imageList)
        m_faceList->SetImageList(m_imageList, wxIMAGE_LIST_SMALL);
    m_faceList->AppendColumn("Facename");
    for (size_t i = 0; i < faces.size(); ++i) {
        m_faceList->InsertItem(static_cast<long>(i), faces[i]);
        m_faceList->SetItemData(static_cast<long>(i), static_cast<long>(i));
    }
    m_faceList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
}

void FontChoiceDialog::DefaultEncodings()
{
    m_codePageList->ClearAll();
    if (m_imageList)
        m_codePageList->SetImageList(m_imageList, wxIMAGE_LIST_SMALL);
    m_codePageList->AppendColumn("Codepage");
    m_codePageList->AppendColumn("Codepage Description");
    const wxArrayString& names = wxGetApp().m_encodingNames;
    // The same index reads the name and the encoding value, so both arrays need the same order;
    // the second test ends the loop early when there are fewer names than encodings.
    for (int i = 0; i < kEncodingCount && static_cast<size_t>(i) < names.size(); ++i) {
        const wxString description = wxFontMapperBase::GetEncodingDescription(static_cast<wxFontEncoding>(arrayenc[i]));
        const wxString lower = description.Lower();
        // The mapper describes an encoding it does not know with a text that starts with
        // "Unknown", and the default one as "Default encoding"; neither is a code page to offer.
        if (lower.StartsWith("unknown") || lower.StartsWith("default"))
            continue;
        // Rows count what was inserted, not i: if entry 0 is skipped, entry 1 goes to row 0,
        // whereas using i would ask for a row beyond the end of the list.
        const long row = m_codePageList->GetItemCount();
        m_codePageList->InsertItem(row, names[i]);
        m_codePageList->SetItem(row, 1, description);
        m_codePageList->SetItemData(row, row);
    }
    m_codePageList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_codePageList->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    // The name comes from m_currentEncoding, which a click in the list does not change; calling
    // this method after such a click puts the field back to the encoding the dialog was set up
    // with.
    m_codePageText->SetValue(wxFontMapperBase::GetEncodingName(static_cast<wxFontEncoding>(m_currentEncoding)));
    GreyState();
}

// Judges each list against the other list's field: code page rows with the chosen face, face rows
// with the chosen code page. Greyed rows stay selectable, so the user can pass through a pair that
// does not fit on the way to one that does; ChoiceIsValid does the refusing. Each row costs one
// availability test on every call.
void FontChoiceDialog::GreyState()
{
    const wxString face = m_faceNameText->GetValue();
    const wxFontEncoding codePage = wxFontMapperBase::GetEncodingFromName(m_codePageText->GetValue());
    const wxColour grey("LIGHT GREY");
    for (long row = 0; row < m_codePageList->GetItemCount(); ++row) {
        const wxFontEncoding rowEncoding = wxFontMapperBase::GetEncodingFromName(m_codePageList->GetItemText(row));
        m_codePageList->SetItemBackgroundColour(
            row, IsAvailable(rowEncoding, face) ? m_codePageList->GetBackgroundColour() : grey);
    }
    for (long row = 0; row < m_faceList->GetItemCount(); ++row)
        m_faceList->SetItemBackgroundColour(
            row, IsAvailable(codePage, m_faceList->GetItemText(row)) ? m_faceList->GetBackgroundColour() : grey);
}

void FontChoiceDialog::ScrollTo(wxListView* list, const wxString& text)
{
    // The search starts at the top (-1). The row is only brought into view, not selected, so no
    // selection handler runs and the fields keep their text; text without a row leaves the list
    // where it is.
    const long row = list->FindItem(-1, text);
    if (row != wxNOT_FOUND)
        list->EnsureVisible(row);
}

void FontChoiceDialog::ScrollTo1Selection()
{
    ScrollTo(m_faceList, m_faceNameText->GetValue());
}

// ---------------------------------------------------------------- exchange

void FontChoiceDialog::SetupFont(bool fixedWidthOnly, const wxString& faceName, int encoding, const wxFont* font)
{
    m_fixedWidthCheck->SetValue(fixedWidthOnly);
    if (font && font->IsOk())
        m_facePicker->SetSelectedFont(*font);
    m_faceNameText->SetValue(faceName);
    m_currentEncoding = encoding;
    m_codePageText->SetValue(wxFontMapperBase::GetEncodingName(static_cast<wxFontEncoding>(encoding)));
    // Before the dialog is shown both lists are empty, and OnInitDialog does this work from the
    // fields set above; with rows present the view must be brought up to date here.
    if (m_faceList->GetItemCount() > 0 || m_codePageList->GetItemCount() > 0) {
        ScrollTo1Selection();
        ScrollTo(m_codePageList, m_codePageText->GetValue());
        GreyState();
    }
}

// Copies the fields without testing them; the pair is known to be valid only after OnOkClick has
// let the dialog end with wxID_OK.
void FontChoiceDialog::Selected(bool& fixedWidthOnly, wxString& faceName, wxString& codePageName) const
{
    fixedWidthOnly = m_fixedWidthCheck->GetValue();
    faceName = m_faceNameText->GetValue();
    codePageName = m_codePageText->GetValue();
}

bool FontChoiceDialog::ChoiceIsValid() const
{
    // An unrecognised name gives wxFONTENCODING_MAX. The second test also refuses encodings the
    // mapper knows but for which EncodingNameByValue has no name.
    const wxFontEncoding encoding = wxFontMapperBase::GetEncodingFromName(m_codePageText->GetValue());
    if (encoding == wxFONTENCODING_MAX || EncodingNameByValue(encoding).empty())
        return false;
    return IsAvailable(encoding, m_faceNameText->GetValue());
}

// ---------------------------------------------------------------- events

void FontChoiceDialog::OnInitDialog(wxInitDialogEvent& event)
{
    if (!m_imageList)
        m_imageList = new wxImageList(16, 16, true, 1);
    DefaultEncodings();
    FillFontFacenames(m_fixedWidthCheck->GetValue());
    ScrollTo1Selection();
    ScrollTo(m_codePageList, m_codePageText->GetValue());
    // On the first run, the greying inside DefaultEncodings came before there were any face rows,
    // so a second pass is needed now that both lists are filled.
    GreyState();
    event.Skip();
}

void FontChoiceDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void FontChoiceDialog::OnCheckbox10Click(wxCommandEvent& /*event*/)
{
    // The face field keeps its text even if the refilled list no longer has that face, for example
    // a proportional one after ticking the box; the scroll then does nothing.
    FillFontFacenames(m_fixedWidthCheck->GetValue());
    ScrollTo1Selection();
}

void FontChoiceDialog::OnListctrl1Selected(wxListEvent& event)
{
    m_faceNameText->SetValue(m_faceList->GetItemText(event.GetIndex()));
    GreyState();
}

void FontChoiceDialog::OnListctrl2Selected(wxListEvent& event)
{
    m_codePageText->SetValue(m_codePageList->GetItemText(event.GetIndex()));
    GreyState();
}

void FontChoiceDialog::OnFontctrlFontPickerChanged(wxFontPickerEvent& event)
{
    // Only the face is taken from the picked font; size, style and weight are dropped.
    m_faceNameText->SetValue(event.GetFont().GetFaceName());
}

void FontChoiceDialog::OnOkClick(wxCommandEvent& /*event*/)
{
    if (ChoiceIsValid()) {
        EndModal(wxID_OK);
        return;
    }
    // The dialog stays open with both fields as they are: the event is not skipped, so wxDialog's
    // own OK handling does not run.
    ShowMessageBox(wxString::Format("This combination of font facename(%s) and codepage(%s) is not valid - try again",
                                    m_faceNameText->GetValue(), m_codePageText->GetValue()),
                   "Message", wxOK | wxCENTRE);
}

void FontChoiceDialog::OnCancelClick(wxCommandEvent& /*event*/)
{
    EndModal(wxID_CANCEL);
}

// ---------------------------------------------------------------- opener

// The project dialog's "Font" button.
void KivProjectDialog::OnSpdButton1Click(wxCommandEvent& /*event*/)
{
    FontChoiceDialog dialog(this);
    dialog.SetupFont(m_fixedWidthOnly, m_fontFaceText->GetValue(), m_fontEncoding, m_projectFont);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString face, codePage;
    dialog.Selected(m_fixedWidthOnly, face, codePage);
    m_fontFaceName = face;
    m_fontEncoding = wxFontMapperBase::GetEncodingFromName(codePage);
    // wxTheFontList owns the font and returns the same one for the same attributes, so
    // m_projectFont must not be deleted.
    wxFont* font = wxTheFontList->FindOrCreateFont(wxGetApp().m_defaultPointSize, wxFONTFAMILY_TELETYPE,
                                                   wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face,
                                                   static_cast<wxFontEncoding>(m_fontEncoding));
    if (!font || !font->IsOk())
        return;
    m_projectFont = font;
    m_fontFaceText->SetValue(font->GetFaceName());
    m_charset = GetCharsetNumber(m_fontEncoding);
    m_encodingText->SetValue(wxFontMapperBase::GetEncodingDescription(static_cast<wxFontEncoding>(m_fontEncoding)));
    Setffont(*font, static_cast<wxFontEncoding>(m_fontEncoding));
}
