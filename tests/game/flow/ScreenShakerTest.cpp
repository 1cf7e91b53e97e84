// The screen shake as the view sees it, with the shaker as the world's view-following
// object (as the program entry sets it): the corner in each step of a first and a later
// shake, a shake that restarts one in progress, and rest between shakes.
#include "game/flow/ScreenShaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/common/GameEvents.h"
#include "tests/support/GameSession.h"

namespace {

class ScreenShakerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ready());
        shaker = new ScreenShaker;
        world.setViewFollowing(shaker);
    }

    static void shake() {
        const EventShake event;
        ov::WorldManager::getInstance().onEvent(&event);
    }

    // The view's corner after each of `count` steps.
    std::vector<ov::Vector> cornersOver(int count) {
        std::vector<ov::Vector> corners;
        for (int i = 0; i < count; ++i) {
            session.step();
            corners.push_back(world.getView().getCorner());
        }
        return corners;
    }

    static void expectNear(const std::vector<ov::Vector>& actual,
                           const std::vector<ov::Vector>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].getX(), expected[i].getX(), 1e-4) << "step " << i;
            EXPECT_NEAR(actual[i].getY(), expected[i].getY(), 1e-4) << "step " << i;
        }
    }

    ovtest::GameSession session{false};
    ov::WorldManager& world = ov::WorldManager::getInstance();
    ScreenShaker* shaker = nullptr;
};

TEST_F(ScreenShakerTest, RestsAtHalfTheBoundaryWithoutMovingTheView) {
    EXPECT_EQ(shaker->getPosition(), ov::Vector(62.0f, 20.0f));
    EXPECT_EQ(shaker->getSolidness(), ov::INTANGIBLE);
    session.steps(10);
    EXPECT_EQ(shaker->getPosition(), ov::Vector(62.0f, 20.0f));
    EXPECT_EQ(world.getView().getCorner(), ov::Vector(0.0f, 0.0f));
    EXPECT_FALSE(shaker->isShaking());
}

TEST_F(ScreenShakerTest, FirstAndLaterShakesMoveTheViewAndPutItBack) {
    shake();
    expectNear(
        cornersOver(6),
        {{3.5f, 2.0f}, {2.0f, 0.5f}, {2.0f, 0.0f}, {3.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(shaker->getPosition(), ov::Vector(60.0f, 18.0f));
    EXPECT_EQ(shaker->getVelocity(), ov::Vector(0.0f, 0.0f));
    EXPECT_EQ(world.getViewFollowing(), shaker);
    EXPECT_FALSE(shaker->isShaking());

    shake();
    expectNear(
        cornersOver(6),
        {{1.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(shaker->getPosition(), ov::Vector(60.0f, 18.0f));
}

// "shake" during the updates before steps 1 and 4: the shaker moves in steps 1 to 7 and
// the view is put back in step 8.
TEST_F(ScreenShakerTest, ShakeDuringAShakeStartsThePatternAgain) {
    std::vector<int> shakeSteps;
    std::vector<bool> moved;
    shake();
    for (int step = 1; step <= 9; ++step) {
        if (step == 4) {
            shake();
        }
        const ov::Vector before = shaker->getPosition();
        session.step();
        shakeSteps.push_back(shaker->isShaking() ? shaker->getShakeStep() : -1);
        moved.push_back(shaker->getPosition() != before && shaker->isShaking());
    }
    EXPECT_EQ(shakeSteps, (std::vector<int>{1, 2, 3, 1, 2, 3, 4, -1, -1}));
    EXPECT_EQ(moved, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
    EXPECT_EQ(world.getView().getCorner(), ov::Vector(0.0f, 0.0f));
    EXPECT_EQ(shaker->getPosition(), ov::Vector(60.0f, 18.0f));
}

TEST_F(ScreenShakerTest, AnswersStepAndShakeOnly) {
    const ov::EventStep step;
    const EventShake shakeEvent;
    const ov::EventKeyboard keyboard;
    EXPECT_EQ(shaker->handleEvent(&step), 1);
    EXPECT_EQ(shaker->handleEvent(&keyboard), 0);
    EXPECT_EQ(shaker->handleEvent(&shakeEvent), 1);
    EXPECT_TRUE(shaker->isShaking());
    EXPECT_EQ(shaker->getShakeStep(), 0);
}

}  // namespace
