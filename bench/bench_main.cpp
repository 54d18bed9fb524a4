// Runs the registered measurements over a corpus file and prints one line
// per measurement: name, MB/s, baseline MB/s, ratio (time / baseline time),
// peak resident memory in MB during the measurement.
//
//   tarvelo_bench CORPUS [NAME...]
//   tarvelo_bench --list          the names of the measurements, one a line

#include "bench.h"
#include "bench_measure.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

std::vector<BenchCase>& BenchCases()
{
    static std::vector<BenchCase> cases;
    return cases;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS [NAME...] | --list\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--list") {
        for (const BenchCase& c : BenchCases())
            std::printf("%s\n", c.name.c_str());
        return 0;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    delete wxLog::SetActiveTarget(new wxLogStderr(stderr));
    const std::string corpus = argv[1];
    const double megabytes = CorpusMegabytes(corpus);
    if (megabytes < 0) {
        std::fprintf(stderr, "cannot read %s\n", corpus.c_str());
        return 2;
    }
    for (const BenchCase& c : BenchCases()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted |= c.name == argv[i];
        if (!wanted)
            continue;
        if (!c.printsOwnLine)
            Measure(c.name, corpus, megabytes, [&] { return c.run(corpus); });
        else if (c.run(corpus) == 0)
            std::fprintf(stderr, "%s: nothing was read\n", c.name.c_str());
    }
    return 0;
}
