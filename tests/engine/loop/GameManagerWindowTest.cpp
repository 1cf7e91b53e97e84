/*
 * Starts the whole engine with a window, stops it again, and checks the managers' state and the
 * exact order of their log lines. The display size is set before startUp() because the world's
 * boundary and view take on that size. The log manager starts first and stops last, so the
 * messages of the others fall inside its lifetime.
 */
#include <gtest/gtest.h>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/WorldManager.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"

TEST(GameManagerWindow, StartsAndStopsEveryManagerInOrder) {
    ovtest::TempDir dir;
    ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
    ov::DisplayManager::getInstance().setHorizontal(120);
    ov::DisplayManager::getInstance().setVertical(36);

    ov::GameManager& game = ov::GameManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_TRUE(game.isStarted());
    EXPECT_TRUE(ov::InputManager::getInstance().isStarted());
    const ov::Box boundary = ov::WorldManager::getInstance().getBoundary();
    const ov::Box view = ov::WorldManager::getInstance().getView();
    EXPECT_EQ(boundary.getCorner(), ov::Vector(0, 0));
    EXPECT_FLOAT_EQ(boundary.getHorizontal(), 120);
    EXPECT_FLOAT_EQ(boundary.getVertical(), 36);
    EXPECT_FLOAT_EQ(view.getHorizontal(), 120);
    EXPECT_FLOAT_EQ(view.getVertical(), 36);
    EXPECT_EQ(game.getStepCount(), 0);

    game.shutDown();
    EXPECT_FALSE(game.isStarted());
    EXPECT_TRUE(game.getGameOver());
    // Going through the common base class lets one loop check all five, and the type names the one
    // still running.
    for (const ov::Manager* manager : std::initializer_list<const ov::Manager*>{
             &ov::LogManager::getInstance(), &ov::DisplayManager::getInstance(),
             &ov::WorldManager::getInstance(), &ov::ResourceManager::getInstance(),
             &ov::InputManager::getInstance()}) {
        EXPECT_FALSE(manager->isStarted()) << manager->getType();
    }

    // The whole log is compared, so an extra line such as a warning fails the test too.
    // InputManager has no start-up line here, although it was started.
    const std::vector<std::string> expected = {
        "LogManager started up!",        "DisplayManager started up!",
        "WorldManager started up!",      "ResourceManager started up!",
        "All managers started.",         "Shutting down all managers...",
        "Shutting down InputManager...", "Shutting down DisplayManager...",
        "Shutting down WorldManager...", "Shutting down ResourceManager...",
        "Shutting down LogManager...",
    };
    EXPECT_EQ(ovtest::logTexts(), expected);
}
