#pragma once
// When a yield to the event loop is due. The engines yield per word or per
// line, tens of millions of times a run, so the check itself must cost next
// to nothing: it reads the system's coarse clock (a few milliseconds fine,
// several times cheaper than the precise one), which is plenty for an
// interval of tens of milliseconds.

#include <functional>

class YieldThrottle {
public:
    // `clock` gives milliseconds from any fixed start (the coarse steady
    // clock by default); `interval` is the least time between two yields.
    explicit YieldThrottle(long interval = 40, std::function<long()> clock = nullptr);

    // True when a yield is due.
    bool Due() const { return m_dueNow || Now() - m_start >= m_interval; }
    // A yield was served: the next interval starts now.
    void Served();
    // The next call of Due is true (the first yield of a run is served at once).
    void ServeNext() { m_dueNow = true; }
    void SetInterval(long interval) { m_interval = interval; }
    long Interval() const { return m_interval; }

private:
    long Now() const;

    std::function<long()> m_clock;
    long m_interval;
    long m_start = 0;  // when the interval began
    bool m_dueNow = true;
};
