// The whole vocabulary build over the corpus as a project of one item:
// words counted in the word tree, census on, vocabulary arrays made.

#include "bench.h"
#include "bench_project.h"

#include "app/myframe_core.h"

#include <memory>

namespace {

TARVELO_BENCH("vocabulary", [](const std::string& path) {
    BenchProject b(path, {.mergeCapitals = true, .comments = true});
    project& p = b.frame->m_project;
    if (!b.frame->GetVocabulary(p))
        return 0LL;
    return static_cast<long long>(p.wordcount) + p.vocabcount;
});

}  // namespace
