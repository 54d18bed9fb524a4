#pragma once
// The bench corpus as a project of one item with the English alphabet, on a
// main window core of its own (no window, a silent host).

#include "app/myframe_core.h"

#include <memory>
#include <string>

struct BenchProject {
    struct Options {
        bool mergeCapitals = true;
        bool comments = false;  // "((" "))" comments and "-" end hyphens
    };

    Kiv5AppCore app;
    CoreHost host;
    std::unique_ptr<MyFrameCore> frame;

    BenchProject(const std::string& corpusPath, Options options);
    // The corpus as the one item of `p`, with the English alphabet.
    static void Describe(project& p, const std::string& corpusPath, Options options);
    explicit BenchProject(const std::string& corpusPath) : BenchProject(corpusPath, Options{}) {}
};
