// The encoding dialog of the project dialog.

#include "projectdialogs/ui/encoding_dialog.h"

#include "app/encodings.h"
#include "projectdialogs/encoding_preview.h"
#include "app/ui/kiv5.h"
#include "app/ui/main_window_font.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Needs the default constructor, which makes the object without a window; Create has to follow
// before the dialog is used.
wxIMPLEMENT_DYNAMIC_CLASS(EncodingDialog, wxDialog);

// Creation events are command events in wxWidgets and travel up from child windows, so OnCreate
// can be called for the controls as well as for the dialog itself.
wxBEGIN_EVENT_TABLE(EncodingDialog, wxDialog)
    EVT_INIT_DIALOG(EncodingDialog::OnInitDialog)
    EVT_WINDOW_CREATE(EncodingDialog::OnCreate)
    EVT_LIST_ITEM_SELECTED(ID_ED_LIST, EncodingDialog::OnEdListctrlSelected)
    EVT_LIST_ITEM_ACTIVATED(ID_ED_LIST, EncodingDialog::OnEdListctrlItemActivated)
    EVT_BUTTON(ID_ED_CP1252, EncodingDialog::OnEdButtoncp1252Click)
    EVT_BUTTON(ID_ED_8859, EncodingDialog::OnEdButton8859Click)
    EVT_BUTTON(ID_ED_UTF8, EncodingDialog::OnEdButton1utf8Click)
    EVT_BUTTON(wxID_CLOSE, EncodingDialog::OnCloseClick)
wxEND_EVENT_TABLE()

EncodingDialog::EncodingDialog()
{
    Init();
}

EncodingDialog::EncodingDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool EncodingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // Keeps the controls' command events from climbing past the dialog to its parent window, whose
    // own handlers could otherwise answer them.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Centre(wxBOTH);
    return true;
}

// Gives the control pointers a defined value until CreateControls fills them. ImportFile,
// RepeatForAll and the list methods use them without a test, so they may be called only after
// Create.
void EncodingDialog::Init()
{
    m_fileNameText = nullptr;
    m_encodingList = nullptr;
    m_lineCountSpin = nullptr;
    m_previewText = nullptr;
    m_repeatForAllCheck = nullptr;
}

void EncodingDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Please choose an encoding for the following file")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_fileNameText = new wxStaticText(this, wxID_STATIC, _("FileName"));
    column->Add(m_fileNameText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_encodingList = new wxListView(this, ID_ED_LIST, wxDefaultPosition, wxSize(100, 100),
                                    wxLC_REPORT | wxLC_SINGLE_SEL);
    // The only control with a share of the spare height: when the dialog grows, the list gets the
    // room and the preview keeps its own height.
    column->Add(m_encodingList, 1, wxGROW | wxALL, 5);
    auto* lines = new wxBoxSizer(wxHORIZONTAL);
    column->Add(lines, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The range of 1 to 100 is what keeps the line count given to PreviewFileLines positive.
    m_lineCountSpin = new wxSpinCtrl(this, ID_ED_LINES, "4", wxDefaultPosition, wxSize(50, -1), wxSP_ARROW_KEYS, 1,
                                     100, 4);
    lines->Add(m_lineCountSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lines->Add(new wxStaticText(this, wxID_STATIC, _("Line result of the above encoding")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_previewText = new wxTextCtrl(this, ID_ED_PREVIEW, wxEmptyString, wxDefaultPosition, wxSize(-1, 100),
                                   wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY);
    column->Add(m_previewText, 0, wxGROW | wxALL, 5);
    auto* quick = new wxBoxSizer(wxHORIZONTAL);
    column->Add(quick, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    quick->Add(new wxStaticText(this, wxID_STATIC, _("For example, choose:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    quick->Add(new wxButton(this, ID_ED_CP1252, "Windows-CP1252"), 0, wxALL, 5);
    quick->Add(new wxButton(this, ID_ED_8859, "ISO 8859-1"), 0, wxALL, 5);
    quick->Add(new wxButton(this, ID_ED_UTF8, "UTF8"), 0, wxALL, 5);
    m_repeatForAllCheck = new wxCheckBox(this, ID_ED_REPEAT, _("Repeat for all files"));
    column->Add(m_repeatForAllCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxButton(this, wxID_CLOSE, _("&Close")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

wxBitmap EncodingDialog::GetBitmapResource(const wxString& /*name*/)
{
    return wxNullBitmap;
}

wxIcon EncodingDialog::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}

// Call this before the dialog is shown: OnInitDialog selects an encoding, and the preview which
// that brings up reads `m_path`.
void EncodingDialog::ImportFile(const wxString& path)
{
    m_path = path;
    m_fileNameText->SetLabel(path);
}

// Reads the check box itself, so ask while the dialog still exists; EndModal hides it but does not
// destroy it.
bool EncodingDialog::RepeatForAll() const
{
    return m_repeatForAllCheck->GetValue();
}

void EncodingDialog::FillList()
{
    // Columns mean the list is already filled, so showing the dialog a second time does not double
    // the rows.
    if (m_encodingList->GetColumnCount() > 0)
        return;
    m_encodingList->AppendColumn("Encoding");
    m_encodingList->AppendColumn("Description");
    const wxArrayString& descriptions = wxGetApp().m_encodingDescriptions;
    for (int i = 0; i < kEncodingCount; ++i) {
        // An encoding beyond the end of the descriptions is still listed, with an empty
        // description.
        const wxString description = static_cast<size_t>(i) < descriptions.size() ? descriptions[i] : wxString();
        const wxString lower = description.Lower();
        if (lower.StartsWith("unknown") || lower.StartsWith("default"))
            continue;
        // The next free row, not `i`: once an encoding is skipped the two differ. If only index 3
        // is skipped, index 4 lands in row 3. A row number, or the item data that repeats it, is
        // therefore no index into `sarrayenc`.
        const long row = m_encodingList->GetItemCount();
        m_encodingList->InsertItem(row, sarrayenc[i]);
        m_encodingList->SetItem(row, 1, description);
        m_encodingList->SetItemData(row, row);
    }
    // Widths are measured from the rows present at this moment, so this comes after the loop.
    m_encodingList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_encodingList->SetColumnWidth(1, wxLIST_AUTOSIZE);
}

// Looks the name up in the first column, ignoring letter case. Select raises the list's selection
// event, and that handler stores the encoding and renews the preview, so callers need do nothing
// more. A name not in the list gives false and leaves the selection as it was.
bool EncodingDialog::SelectEncoding(const wxString& name)
{
    for (long row = 0; row < m_encodingList->GetItemCount(); ++row)
        if (m_encodingList->GetItemText(row).IsSameAs(name, false)) {
            m_encodingList->EnsureVisible(row);
            m_encodingList->Select(row);
            return true;
        }
    return false;
}

void EncodingDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // The list must be filled first, or there would be no row to select.
    FillList();
    SelectEncoding("UTF8");
    // Lets the default handling of wxDialog run too, which transfers data to the controls.
    event.Skip();
}

void EncodingDialog::OnCreate(wxWindowCreateEvent& event)
{
    TakeMainWindowFont(*this, event);
}

void EncodingDialog::OnEdListctrlSelected(wxListEvent& event)
{
    // Taken from the row's text, since row numbers do not match the encoding table. It has to be
    // set before ShowPreview, which reads it.
    m_chosenEncoding = m_encodingList->GetItemText(event.GetIndex());
    ShowPreview();
}

void EncodingDialog::ShowPreview()
{
    // The file is read again for each preview, and the line count is the one set at that moment.
    m_previewText->SetValue(PreviewFileLines(m_path, m_chosenEncoding, m_lineCountSpin->GetValue()));
    // Back to the top, where the note about invalid bytes stands.
    m_previewText->SetInsertionPoint(0);
}

// Activating a row keeps the choice but leaves the dialog open; only OnCloseClick ends it from
// here.
void EncodingDialog::OnEdListctrlItemActivated(wxListEvent& event)
{
    m_chosenEncoding = m_encodingList->GetItemText(event.GetIndex());
}

void EncodingDialog::OnEdButtoncp1252Click(wxCommandEvent& /*event*/)
{
    SelectEncoding("CP1252");
}

void EncodingDialog::OnEdButton8859Click(wxCommandEvent& /*event*/)
{
    SelectEncoding("ISO8859_1");
}

void EncodingDialog::OnEdButton1utf8Click(wxCommandEvent& /*event*/)
{
    SelectEncoding("UTF8");
}

void EncodingDialog::OnCloseClick(wxCommandEvent& /*event*/)
{
    // The return code says nothing about the choice, which stays in `m_chosenEncoding`. EndModal
    // requires that the dialog was opened with ShowModal.
    EndModal(wxID_CLOSE);
}
