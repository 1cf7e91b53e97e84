// The program entry: the window's settings, the world it sets up and the objects it makes
// before the loop, and a failed start-up.
#include "game/flow/GameEntry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/LogManager.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/flow/ScreenShaker.h"
#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/XProbe.h"

namespace fs = std::filesystem;

namespace {

// Starts the real program in a temporary copy of the run directory, then inspects what it left in
// the engine's singletons, the X window and the log. Each test makes a TempDir, fills it with
// copyRunDirectory and calls startZavronis, or runZavronis where the start must fail. After a
// successful start the test ends the engine with GameManager's shutDown, and the log is read after
// that call.
unsigned long windowHandle() {
    return static_cast<unsigned long>(
        ov::DisplayManager::getInstance().getWindow()->getSystemHandle());
}

// Must run before the start-up, which loads from this directory. With withFont false just
// ov-font.ttf is left out, and that is enough to make the start-up fail.
void copyRunDirectory(const ovtest::TempDir& dir, bool withFont) {
    for (const char* part : {"sprites", "sounds"}) {
        fs::copy(fs::path(OV_RUN_DIR) / part, fs::path(dir.path()) / part,
                 fs::copy_options::recursive);
    }
    if (withFont) {
        fs::copy(fs::path(OV_RUN_DIR) / "ov-font.ttf", fs::path(dir.path()) / "ov-font.ttf");
    }
}

}  // namespace

TEST(GameEntry, MakesTheShakerTheStarsAndTheTitleScreenInThatOrder) {
    ovtest::TempDir dir;
    copyRunDirectory(dir, true);
    ASSERT_EQ(startZavronis(), 0);
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    EXPECT_EQ(display.getHorizontal(), 120);
    EXPECT_EQ(display.getVertical(), 36);
    ASSERT_NE(display.getWindow(), nullptr);
    EXPECT_EQ(display.getWindow()->getSize(), sf::Vector2u(1024, 768));

    ov::WorldManager& world = ov::WorldManager::getInstance();
    // The world reaches two units past the 120 by 36 view on every side: its corner is at -2, and
    // 120 + 2 * 2 = 124, 36 + 2 * 2 = 40.
    const ov::Box boundary = world.getBoundary();
    EXPECT_EQ(boundary.getCorner(), ov::Vector(-2, -2));
    EXPECT_EQ(boundary.getHorizontal(), 124.0f);
    EXPECT_EQ(boundary.getVertical(), 40.0f);
    EXPECT_EQ(world.getView().getCorner(), ov::Vector(0, 0));

    const ov::ObjectList& objects = world.getAllObjects();
    // One shaker, 32 stars and one title make 34. The assertion also guards the fixed indexes used
    // below.
    ASSERT_EQ(objects.size(), 34u);
    // Ids equal to the list positions, 0 to 33, show that the list is in order of creation and
    // that no other object took an id in between.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->getId(), static_cast<int>(i));
    }
    EXPECT_NE(dynamic_cast<ScreenShaker*>(objects[0]), nullptr);
    EXPECT_EQ(world.getViewFollowing(), objects[0]);
    for (std::size_t i = 1; i <= 32; ++i) {
        EXPECT_EQ(objects[i]->getType(), "Star") << i;
    }
    EXPECT_EQ(objects[33]->getType(), "GameStart");
    EXPECT_TRUE(ov::LogManager::getInstance().getFlush());
    EXPECT_EQ(ov::LogManager::getInstance().getLogLevel(), 2);
    // The ship, facing ahead, is the window's icon.
    const std::vector<std::uint32_t> icon = ovtest::windowIcon(windowHandle());
    // The first two values are the icon's width and height, so they must exist before they are
    // read.
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    ov::GameManager::getInstance().shutDown();

    EXPECT_TRUE(ovtest::logHas("Set log flushing state to True."));
    EXPECT_TRUE(ovtest::logHas("Set log verbosity level to 2."));
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded sprite"), 28);
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded sound"), 20);
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
}

TEST(GameEntry, AFailedStartUpIsLoggedAndEndsWithOne) {
    ovtest::TempDir dir;
    copyRunDirectory(dir, false);
    EXPECT_EQ(runZavronis(), 1);
    EXPECT_TRUE(ovtest::logHas("Error starting game manager!"));
    // The start-up gives up before a single sprite or sound has been loaded.
    EXPECT_EQ(ovtest::logCountStartingWith("Successfully loaded"), 0);
    EXPECT_TRUE(ov::WorldManager::getInstance().getAllObjects().empty());
}

TEST(GameEntry, WithoutTheShipsSpriteTheWindowKeepsItsDefaultIcon) {
    ovtest::TempDir dir;
    copyRunDirectory(dir, true);
    // Removed before the start-up, which is when the icon is set. The start still returns 0, so a
    // missing ship sprite does not stop the game.
    fs::remove(fs::path(dir.path()) / "sprites/spr_player.txt");
    ASSERT_EQ(startZavronis(), 0);
    EXPECT_TRUE(ovtest::windowIcon(windowHandle()).empty());
    ov::GameManager::getInstance().shutDown();
}
