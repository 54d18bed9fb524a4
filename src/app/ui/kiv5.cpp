#include "app/ui/kiv5.h"

#include "app/installation.h"
#include "app/ui/app_bitmaps.h"
#include "app/ui/display_area.h"
#include "app/ui/help_controller.h"
#include "app/ui/ids.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_inet.h>
#include <wx/html/helpctrl.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <cstdio>
#include <new>
#include <stdexcept>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

wxIMPLEMENT_APP_NO_MAIN(Kiv5App);

namespace {

// The theme's animations off for this program alone: a control that changes
// its state (Stop greyed before a result's page loads, in one step that
// cannot yield) shows its final look at its next paint instead of fading to
// it over some tenths of a second. The toolkit's library is loaded with the
// program's; its settings object is reached by name, as its headers are not
// needed to build, and nothing changes where it is not found.
void SwitchOffThemeAnimations()
{
#ifdef __WXGTK__
    using DefaultSettings = void* (*)();
    using SetProperties = void (*)(void* object, const char* firstName, ...);
    const auto defaultSettings = reinterpret_cast<DefaultSettings>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    const auto setProperties = reinterpret_cast<SetProperties>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (!defaultSettings || !setProperties)
        return;
    if (void* settings = defaultSettings())
        setProperties(settings, "gtk-enable-animations", 0, nullptr);  // a gboolean FALSE
#endif
}

}  // namespace

bool Kiv5App::s_testMode = false;

Kiv5App::Kiv5App()
{
    Init();
}

Kiv5App::~Kiv5App()
{
    for (wxBitmap*& bitmap : m_appBitmaps) {
        delete bitmap;
        bitmap = nullptr;
    }
    delete m_locale;
}

void Kiv5App::Init()
{
    SetVendorName("Tarvelo");
    SetAppName("tarvelo");
    SetAppDisplayName("Tarvelo");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    // The toolkit writes the settings file but makes no folder for it: on an
    // account without one, no setting would ever be kept.
    const wxFileName settings = wxFileConfig::GetLocalFile(GetAppName());
    if (!settings.DirExists())
        wxFileName::Mkdir(settings.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Encoding lists, default fonts, the configuration store and the title.
    InitCore();
    UseStderrLog();
}

void Kiv5App::UseStderrLog()
{
    delete wxLog::SetActiveTarget(new wxLogStderr(stderr, wxConvWhateverWorks));
}

bool Kiv5App::OnInit()
{
    // The toolkit drops the log target set at construction once the
    // application exists; every message goes to standard error, never to a
    // box, so set it again before the first message can come.
    UseStderrLog();
    // The command line (OnInitCmdLine, OnCmdLineParsed); false ends the
    // program before any window opens.
    if (!wxApp::OnInit())
        return false;
    if (m_helpShown)
        return true;
    initLanguageSupport();
    SwitchOffThemeAnimations();

    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxInternetFSHandler);
    m_helpController = new HelpController(wxHF_DEFAULT_STYLE, nullptr);
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    PlaceDialogsInsideDisplay(true);

    // The pictures need the toolkit running, so they are made here rather
    // than in the constructor.
    MakeAppBitmaps();
    if (!s_testMode)
        ShowSplash();
    wxYield();

    wxConfigBase::Get(true)->SetRecordDefaults(true);
    wxYield();

    MyFrame* frame = OpenMainWindow();
    if (!s_testMode) {
        // A missing or damaged book is told when help is asked for.
        LoadHelpBook(wxStandardPaths::Get().GetResourcesDir() + "/kivhelp");
        frame->TellInstallationFault(CopyExamples());
    }
    return true;
}

MyFrame* Kiv5App::OpenMainWindow()
{
    auto* frame = new MyFrame(nullptr, ID_MAIN_FRAME, m_frameTitle, wxDefaultPosition, wxSize(930, 540));
    m_appFont = frame->GetFont();
    frame->MyEnable(false);
    frame->m_concordanceKeyWordsRadio->SetValue(false);
    wxYield();

    frame->Show(true);
    frame->m_concordanceGauge->Hide();
    SetTopWindow(frame);
    wxYield();
    frame->FitLayoutToFont();  // with the fonts as the shown window measures them
    return frame;
}

void Kiv5App::LoadHelpBook(const wxString& book)
{
    m_helpBookFault.clear();
    const wxString file = book + ".hhp";
    const bool missing = !wxFileName::FileExists(file);
    if (missing || !m_helpController->Initialize(book))
        m_helpBookFault = InstallationFault(InstalledFile::HelpBook, file, missing);
}

int Kiv5App::OnRun()
{
    return m_helpShown ? 0 : wxApp::OnRun();
}

bool Kiv5App::OnExceptionInMainLoop()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // Told with what the unwinding gave back; should even that fail, the
    // toolkit ends the program as it does for any other exception.
    if (m_mainFrame)
        m_mainFrame->RanOutOfMemory();
    return true;
}

int Kiv5App::OnExit()
{
    PlaceDialogsInsideDisplay(false);
    delete m_helpController;
    m_helpController = nullptr;
    // The temporary files live in one private folder, removed whole.
    RemoveTempFiles();
    CloseConfig();
    return wxApp::OnExit();
}

void Kiv5App::CleanUp()
{
    // The toolkit deletes the global configuration object here; release it
    // first, so the core never holds a deleted store (OnExit does not run
    // when the start-up stopped).
    RemoveTempFiles();
    CloseConfig();
    wxApp::CleanUp();
}

void Kiv5App::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.SetSwitchChars("-");
    parser.AddOption("l", "locale", _("The locale to use, e.g. --locale=de"), wxCMD_LINE_VAL_STRING,
                     wxCMD_LINE_PARAM_OPTIONAL);
}

bool Kiv5App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    wxString name;
    if (parser.Found("l", &name)) {
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (!info) {
            wxLogError(_("Locale \"%s\" is unknown."), name);
            return false;
        }
        m_language = info->Language;
    }
    return wxApp::OnCmdLineParsed(parser);
}

bool Kiv5App::OnCmdLineHelp(wxCmdLineParser& parser)
{
    // Help asked for is an answer, not a failure.
    parser.Usage();
    m_helpShown = true;
    return true;
}

void Kiv5App::initLanguageSupport()
{
    if (!wxUILocale::UseDefault())
        wxLogWarning(_("Failed to initialize the default system locale."));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(".");
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->AddCatalog("KIV5", wxLANGUAGE_ENGLISH_US);
    translations->AddCatalog("wxstd", wxLANGUAGE_ENGLISH_US);

    delete m_locale;
    m_locale = nullptr;
    if (wxLocale::IsAvailable(m_language)) {
        m_locale = new wxLocale;
        if (m_locale->Init(m_language, wxLOCALE_LOAD_DEFAULT)) {
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(".");
            m_locale->AddCatalog("KIV5");
            return;
        }
        delete m_locale;
    }
    // English: the program's messages are English already, so a system
    // without an English locale needs no warning about it.
    wxLogNull quiet;
    m_locale = new wxLocale;
    m_locale->Init(wxLANGUAGE_ENGLISH, wxLOCALE_LOAD_DEFAULT);
    m_language = wxLANGUAGE_ENGLISH;
}

bool Kiv5App::UseDarkAppearance() const
{
    return m_followDarkMode && wxSystemSettings::GetAppearance().IsDark();
}

void Kiv5App::MakeAppBitmaps()
{
    for (int i = 0; i < APP_BITMAP_COUNT; ++i) {
        if (!m_appBitmaps[i])
            m_appBitmaps[i] = new wxBitmap(MakeAppBitmap(static_cast<AppBitmapIndex>(i)));
    }
}

void Kiv5App::ShowSplash()
{
    wxBitmap bitmap = MakeSplashBitmap();
    if (!bitmap.IsOk()) {
        ShowMessageBox("bitmap not OK", "Message", wxOK);
        return;
    }
    // The splash screen closes itself on its timer and deletes itself.
    new wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 3000, nullptr, wxID_ANY,
                       wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
}
