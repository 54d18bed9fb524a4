#pragma once
// The processor time the calling thread has taken, in seconds: what other
// processes take of the machine does not count. Tests that a reading grows
// as its input compare two sizes by it, never by the clock on the wall.

#include <ctime>

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
