// The switch between the configured window and fullscreen, on an X server of the test's own
// (a fullscreen window covers the whole screen and takes the focus). That server has no
// window manager: SFML's fullscreen window is then a plain window at (0, 0) of the desktop
// mode's size, 1280 x 1024, which shows the 1024 x 768 picture 1280 x 960 from row 32.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/Sprite.h"
#include "tests/support/LogReader.h"
#include "tests/support/PrivateXServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/XProbe.h"

namespace {

class DisplayManagerFullscreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ovtest::startPrivateXServer());
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        ASSERT_EQ(ov::LogManager::getInstance().startUp(), 0);
        ov::LogManager::getInstance().setFlush(true);
        display.setHorizontalPixels(1024);
        display.setVerticalPixels(768);
        display.setHorizontal(120);
        display.setVertical(36);
        ASSERT_EQ(display.startUp(), 0);
        window = display.getWindow();
        // Asked only while the window holds a connection: the server resets when its last
        // client leaves, and a connection made during the reset fails.
        ASSERT_EQ(sf::VideoMode::getDesktopMode().width, 1280u);
        ASSERT_EQ(sf::VideoMode::getDesktopMode().height, 1024u);
    }

    void TearDown() override {
        display.shutDown();
        ov::LogManager::getInstance().shutDown();
    }

    // Puts the pointer at a pixel of the screen and waits until the server has it there.
    static void pointerAt(int x, int y) {
        const std::string command = "xdotool mousemove --sync " + std::to_string(x) + " " +
                                    std::to_string(y) + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    ovtest::TempDir dir;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    sf::RenderWindow* window = nullptr;
};

// The window pixels the picture's point (x, y) lands on, through the window's view.
sf::Vector2i shown(const sf::RenderWindow& window, float x, float y) {
    return window.mapCoordsToPixel(sf::Vector2f(x, y));
}

TEST_F(DisplayManagerFullscreen, SwitchesToTheDesktopSizeAndBackInTheSameWindowObject) {
    const sf::WindowHandle configured = window->getSystemHandle();
    ASSERT_EQ(display.toggleFullscreen(), 0);
    EXPECT_TRUE(display.isFullscreen());
    ASSERT_EQ(display.getWindow(), window);  // what the input manager holds stays valid
    ASSERT_TRUE(window->isOpen());
    EXPECT_NE(window->getSystemHandle(), configured);
    EXPECT_EQ(window->getSize(), sf::Vector2u(1280, 1024));
    EXPECT_EQ(window->getPosition(), sf::Vector2i(0, 0));
    EXPECT_TRUE(window->hasFocus());
    // Letterboxed: the corners and the centre of the picture.
    EXPECT_EQ(shown(*window, 0, 0), sf::Vector2i(0, 32));
    EXPECT_EQ(shown(*window, 1024, 768), sf::Vector2i(1280, 992));
    EXPECT_EQ(shown(*window, 512, 384), sf::Vector2i(640, 512));
    // The grid and the glyphs stay those of the configured picture.
    EXPECT_EQ(display.getHorizontalPixels(), 1024);
    EXPECT_EQ(display.getCharSize(), 17u);

    ASSERT_EQ(display.toggleFullscreen(), 0);
    EXPECT_FALSE(display.isFullscreen());
    ASSERT_EQ(display.getWindow(), window);
    EXPECT_EQ(window->getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(shown(*window, 0, 0), sf::Vector2i(0, 0));
    EXPECT_EQ(shown(*window, 1024, 768), sf::Vector2i(1024, 768));
    EXPECT_TRUE(window->hasFocus());

    EXPECT_TRUE(ovtest::logHas("DisplayManager: fullscreen window of 1280 x 1024 pixels."));
    EXPECT_TRUE(ovtest::logHas("DisplayManager: configured window of 1024 x 768 pixels."));
    display.shutDown();
    EXPECT_EQ(display.toggleFullscreen(), -1);
    EXPECT_FALSE(display.isFullscreen());
}

TEST_F(DisplayManagerFullscreen, TheFullscreenPictureIsCentredBetweenBarsWithItsGlyphs) {
    ASSERT_EQ(display.toggleFullscreen(), 0);
    display.setBackgroundColor(ov::NAVY);
    display.drawString(ov::Vector(60, 18), "ZAVRONIS", ov::RED);
    display.setBackgroundColor(ov::GREEN);  // the two corner cells, and nothing else
    display.drawCh(ov::Vector(0, 0), ' ', ov::WHITE);
    display.drawCh(ov::Vector(119, 35), ' ', ov::WHITE);
    display.setBackgroundColor(ov::NAVY);

    const sf::Image full = display.captureFrame();
    ASSERT_EQ(full.getSize(), sf::Vector2u(1280, 1024));
    const sf::Color navy = ov::DisplayManager::toRGB(ov::NAVY);
    EXPECT_EQ(full.getPixel(640, 16), sf::Color::Black);    // the bar above
    EXPECT_EQ(full.getPixel(640, 1008), sf::Color::Black);  // the bar below
    EXPECT_EQ(full.getPixel(640, 200), navy);
    EXPECT_EQ(full.getPixel(5, 31), sf::Color::Black);  // cell (0, 0): rows 32 to 58
    EXPECT_EQ(full.getPixel(5, 33), sf::Color::Green);
    EXPECT_EQ(full.getPixel(5, 57), sf::Color::Green);
    EXPECT_EQ(full.getPixel(5, 60), navy);
    EXPECT_EQ(full.getPixel(1275, 990), sf::Color::Green);  // cell (119, 35): up to row 992
    EXPECT_EQ(full.getPixel(1275, 993), sf::Color::Black);
    // The title's glyphs, scaled by 1.25: cells 56 to 63 of row 18, about x 597 to 683 and
    // y 512 to 539 on screen.
    int red = 0;
    for (unsigned y = 505; y < 545; ++y) {
        for (unsigned x = 590; x < 690; ++x) {
            const sf::Color p = full.getPixel(x, y);
            red += p.r > 200 && p.g < 60 && p.b < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 150);

    // Back in the configured window the same frame is drawn pixel for pixel, without bars.
    ASSERT_EQ(display.toggleFullscreen(), 0);
    const sf::Image configured = display.captureFrame();
    ASSERT_EQ(configured.getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(configured.getPixel(5, 1), sf::Color::Green);
    EXPECT_EQ(configured.getPixel(1020, 766), sf::Color::Green);
    EXPECT_EQ(configured.getPixel(512, 2), navy);
    EXPECT_EQ(display.swapBuffers(), 0);
}

TEST_F(DisplayManagerFullscreen, TheCursorStaysHiddenAndTheIconStaysThrough) {
    ov::Sprite sprite(1);
    sprite.setColor(ov::ORANGE);
    sprite.pushFrame(ov::Frame(3, 2, "/#\\\\#/"));
    ASSERT_EQ(ov::setWindowIcon(&sprite, 0), 0);
    const std::vector<std::uint32_t> icon = ovtest::windowIcon(window->getSystemHandle());
    ASSERT_EQ(icon.size(), 2u + 32u * 32u);

    // The configured window lies at the screen's centre; its corner shows the server's
    // cursor, which tells the probe works.
    pointerAt(5, 5);
    EXPECT_GT(ovtest::shownCursorPixels(), 0);
    pointerAt(640, 512);
    EXPECT_EQ(ovtest::shownCursorPixels(), 0);

    ASSERT_EQ(display.toggleFullscreen(), 0);
    pointerAt(5, 5);
    EXPECT_EQ(ovtest::shownCursorPixels(), 0);
    EXPECT_EQ(ovtest::windowIcon(window->getSystemHandle()), icon);

    ASSERT_EQ(display.toggleFullscreen(), 0);
    pointerAt(4, 4);
    EXPECT_GT(ovtest::shownCursorPixels(), 0);
    pointerAt(641, 512);
    EXPECT_EQ(ovtest::shownCursorPixels(), 0);
    EXPECT_EQ(ovtest::windowIcon(window->getSystemHandle()), icon);
}

}  // namespace
