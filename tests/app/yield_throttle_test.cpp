// The yield throttle: the first yield is served at once, then one per
// interval, whatever the rate of the calls; ServeNext makes the next call due.

#include "app/yield_throttle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The times (in microseconds) at which yields were served to a caller that
// yields every `callMicros` of work for `totalMillis`.
std::vector<long> ServedTimes(long callMicros, long totalMillis)
{
    std::vector<long> served;
    long now = 0;  // microseconds
    YieldThrottle throttle(40, [&] { return now / 1000; });
    for (; now < totalMillis * 1000; now += callMicros)
        if (throttle.Due()) {
            served.push_back(now);
            throttle.Served();
        }
    return served;
}

}  // namespace

TEST(YieldThrottle, ServesOncePerIntervalAtAnyCallRate)
{
    for (long callMicros : {1L, 700L, 10000L, 50000L}) {
        const std::vector<long> served = ServedTimes(callMicros, 2000);
        ASSERT_FALSE(served.empty());
        EXPECT_EQ(served.front(), 0) << callMicros << " us per call: the first yield waited";
        for (size_t i = 1; i < served.size(); ++i) {
            const long gap = served[i] - served[i - 1];
            EXPECT_GE(gap, 39000) << callMicros << " us per call, yield " << i;
            EXPECT_LE(gap, std::max(41000L, callMicros)) << callMicros << " us per call, yield " << i;
        }
    }
}

TEST(YieldThrottle, ServeNextMakesTheNextCallDue)
{
    long now = 0;
    YieldThrottle throttle(40, [&] { return now; });
    ASSERT_TRUE(throttle.Due());
    throttle.Served();
    now = 39;
    EXPECT_FALSE(throttle.Due());
    throttle.ServeNext();
    EXPECT_TRUE(throttle.Due());
    throttle.Served();
    EXPECT_FALSE(throttle.Due());
}
