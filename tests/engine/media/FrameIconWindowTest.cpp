// A sprite frame painted as a 32 x 32 window icon (off screen, so under Xvfb): the drawn
// part fitted and centred with its shape kept, in the sprite's colour, transparent where the
// frame is blank or transparent, and nothing at all for a frame that draws nothing.
#include "engine/media/FrameIcon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The game's cells: 1024 x 768 pixels over 120 x 36 cells, glyphs of 17 pixels.
const sf::Vector2f GAME_CELL(1024.0f / 120.0f, 768.0f / 36.0f);
constexpr unsigned GAME_CHAR_SIZE = 17;

class FrameIconTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.loadFromFile(OV_RUN_DIR "/ov-font.ttf")); }

    sf::Image paint(int width, int height, const std::string& text, char transparency = 0,
                    sf::Color color = sf::Color::Red) {
        ov::FrameIcon painter(font, GAME_CHAR_SIZE, GAME_CELL);
        return painter.paint(ov::Frame(width, height, text), transparency, color);
    }

    sf::Font font;
};

// The summed alpha of one column (or, with `column` false, one row) of the icon.
int coverage(const sf::Image& icon, unsigned at, bool column) {
    int sum = 0;
    for (unsigned i = 0; i < icon.getSize().x; ++i) {
        sum += column ? icon.getPixel(at, i).a : icon.getPixel(i, at).a;
    }
    return sum;
}

// The first and the last column (or row) with any coverage.
std::pair<int, int> coveredSpan(const sf::Image& icon, bool columns) {
    int first = -1;
    int last = -1;
    for (unsigned i = 0; i < ov::FrameIcon::ICON_SIZE; ++i) {
        if (coverage(icon, i, columns) > 0) {
            first = first < 0 ? static_cast<int>(i) : first;
            last = static_cast<int>(i);
        }
    }
    return {first, last};
}

bool samePixels(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4,
                      b.getPixelsPtr());
}

TEST_F(FrameIconTest, AWideFrameFillsTheWidthCentredInItsColourWithItsGapsTransparent) {
    const sf::Image icon = paint(3, 1, "#.#", '.', sf::Color(0, 160, 255));
    ASSERT_EQ(icon.getSize(), sf::Vector2u(32, 32));
    for (unsigned y = 0; y < 32; ++y) {
        for (unsigned x = 0; x < 32; ++x) {
            const sf::Color pixel = icon.getPixel(x, y);
            if (pixel.a != 0) {
                ASSERT_EQ(sf::Color(pixel.r, pixel.g, pixel.b), sf::Color(0, 160, 255))
                    << x << "," << y;
            }
        }
    }
    // Side to side the picture fills the icon; a row of cells is far less tall than three
    // cells are wide, so bars of equal height (to a pixel) stay above and below.
    EXPECT_EQ(coveredSpan(icon, true), std::make_pair(0, 31));
    const std::pair<int, int> rows = coveredSpan(icon, false);
    EXPECT_GT(rows.first, 4);
    EXPECT_LE(std::abs(rows.first - (31 - rows.second)), 1);
    // The middle cell is the transparent one: a gap between two glyphs.
    EXPECT_EQ(coverage(icon, 15, true) + coverage(icon, 16, true), 0);
    EXPECT_GT(coverage(icon, 5, true), 0);
    EXPECT_GT(coverage(icon, 26, true), 0);
}

TEST_F(FrameIconTest, ATallFrameFillsTheHeightCentred) {
    const sf::Image icon = paint(1, 3, "#H#");
    EXPECT_EQ(coveredSpan(icon, false), std::make_pair(0, 31));
    const std::pair<int, int> columns = coveredSpan(icon, true);
    EXPECT_GT(columns.first, 8);
    EXPECT_LE(std::abs(columns.first - (31 - columns.second)), 1);
}

TEST_F(FrameIconTest, BlanksAndTheTransparentCharacterAreLeftOutAlike) {
    const sf::Image blank = paint(3, 1, "# #");
    EXPECT_TRUE(samePixels(paint(3, 1, "#.#", '.'), blank));
    EXPECT_TRUE(samePixels(paint(3, 1, "#~#", '~'), blank));
    // Without a transparent character (0) the dot is drawn, and a letter fills the gap.
    EXPECT_FALSE(samePixels(paint(3, 1, "#.#", 0), blank));
    EXPECT_GT(coverage(paint(3, 1, "#X#", '.'), 15, true), 0);
    // A frame whose text is shorter than its size draws what it has, as the sprite does.
    EXPECT_TRUE(samePixels(paint(4, 2, "#"), paint(1, 1, "#")));
}

TEST_F(FrameIconTest, AFrameThatDrawsNothingGivesNoImage) {
    const struct {
        int width, height;
        std::string text;
        char transparency;
    } cases[] = {
        {0, 0, "", 0}, {3, 1, "", 0}, {3, 1, "   ", 0}, {3, 1, "~ ~", '~'}, {2, 2, "\t\t\t\t", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(paint(c.width, c.height, c.text, c.transparency).getSize(), sf::Vector2u(0, 0));
    }
}

}  // namespace

// The build's icon files come in other sizes: the same fitting, a picture of that size, and
// nothing for a size of 0.
TEST_F(FrameIconTest, OtherSizesFitTheFrameTheSameWay) {
    ov::FrameIcon painter(font, GAME_CHAR_SIZE, GAME_CELL);
    const ov::Frame frame(3, 1, "#.#");
    EXPECT_EQ(painter.paint(frame, '.', sf::Color::Red, 0).getSize(), sf::Vector2u(0, 0));
    for (const unsigned size : {16u, 256u}) {
        SCOPED_TRACE(size);
        const sf::Image icon = painter.paint(frame, '.', sf::Color::Red, size);
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size));
        // Side to side it fills the picture, with the transparent cell's gap in the middle.
        int first = 0;
        int last = 0;
        int middle = 0;
        for (unsigned y = 0; y < size; ++y) {
            first += icon.getPixel(0, y).a;
            last += icon.getPixel(size - 1, y).a;
            middle += icon.getPixel(size / 2, y).a;
        }
        EXPECT_GT(first, 0);
        EXPECT_GT(last, 0);
        EXPECT_EQ(middle, 0);
    }
}
