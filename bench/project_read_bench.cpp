// Reading a large project file: a vocabulary of a million distinct words
// (the corpus's words, each made distinct by a suffix), written by the
// program and read back whole, as File > Open reads it. The line's MB/s are
// those of the project file, its baseline the plain loop over the same file
// (the best of three reads).

#include "bench.h"
#include "bench_measure.h"
#include "bench_project.h"

#include "project/project_file.h"

#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

constexpr long kWords = 1000000;

// A suffix of small letters that tells `n` apart.
std::string Suffix(long n)
{
    std::string s;
    do {
        s += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return s;
}

TARVELO_BENCH_LINE("project-read", [](const std::string& corpus) {
    BenchProject b(corpus);
    project& p = b.frame->m_project;
    std::ifstream in(corpus, std::ios::binary);
    std::string word;
    while (static_cast<long>(p.vocabWords.size()) < kWords && in >> word) {
        word.erase(std::remove_if(word.begin(), word.end(),
                                  [](char c) { return !std::isalpha(static_cast<unsigned char>(c)); }),
                   word.end());
        if (word.empty())
            continue;
        const wxString distinct = wxString::FromUTF8(word + Suffix(static_cast<long>(p.vocabWords.size())));
        const long frequency = 1 + static_cast<long>(p.vocabWords.size() % 97);
        p.vocabWords.Add(distinct);
        p.vocabFreqs.Add(frequency);
        p.requiredWords.Add(distinct);  // the list the file keeps
        p.requiredFreqs.Add(frequency);
    }
    p.vocabcount = static_cast<long>(p.vocabWords.size());
    const wxString base = wxFileName::CreateTempFileName("kivbench");
    wxRemoveFile(base);
    const wxString path = base + ".kiv";
    if (!b.frame->Data2XML(p, path, 0))
        return 0LL;
    const std::string kiv = path.utf8_string();
    const double megabytes = CorpusMegabytes(kiv);
    double seconds = 1e30, baseline = 1e30;
    long long read = 0;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        Baseline(kiv);
        baseline = std::min(baseline, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ProjectFileContents contents;
        start = std::chrono::steady_clock::now();
        if (ReadProjectFile(path, b.frame->ProjectReadContext(), contents))
            read = static_cast<long long>(contents.record.vocabWords.size());
        else
            std::fprintf(stderr, "project-read: %s\n", contents.failure.utf8_string().c_str());
        seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    wxRemoveFile(path);
    PrintLine("project-read", megabytes, seconds, baseline, ResidentMemoryMB());
    return read == p.vocabcount ? read : 0LL;
});

}  // namespace
