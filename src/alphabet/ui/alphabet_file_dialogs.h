#pragma once
// The two small dialogs that name the alphabet file the alphabet editor
// reads (OpenAlphabet: merge with or replace the editor's list) or writes
// (SaveAlphabet: the alphabet being edited, or all known alphabets). They
// start in the projects folder with "custom.dat"; the folder changes only
// through Browse. Neither reads or writes a file.

#include "app/ui/main_window_font.h"

#include <wx/dialog.h>

class wxButton;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;
class wxWindowCreateEvent;

class AlphabetFileDialog : public wxDialog {
public:
    // The folder shown, the file name typed or picked, the choice (0 or 1)
    // and the path they make.
    wxString Directory() const;
    wxString FileName() const;
    int Choice() const;
    wxString Path() const;

    wxStaticText* m_directoryLabel = nullptr;
    wxTextCtrl* m_fileNameText = nullptr;
    wxButton* m_browseButton = nullptr;
    wxRadioBox* m_choiceRadio = nullptr;

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

protected:
    AlphabetFileDialog() = default;
    bool CreateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style, const wxString& first, const wxString& second);
    // The file dialog of Browse, with `flags` (open or save).
    void Browse(long flags);
    void ShowProjectsDirectory(wxInitDialogEvent& event);
};

class OpenAlphabet : public AlphabetFileDialog {
    wxDECLARE_DYNAMIC_CLASS(OpenAlphabet);
    wxDECLARE_EVENT_TABLE();

public:
    OpenAlphabet() { Init(); }
    OpenAlphabet(wxWindow* parent, wxWindowID id = 10132, const wxString& caption = "Open Alphabet",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 10132, const wxString& caption = "Open Alphabet",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init() {}

    void OnInitDialog(wxInitDialogEvent& event) { ShowProjectsDirectory(event); }
    void OnCreate(wxWindowCreateEvent& event) { TakeMainWindowFont(*this, event); }
    void OnButton12aClick(wxCommandEvent& event);
};

class SaveAlphabet : public AlphabetFileDialog {
    wxDECLARE_DYNAMIC_CLASS(SaveAlphabet);
    wxDECLARE_EVENT_TABLE();

public:
    SaveAlphabet() { Init(); }
    SaveAlphabet(wxWindow* parent, wxWindowID id = 10148, const wxString& caption = "Save Alphabet",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = 10148, const wxString& caption = "Save Alphabet",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void Init() {}

    void OnInitDialog(wxInitDialogEvent& event) { ShowProjectsDirectory(event); }
    void OnCreate(wxWindowCreateEvent& event) { TakeMainWindowFont(*this, event); }
    void OnButton31Click(wxCommandEvent& event);
};
