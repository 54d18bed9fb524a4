#pragma once
// Kiv5App: the application object. The toolkit creates the one instance;
// wxGetApp() returns it on the window side. Its window-free half,
// Kiv5AppCore, holds the options, the configuration and the temporary files.

#include "app/kiv5_core.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/cmdline.h>
#include <wx/font.h>

class MyFrame;
class wxHtmlHelpController;
class wxLocale;

// The application bitmaps: "o with a question mark" and a downward triangle,
// each at 16, 32, 48 and 64 pixels, black, then white for the dark appearance.
enum AppBitmapIndex {
    ohatquery_16x16, ohatquery_32x32, ohatquery_48x48, ohatquery_64x64,
    ohatqueryD_16x16, ohatqueryD_32x32, ohatqueryD_48x48, ohatqueryD_64x64,
    triangle_16x16, triangle_32x32, triangle_48x48, triangle_64x64,
    triangleD_16x16, triangleD_32x32, triangleD_48x48, triangleD_64x64,
    APP_BITMAP_COUNT
};

class Kiv5App : public wxApp, public Kiv5AppCore {
public:
    Kiv5App();
    ~Kiv5App() override;

    // Construction-time settings: names, file layout, log target, the core.
    void Init();

    bool OnInit() override;
    int OnExit() override;
    // Also runs when start-up stopped before the event loop.
    void CleanUp() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // --help: the usage is shown and the program ends with success.
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;
    int OnRun() override;
    // An allocation that failed in a command (or a container asked to grow
    // past its bounds) ends that command, not the program: its scopes have
    // unwound, the main window drops what it left unfinished and says so.
    // Any other exception is the toolkit's to handle.
    bool OnExceptionInMainLoop() override;

    // Translations ("KIV5" and "wxstd") and the locale of `m_language`.
    void initLanguageSupport();

    // True when the dark pictures and colours are to be used now.
    bool UseDarkAppearance() const;
    // Makes the main window as the program starts with it (no project, shown,
    // the top window, its layout fitted to its fonts).
    MyFrame* OpenMainWindow();

    MyFrame* m_mainFrame = nullptr;
    wxBitmap* m_appBitmaps[APP_BITMAP_COUNT] = {};
    wxFont m_appFont;
    wxHtmlHelpController* m_helpController = nullptr;
    // Gives the help controller the book `book` (a path without ".hhp");
    // when the book is missing or cannot be read, m_helpBookFault says so.
    void LoadHelpBook(const wxString& book);
    wxString m_helpBookFault;
    wxLocale* m_locale = nullptr;

    // Tests start the real application without splash, example installation
    // or help book; set before the toolkit creates the application.
    static bool s_testMode;

private:
    bool m_helpShown = false;  // --help was answered: nothing else runs
    // Every log message of the program goes to standard error.
    void UseStderrLog();
    void MakeAppBitmaps();
    void ShowSplash();
};

wxDECLARE_APP(Kiv5App);

// First-run installation of the example projects: unpacks "examples5.zip" of
// the resources folder into the projects folder when that folder does not
// exist yet. Returns what went wrong when the archive is missing or damaged,
// or the folder made was not reached (see UnpackExamples), else an empty
// string.
wxString CopyExamples();
// The work of CopyExamples: makes `projectsDir` (and the folders above it
// that are missing, as `mkdir -p` makes them) and unpacks the archive into
// the folder made, through it alone, with the rules of UnpackArchive.
// Returns the number of files written, or -1 when nothing was done (no
// archive, or the folder already exists). A folder that cannot be made is
// passed over silently. When the folder is new and the archive is missing
// or cannot be read, or the folder made was moved away or replaced before
// anything was written into it, `fault` gets the message to tell.
int UnpackExamples(const wxString& archive, const wxString& projectsDir, wxString* fault = nullptr);
