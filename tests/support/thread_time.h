#pragma once
// The processor time the calling thread has taken, in seconds: what other
// processes take of the machine does not count. Tests that a reading grows
// as its input compare two sizes by it, never by the clock on the wall.

#include <algorithm>
#include <ctime>

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The two sizes such a test compares are kGrowthStep apart: a reading that
// grows as its input takes 16 times as long at the larger, one that grows
// as its square 256 times. The limit lies 4 times from each, so that a busy
// machine, whose caches and shared cores slow one size more than the other,
// does not fail a reading that grows as it should (one took 8.8 times as
// long for 4 times the size), and one that grows as the square still fails.
constexpr int kGrowthStep = 16;
constexpr double kGrowthLimit = 64;

// The least processor time of three runs of `work`, which is given the
// run's number (from 0).
template <typename Work>
double BestThreadSeconds(Work work)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double start = ThreadSeconds();
        work(run);
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}
