#include "app/ui/kiv5.h"

#include "app/ui/myframe.h"

#include <wx/log.h>
#include <wx/stdpaths.h>

#include <cstdio>

wxIMPLEMENT_APP_NO_MAIN(Kiv5App);

bool Kiv5App::s_testMode = false;

Kiv5App::Kiv5App()
{
    Init();
}

void Kiv5App::Init()
{
    SetVendorName("Tarvelo");
    SetAppName("tarvelo");
    SetAppDisplayName("Tarvelo");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    InitCore();
    delete wxLog::SetActiveTarget(new wxLogStderr(stderr, wxConvWhateverWorks));
}

bool Kiv5App::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    auto* frame = new MyFrame(nullptr, 11100, m_frameTitle, wxDefaultPosition, wxSize(930, 540));
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int Kiv5App::OnExit()
{
    RemoveTempFiles();
    CloseConfig();
    return wxApp::OnExit();
}

void Kiv5App::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
}

bool Kiv5App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    return wxApp::OnCmdLineParsed(parser);
}
