// The Concordance page's view under a display (bench/run starts it under
// xvfb-run): the line concordance of "the" over the corpus, made once, then
// timed as the view shows it (its page written and loaded into the window).
//
//   tarvelo_view_bench CORPUS

#include "../bench_measure.h"
#include "../bench_project.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "concordance/result_documents.h"

#include <wx/log.h>
#include <wx/toplevel.h>

#include <cstdio>

wxAppConsole* wxCreateApp();

namespace {

// The result the "line-frequent" measurement makes; its hits.
int MakeLineConcordance(MyFrame& f, const std::string& corpus, wxArrayString& keys)
{
    BenchProject::Describe(f.m_project, corpus, BenchProject::Options{});
    if (!f.Create_code_tablesKPM(f.m_project))
        return 0;
    f.gettheoptions();
    f.m_optBold = true;
    f.m_referenceCodes = "L";
    f.m_leftContextChars = 30;
    f.m_rightContextChars = 30;
    resultdoc::Replace(f.m_concordanceDoc, resultdoc::kLineConcordance);
    f.GetLineOfWords("the", keys);
    wxArrayLong numbers;
    numbers.Add(0);
    int hits = 0;
    f.lineConcordance("Keys", "word", keys, numbers, false, false, hits, true);
    return hits;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[1];
    const double megabytes = CorpusMegabytes(corpus);
    if (megabytes < 0) {
        std::fprintf(stderr, "cannot read %s\n", corpus.c_str());
        return 2;
    }
    wxSetAssertHandler(nullptr);
    wxApp::SetInitializerFunction(wxCreateApp);
    Kiv5App::s_testMode = true;  // no splash, examples or help book
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    MyFrame& f = *wxGetApp().m_mainFrame;
    wxArrayString keys;
    const int hits = MakeLineConcordance(f, corpus, keys);
    Measure("view", corpus, megabytes, [&] {
        f.DoConcordanceXmlView(f.m_concordanceDoc, "Line", 0, hits, keys, "Keys", f.m_zoomFactor);
        return static_cast<long long>(hits);
    });

    if (wxTopLevelWindow* top = wxDynamicCast(wxTheApp->GetTopWindow(), wxTopLevelWindow))
        top->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
