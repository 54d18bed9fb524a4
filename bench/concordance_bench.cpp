// The concordance engines over the corpus as a project of one item: a line
// concordance of a rare word (about 100 hits in 100 MB) and of "the", a KWIC
// concordance, a phrase, and the collocations of every word (window 4/4).

#include "bench.h"
#include "bench_project.h"

#include "app/myframe_core.h"
#include "concordance/result_documents.h"

#include <wx/filename.h>

#include <memory>

namespace {

struct ConcordanceSetup : BenchProject {
    explicit ConcordanceSetup(const std::string& path) : BenchProject(path)
    {
        project& p = frame->m_project;
        frame->Create_code_tablesKPM(p);
        app.MakeTempPaths();
        frame->gettheoptions();
        frame->m_optBold = true;
        frame->m_referenceCodes = "L";
        frame->m_leftContextChars = 30;
        frame->m_rightContextChars = 30;
    }

    long long Run(bool kwic, const char* group, const char* mode, const char* keyText)
    {
        MyFrameCore& f = *frame;
        resultdoc::Replace(f.m_concordanceDoc, kwic ? resultdoc::kKwicConcordance : resultdoc::kLineConcordance);
        wxArrayString keys;
        f.GetLineOfWords(keyText, keys);
        wxArrayLong numbers;
        for (size_t i = 0; i < keys.size(); ++i)
            numbers.Add(static_cast<long>(i));
        int count = 0;
        if (kwic)
            f.kwicConcordance(f.m_concordanceDoc, group, mode, keys, numbers, false, false, count, true);
        else
            f.lineConcordance(group, mode, keys, numbers, false, false, count, true);
        return count;
    }
};

TARVELO_BENCH("line-rare", [](const std::string& path) {
    return ConcordanceSetup(path).Run(false, "Keys", "word", "adorned");
});

TARVELO_BENCH("line-frequent", [](const std::string& path) {
    return ConcordanceSetup(path).Run(false, "Keys", "word", "the");
});

TARVELO_BENCH("kwic", [](const std::string& path) {
    return ConcordanceSetup(path).Run(true, "Keys", "word", "love");
});

TARVELO_BENCH("phrase", [](const std::string& path) {
    return ConcordanceSetup(path).Run(false, "Phrase", "word", "the son of");
});

// Pass 1, pass 2 over every vocabulary word with four words each side, and
// the document of the pairs met at least 100 times (with the page's default
// of 4 the document of a repeated corpus would hold nearly every pair, some
// millions of rows). The vocabulary comes from the one copy of the text the
// corpus repeats, when it lies beside it.
TARVELO_BENCH("collocations", [](const std::string& path) {
    ConcordanceSetup s(path);
    MyFrameCore& f = *s.frame;
    project& p = f.m_project;
    const wxString corpus = wxString::FromUTF8(path.c_str());
    const wxString base = wxFileName(corpus).GetPath() + "/kjv.txt";
    p.urllist[0] = wxFileName::FileExists(base) ? base : corpus;
    if (!f.GetVocabulary(p))
        return 0LL;
    p.urllist[0] = corpus;
    const wxString file = s.app.MakeTempName("7kiv", false);
    long records = 0;
    f.MakeCollocationsFile(p, file, records);
    f.FindCollocations(p, file, records, 4, 4, p.vocabWords, p.vocabIndex);
    wxRemoveFile(file);
    return static_cast<long long>(records) + f.ShowCollocates(100);
});

}  // namespace
