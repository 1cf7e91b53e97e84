// A sprite frame as the real window's icon: the pixels the X server holds for the window are
// those the icon painter makes of that frame, and every refused call leaves the icon alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/media/DisplayManager.h"
#include "engine/media/FrameIcon.h"
#include "engine/media/Sprite.h"
#include "tests/support/TempDir.h"
#include "tests/support/XProbe.h"

namespace {

// Puts sprite frames on the real window as its icon and reads back what the X server then holds
// for it. The expected pixels come from a second route: painted() runs the icon painter itself on
// the same frame, and asProperty() brings its image into the server's layout, so both sides
// compare as plain vectors. SetUp() prepares the grid, the font and the sprite but leaves start-up
// to each test, because one of them needs the time before a window exists.
class DisplayManagerIcon : public testing::Test {
protected:
    void SetUp() override {
        // painted() opens the font by its bare name, so the copy has to be in place before any
        // test paints.
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        display.setHorizontal(120);
        display.setVertical(36);
        sprite.setColor(ov::SKYBLUE);
        sprite.setTransparency('~');
        sprite.pushFrame(ov::Frame(4, 2, "<==>~||~"));
        sprite.pushFrame(ov::Frame(4, 2, "(~~)\\__/"));
        sprite.pushFrame(ov::Frame(4, 2, "~~~~    "));  // draws nothing
    }

    // The icon as the X server keeps it: width, height, then ARGB pixels.
    static std::vector<std::uint32_t> asProperty(const sf::Image& image) {
        std::vector<std::uint32_t> values = {image.getSize().x, image.getSize().y};
        for (unsigned y = 0; y < image.getSize().y; ++y) {
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                const sf::Color p = image.getPixel(x, y);
                // Each channel is widened before its shift: an alpha of 255 moved 24 bits up does
                // not fit a signed int. An opaque (0, 160, 255) becomes 0xFF00A0FF.
                values.push_back(static_cast<std::uint32_t>(p.a) << 24 |
                                 static_cast<std::uint32_t>(p.r) << 16 |
                                 static_cast<std::uint32_t>(p.g) << 8 | p.b);
            }
        }
        return values;
    }

    // Glyph size, cell size, '~' and SKYBLUE have to equal what SetUp() gives the display and the
    // sprite, or the two pictures differ although the icon is right.
    std::vector<std::uint32_t> painted(int frameIndex) const {
        sf::Font font;
        EXPECT_TRUE(font.loadFromFile("ov-font.ttf"));
        ov::FrameIcon painter(font, display.getCharSize(),
                              sf::Vector2f(display.getCellWidth(), display.getCellHeight()));
        return asProperty(painter.paint(sprite.getFrame(frameIndex), '~',
                                        ov::DisplayManager::toRGB(ov::SKYBLUE)));
    }

    // Goes through the window pointer, so it may be called only between a successful startUp() and
    // shutDown().
    std::vector<std::uint32_t> windowIcon() const {
        return ovtest::windowIcon(display.getWindow()->getSystemHandle());
    }

    ovtest::TempDir dir;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    ov::Sprite sprite{3};
};

TEST_F(DisplayManagerIcon, TheWindowShowsThePaintedFrame) {
    ASSERT_EQ(display.startUp(), 0);
    ASSERT_EQ(ov::setWindowIcon(&sprite, 1), 0);
    const std::vector<std::uint32_t> second = painted(1);
    ASSERT_EQ(second.size(), 2u + 32u * 32u);
    EXPECT_EQ(windowIcon(), second);

    ASSERT_EQ(ov::setWindowIcon(&sprite, 0), 0);
    EXPECT_EQ(windowIcon(), painted(0));
    // Without this, two frames painted alike would let the test pass even if the second call had
    // changed nothing.
    EXPECT_NE(painted(0), second);
}

TEST_F(DisplayManagerIcon, RefusedCallsLeaveTheWindowAsItWas) {
    EXPECT_EQ(ov::setWindowIcon(&sprite, 0), -1);  // no window yet
    ASSERT_EQ(display.startUp(), 0);
    EXPECT_EQ(windowIcon(), std::vector<std::uint32_t>());  // the system's default
    ASSERT_EQ(ov::setWindowIcon(&sprite, 1), 0);
    const std::vector<std::uint32_t> shown = windowIcon();
    ASSERT_FALSE(shown.empty());

    const ov::Sprite empty(1);
    // In turn: no sprite, an index below 0, one past the last (the sprite holds 0 to 2), the frame
    // that draws nothing, and a sprite without frames.
    const struct {
        const ov::Sprite* sprite;
        int frame;
    } refused[] = {{nullptr, 0}, {&sprite, -1}, {&sprite, 3}, {&sprite, 2}, {&empty, 0}};
    for (const auto& call : refused) {
        SCOPED_TRACE(call.frame);
        EXPECT_EQ(ov::setWindowIcon(call.sprite, call.frame), -1);
        EXPECT_EQ(windowIcon(), shown);
    }
    // With the window gone there is no icon left to read, so the return value is all that is
    // checked.
    display.shutDown();
    EXPECT_EQ(ov::setWindowIcon(&sprite, 0), -1);
}

}  // namespace
