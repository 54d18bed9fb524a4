#pragma once
// Kiv5App: the application object. The toolkit creates the one instance;
// wxGetApp() returns it on the window side. Its window-free half,
// Kiv5AppCore, holds the options, the configuration and the temporary files.

#include "app/kiv5_core.h"

#include <wx/app.h>
#include <wx/cmdline.h>

class MyFrame;

class Kiv5App : public wxApp, public Kiv5AppCore {
public:
    Kiv5App();

    // Construction-time settings: names, file layout, log target, the core.
    void Init();

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    MyFrame* m_mainFrame = nullptr;

    // Tests start the real application without splash, example installation
    // or help book; set before the toolkit creates the application.
    static bool s_testMode;
};

wxDECLARE_APP(Kiv5App);
