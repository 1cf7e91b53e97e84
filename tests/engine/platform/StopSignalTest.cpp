// Ctrl-C and SIGTERM only raise a flag once the handlers are in; the process goes on.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/Platform.h"

TEST(StopSignal, NoStopIsAskedForBeforeASignal) {
    ASSERT_EQ(ov::platform::installStopHandlers(), 0);
    EXPECT_FALSE(ov::platform::stopRequested());
}

class StopSignalByKind : public testing::TestWithParam<int> {};

TEST_P(StopSignalByKind, RaisesTheFlagAndLeavesTheProcessRunning) {
    ASSERT_EQ(ov::platform::installStopHandlers(), 0);
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(ov::platform::stopRequested());
}

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, StopSignalByKind, testing::Values(SIGINT, SIGTERM));
