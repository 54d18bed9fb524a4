/*
 * Builds the two small dialogs that ask for an alphabet file and one of two options, one for
 * opening and one for saving. Both share the same layout and browsing code and differ in their
 * radio button texts and file dialog mode. The chosen folder lives in a label and the name in a
 * text box; Path joins them when the caller asks after ShowModal. Nothing is read or written here,
 * and whether the file exists is left to the caller.
 */
#include "alphabet/ui/alphabet_file_dialogs.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>

namespace {
// Both event tables use this id, each tying the Browse button to its own handler.
constexpr int kBrowseId = 10133;
}

wxString AlphabetFileDialog::Directory() const
{
    // The label is the only store of the folder. SetLabelText doubles ampersands and GetLabelText
    // undoes that, so a folder named R&D comes back unchanged; mixing in SetLabel or GetLabel
    // would break this.
    return m_directoryLabel->GetLabelText();
}

wxString AlphabetFileDialog::FileName() const
{
    return m_fileNameText->GetValue();
}

int AlphabetFileDialog::Choice() const
{
    // Gives 0 for the first text passed to CreateDialog and 1 for the second; the meaning is up to
    // the caller.
    return m_choiceRadio->GetSelection();
}

wxString AlphabetFileDialog::Path() const
{
    // The parts are joined without a check, so an empty name leaves a path that ends in a
    // separator.
    return Directory() + wxFileName::GetPathSeparator() + FileName();
}

bool AlphabetFileDialog::CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                      const wxPoint& pos, const wxSize& size, long style, const wxString& first,
                                      const wxString& second)
{
    // With this style, command events from the controls stop at the dialog and do not travel on to
    // the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    if (wxGetApp().m_mainFrame)  // the controls made next inherit it
        SetFont(wxGetApp().m_mainFrame->GetFont());
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(folderRow, 0, wxEXPAND | wxALL, 5);
    folderRow->Add(new wxStaticText(this, wxID_STATIC, _("Directory:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Created empty and filled by SetLabelText, because a text given to the constructor would have
    // its ampersands taken as mnemonic marks.
    m_directoryLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    m_directoryLabel->SetLabelText(wxGetApp().m_projectsDir);
    folderRow->Add(m_directoryLabel, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(nameRow, 0, wxEXPAND | wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Filename:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fileNameText = new wxTextCtrl(this, wxID_ANY, "custom.dat");
    nameRow->Add(m_fileNameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_browseButton = new wxButton(this, kBrowseId, _("Browse"));
    nameRow->Add(m_browseButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString choices[] = {first, second};
    // One column is specified, so the two options stand one above the other.
    m_choiceRadio = new wxRadioBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                                   wxRA_SPECIFY_COLS);
    m_choiceRadio->SetSelection(0);
    column->Add(m_choiceRadio, 0, wxEXPAND | wxALL, 5);
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    // The dialog shrinks or grows to its contents, whatever size was passed in, and SetSizeHints
    // makes that the minimum. Centring comes last because it depends on the final size.
    column->Fit(this);
    column->SetSizeHints(this);
    CentreOnParent();
    return true;
}

void AlphabetFileDialog::Browse(long flags)
{
    // The dialog starts from the folder and name now shown. wxFD_CHANGE_DIR also moves the working
    // directory of the whole process to the folder picked, which affects relative paths elsewhere.
    wxFileDialog chooser(this, _("Choose a file"), Directory(), FileName(),
                         _("KIV Alphabet files") + " (*.dat)|*.dat", flags | wxFD_CHANGE_DIR);
    // On macOS this makes the file type choice visible; it has to be set before the dialog is
    // shown.
    wxSystemOptions::SetOption("osx.openfiledialog.always-show-types", 1);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The result is split to match how Path joins it: /data/kiv/greek.dat becomes /data/kiv in the
    // label and greek.dat in the box. Cancelling leaves both as they were.
    m_directoryLabel->SetLabelText(chooser.GetDirectory());
    m_fileNameText->SetValue(wxFileName(chooser.GetPath()).GetFullName());
    // The new folder text may be longer or shorter, so the row must be laid out again.
    Layout();
}

wxBitmap AlphabetFileDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon AlphabetFileDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void AlphabetFileDialog::ShowProjectsDirectory(wxInitDialogEvent& event)
{
    // The projects folder is read afresh here, replacing whatever the label held since creation.
    // Skipping the event lets the standard dialog initialisation run too.
    m_directoryLabel->SetLabelText(wxGetApp().m_projectsDir);
    Layout();
    event.Skip();
}

// ---------------------------------------------------------------- OpenAlphabet

wxIMPLEMENT_DYNAMIC_CLASS(OpenAlphabet, wxDialog);

wxBEGIN_EVENT_TABLE(OpenAlphabet, wxDialog)
    EVT_INIT_DIALOG(OpenAlphabet::OnInitDialog)
    EVT_WINDOW_CREATE(OpenAlphabet::OnCreate)
    EVT_BUTTON(kBrowseId, OpenAlphabet::OnButton12aClick)
wxEND_EVENT_TABLE()

OpenAlphabet::OpenAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool OpenAlphabet::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    // The order of the texts fixes the result of Choice: 0 merges and 1 overwrites.
    // AlphabetEditorDialog::OnOpenButtonClick relies on it.
    return CreateDialog(parent, id, caption, pos, size, style, _("&Merge alphabets with current list"),
                        _("Over&write the current list"));
}

void OpenAlphabet::OnButton12aClick(wxCommandEvent& /*event*/)
{
    // wxFD_FILE_MUST_EXIST is not requested, and a name can be typed in as well, so OpenFrom tests
    // for the file itself.
    Browse(wxFD_OPEN);
}

// ---------------------------------------------------------------- SaveAlphabet

wxIMPLEMENT_DYNAMIC_CLASS(SaveAlphabet, wxDialog);

wxBEGIN_EVENT_TABLE(SaveAlphabet, wxDialog)
    EVT_INIT_DIALOG(SaveAlphabet::OnInitDialog)
    EVT_WINDOW_CREATE(SaveAlphabet::OnCreate)
    EVT_BUTTON(kBrowseId, SaveAlphabet::OnButton31Click)
wxEND_EVENT_TABLE()

SaveAlphabet::SaveAlphabet(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool SaveAlphabet::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size, long style)
{
    // Choice gives 0 for the custom alphabet alone and 1 for all; swapping the texts would reverse
    // what OnSaveButton1Click saves.
    return CreateDialog(parent, id, caption, pos, size, style, _("Only &save the custom alphabet"),
                        _("Save &all alphabets"));
}

// The editor asks before it writes over a file, typed or picked, so the
// file dialog does not ask as well.
void SaveAlphabet::OnButton31Click(wxCommandEvent& /*event*/)
{
    Browse(wxFD_SAVE);
}

