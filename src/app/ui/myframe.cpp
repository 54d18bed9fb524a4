// The main window: construction, the second start-up stage, shut-down and
// the CoreHost operations.

#include "app/ui/myframe.h"

#include "app/ui/app_bitmaps.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "output/ui/result_printer.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/evtloop.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>
#include <wx/paper.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(MyFrame, wxFrame);

MyFrame::MyFrame() : MyFrameCore(wxGetApp(), *this)
{
    Init();
}

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
    : MyFrameCore(wxGetApp(), *this)
{
    InstallLogCollector();  // for View > Log, before the start-up steps can log
    Init();
    Create(parent, id, caption, pos, size, style);
    Init2();

    // The built-in ligature rows belong to the scanner's tables; they are
    // filled where those tables are made.

    wxIconBundle icons = MakeWindowIcons();
    if (icons.IsEmpty())
        ShowMessageBox("no icons found", "Message", wxOK | wxCENTRE);
    SetIcons(icons);

    wxGetApp().m_mainFrame = this;
    m_app.getConfig();
    // The menu follows the list for the whole run: a project opened now is
    // offered at once, not after a restart.
    m_fileHistory->UseMenu(m_fileMenu);
    m_fileHistory->AddFilesToMenu();
    m_keysTableLockButton->Hide();
    SetUpLetterGrids();
    m_filterSeparatorLine->Show();
    m_filteredReferencesCheck->Show();
    m_filteredReferencesButton->Show();
    BindRunControls();
    FitLayoutToFont();      // the sizes given at creation become least sizes
}

MyFrame::~MyFrame()
{
    // The window's part of the shut-down (also done when it closes, so a
    // window destroyed after the store is gone still left its geometry).
    WriteGeometry();
    delete m_fileHistory;
    m_fileHistory = nullptr;
    delete m_htmlPrinter;
    m_htmlPrinter = nullptr;
    RemoveLogCollector();
    if (wxGetApp().m_mainFrame == this)
        wxGetApp().m_mainFrame = nullptr;
}

void MyFrame::Init()
{
    m_fileHistory = new wxFileHistory(9, wxID_FILE1);
    m_zoomStep = 0;
    m_zoomFactor = 1.0f;
    m_keyTextInsertionPoint = m_word1InsertionPoint = m_word2InsertionPoint = 0;
    m_referenceCodesInsertionPoint = 0;
    m_keypadTarget = 0;
    m_highlightBackground = wxGetApp().UseDarkAppearance() ? wxColour(0, 0, 51) : wxColour(255, 255, 204);
}

bool MyFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, "frame");
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void MyFrame::Init2()
{
    wxGetApp().m_mainFrame = this;
    FillCodePageTable();
    m_app.getConfig();

    m_htmlPrinter = new ResultPrinter("KIV5 results", this);
    m_htmlPrinter->GetPrintData()->SetPaperId(wxPAPER_A4);
    // Printing in tests goes to a PostScript file.
    if (Kiv5App::s_testMode)
        PrintToFileInTestMode();

    LoadFileHistory();

    m_textFontFaceName = "Courier New";
    m_textFontEncoding = wxFONTENCODING_ISO8859_1;
    m_textEncodingName = "iso8859-1";
    MakeFonts();

    // The nine working names; only "0kiv" is kept as a file.
    m_app.MakeTempPaths();

    SetZoomStep(m_app.m_options.fontscalingexponent);
    m_zoomSlider->SetValue(m_zoomStep);

    Initialise();  // the two reference-filter banks

    m_schemes.clear();
    Centre(wxBOTH);
    GetSchemes();
    MyEnable(false);
}

void MyFrame::MakeFonts()
{
    long points = m_app.m_options.defaultReferencesPointsize;
    int size = points >= 11 ? static_cast<int>(points) : 10;
    auto encoding = static_cast<wxFontEncoding>(m_textFontEncoding);
    auto make = [&](const wxString& face) {
        wxFont* font = wxTheFontList->FindOrCreateFont(size, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                                                       wxFONTWEIGHT_NORMAL, false, face, encoding);
        if (!font || !font->IsOk())  // never leave a null font behind
            font = wxTheFontList->FindOrCreateFont(size, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL,
                                                   wxFONTWEIGHT_NORMAL);
        return font;
    };
    m_textFont = make(m_textFontFaceName);
    m_referencesFont = make(m_app.m_options.defaultReferencesFacename);
    m_fixedFont = make("Courier New");
}

wxFont* MyFrame::ProjectFont() const
{
    return m_project.font ? m_project.font : m_textFont;
}

int MyFrame::ProjectFontEncoding() const
{
    return m_project.font ? m_project.fontEncoding : m_textFontEncoding;
}

// ---------------------------------------------------------------- shut-down

void MyFrame::OnCloseWindow(wxCloseEvent& event)
{
    // During a run: ask it to stop; the window closes once it has unwound.
    if (IsRunning()) {
        m_stopRequested = true;
        m_runs.closePending = true;
        // ---- script interpreter: a running `delay` ends at once
        if (m_scriptDelayLoop)
            m_scriptDelayLoop->Exit();
        if (event.CanVeto())
            event.Veto();
        return;
    }
    CloseDown();
    event.Skip();  // the toolkit destroys the window; never vetoed
}

// The recent files live in the group "/FileHistory". The toolkit's list
// reads and writes the store's current group, so the group is made current
// only for that and the previous path is put back: anything else using
// relative keys (the help window's settings) must not land in the list.
void MyFrame::LoadFileHistory()
{
    wxConfigBase* config = wxConfigBase::Get(true);
    wxConfigPathChanger group(config, "/FileHistory/");
    m_fileHistory->Load(*config);
}

void MyFrame::SaveFileHistory()
{
    wxConfigBase* config = wxConfigBase::Get(true);
    wxConfigPathChanger group(config, "/FileHistory/");
    m_fileHistory->Save(*config);
}

// Position and client-area size, then the store is flushed.
void MyFrame::WriteGeometry()
{
    wxConfigBase* config = wxConfigBase::Get(true);
    if (!config)
        return;
    wxPoint position = GetPosition();
    wxSize client = GetClientSize();
    config->Write("/MainFrame/x", static_cast<long>(position.x));
    config->Write("/MainFrame/y", static_cast<long>(position.y));
    config->Write("/MainFrame/w", static_cast<long>(client.x));
    config->Write("/MainFrame/h", static_cast<long>(client.y));
    config->Flush();
}

void MyFrame::CloseDown()
{
    SaveFileHistory();
    WriteGeometry();
    delete m_htmlPrinter;
    m_htmlPrinter = nullptr;
    CleanUp();  // result views, labels and choices back to their start
    // The alphabet list; the analysis lists go with the window.
    m_schemes.clear();
}

// ---------------------------------------------------------------- CoreHost

// Yield: with the run guard (src/commands/ui/run_guard.cpp).

void MyFrame::BeginBusy()
{
    wxBeginBusyCursor();
}

void MyFrame::EndBusy()
{
    if (wxIsBusy())
        wxEndBusyCursor();
}

void MyFrame::SetStatusText(const wxString& text, int field)
{
    if (GetStatusBar() && field < GetStatusBar()->GetFieldsCount())
        wxFrame::SetStatusText(text, field);
}

void MyFrame::Message(const wxString& text)
{
    MessageWithLog(text, text);  // messages are kept for View > Log too
}

void MyFrame::MessageWithLog(const wxString& text, const wxString& logText)
{
    AppendToLog(logText);
    ShowMessageBox(text, "Message", wxOK, this);
}

bool MyFrame::AskYesNo(const wxString& question)
{
    return ShowMessageBox(question, "Message", wxYES_NO, this) == wxYES;
}

int MyFrame::TextWidth(const wxString& text, const FontSpec& font)
{
    int width = 0;
    GetTextExtent(text, &width, nullptr, nullptr, nullptr, MakeFont(font));
    return width;
}

void MyFrame::PaperSizeMM(int& width, int& height)
{
    width = 210;
    height = 297;
    if (!m_htmlPrinter)
        return;
    wxSize tenths = wxThePrintPaperDatabase->GetSize(m_htmlPrinter->GetPrintData()->GetPaperId());
    if (tenths.x > 0 && tenths.y > 0) {
        width = tenths.x / 10;
        height = tenths.y / 10;
    }
}

void MyFrame::PageSetup(PageSetupMM& page)
{
    page = PageSetupMM();
    if (!m_htmlPrinter) {
        CoreHost::PageSetup(page);
        return;
    }
    const wxPrintData* print = m_htmlPrinter->GetPrintData();
    wxSize tenths = wxThePrintPaperDatabase->GetSize(print->GetPaperId());
    if (tenths.x > 0 && tenths.y > 0) {
        page.paperWidth = tenths.x / 10.0;
        page.paperHeight = tenths.y / 10.0;
    }
    page.orientation = print->GetOrientation() == wxLANDSCAPE ? 2 : 1;
    const wxPageSetupDialogData* setup = m_htmlPrinter->GetPageSetupData();
    page.marginLeft = setup->GetMarginTopLeft().x;
    page.marginTop = setup->GetMarginTopLeft().y;
    page.marginRight = setup->GetMarginBottomRight().x;
    page.marginBottom = setup->GetMarginBottomRight().y;
}

wxFont* MyFrame::MakeFont(const FontSpec& spec)
{
    return wxTheFontList->FindOrCreateFont(spec.points, static_cast<wxFontFamily>(spec.family),
                                           static_cast<wxFontStyle>(spec.style),
                                           static_cast<wxFontWeight>(spec.weight), spec.underline, spec.face,
                                           static_cast<wxFontEncoding>(spec.encoding));
}

bool MyFrame::DescribeFont(const wxFont* font, FontSpec& spec)
{
    if (!font || !font->IsOk())
        return false;
    spec.face = font->GetFaceName();
    spec.points = font->GetPointSize();
    spec.family = font->GetFamily();
    spec.style = font->GetStyle();
    spec.weight = font->GetWeight();
    spec.underline = font->GetUnderlined();
    spec.encoding = font->GetEncoding();
    return true;
}
