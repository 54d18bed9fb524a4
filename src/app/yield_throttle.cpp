/*
 * Restarts the interval whenever a yield is served, reading the caller's clock if one was given
 * and a system clock otherwise.
 */
#include "app/yield_throttle.h"

#include <chrono>
#include <ctime>

YieldThrottle::YieldThrottle(long interval, std::function<long()> clock)
    : m_clock(std::move(clock)), m_interval(interval)
{
    m_start = Now();
}

long YieldThrottle::Now() const
{
    if (m_clock)
        return m_clock();
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    using namespace std::chrono;
    // Reached where the coarse clock is not defined or its call fails.
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void YieldThrottle::Served()
{
    m_dueNow = false;
    m_start = Now();
}
