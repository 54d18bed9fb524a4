// Word lists and statistics over the corpus as a project of one item, as a
// user gets them after opening the project: the vocabulary is built first
// (that reading is part of the figure), then
//   wordlist           the "All" word list in each of the six orders and once inverted;
//   statistics         the statistics of all words;
//   wordlist-filtered  the word list with Filtered References ticked and no
//                      filter row, so every line is read again through the
//                      concordance stream (no vocabulary build).

#include "bench.h"
#include "bench_project.h"

#include "app/myframe_core.h"

#include <wx/xml/xml.h>

#include <memory>

namespace {

struct WordListSetup : BenchProject {
    explicit WordListSetup(const std::string& path) : BenchProject(path)
    {
        frame->gettheoptions();
        frame->m_referenceCodes = "L";
    }

    long long Listed() const
    {
        const wxXmlNode* root = frame->m_wordListDoc ? frame->m_wordListDoc->GetRoot() : nullptr;
        long long n = 0;
        for (const wxXmlNode* c = root ? root->GetChildren() : nullptr; c; c = c->GetNext())
            n += c->GetName() == "w";
        return n;
    }
};

TARVELO_BENCH("wordlist", [](const std::string& path) {
    WordListSetup s(path);
    MyFrameCore& f = *s.frame;
    if (!f.GetVocabulary(f.m_project))
        return 0LL;
    long long sum = 0;
    for (int order = 0; order < 6; ++order) {
        f.m_wordOrder = order;
        f.MakeWordList(false);
        sum += s.Listed();
    }
    f.m_wordOrder = 0;
    f.MakeWordList(true);
    return sum + s.Listed();
});

TARVELO_BENCH("statistics", [](const std::string& path) {
    WordListSetup s(path);
    MyFrameCore& f = *s.frame;
    if (!f.GetVocabulary(f.m_project))
        return 0LL;
    return static_cast<long long>(f.MakeStatistics());
});

TARVELO_BENCH("wordlist-filtered", [](const std::string& path) {
    WordListSetup s(path);
    MyFrameCore& f = *s.frame;
    if (!f.Create_code_tablesKPM(f.m_project))
        return 0LL;
    f.m_filteredReferences = true;
    f.m_wordOrder = 3;
    f.MakeWordList(false);
    return s.Listed();
});

}  // namespace
