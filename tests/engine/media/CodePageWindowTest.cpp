// The code page's upper half on screen: every byte from 128 on draws a glyph of the font's
// own, not its picture of a missing character, and the line and block characters join
// their neighbours across a row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/media/DisplayManager.h"
#include "tests/support/TempDir.h"

namespace {

class CodePageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        display.setHorizontal(120);
        display.setVertical(36);
        ASSERT_EQ(display.startUp(), 0);
    }

    // The pixels around the cell at (column, row): wide enough for the glyphs that reach
    // out of their cell.
    std::vector<sf::Color> around(const sf::Image& frame, int column, int row) const {
        const int left = static_cast<int>(std::floor(column * display.getCellWidth())) - 3;
        const int top = static_cast<int>(std::floor(row * display.getCellHeight())) - 3;
        std::vector<sf::Color> pixels;
        for (int y = top; y < top + 28; ++y) {
            for (int x = left; x < left + 16; ++x) {
                pixels.push_back(
                    frame.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
            }
        }
        return pixels;
    }

    static bool lit(sf::Color pixel) { return pixel.r > 127; }

    ovtest::TempDir dir;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
};

TEST_F(CodePageWindow, EveryUpperByteDrawsAGlyphOfTheFont) {
    // Byte 1, a control character, has no glyph in the font: it shows the missing picture.
    const auto place = [](int i) {
        return ov::Vector(2.0f + 2.0f * (i % 50), 2.0f + 3.0f * (i / 50));
    };
    for (int i = 0; i < 128; ++i) {
        display.drawCh(place(i), static_cast<char>(i == 127 ? 1 : 128 + i), ov::WHITE);
    }
    const sf::Image frame = display.captureFrame();
    const auto cellOf = [&](int i) {
        const ov::Vector at = place(i);
        return around(frame, static_cast<int>(at.getX()), static_cast<int>(at.getY()));
    };
    const std::vector<sf::Color> missing = cellOf(127);
    int missingLit = 0;
    for (const sf::Color pixel : missing) {
        missingLit += lit(pixel) ? 1 : 0;
    }
    ASSERT_GT(missingLit, 20) << "the missing-glyph picture shows";
    // Bytes 128 to 254; 255, the no-break space, draws nothing.
    for (int i = 0; i < 127; ++i) {
        EXPECT_NE(cellOf(i), missing) << "byte " << 128 + i;
    }
}

// Drawn across a row, the horizontal lines and the full block leave no gap between cells.
TEST_F(CodePageWindow, LinesAndBlocksJoinAcrossARow) {
    const char pieces[] = {'\xC4', '\xCD', '\xDB', '\xDF', '\xDC'};  // ─ ═ █ ▀ ▄
    for (int k = 0; k < 5; ++k) {
        for (int column = 10; column < 20; ++column) {
            display.drawCh(ov::Vector(static_cast<float>(column), 4.0f + 3.0f * k), pieces[k],
                           ov::WHITE);
        }
    }
    const sf::Image frame = display.captureFrame();
    const auto from = static_cast<unsigned>(std::ceil(10 * display.getCellWidth()));
    const auto to = static_cast<unsigned>(std::floor(20 * display.getCellWidth()));
    for (int k = 0; k < 5; ++k) {
        // The pixel row of the cells that is lit furthest: the line's own.
        const float top = (4.0f + 3.0f * k) * display.getCellHeight();
        unsigned best = 0;
        unsigned bestLit = 0;
        for (unsigned y = static_cast<unsigned>(top);
             y < static_cast<unsigned>(top + display.getCellHeight()); ++y) {
            unsigned count = 0;
            for (unsigned x = from; x < to; ++x) {
                count += lit(frame.getPixel(x, y)) ? 1 : 0;
            }
            if (count > bestLit) {
                best = y;
                bestLit = count;
            }
        }
        EXPECT_EQ(bestLit, to - from) << "piece " << k << " at pixel row " << best;
    }
}

}  // namespace
