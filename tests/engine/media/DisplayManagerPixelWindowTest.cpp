// Pixels of real frames under Xvfb: the batched drawing against one rectangle and one
// sf::Text per cell, the default drawing (the grid pass) against the batched one, the cells
// left out beyond the window's edges, the letterbox of a resized window, and the glyphs of
// the code page's upper half.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/LogManager.h"
#include "engine/media/CellRenderer.h"
#include "engine/media/DisplayManager.h"
#include "tests/support/TempDir.h"

namespace {

class DisplayManagerPixelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ovtest::copyFile(OV_RUN_DIR "/ov-font.ttf", dir.path() + "/ov-font.ttf"));
        display.setHorizontal(120);
        display.setVertical(36);
        ASSERT_EQ(display.startUp(), 0);
    }

    ovtest::TempDir dir;
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
};

struct Difference {
    int pixels = 0;
    int largest = 0;  // in 1/255 steps, over the three channels
};

Difference compare(const sf::Image& a, const sf::Image& b) {
    Difference difference;
    for (unsigned y = 0; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            difference.pixels += d > 0 ? 1 : 0;
            difference.largest = std::max(difference.largest, d);
        }
    }
    return difference;
}

int countNot(const sf::Image& image, sf::Color color) {
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y) {
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            count += image.getPixel(x, y) != color ? 1 : 0;
        }
    }
    return count;
}

// Every cell of the grid: the printable characters in turn (the last rows the code page's
// upper half, whose accents reach into the row above and whose lines and blocks into the
// next cells), all 37 colours, and backgrounds that change from each cell to the next; then
// sprite-like cells at half-cell offsets drawn over the grid, so later cells cover earlier glyphs
// entirely, partly and out of row order.
void queueTestFrame(ov::DisplayManager& display) {
    int i = 0;
    for (int row = 0; row < 36; ++row) {
        for (int column = 0; column < 120; ++column, ++i) {
            const int character = row < 32 ? 32 + i % 95 : 160 + i % 96;
            display.setBackgroundColor((i * 7) % ov::COLOR_COUNT);
            display.drawCh(ov::Vector(static_cast<float>(column), static_cast<float>(row)),
                           static_cast<char>(character), i % ov::COLOR_COUNT);
        }
    }
    for (int k = 0; k < 200; ++k) {
        display.setBackgroundColor(k % ov::COLOR_COUNT);
        const float x =
            10.0f + static_cast<float>(k % 40) * 0.5f + 0.25f * static_cast<float>(k % 3);
        const float y = 30.0f - static_cast<float>(k / 40) * 1.5f;
        display.drawCh(ov::Vector(x, y), static_cast<char>(33 + k % 94), (k * 5) % ov::COLOR_COUNT);
    }
}

TEST_F(DisplayManagerPixelWindow, BatchedFrameMatchesCellByCellDrawing) {
    queueTestFrame(display);
    display.setRenderMode(ov::RenderMode::BATCHED);
    const sf::Image batched = display.captureFrame();
    display.setRenderMode(ov::RenderMode::PER_CELL);
    const sf::Image perCell = display.captureFrame();
    ASSERT_EQ(batched.getSize(), sf::Vector2u(1024, 768));
    ASSERT_EQ(perCell.getSize(), batched.getSize());
    // Both really drew the frame: hardly any pixel is left in the clear colour.
    EXPECT_GT(countNot(batched, sf::Color::Black), 700000);

    // The batched frame draws the same quads in the same order from one vertex array, but
    // one draw cannot apply each text's own transform: the rasteriser interpolates texture
    // coordinates from differently rounded vertex positions, which moves a few filtered
    // glyph-edge pixels by one step in one or two channels (about 50 pixels measured). A
    // real fault is far beyond this bound; measured on this frame, backgrounds drawn
    // before all glyphs leave about 50,000 pixels different, glyph quads without their
    // padding about 280,000, glyphs one pixel low about 320,000, each by up to 255.
    const Difference difference = compare(batched, perCell);
    RecordProperty("differingPixels", difference.pixels);
    RecordProperty("largestChannelDifference", difference.largest);
    EXPECT_LE(difference.pixels, 100);
    EXPECT_LE(difference.largest, 1);
}

int differingPixels(const sf::Image& a, const sf::Image& b) {
    return compare(a, b).pixels;
}

// The same frame drawn the default way and batched, in a few backgrounds; the grid pass takes
// the frame's cells at grid positions (the sprite-like ones between positions come after).
TEST_F(DisplayManagerPixelWindow, DefaultDrawingIsTheBatchedPictureForWholeFrames) {
    for (const ov::Color clear : {ov::BLACK, ov::TEAL}) {
        SCOPED_TRACE(clear);
        queueTestFrame(display);
        display.setBackgroundColor(clear);
        display.setRenderMode(ov::RenderMode::GRID);
        const sf::Image grid = display.captureFrame();
        EXPECT_GT(display.getGridPassCells(), 4000);
        display.setRenderMode(ov::RenderMode::BATCHED);
        const sf::Image batched = display.captureFrame();
        EXPECT_EQ(display.getGridPassCells(), 0);
        ASSERT_EQ(grid.getSize(), batched.getSize());
        EXPECT_EQ(differingPixels(grid, batched), 0);
        display.swapBuffers();
    }
}

// A frame too sparse for the grid pass, and the window at another size than configured, draw
// batched.
TEST_F(DisplayManagerPixelWindow, SmallFramesAndScaledWindowsDrawBatched) {
    display.drawString(ov::Vector(60, 18), "GAME OVER", ov::RED);
    display.captureFrame();
    EXPECT_EQ(display.getGridPassCells(), 0);
    display.swapBuffers();
    display.getWindow()->setSize(sf::Vector2u(1200, 600));
    display.swapBuffers();
    queueTestFrame(display);
    display.captureFrame();
    EXPECT_EQ(display.getGridPassCells(), 0);
}

// Cells in a band across every edge of the window, inside, partly inside and outside, at
// fractions of a cell, with glyphs that reach beyond their cells (wide letters, accents,
// descenders); last, cells just outside each edge whose glyphs alone reach in ('#' two
// pixels across the left edge, '_' below the top one, the tilde of 0xC3 across the right and
// the bottom one). The display leaves out what it cannot show, and the picture is the one
// all of the cells drawn give.
TEST_F(DisplayManagerPixelWindow, CellsLeftOutBeyondTheEdgesChangeNoPixel) {
    const float cellWidth = display.getCellWidth();
    const float cellHeight = display.getCellHeight();
    std::vector<ov::QueuedCell> all;
    const auto add = [&](float x, float y, char character, ov::Color color, ov::Color background) {
        display.setBackgroundColor(background);
        display.drawCh(ov::Vector(x, y), character, color);
        all.push_back({x * cellWidth, y * cellHeight, character, color,
                       ov::DisplayManager::toRGB(color), ov::DisplayManager::toRGB(background)});
    };
    const char glyphs[] = {'W', '@', 'M', '#', 'g', '_', '|', '\xc9', '\xc3', '\xe7', 'j', ' '};
    int k = 0;
    const auto addNext = [&](float x, float y) {
        add(x, y, glyphs[k % sizeof glyphs], k % ov::COLOR_COUNT, (k * 7) % ov::COLOR_COUNT);
        ++k;
    };
    for (float x = -3.0f; x < 123.0f; x += 0.37f) {
        for (const float y : {-1.6f, -1.05f, -0.9f, -0.3f, 0.0f, 34.8f, 35.5f, 35.95f, 36.2f}) {
            addNext(x, y);
        }
    }
    for (float y = -1.0f; y < 37.0f; y += 0.45f) {
        for (const float x : {-2.1f, -1.3f, -1.07f, -1.0f, -0.6f, 119.4f, 119.98f, 120.3f}) {
            addNext(x, y);
        }
    }
    for (int i = 2; i < 34; ++i) {
        const float at = static_cast<float>(i);
        add(-1.0f, at, '#', ov::WHITE, ov::BLACK);
        add(120.0f, at, '\xc3', ov::WHITE, ov::BLACK);
        add(at * 3.0f, -1.0f, '_', ov::WHITE, ov::BLACK);
        add(at * 3.0f, 36.0f, '\xc3', ov::WHITE, ov::BLACK);
    }
    display.setBackgroundColor(ov::BLACK);

    const std::vector<ov::QueuedCell>& queued = display.getQueuedCells();
    const sf::Vector2f size(1024.0f, 768.0f);
    // Whether a cell's box, grown by `margin` cells on every side, overlaps the window.
    const auto boxInside = [&](const ov::QueuedCell& cell, float margin) {
        return cell.pixelX + (1.0f + margin) * cellWidth > 0.0f &&
               cell.pixelX - margin * cellWidth < size.x &&
               cell.pixelY + (1.0f + margin) * cellHeight > 0.0f &&
               cell.pixelY - margin * cellHeight < size.y;
    };
    const auto isQueued = [&](const ov::QueuedCell& cell) {
        return std::any_of(queued.begin(), queued.end(), [&](const ov::QueuedCell& q) {
            return q.pixelX == cell.pixelX && q.pixelY == cell.pixelY;
        });
    };
    int farOutside = 0;
    for (const ov::QueuedCell& cell : all) {
        const std::string where = std::to_string(cell.pixelX) + ", " + std::to_string(cell.pixelY);
        if (boxInside(cell, 0.0f)) {
            EXPECT_TRUE(isQueued(cell)) << "left out the cell at " << where;
        } else if (!boxInside(cell, 1.0f)) {
            ++farOutside;
            EXPECT_FALSE(isQueued(cell)) << "queued the cell at " << where;
        }
    }
    EXPECT_GT(farOutside, 100);
    EXPECT_GT(std::count_if(queued.begin(), queued.end(),
                            [&](const ov::QueuedCell& c) { return !boxInside(c, 0.0f); }),
              0)
        << "no cell was kept for its glyph alone";

    const sf::Image clipped = display.captureFrame();
    // The reference: every cell, drawn by a renderer of the test's own into the same window.
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("ov-font.ttf"));
    ov::CellRenderer renderer;
    renderer.setUp(font, display.getCharSize(), sf::Vector2f(cellWidth, cellHeight));
    sf::RenderWindow& window = *display.getWindow();
    window.clear(sf::Color::Black);
    renderer.draw(window, all);
    sf::Texture texture;
    ASSERT_TRUE(texture.create(1024, 768));
    texture.update(window);
    const sf::Image reference = texture.copyToImage();
    EXPECT_GT(countNot(reference, sf::Color::Black), 40000) << "the band was not drawn";
    const Difference difference = compare(clipped, reference);
    EXPECT_EQ(difference.pixels, 0) << "largest channel difference " << difference.largest;
    display.swapBuffers();
}

TEST_F(DisplayManagerPixelWindow, ResizedWindowLetterboxesThePicture) {
    sf::RenderWindow& window = *display.getWindow();
    const auto queueFrame = [this] {
        // Red everywhere but the top-left cell, which is blue.
        for (int row = 0; row < 36; ++row) {
            for (int column = 0; column < 120; ++column) {
                display.setBackgroundColor(row == 0 && column == 0 ? ov::BLUE : ov::RED);
                display.drawCh(ov::Vector(static_cast<float>(column), static_cast<float>(row)), ' ',
                               ov::WHITE);
            }
        }
    };
    const struct {
        unsigned width, height;
        sf::Vector2i inside, topLeftCell;  // a pixel of the picture, one of the blue cell
        sf::Vector2i bar1, bar2;           // pixels of the two bars
        sf::Vector2i centre;               // the window pixel over the picture's centre
    } cases[] = {
        // Wider: scaled by 600 / 768 to 800 x 600, bars of 200 left and right.
        {1200, 600, {600, 300}, {203, 8}, {100, 300}, {1100, 300}, {600, 300}},
        // Taller: scaled by 1/2 to 512 x 384, bars of 308 above and below.
        {512, 1000, {256, 500}, {2, 312}, {256, 100}, {256, 900}, {256, 500}},
        // Back to the configured size: no bars at all.
        {1024, 768, {512, 384}, {4, 10}, {1023, 767}, {0, 0}, {512, 384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        window.setSize(sf::Vector2u(c.width, c.height));
        display.swapBuffers();  // lets the window's buffers follow the new size
        queueFrame();
        const sf::Image frame = display.captureFrame();
        ASSERT_EQ(frame.getSize(), sf::Vector2u(c.width, c.height));
        const auto at = [&frame](sf::Vector2i p) {
            return frame.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
        };
        EXPECT_EQ(at(c.inside), sf::Color::Red);
        EXPECT_EQ(at(c.topLeftCell), sf::Color::Blue);
        const bool bars = c.width != 1024;
        EXPECT_EQ(at(c.bar1), bars ? sf::Color::Black : sf::Color::Red);
        EXPECT_EQ(at(c.bar2), bars ? sf::Color::Black : sf::Color::Blue);
        // Mouse positions map back into the configured 1024 x 768 picture.
        const sf::Vector2f mapped = window.mapPixelToCoords(c.centre);
        EXPECT_NEAR(mapped.x, 512.0f, 1.5f);
        EXPECT_NEAR(mapped.y, 384.0f, 1.5f);
        display.swapBuffers();
    }
}

TEST_F(DisplayManagerPixelWindow, BarsStayBlackUnderAColouredBackground) {
    display.getWindow()->setSize(sf::Vector2u(1200, 600));
    display.setBackgroundColor(ov::TEAL);
    display.swapBuffers();
    const sf::Image frame = display.captureFrame();
    ASSERT_EQ(frame.getSize(), sf::Vector2u(1200, 600));
    EXPECT_EQ(frame.getPixel(100, 300), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(1100, 300), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(600, 300), sf::Color(0, 128, 128));
    EXPECT_EQ(frame.getPixel(200, 0), sf::Color(0, 128, 128));
    EXPECT_EQ(frame.getPixel(199, 0), sf::Color::Black);
}

// The pixels around the cell at (column, row): wide enough for the glyphs that reach out
// of their cell.
std::vector<sf::Color> around(const ov::DisplayManager& display, const sf::Image& frame, int column,
                              int row) {
    const int left = static_cast<int>(std::floor(column * display.getCellWidth())) - 3;
    const int top = static_cast<int>(std::floor(row * display.getCellHeight())) - 3;
    std::vector<sf::Color> pixels;
    for (int y = top; y < top + 28; ++y) {
        for (int x = left; x < left + 16; ++x) {
            pixels.push_back(frame.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
        }
    }
    return pixels;
}

bool lit(sf::Color pixel) {
    return pixel.r > 127;
}

// The code page's upper half on screen: every byte from 128 on draws a glyph of the font's
// own, not its picture of a missing character, and the line and block characters join
// their neighbours across a row.
TEST_F(DisplayManagerPixelWindow, EveryUpperByteDrawsAGlyphOfTheFont) {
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
        return around(display, frame, static_cast<int>(at.getX()), static_cast<int>(at.getY()));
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
TEST_F(DisplayManagerPixelWindow, LinesAndBlocksJoinAcrossARow) {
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
