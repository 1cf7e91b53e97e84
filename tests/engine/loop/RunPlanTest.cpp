// The run plan reads the variables of the prefix it is given, so that any game on the engine
// names its own: the seed, a replay refused with its reason, and the replay's speed.
#include "engine/loop/RunPlan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/loop/RecordingFormat.h"
#include "engine/media/DisplayManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/Variables.h"

namespace {

using ovtest::setVariable;

// Sets variables under the prefix OVTEST, builds a run plan from them and checks what the plan
// holds and does. The seed test looks at the plan alone; the other two also call start() and then
// read the outcome from the GameManager and from the log. The log manager therefore has to be
// running before a test body begins, and recordings are written into the fixture's temporary
// folder.
class RunPlanTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        // The tests search the log while its manager is still running, so each message has to be
        // written out at once.
        ov::LogManager::getInstance().setFlush(true);
    }
    // TearDown runs before the fixture's members are destroyed, so the log is shut down while the
    // temporary folder still exists.
    void TearDown() override { ov::LogManager::getInstance().shutDown(); }

    // A recording of one quiet step, made for the display as it is configured.
    void writeRecording(const std::string& name, unsigned seed) const {
        const ov::DisplayManager& display = ov::DisplayManager::getInstance();
        dir.write(name, ov::encodeHeader(ov::currentHeader(
                            seed, display.getHorizontal(), display.getVertical(),
                            display.getHorizontalPixels(), display.getVerticalPixels())) +
                            ov::encodeStep(ov::StepRecord(), ov::StepRecord()));
    }

    ovtest::TempDir dir;
};

}  // namespace

TEST_F(RunPlanTest, TheSeedIsThePrefixsNumberUnlessARecordingBringsItsOwn) {
    setVariable("OVTEST_SEED", "77");
    EXPECT_EQ(ov::RunPlan::fromEnvironment("OVTEST").getSeed(), 77u);
    EXPECT_FALSE(ov::RunPlan::fromEnvironment("OVTEST").replays());

    writeRecording("game.ovr", 5);
    setVariable("OVTEST_REPLAY", "game.ovr");
    // OVTEST_SEED still says 77 at this point, so a seed of 5 can only have come from the
    // recording's header.
    const ov::RunPlan plan = ov::RunPlan::fromEnvironment("OVTEST");
    EXPECT_TRUE(plan.replays());
    EXPECT_EQ(plan.getSeed(), 5u);
}

TEST_F(RunPlanTest, ARefusedReplayIsLoggedWithItsReasonAndNothingIsReplayed) {
    setVariable("OVTEST_REPLAY", "none.ovr");
    ov::RunPlan plan = ov::RunPlan::fromEnvironment("OVTEST");
    // The plan has already given up the replay here, before start(); the log is searched for the
    // reason only afterwards.
    EXPECT_FALSE(plan.replays());
    plan.start();
    EXPECT_FALSE(ov::GameManager::getInstance().isReplaying());
    // The words in brackets are the system's own text for a missing file, so this line depends on
    // the platform's wording.
    EXPECT_TRUE(ovtest::logHas(
        "ERROR: Cannot replay 'none.ovr': cannot be read (No such file or directory). The game "
        "starts without the replay."));
}

TEST_F(RunPlanTest, AnUnreadableSpeedIsNamedByThePrefixsVariableAndPlaysAtOne) {
    writeRecording("game.ovr", 5);
    setVariable("OVTEST_REPLAY", "game.ovr");
    setVariable("OVTEST_REPLAY_SPEED", "fast");
    ov::RunPlan plan = ov::RunPlan::fromEnvironment("OVTEST");
    plan.start();
    // A bad speed does not cancel the replay: it still starts, and the fall back to 1 is seen
    // through the warning alone.
    EXPECT_TRUE(ov::GameManager::getInstance().isReplaying());
    EXPECT_TRUE(ovtest::logHas("Replaying the game from 'game.ovr'."));
    EXPECT_TRUE(
        ovtest::logHas("WARNING: OVTEST_REPLAY_SPEED 'fast' is neither a number from 1 "
                       "to 1000 nor max; replaying at 1."));
}
