// A stop signal that arrives during a step ends the game loop after that step, through the
// game-over flag, as Escape would.
#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/platform/Platform.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/support/FakeTimeSource.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

namespace {

// Raises a signal in the step event of one step and counts the steps it sees.
class Raiser : public ov::Object {
public:
    Raiser(int signal, int atStep) : m_signal(signal), m_atStep(atStep) {}

    int handleEvent(const ov::Event* event) override {
        if (event->getType() != ov::STEP_EVENT) {
            return 0;
        }
        ++steps;
        if (static_cast<const ov::EventStep*>(event)->getStepCount() == m_atStep) {
            std::raise(m_signal);
        }
        return 1;
    }

    int steps = 0;

private:
    int m_signal;
    int m_atStep;
};

class GameLoopStop : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        ov::GameManager::getInstance().setTimeSource(time);
        ASSERT_EQ(ov::platform::installStopHandlers(), 0);
    }
    void TearDown() override {
        ov::WorldManager::getInstance().deleteAllObjects();
        ov::LogManager::getInstance().shutDown();
    }

    ovtest::TempDir dir;
    ovtest::FakeTimeSource time;
};

}  // namespace

TEST_P(GameLoopStop, EndsTheLoopAfterTheStepInWhichTheSignalCame) {
    auto* raiser = new Raiser(GetParam(), 3);
    ov::GameManager::getInstance().run();

    EXPECT_EQ(raiser->steps, 4);
    EXPECT_EQ(ov::GameManager::getInstance().getStepCount(), 4);
    EXPECT_TRUE(ov::GameManager::getInstance().getGameOver());
    EXPECT_EQ(ovtest::logCountStartingWith("Set Game Over state to True."), 1);
}

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, GameLoopStop, testing::Values(SIGINT, SIGTERM));
