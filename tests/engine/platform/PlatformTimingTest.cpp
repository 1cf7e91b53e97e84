// The platform clock and sleep against the C++ library's steady clock, on every system the
// game is built for (under Wine too: the Windows clock is the performance counter, the sleep
// Sleep after the 1 ms timer-resolution request). The bounds are generous: they catch a clock
// in the wrong unit or a sleep at the system's coarse default tick, not a loaded machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/platform/Platform.h"

namespace {

using Steady = std::chrono::steady_clock;

double msBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

TEST(PlatformClock, NeverGoesBackAndCountsMilliseconds) {
    std::uint32_t previous = ov::platform::monotonicMs();
    for (int i = 0; i < 100000; ++i) {
        const std::uint32_t now = ov::platform::monotonicMs();
        ASSERT_GE(ov::platform::elapsedMs(previous, now), 0) << "reading " << i;
        previous = now;
    }
    // The platform's interval lies between the steady clock's inner and outer bracket of it,
    // give or take the millisecond each whole-millisecond reading may lose.
    const Steady::time_point outerStart = Steady::now();
    const std::uint32_t start = ov::platform::monotonicMs();
    const Steady::time_point innerStart = Steady::now();
    ov::platform::sleepMs(300);
    const Steady::time_point innerEnd = Steady::now();
    const std::uint32_t end = ov::platform::monotonicMs();
    const Steady::time_point outerEnd = Steady::now();
    const double elapsed = ov::platform::elapsedMs(start, end);
    EXPECT_GE(elapsed, msBetween(innerStart, innerEnd) - 1.0);
    EXPECT_LE(elapsed, msBetween(outerStart, outerEnd) + 1.0);
}

TEST(PlatformSleep, WithTheTimerResolutionTakenSleepsAreAboutAMillisecondFine) {
    ASSERT_EQ(ov::platform::requestTimerResolution(), 0);
    std::vector<double> slept;
    for (int i = 0; i < 25; ++i) {
        const Steady::time_point before = Steady::now();
        ov::platform::sleepMs(5);
        slept.push_back(msBetween(before, Steady::now()));
    }
    EXPECT_EQ(ov::platform::releaseTimerResolution(), 0);
    std::sort(slept.begin(), slept.end());
    // Never much short of the time asked for; the median well under the 15.6 ms tick that
    // Windows keeps without the request.
    EXPECT_GE(slept.front(), 4.0);
    EXPECT_LT(slept[slept.size() / 2], 13.0);
}

TEST(PlatformTimerResolution, RequestsAndReleasesPairUpAndNest) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ov::platform::requestTimerResolution(), 0);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ov::platform::releaseTimerResolution(), 0);
    }
    // The game takes it again on its next start-up.
    EXPECT_EQ(ov::platform::requestTimerResolution(), 0);
    EXPECT_EQ(ov::platform::releaseTimerResolution(), 0);
}
