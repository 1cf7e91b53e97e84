/*
 * Checks 32-bit millisecond arithmetic around the wrap with fixed numbers and a hand-advanced time
 * source, then briefly exercises the real clock, sleep and timer-resolution calls.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/support/FakeTimeSource.h"

TEST(ElapsedMs, DifferencesSurviveTheWrapOfTheClock) {
    EXPECT_EQ(ov::platform::elapsedMs(100, 133), 33);
    EXPECT_EQ(ov::platform::elapsedMs(133, 100), -33);
    EXPECT_EQ(ov::platform::elapsedMs(0xFFFFFFF0u, 0x10u), 32);
    EXPECT_EQ(ov::platform::elapsedMs(0x10u, 0xFFFFFFF0u), -32);
    EXPECT_EQ(ov::platform::elapsedMs(0x7FFFFFFFu, 0x80000000u), 1);
    // Exactly half the range apart reads as negative, so a forward interval must stay below 2^31
    // ms.
    EXPECT_EQ(ov::platform::elapsedMs(0u, 0x80000000u), INT32_MIN);
}

TEST(Clock, DeltaRestartsSplitDoesNotAcrossAWrap) {
    ovtest::FakeTimeSource time(0xFFFFFFFFu - 10);
    ov::Clock clock(time);
    // From 0xFFFFFFF5, 15 ms wraps to 4; only delta moves the starting point.
    time.advance(15);
    EXPECT_EQ(clock.split(), 15);
    EXPECT_EQ(clock.split(), 15);
    EXPECT_EQ(clock.delta(), 15);
    time.advance(4);
    EXPECT_EQ(clock.split(), 4);
}

TEST(Platform, ClockIsMonotonicAndSleepReturns) {
    const std::uint32_t before = ov::platform::monotonicMs();
    ov::platform::sleepMs(0);
    ov::platform::sleepMs(2);
    EXPECT_GE(ov::platform::elapsedMs(before, ov::platform::monotonicMs()), 2);
    EXPECT_EQ(ov::platform::requestTimerResolution(), 0);
    EXPECT_EQ(ov::platform::releaseTimerResolution(), 0);
}
