#pragma once
// One measurement as every benchmark program reports it: the work timed
// between two runs of a plain baseline loop over the same corpus, printed as
//   name MB/s baseline-MB/s ratio peak-MB

#include <functional>
#include <string>

// The baseline: read the file, split it on letters, count the words in a
// hash table.
long long Baseline(const std::string& path);

// Times `run` (which returns a checksum) and prints its line; false when the
// checksum is 0 (nothing was read).
bool Measure(const std::string& name, const std::string& corpus, double megabytes,
             const std::function<long long()>& run);

// What one run of a measurement tells when only a part of it is timed.
struct PartMeasured {
    long long checksum = 0;
    double seconds = 0;     // the part timed
    double lastColumn = 0;  // shown in place of the peak memory
};
// As Measure, for a run that times a part of itself and says what the last
// column shows.
bool MeasurePart(const std::string& name, const std::string& corpus, double megabytes,
                 const std::function<PartMeasured()>& run);

// Prints a measurement's line: `seconds` against `baselineSeconds`, both
// over `megabytes`.
void PrintLine(const std::string& name, double megabytes, double seconds, double baselineSeconds, double lastColumn);

// The process's resident memory now, in megabytes.
double ResidentMemoryMB();

// The size of the corpus in megabytes, or a negative number when it cannot
// be read.
double CorpusMegabytes(const std::string& corpus);
