// The window's own measurements under a display (bench/run starts them under
// xvfb-run), one per run of the program:
//   view               the Concordance page's view: the line concordance of
//                      "the" over the corpus, made once, then timed as the
//                      view shows it (its page written and loaded)
//   view-chapters, view-chapters-references
//                      as "view", over a project of chapters (a chapter on
//                      each line, its chapter and verse references inline:
//                      "<C Genesis_1> <V 1> In the beginning ..."), its
//                      vocabulary built as the project dialog's OK does, with
//                      references off (the references read as words, line
//                      numbers shown) or on (codes C and V shown: a line
//                      with hits under several verses cited once per verse)
//   window-script      a script that opens the corpus and runs 40 Line
//                      commands of frequent words, each result shown
//   window-vocabulary  the vocabulary build as the project dialog's OK runs it
//                      on the shown dialog (its progress, the window's
//                      yields), beside the engine's "vocabulary" line
//   window-release     the "view" result shown, then Line clicked for a new
//                      run: timed from the click until that run has started
//                      (its first yield to the event loop, where it is
//                      stopped); the last column is the process's resident
//                      memory once the old result is released
//   window-zip-open, window-folder-add, window-keywords, window-text-list
//                      the window's long lists (list_bench.h): the corpus
//                      is not read
//
//   tarvelo_view_bench CORPUS [view|view-chapters|view-chapters-references|
//                              window-script|window-vocabulary|window-release]
//   tarvelo_view_bench CORPUS window-zip-open|window-folder-add|window-keywords|
//                             window-text-list [ROWS...]

#include "../bench_measure.h"
#include "../bench_project.h"
#include "list_bench.h"

#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "concordance/result_documents.h"
#include "output/view_excerpt.h"
#include "projectdialogs/ui/kiv_project_dialog.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

wxAppConsole* wxCreateApp();

namespace {

// A box the run raises (a line longer than the machine's room, say) is
// answered with OK at once, as a user would.
class AnswerBoxes : public wxModalDialogHook {
public:
    AnswerBoxes() { Register(); }
    ~AnswerBoxes() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

// How the measured project reads its text.
struct ProjectKind {
    bool vocabulary = false;     // built first, as the project dialog's OK does
    bool referencesOff = false;  // the project's own default: references read
    const char* codes = "L";     // shown
};

// The result the "line-frequent" measurement makes; its hits.
int MakeLineConcordance(MyFrame& f, const std::string& corpus, wxArrayString& keys, ProjectKind kind = {})
{
    BenchProject::Describe(f.m_project, corpus, BenchProject::Options{});
    f.m_project.referoption = kind.referencesOff;
    if (kind.vocabulary && !f.GetVocabulary(f.m_project))
        return 0;
    if (!f.Create_code_tablesKPM(f.m_project))
        return 0;
    f.gettheoptions();
    f.m_optBold = true;
    f.m_referenceCodes = kind.codes;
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

// The corpus as the project dialog's one item, with the engine line's rules;
// OK's apply step on the shown dialog. Words and vocabulary counted.
long long WindowVocabulary(MyFrame& f, const std::string& corpus)
{
    project described;
    BenchProject::Describe(described, corpus, {.mergeCapitals = true, .comments = true});
    described.title = "bench";
    described.buildvocabcheck = true;
    auto* dialog = new KivProjectDialog(&f, wxID_ANY, "Project");
    dialog->SetUpd(described);
    dialog->Show();
    wxTheApp->Yield(true);
    long long counted = 0;
    if (dialog->doOk(f.m_project, false, false, 0))
        counted = static_cast<long long>(f.m_project.wordcount) + f.m_project.vocabcount;
    dialog->Destroy();
    return counted;
}

// A script of 40 shown Line results over the corpus, run as Tools > Run runs
// it; the citations of the last.
long long WindowScript(MyFrame& f, const std::string& corpus)
{
    static const char* const words[] = {"the",  "and",  "of",  "to",    "that", "in",   "he",   "shall", "unto", "for",
                                        "i",    "his",  "a",   "lord",  "they", "be",   "is",   "him",   "not",  "them",
                                        "it",   "with", "all", "thou",  "thy",  "was",  "god",  "which", "my",   "me",
                                        "said", "but",  "ye",  "their", "have", "will", "thee", "from",  "as",   "are"};
    const wxString script = wxFileName::CreateTempFileName("view_bench") + ".kvx";
    {
        std::ofstream out(script.utf8_string());
        out << "<kvx>\n<open>" << corpus << "</open>\n";
        for (const char* word : words)
            out << "<line style=\"Concordance\" scope=\"WORD\" method=\"KEYS\" exact=\"no\" keyslist=\"" << word
                << "\"/>\n";
        out << "</kvx>\n";
    }
    f.RunScriptFile(script);
    wxRemoveFile(script);
    return CountCitations(f.m_concordanceDoc);
}

// The result of "view" shown in the window; then a click on Line.
PartMeasured WindowRelease(MyFrame& f, int hits, const wxArrayString& keys)
{
    f.DoConcordanceXmlView(f.m_concordanceDoc, "Line", 0, hits, keys, "Keys", f.m_zoomFactor);
    wxTheApp->Yield(true);
    f.m_keyText->ChangeValue("the");
    using Clock = std::chrono::steady_clock;
    PartMeasured measured;
    Clock::time_point clicked;
    bool started = false;
    // Served at the new run's first yield: the run has started.
    f.CallAfter([&] {
        measured.seconds = std::chrono::duration<double>(Clock::now() - clicked).count();
        started = true;
        f.m_stopRequested = true;
    });
    wxCommandEvent click(wxEVT_BUTTON, f.m_lineButton->GetId());
    click.SetEventObject(f.m_lineButton);
    clicked = Clock::now();
    f.m_lineButton->GetEventHandler()->ProcessEvent(click);
    f.m_resultRelease.WaitUntilDone();
    measured.lastColumn = ResidentMemoryMB();
    measured.checksum = started ? hits : 0;
    return measured;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s CORPUS [view|view-chapters|view-chapters-references|window-script|"
                     "window-vocabulary|window-release]\n"
                     "       %s CORPUS window-zip-open|window-folder-add|window-keywords|window-text-list "
                     "[ROWS...]\n",
                     argv[0], argv[0]);
        return 2;
    }
    const std::string corpus = argv[1];
    const std::string name = argc > 2 ? argv[2] : "view";
    const bool chapters = name == "view-chapters" || name == "view-chapters-references";
    const bool lists = name == "window-zip-open" || name == "window-folder-add" || name == "window-keywords" ||
                       name == "window-text-list";
    if (name != "view" && !chapters && !lists && name != "window-script" && name != "window-vocabulary" &&
        name != "window-release") {
        std::fprintf(stderr, "no line named %s\n", name.c_str());
        return 2;
    }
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
    AnswerBoxes answer;
    if (lists) {
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
        // These two warm up first: the dialog's first showing costs more
        // than the rows at the smaller size.
        if (name == "window-keywords") {
            KeywordsTimes(f, 1000);
            MeasureList(
                name, [&](int rows) { return KeywordsTimes(f, rows); }, sizes, 14000, 140000);
        } else if (name == "window-text-list") {
            TextListTimes(f, 1000);
            MeasureList(
                name, [&](int rows) { return TextListTimes(f, rows); }, sizes, 10000, 100000);
        } else
            MeasureList(
                name, [&](int rows) { return (name == "window-zip-open" ? ZipOpenTimes : FolderAddTimes)(f, rows); },
                sizes);
    } else if (name == "window-script") {
        Measure(name, corpus, megabytes, [&] { return WindowScript(f, corpus); });
    } else if (name == "window-vocabulary") {
        Measure(name, corpus, megabytes, [&] { return WindowVocabulary(f, corpus); });
    } else if (name == "window-release") {
        wxArrayString keys;
        const int hits = MakeLineConcordance(f, corpus, keys);
        MeasurePart(name, corpus, megabytes, [&] { return WindowRelease(f, hits, keys); });
    } else {
        wxArrayString keys;
        ProjectKind kind;
        if (chapters) {
            kind.vocabulary = true;
            kind.referencesOff = name == "view-chapters";
            kind.codes = kind.referencesOff ? "L" : "CV";
        }
        const int hits = MakeLineConcordance(f, corpus, keys, kind);
        Measure(name, corpus, megabytes, [&] {
            f.DoConcordanceXmlView(f.m_concordanceDoc, "Line", 0, hits, keys, "Keys", f.m_zoomFactor);
            return static_cast<long long>(hits);
        });
    }

    if (wxTopLevelWindow* top = wxDynamicCast(wxTheApp->GetTopWindow(), wxTopLevelWindow))
        top->Destroy();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
