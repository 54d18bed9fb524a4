#pragma once
// ViewKeypadFrame: the on-screen keypad, a small modeless window floating
// above the main window. It shows one range of 1024 code points as four
// pages of 16 x 16 keys; a click types the key's character into the main
// window's search field that last had the focus (the keypad target).

#include <wx/frame.h>

#include <memory>

class KeyPages;
class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxNotebook;
class wxPanel;
class wxTextCtrl;
class wxWindowCreateEvent;

constexpr long kKeypadStyle = wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxSTAY_ON_TOP | wxFRAME_FLOAT_ON_PARENT |
                              wxFRAME_NO_TASKBAR | wxSIMPLE_BORDER;

class ViewKeypadFrame : public wxFrame {
    wxDECLARE_CLASS(ViewKeypadFrame);
    wxDECLARE_EVENT_TABLE();

public:
    ViewKeypadFrame();
    ViewKeypadFrame(wxWindow* parent, wxWindowID id, const wxString& caption = _("ViewKeypadFrame"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 540),
                    long style = kKeypadStyle);
    ~ViewKeypadFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption = _("ViewKeypadFrame"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 540),
                long style = kKeypadStyle);
    void Init();
    void CreateControls();
    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    void FillCharRange();
    // Shows range `range` in the key font and size of the moment.
    void ShowRange(int range);

    void OnCreate(wxWindowCreateEvent& event);
    void OnCloseClick(wxCommandEvent& event);
    void OnComboboxSelected(wxCommandEvent& event);
    // A key: pointed at, left, clicked.
    void OnEnterWindow(long code);
    void OnLeaveWindow();
    void OnButton9Click(long code);
    // Widens the code read-out, when needed, to hold any code point's.
    void FitCodeReadout();

    wxTextCtrl* m_kpFaceNameText = nullptr;
    wxButton* m_kpKeyCharButton = nullptr;
    wxTextCtrl* m_kpKeyCodeText = nullptr;
    wxBitmapButton* m_kpLockButton = nullptr;
    wxTextCtrl* m_kpEncodingText = nullptr;
    wxComboBox* m_kpRangeCombo = nullptr;
    wxPanel* m_kpPagesPanel = nullptr;
    wxNotebook* m_kpNotebook = nullptr;
    std::unique_ptr<KeyPages> m_kpKeys;
};
