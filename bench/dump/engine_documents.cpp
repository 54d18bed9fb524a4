// Every engine's result document over one corpus, for comparing two builds
// byte for byte: line and KWIC concordances of each key group and match
// mode in each order, the indexes, co-occurrences, collocations, the word
// lists in each order and the statistics. One line per document:
//   name bytes fnv1a-64
// and, with an output folder, each document saved there as name.xml.
//
//   tarvelo_dump CORPUS [FOLDER|-] [PART...]
// where the parts are vocabulary, wordlists, collocations, concordances
// (all of them when none is named). With TARVELO_DUMP_MEMORY=1 in the
// environment each result's line also gives the resident memory its
// document took, in all and per citation or row:
//   name bytes fnv1a-64 MB KB-per-item

#include "../bench_project.h"

#include "app/myframe_core.h"
#include "concordance/result_documents.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <malloc.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string g_folder;
const bool g_memory = std::getenv("TARVELO_DUMP_MEMORY") != nullptr;
long g_residentBefore = 0;  // KB, before the document being measured was built

long ResidentKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Called once the previous document is gone: what the process holds now.
void StartMeasure()
{
    if (!g_memory)
        return;
    malloc_trim(0);
    g_residentBefore = ResidentKB();
}

// `tookKB`: the resident memory the document took, reported per item when
// measured and there are items.
void ReportText(const std::string& name, const std::string& text, long tookKB = 0, long items = 0)
{
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    std::printf("%-40s %10zu %016" PRIx64, name.c_str(), text.size(), hash);
    if (g_memory && items > 0)
        std::printf(" %8.1f %6.2f", tookKB / 1024.0, static_cast<double>(tookKB) / static_cast<double>(items));
    std::printf("\n");
    std::fflush(stdout);
    if (!g_folder.empty())
        std::ofstream(g_folder + "/" + name + ".xml", std::ios::binary) << text;
}

void Report(const std::string& name, const wxXmlDocument* doc, long items = 0)
{
    const long tookKB = g_memory ? ResidentKB() - g_residentBefore : 0;  // before the text below is made
    std::string text;
    if (doc && doc->IsOk()) {
        wxStringOutputStream out;
        doc->Save(out);
        text = out.GetString().utf8_string();
    }
    ReportText(name, text, tookKB, items);
}

struct Dumper : BenchProject {
    explicit Dumper(const std::string& path) : BenchProject(path)
    {
        frame->Create_code_tablesKPM(frame->m_project);
        app.MakeTempPaths();
    }

    void SetUp()
    {
        MyFrameCore& f = *frame;
        f.gettheoptions();
        f.m_optBold = true;
        f.m_referenceCodes = "L";
        f.ResetScanCounters();
        f.m_stopRequested = false;
        f.m_leftContextChars = 30;
        f.m_rightContextChars = 30;
    }

    void Concordance(const std::string& name, bool kwic, bool index, int order, const wxString& group,
                     const wxString& mode, const wxString& keyText)
    {
        MyFrameCore& f = *frame;
        SetUp();
        f.m_kwicSortChoice = order;
        f.m_lineSortChoice = order;
        resultdoc::Replace(f.m_concordanceDoc, kwic ? (index ? resultdoc::kKwicIndex : resultdoc::kKwicConcordance)
                                                    : (index ? resultdoc::kLineIndex : resultdoc::kLineConcordance));
        StartMeasure();
        wxArrayString keys;
        wxArrayLong numbers;
        f.SplitKeyText(keyText, keys, numbers);
        int count = 0;
        if (kwic)
            f.kwicConcordance(f.m_concordanceDoc, group, mode, keys, numbers, false, index, count, true);
        else
            f.lineConcordance(group, mode, keys, numbers, false, index, count, true);
        Report(name + "-" + std::to_string(count), f.m_concordanceDoc, count);
    }

    void Cooccurrence(const std::string& name, const wxString& first, int gap, const wxString& second, bool equals)
    {
        MyFrameCore& f = *frame;
        SetUp();
        resultdoc::Replace(f.m_cooccurrenceDoc, resultdoc::kKwicConcordance);
        StartMeasure();
        wxArrayString keys;
        keys.Add(first);
        keys.Add(wxString::Format("%d", gap));
        keys.Add(second);
        wxArrayLong numbers;
        for (long i = 0; i < 3; ++i)
            numbers.Add(i);
        int count = 0;
        f.kwicConcordance(f.m_cooccurrenceDoc, equals ? "collocateequality" : "collocate", "word", keys, numbers,
                          false, false, count, false);
        Report(name + "-" + std::to_string(count), f.m_cooccurrenceDoc, count);
    }
};

void Concordances(Dumper& d)
{
    struct Keys {
        const char* group;
        const char* text;
    };
    const Keys keys[] = {{"Keys", "adorned lord mercy"}, {"anyKey", "adorned lord mercy"},
                         {"Phrase", "the son of"},        {"Series", "lord god israel"},
                         {"allKeys", "lord mercy"}};
    const char* const modes[] = {"prefix", "suffix", "word", "anywhere"};
    for (const Keys& k : keys)
        for (const char* mode : modes)
            for (int kwic = 0; kwic < 2; ++kwic)
                d.Concordance(std::string(kwic ? "kwic-" : "line-") + k.group + "-" + mode, kwic, false, 0, k.group,
                              mode, k.text);
    // Keys whose hits differ by mode: a prefix, a suffix and an inner part
    // of words, each met in several words.
    const Keys partial[] = {{"Keys", "lov ness orn"}, {"anyKey", "lov ness orn"}, {"allKeys", "lov orn"}};
    for (const Keys& k : partial)
        for (const char* mode : modes)
            for (int kwic = 0; kwic < 2; ++kwic)
                d.Concordance(std::string(kwic ? "kwic-" : "line-") + k.group + "-parts-" + mode, kwic, false, 0,
                              k.group, mode, k.text);
    for (int order = 1; order < 3; ++order)
        for (int kwic = 0; kwic < 2; ++kwic)
            d.Concordance(std::string(kwic ? "kwic" : "line") + "-order" + std::to_string(order), kwic, false, order,
                          "Keys", "word", "love mercy");
    d.Concordance("line-frequent", false, false, 0, "Keys", "word", "the");
    d.Concordance("kwic-frequent", true, false, 0, "Keys", "word", "the");
    d.Concordance("line-index", false, true, 0, "Keys", "prefix", "lov bless");
    d.Concordance("kwic-index", true, true, 0, "Keys", "prefix", "lov bless");
    d.Cooccurrence("cooccurrence-upto", "lord", 3, "god", false);
    d.Cooccurrence("cooccurrence-equals", "son", 1, "david", true);
}

// The vocabulary arrays as text: word, key group count, frequency, index.
void Vocabulary(Dumper& d)
{
    const project& p = d.frame->m_project;
    wxString text;
    text << p.wordcount << ' ' << p.vocabcount << '\n';
    for (size_t i = 0; i < p.vocabWords.size(); ++i)
        text << p.vocabWords[i] << ' ' << (i < p.vocabFreqs.size() ? p.vocabFreqs[i] : -1) << ' '
             << (i < p.vocabIndex.size() ? p.vocabIndex[i] : -1) << '\n';
    ReportText("vocabulary", text.utf8_string());
}

void WordLists(Dumper& d)
{
    MyFrameCore& f = *d.frame;
    for (int order = 0; order < 6; ++order) {
        f.m_wordOrder = order;
        const long n = f.MakeWordList(false);
        Report("wordlist-order" + std::to_string(order) + "-" + std::to_string(n), f.m_wordListDoc);
    }
    f.m_wordOrder = 0;
    const long n = f.MakeWordList(true);
    Report("wordlist-inverted-" + std::to_string(n), f.m_wordListDoc);
    const long s = f.MakeStatistics();
    Report("statistics-" + std::to_string(s), f.m_statisticsDoc);
}

void Collocations(Dumper& d)
{
    MyFrameCore& f = *d.frame;
    project& p = f.m_project;
    const wxString file = d.app.MakeTempName("7kiv", false);
    long records = 0;
    f.MakeCollocationsFile(p, file, records);
    f.FindCollocations(p, file, records, 4, 4, p.vocabWords, p.vocabIndex);
    std::printf("collocations records %ld\n", records);
    for (int lowest : {20, 200}) {
        resultdoc::Replace(f.m_collocationsDoc, resultdoc::kCollocationsCondensed);
        StartMeasure();
        const int rows = f.ShowCollocates(lowest);
        Report("collocations-" + std::to_string(lowest) + "-" + std::to_string(rows), f.m_collocationsDoc, rows);
    }
    f.FindCollocations(p, file, records, 1, 3, p.requiredWords, p.requiredIndex);
    const int rows = f.ShowCollocates(5);
    Report("collocations-1-3-5-" + std::to_string(rows), f.m_collocationsDoc);
    // The required words with a window as wide on both sides, low limit.
    f.FindCollocations(p, file, records, 2, 2, p.requiredWords, p.requiredIndex);
    const int evenRows = f.ShowCollocates(2);
    Report("collocations-2-2-2-" + std::to_string(evenRows), f.m_collocationsDoc);
    wxRemoveFile(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS [FOLDER]\n", argv[0]);
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr(stderr));
    if (argc > 2 && std::string(argv[2]) != "-")
        g_folder = argv[2];
    auto wanted = [&](const char* part) {
        bool any = argc <= 3;
        for (int i = 3; i < argc; ++i)
            any |= std::string(argv[i]) == part;
        return any;
    };
    Dumper d(argv[1]);
    d.frame->gettheoptions();
    d.frame->m_referenceCodes = "L";
    if (!d.frame->GetVocabulary(d.frame->m_project)) {
        std::fprintf(stderr, "the vocabulary could not be built\n");
        return 1;
    }
    if (wanted("vocabulary"))
        Vocabulary(d);
    if (wanted("wordlists"))
        WordLists(d);
    if (wanted("collocations"))
        Collocations(d);
    if (wanted("concordances"))
        Concordances(d);
    return 0;
}
