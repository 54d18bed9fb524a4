// The main window's static event table, grouped as the menus and pages are,
// and the handlers of the shell: window events, Exit and About.

#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "app/update_check.h"

#include <wx/fileconf.h>
#include <wx/html/htmlwin.h>
#include <wx/spinctrl.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    // ---- window events
    EVT_CLOSE(MyFrame::OnCloseWindow)
    EVT_WINDOW_CREATE(MyFrame::OnCreate)
    EVT_SIZE(MyFrame::OnSize)

    // ---- File menu (and the New, Open, Save and Print tools)
    EVT_MENU(wxID_EXIT, MyFrame::OnExitClick)
    EVT_MENU(wxID_OPEN, MyFrame::OnOpenClick)
    // Save, Print Setup, Preview and Print
    EVT_MENU(wxID_SAVE, MyFrame::OnSaveClick)
    EVT_MENU(wxID_PRINT_SETUP, MyFrame::OnPrintSetupClick)
    EVT_MENU(wxID_PREVIEW, MyFrame::OnPreviewClick)
    EVT_MENU(wxID_PRINT, MyFrame::OnPrintClick)
    // New, View > Project and Tools > Edit Project (project dialogs)
    EVT_MENU(wxID_NEW, MyFrame::OnNewClick)
    EVT_MENU(ID_VIEW_PROJECT, MyFrame::OnViewProjectClick)
    EVT_MENU(ID_TOOLS_EDIT_PROJECT, MyFrame::OnProjecteditClick)

    // ---- View menu (and the KeyPad tool)
    // On-screen keypad
    EVT_MENU(ID_VIEW_KEYPAD, MyFrame::OnViewKeyPadClick)
    // Keywords, text view and log
    EVT_MENU(ID_VIEW_KEYWORDS, MyFrame::OnViewKeyWordsClick)
    EVT_MENU(ID_VIEW_TEXT, MyFrame::OnViewtextClick)
    EVT_MENU(ID_VIEW_LOG, MyFrame::OnViewlogClick)

    // ---- Tools menu
    // Run a script
    EVT_MENU(ID_TOOLS_RUN, MyFrame::OnToolsRunClick)
    // Build Website
    EVT_MENU(ID_TOOLS_BUILD_WEBSITE, MyFrame::OnMakewebsiteClick)
    // Stop list and keys table
    EVT_MENU(ID_TOOLS_STOPLIST, MyFrame::OnToolsStoplistClick)
    EVT_MENU(ID_TOOLS_IMPORT_KEYS, MyFrame::OnToolsImportClick)
    EVT_MENU(ID_TOOLS_EXPORT_KEYS, MyFrame::OnToolsExportClick)
    EVT_MENU(ID_TOOLS_CLEAR_KEYS, MyFrame::OnToolsClearClick)
    // The KeyWords, Filtered References and keys table buttons
    EVT_BUTTON(ID_KEYWORDS_BUTTON, MyFrame::OnButton8Click)
    EVT_BUTTON(ID_FILTERED_REFERENCES_BUTTON, MyFrame::OnButton20Click)
    EVT_BUTTON(ID_KEYS_TABLE_BUTTON, MyFrame::OnBitmapbuttonClick)

    // ---- Help menu
    EVT_MENU(wxID_ABOUT, MyFrame::OnHelpAboutClick)

    // ---- Options, Copy Examples, Import, help book, web site, update check
    EVT_MENU(ID_TOOLS_OPTIONS, MyFrame::OnToolsOptionsClick)
    EVT_MENU(ID_TOOLS_COPY_EXAMPLES, MyFrame::OnExamplesClick)
    EVT_MENU(ID_TOOLS_IMPORT_KIV4, MyFrame::OnImportkiv4Click)
    EVT_MENU(ID_HELP_CONTENTS, MyFrame::OnHelpContentsClick)
    EVT_MENU(ID_HELP_SEARCH, MyFrame::OnHelpSearchClick)
    EVT_MENU(ID_HELP_COPYRIGHT, MyFrame::OnHelpCopyrightClick)
    EVT_MENU(ID_HELP_WEBSITE, MyFrame::OnHelpWebSiteClick)
    EVT_MENU(ID_HELP_UPDATES, MyFrame::OnHelpUpdatesMENUITEMClick)

    // ---- tool bar
    EVT_SLIDER(ID_ZOOM_SLIDER, MyFrame::OnSliderUpdated)

    // ---- top bar
    EVT_CHECKBOX(ID_FILTERED_REFERENCES_CHECK, MyFrame::OnCheckbox11Click)

    // ---- Concordance page
    EVT_CHECKBOX(ID_EXACT_CHECK, MyFrame::OnCheckbox2Click)
    EVT_RADIOBUTTON(ID_CONCORDANCE_ALL_RADIO, MyFrame::OnRadiobutton0Selected)
    EVT_RADIOBUTTON(ID_CONCORDANCE_KEYWORDS_RADIO, MyFrame::OnRadiobutton3Selected)
    EVT_CHECKBOX(ID_USE_KEYS_TABLE_CHECK, MyFrame::OnCheckbox3Click)
    EVT_RADIOBUTTON(ID_MATCH_PREFIX_RADIO, MyFrame::OnRadiobutton4Selected)
    EVT_RADIOBUTTON(ID_MATCH_SUFFIX_RADIO, MyFrame::OnRadiobutton5Selected)
    EVT_RADIOBUTTON(ID_MATCH_WORD_RADIO, MyFrame::OnRadiobutton6Selected)
    EVT_RADIOBUTTON(ID_MATCH_ANYWHERE_RADIO, MyFrame::OnRadiobutton11Selected)
    EVT_BUTTON(ID_KWIC_BUTTON, MyFrame::OnButtonClick)
    EVT_BUTTON(ID_LINE_BUTTON, MyFrame::OnButton4Click)
    // The line-sort combo box shares this id; only the button's click counts.
    EVT_BUTTON(ID_CONCORDANCE_STOP_BUTTON, MyFrame::OnButton2Click)
    EVT_RADIOBUTTON(ID_INDEX_RADIO, MyFrame::OnRadiobutton1Selected)
    EVT_RADIOBUTTON(ID_CONCORDANCE_RADIO, MyFrame::OnRadiobutton2Selected)
    EVT_HTML_CELL_CLICKED(ID_CONCORDANCE_HTML, MyFrame::OnHtmlwindow1CellClicked)

    // ---- Word List and Statistics pages
    EVT_BUTTON(ID_WORDLIST_BUTTON, MyFrame::OnButton3Click)
    EVT_HTML_CELL_CLICKED(ID_WORDLIST_HTML, MyFrame::OnRichtextctrl1CellClicked)
    EVT_BUTTON(ID_STATISTICS_BUTTON, MyFrame::OnButton5Click)

    // ---- Collocations and Cooccurrence pages
    EVT_SPINCTRL(ID_LEFT_CONTEXT_SPIN, MyFrame::OnSpinctrl2Updated)
    EVT_SPINCTRL(ID_RIGHT_CONTEXT_SPIN, MyFrame::OnSpinctrl1Updated)
    EVT_RADIOBUTTON(ID_COLLOCATION_ALL_RADIO, MyFrame::OnCollAllRadiobuttonSelected)
    EVT_RADIOBUTTON(ID_COLLOCATION_KEYWORDS_RADIO, MyFrame::OnCollKeywordsRadiobuttonSelected)
    EVT_BUTTON(ID_DISCOVER_COLLOCATIONS_BUTTON, MyFrame::OnButton9Click)
    EVT_BUTTON(ID_COLLOCATIONS_STOP_BUTTON, MyFrame::OnCollStopButton1Click)
    EVT_HTML_CELL_CLICKED(ID_COLLOCATIONS_HTML, MyFrame::OnHtmlwindowCellClicked)
    EVT_BUTTON(ID_FIND_COOCCURRENCES_BUTTON, MyFrame::OnButton10Click)
    EVT_BUTTON(ID_COOCCURRENCE_STOP_BUTTON, MyFrame::OnCoocStopButtonClick)
    EVT_HTML_CELL_CLICKED(ID_COOCCURRENCE_HTML, MyFrame::OnHtmlwindow2CellClicked)

    // ---- recent files (wxID_FILE1 .. wxID_FILE9)
    EVT_MENU_RANGE(wxID_FILE1, wxID_FILE9, MyFrame::OnMRUClick)
wxEND_EVENT_TABLE()

void MyFrame::OnCreate(wxWindowCreateEvent& event)
{
    event.Skip();
}

void MyFrame::OnExitClick(wxCommandEvent& /*event*/)
{
    Close(true);
}

namespace {

wxString PlatformTag()
{
#if defined(__linux__)
    wxString system = "linux";
#elif defined(__APPLE__)
    wxString system = "mac";
#elif defined(_WIN32)
    wxString system = "windows";
#else
    wxString system = "unix";
#endif
#if defined(__x86_64__) || defined(_M_X64)
    return system + "-x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return system + "-arm64";
#else
    return system;
#endif
}

}  // namespace

wxString MyFrame::AboutText() const
{
    const wxString buildDate = __DATE__;  // "Mmm dd yyyy"
    wxString text = wxGetApp().GetAppDisplayName();
    text << " " << ProgramVersion();
    text << "-" << "452";
    text << "(" << PlatformTag() << ")";
    text << "\n" << buildDate << " " << __TIME__ << "\n";
    text << wxString::Format(_("Copyright (c) %s the Tarvelo developers. All rights reserved."),
                             buildDate.Right(4))
         << "\n";
    text << _("Developed using wxWidgets") << " " << "https://www.wxwidgets.org";
    text << _("\n\nCurrent Operating System Description\n ") << wxGetOsDescription();
    text << wxString::Format(_("\n Language: %s\n System locale name: %s\n Canonical locale name: %s\n"),
                             wxUILocale::GetCurrent().GetName(), wxUILocale::GetSystemLocaleId().GetName(),
                             wxUILocale::GetLanguageCanonicalName(wxUILocale::GetSystemLanguage()));
    text << "\n";
    text << "ExecutablePath: " << wxStandardPaths::Get().GetExecutablePath() << "\n";
    text << "Options Location: " << wxFileConfig::GetLocalFile(wxGetApp().GetAppName()).GetFullPath() << "\n";
    text << "KIV5ProjectsDir: " << m_app.m_projectsDir << "\n";
    return text;
}

void MyFrame::OnHelpAboutClick(wxCommandEvent& event)
{
    ShowMessageBox(AboutText(), "About " + wxGetApp().GetAppDisplayName(), wxOK | wxICON_INFORMATION, this);
    event.Skip();
}
