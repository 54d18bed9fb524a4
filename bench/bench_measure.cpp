/*
 * Times a piece of work against a plain word-counting loop and prints both on one line. Measure
 * wraps its work in a run that resets the memory peak, times the work and reads the peak, then
 * hands that run to MeasurePart, which puts the baseline loop on either side of it and calls
 * PrintLine. The memory figures come from Linux's /proc/self, so the order of reset, run and read
 * decides what the last column covers.
 */
#include "bench_measure.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unordered_map>
#include <vector>

long long Baseline(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::unordered_map<std::string, long> counts;
    std::vector<char> buffer(1 << 20);
    // Kept outside the read loop, so a word cut by the end of one buffer goes on in the next and
    // is counted once.
    std::string word;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(buffer[i]);
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
            // Bytes from 0x80 up count as letters, so a multi-byte UTF-8 letter does not split the
            // word it stands in.
            if (letter) {
                word += static_cast<char>(c);
            } else if (!word.empty()) {
                ++counts[word];
                word.clear();
            }
        }
    }
    // The loop counts a word only when a non-letter follows, so a file ending in a letter still
    // holds its last word here.
    if (!word.empty())
        ++counts[word];
    return static_cast<long long>(counts.size());
}

namespace {

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A memory figure of /proc/self/status ("VmHWM:", "VmRSS:") in megabytes.
double StatusMemoryMB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The field must open the line. The kernel gives kilobytes and stod stops at the unit, so 2048
    // kB comes back as 2.0.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

double PeakMemoryMB()
{
    return StatusMemoryMB("VmHWM:");
}

template <typename F>
double Seconds(F&& f, long long& checksum)
{
    const auto start = std::chrono::steady_clock::now();
    checksum = f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double ResidentMemoryMB()
{
    return StatusMemoryMB("VmRSS:");
}

void PrintLine(const std::string& name, double megabytes, double seconds, double baselineSeconds, double lastColumn)
{
    std::printf("%s %.1f %.1f %.2f %.1f\n", name.c_str(), megabytes / seconds, megabytes / baselineSeconds,
                seconds / baselineSeconds, lastColumn);
    std::fflush(stdout);
}

bool MeasurePart(const std::string& name, const std::string& corpus, double megabytes,
                 const std::function<PartMeasured()>& run)
{
    // The baseline runs just before and just after the measurement; their
    // mean stands for the machine's speed during it.
    long long baseSum = 0;
    const double before = Seconds([&] { return Baseline(corpus); }, baseSum);
    const PartMeasured measured = run();
    const double after = Seconds([&] { return Baseline(corpus); }, baseSum);
    const double baseline = (before + after) / 2;
    PrintLine(name, megabytes, measured.seconds, baseline, measured.lastColumn);
    if (measured.checksum == 0)
        std::fprintf(stderr, "%s: nothing was read\n", name.c_str());
    return measured.checksum != 0;
}

bool Measure(const std::string& name, const std::string& corpus, double megabytes,
             const std::function<long long()>& run)
{
    return MeasurePart(name, corpus, megabytes, [&] {
        PartMeasured m;
        // Brings the peak down to what is resident now; without it the baseline run just before
        // could set the figure.
        ResetPeakMemory();
        m.seconds = Seconds(run, m.checksum);
        m.lastColumn = PeakMemoryMB();
        return m;
    });
}

double CorpusMegabytes(const std::string& corpus)
{
    // Opened at its end, so the read position is already the size in bytes.
    std::ifstream probe(corpus, std::ios::binary | std::ios::ate);
    if (!probe)
        return -1;
    return static_cast<double>(probe.tellg()) / (1024.0 * 1024.0);
}
