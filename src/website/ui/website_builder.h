#pragma once
// The Website Builder dialog of Tools > Build Website: where the site goes,
// its title and technology; OK empties or makes the target folder, builds
// the site from the main window's concordance and opens it in the browser.

#include <wx/dialog.h>

#include <functional>

class wxButton;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxRadioBox;
class wxTextCtrl;
class MyFrame;
struct TargetState;

class WebsiteBuilder : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(WebsiteBuilder);
    wxDECLARE_EVENT_TABLE();

public:
    enum {
        ID_WEBSITE_BUILDER = 10000,
        ID_WB_TEXT = 10001,
        ID_WB_TECHNOLOGY = 10004,
        ID_WB_DIRPICKER = 10005,
        ID_WB_TEXT_REFERENCES = 10006,
        ID_WB_WEBROOT = 10007,
    };

    WebsiteBuilder();
    WebsiteBuilder(wxWindow* parent, wxWindowID id = ID_WEBSITE_BUILDER,
                   const wxString& caption = _("Website Builder"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(500, 500),
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP |
                                wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_WEBSITE_BUILDER, const wxString& caption = _("Website Builder"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 500),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP |
                             wxBORDER_SIMPLE | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnWbDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event);
    void OnWbTextctrl1TextUpdated(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // Evaluates the target: the warning, m_removeTarget and OK.
    void updatePage();
    // Normalises the web root field (without a change event).
    // The web root the target is made with, from the field as typed.
    wxString WebRoot() const;

    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    // Opens an address in the browser; tests replace it to record the
    // address. Returns false when no browser could be started.
    static std::function<bool(const wxString&)>& BrowserLauncher();

    wxDirPickerCtrl* m_websiteDirPicker;
    wxTextCtrl* m_webRootText;
    wxTextCtrl* m_targetMessageText;
    wxTextCtrl* m_siteTitleText;
    wxRadioBox* m_technologyRadio;
    wxRadioBox* m_textReferencesRadio;
    wxButton* m_okButton;
    bool m_removeTarget;

private:
    MyFrame* Frame() const;
    // Buttons and fields off while a site is built.
    void SetBuilding(bool building);
    // Asks before a target with entries is replaced, naming what goes;
    // false when the user says no.
    bool PrepareTarget(const TargetState& state);
    void ReportBuilt(bool built, int technology, const wxString& target, const wxString& error);
    void OnClose(wxCloseEvent& event);
    bool m_building = false;
};
