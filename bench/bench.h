#pragma once
// A small registry of benchmark measurements. Each measurement reads the
// corpus once and returns a checksum (so the work cannot be optimised away);
// the main program times it against a plain baseline loop over the same file.

#include <functional>
#include <string>
#include <vector>

struct BenchCase {
    std::string name;
    std::function<long long(const std::string& corpusPath)> run;
    bool printsOwnLine = false;  // measures against a baseline of its own
};

std::vector<BenchCase>& BenchCases();

struct BenchRegistration {
    BenchRegistration(const char* name, std::function<long long(const std::string&)> run, bool printsOwnLine = false)
    {
        BenchCases().push_back({name, std::move(run), printsOwnLine});
    }
};

#define TARVELO_BENCH_CONCAT2(a, b) a##b
#define TARVELO_BENCH_CONCAT(a, b) TARVELO_BENCH_CONCAT2(a, b)
// Registers a measurement: TARVELO_BENCH("name", [](const std::string& path) { ... return checksum; });
#define TARVELO_BENCH(name, ...) \
    static BenchRegistration TARVELO_BENCH_CONCAT(benchRegistration, __LINE__)(name, __VA_ARGS__)
// Registers a measurement that times itself against a baseline of its own
// and prints its line with PrintLine (bench_measure.h); it returns 0 when
// nothing was read.
#define TARVELO_BENCH_LINE(name, ...)                                                                                  \
    static BenchRegistration TARVELO_BENCH_CONCAT(benchRegistration, __LINE__)(name, __VA_ARGS__, true)
