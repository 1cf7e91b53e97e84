// The grid pass against the batched drawing in a real window under Xvfb: sequences of random
// frames, every pixel equal.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/media/CellRenderer.h"
#include "tests/support/TempDir.h"

namespace {

constexpr unsigned COLUMNS = 120;
constexpr unsigned ROWS = 36;

class CellRendererWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window.create(sf::VideoMode(1024, 768), "grid pass");
        ASSERT_TRUE(window.isOpen());
        ASSERT_TRUE(font.loadFromFile(OV_RUN_DIR "/ov-font.ttf"));
        renderer.setUp(font, 17, cell);
        renderer.setUpGridPass(window.getSize(), sf::Vector2u(COLUMNS, ROWS));
    }

    sf::Image picture(const std::vector<ov::QueuedCell>& cells, sf::Color clear, bool grid) {
        window.clear(clear);
        if (grid) {
            renderer.drawFrame(window, cells, clear);
        } else {
            renderer.draw(window, cells);
        }
        sf::Texture capture;
        capture.create(1024, 768);
        capture.update(window);
        return capture.copyToImage();
    }

    ovtest::TempDir dir;  // the log lands here
    sf::RenderWindow window;
    sf::Font font;
    const sf::Vector2f cell{1024.0f / COLUMNS, 768.0f / ROWS};
    ov::CellRenderer renderer;
};

int differingPixels(const sf::Image& a, const sf::Image& b) {
    int count = 0;
    const sf::Uint8* p = a.getPixelsPtr();
    const sf::Uint8* q = b.getPixelsPtr();
    const std::size_t pixels = static_cast<std::size_t>(a.getSize().x) * a.getSize().y;
    for (std::size_t i = 0; i < pixels; ++i) {
        count +=
            (p[i * 4] != q[i * 4] || p[i * 4 + 1] != q[i * 4 + 1] || p[i * 4 + 2] != q[i * 4 + 2])
                ? 1
                : 0;
    }
    return count;
}

sf::Color anyColour(std::mt19937& random) {
    const unsigned bits = random();
    return sf::Color(static_cast<sf::Uint8>(bits), static_cast<sf::Uint8>(bits >> 8),
                     static_cast<sf::Uint8>(bits >> 16));
}

// A frame as a game or a map might queue it, at random: most grid positions once, in one of
// several orders (by rows, backwards, by columns, shuffled), any of the 256 glyph codes in
// any colours, some positions left empty; then cells between positions or partly outside
// the window, and positions taken again, at the end of the queue (effects and texts drawn
// over a map) or, when `mixed`, anywhere in it.
std::vector<ov::QueuedCell> randomFrame(std::mt19937& random, sf::Vector2f cell, bool mixed) {
    std::vector<int> positions(COLUMNS * ROWS);
    std::iota(positions.begin(), positions.end(), 0);
    switch (random() % 4) {
        case 0:
            break;
        case 1:
            std::reverse(positions.begin(), positions.end());
            break;
        case 2:
            std::sort(positions.begin(), positions.end(), [](int a, int b) {
                return std::make_pair(a % COLUMNS, a / COLUMNS) <
                       std::make_pair(b % COLUMNS, b / COLUMNS);
            });
            break;
        default:
            std::shuffle(positions.begin(), positions.end(), random);
    }
    const unsigned emptyShare = random() % 40;  // percent of positions left empty
    const auto glyph = [&random] {
        const unsigned pick = random() % 10;
        return static_cast<char>(pick < 6 ? 33 + random() % 94
                                          : (pick < 8 ? random() % 256 : 192 + random() % 64));
    };
    const auto at = [&](float x, float y) {
        return ov::QueuedCell{x * cell.x, y * cell.y,        glyph(),
                              ov::WHITE,  anyColour(random), anyColour(random)};
    };
    std::vector<ov::QueuedCell> cells;
    for (const int position : positions) {
        if (random() % 100 >= emptyShare) {
            cells.push_back(at(static_cast<float>(position % static_cast<int>(COLUMNS)),
                               static_cast<float>(position / static_cast<int>(COLUMNS))));
        }
    }
    const std::size_t extras = 20 + random() % 60;
    for (std::size_t i = 0; i < extras && !cells.empty(); ++i) {
        const ov::QueuedCell& near = cells[random() % cells.size()];
        ov::QueuedCell extra = at(near.pixelX / cell.x, near.pixelY / cell.y);
        if (random() % 3 != 0) {  // between positions, or partly outside the window
            extra.pixelX += (static_cast<float>(random() % 9) * 0.25f - 1.0f) * cell.x;
            extra.pixelY += (static_cast<float>(random() % 9) * 0.25f - 1.0f) * cell.y;
        }
        const std::size_t place = mixed ? random() % (cells.size() + 1) : cells.size();
        cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(place), extra);
    }
    return cells;
}

TEST_F(CellRendererWindow, GridPassDrawsTheBatchedPixelsOverRandomFrames) {
    for (const unsigned seed : {1U, 2U, 3U, 4U, 5U}) {
        std::mt19937 random(seed);
        // A sequence: the boxes of earlier frames are reused by later ones.
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", frame " + std::to_string(frame));
            const bool mixed = frame % 2 == 1;
            const std::vector<ov::QueuedCell> cells = randomFrame(random, cell, mixed);
            const sf::Color clear = random() % 2 == 0 ? sf::Color::Black : anyColour(random);
            const sf::Image batched = picture(cells, clear, false);
            const sf::Image grid = picture(cells, clear, true);
            EXPECT_EQ(differingPixels(batched, grid), 0);
            if (!mixed) {  // the grid pass really ran: it drew the cells before the extras
                EXPECT_GT(renderer.getGridPassCells(), static_cast<int>(cells.size() * 3 / 4));
            }
        }
    }
}

}  // namespace
