// The guide's two examples, built out of the tree against the installed engine
// (BuildExample.cmake runs first), each started from the folder orvane_add_run_directory
// made for it: the catcher finds its font and sprite there, starts every manager, and ends
// cleanly on SIGTERM; the Breakout plays, its paddle follows a held key, and Escape ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/Wait.h"
#include "tests/e2e/WindowGrab.h"
#include "tests/support/LogReader.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double START_SECONDS = 60.0;

void startWithoutLeakCheck() {
#ifdef OV_SANITIZE
    // Built outside the tree, the examples have no pin on the GL driver, so the leak check
    // could not name the driver's own allocations at exit; the engine's leaks are checked
    // by the tests inside the tree.
    setenv("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1", 1);
#endif
}

TEST(InstalledExample, RunsFromTheFolderTheHelperMadeUntilItsManagersStarted) {
    ASSERT_TRUE(ovtest::startPrivateXServer());
    ASSERT_EQ(chdir(OV_INSTALLED_EXAMPLE_DIR), 0) << OV_INSTALLED_EXAMPLE_DIR;
    std::remove("orvane.log");
    startWithoutLeakCheck();

    ovtest::ChildProcess example;
    ASSERT_TRUE(example.start({"./orvane_example"}, "example-output.txt"));
    const std::string sprite =
        "Successfully loaded sprite \"catcher.txt\" as catcher. File version: 1";
    EXPECT_TRUE(ovtest::waitUntil([&] { return ovtest::logHas(sprite); }, START_SECONDS))
        << example.describeEnd();
    EXPECT_TRUE(ovtest::logHas("All managers started."));

    ASSERT_TRUE(example.sendSignal(SIGTERM));
    EXPECT_EQ(example.waitForExit(START_SECONDS), 0) << example.describeEnd();
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING"), 0);
}

// The leftmost column of the window's pixels in `color` on pixel row `y`; -1 when none is.
int leftmostIn(const sf::Image& image, unsigned y, sf::Color color) {
    for (unsigned x = 0; x < image.getSize().x; ++x) {
        if (y < image.getSize().y && image.getPixel(x, y) == color) {
            return static_cast<int>(x);
        }
    }
    return -1;
}

TEST(InstalledExample, TheBreakoutPlaysAndItsPaddleFollowsAHeldKey) {
    ASSERT_TRUE(ovtest::startPrivateXServer());
    ASSERT_EQ(chdir(OV_INSTALLED_BRICKS_DIR), 0) << OV_INSTALLED_BRICKS_DIR;
    std::remove("orvane.log");
    startWithoutLeakCheck();
    setenv("BRICKS_SEED", "5", 1);

    ovtest::ChildProcess bricks;
    ASSERT_TRUE(bricks.start({"./orvane_bricks"}, "bricks-output.txt"));
    ASSERT_TRUE(
        ovtest::waitUntil([] { return ovtest::logHas("Bricks: a new game"); }, START_SECONDS))
        << bricks.describeEnd();
    EXPECT_TRUE(ovtest::logHas("Successfully loaded sound \"blip.wav\" as blip"));
    std::remove("window.txt");
    ASSERT_EQ(
        ovtest::runTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Bricks$"},
                        START_SECONDS, "window.txt"),
        0);
    const unsigned long window = std::strtoul(ovtest::readFile("window.txt").c_str(), nullptr, 10);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(ovtest::waitUntil(
        [window] {
            return ovtest::runTool({"xdotool", "windowfocus", "--sync", std::to_string(window)},
                                   10.0) == 0;
        },
        START_SECONDS));

    // The ball is served by itself and breaks bricks on its way up.
    EXPECT_TRUE(ovtest::waitUntil(
        [] { return ovtest::logCountStartingWith("Bricks: brick broken") > 0; }, START_SECONDS));
    // In the 1024 x 768 window's 80 x 28 cells: the frame's top line on row 1 in its own RGB
    // colour, and the paddle (the top halves of row 26) in its own.
    const unsigned paddleY = static_cast<unsigned>(26.25f * 768.0f / 28.0f);
    const sf::Color paddle(210, 225, 255);
    sf::Image before;
    ASSERT_TRUE(ovtest::waitUntil(
        [&] {
            before = ovtest::grabWindow(window);
            return leftmostIn(before, paddleY, paddle) >= 0;
        },
        START_SECONDS));
    bool frame = false;
    for (unsigned y = 768 / 28; y < 2 * 768 / 28; ++y) {
        frame = frame || leftmostIn(before, y, sf::Color(90, 160, 255)) >= 0;
    }
    EXPECT_TRUE(frame) << "no frame on row 1";
    const int from = leftmostIn(before, paddleY, paddle);
    ASSERT_EQ(ovtest::runTool({"xdotool", "keydown", "Right"}, 10.0), 0);
    const bool moved = ovtest::waitUntil(
        [&] { return leftmostIn(ovtest::grabWindow(window), paddleY, paddle) > from + 200; },
        START_SECONDS);
    ASSERT_EQ(ovtest::runTool({"xdotool", "keyup", "Right"}, 10.0), 0);
    EXPECT_TRUE(moved) << "the paddle stayed at pixel " << from;

    ASSERT_EQ(ovtest::runTool({"xdotool", "key", "Escape"}, 10.0), 0);
    EXPECT_EQ(bricks.waitForExit(START_SECONDS), 0) << bricks.describeEnd();
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING"), 0);
}

}  // namespace
