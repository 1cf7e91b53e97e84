/*
 * Turns cell positions of the 120 x 36 grid into pixels of a loaded picture and counts those close
 * to a wanted colour. showsText builds on this: textStart finds the first column, countInCell then
 * checks each character's cell, and last the two cells beside the text. Its failures name the
 * picture's file or label, which load and adopt store along with the image.
 */
#include "tests/e2e/Screenshot.h"

#include <cmath>
#include <cstdlib>

namespace ovtest {

namespace {

// The grid is laid over 1024 x 768 pixels, so a cell is about 8.53 wide and 21.33 high and most
// cell edges fall between pixels.
const float CELL_WIDTH = 1024.0f / 120.0f;
const float CELL_HEIGHT = 768.0f / 36.0f;
// A glyph's core in its cell, even a full stop's, has a few pixels; wide bold glyphs (%, M,
// W) reach a few pixels into the next cell, while any glyph of its own has a dozen or more.
const int GLYPH_PIXELS = 2;
const int NEIGHBOUR_GLYPH_PIXELS = 12;

// The channels are promoted to int before subtracting, so a difference can be negative without
// wrapping. Alpha is not compared.
bool near(sf::Color a, sf::Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(sf::Color color) {
    return "(" + std::to_string(color.r) + ", " + std::to_string(color.g) + ", " +
           std::to_string(color.b) + ")";
}

}  // namespace

bool Screenshot::load(const std::string& file) {
    // Stored before loading, so that a failed load can still be reported by its file name.
    m_file = file;
    return m_image.loadFromFile(file);
}

void Screenshot::adopt(const sf::Image& image, const std::string& name) {
    m_image = image;
    m_file = name;
}

int Screenshot::countInCell(float column, float row, sf::Color color, int tolerance) const {
    return countInCells(column, row, 1, color, tolerance);
}

int Screenshot::countInCells(float column, float row, int count, sf::Color color,
                             int tolerance) const {
    // The bounds are clamped to the picture because getPixel does not check its coordinates. Cells
    // outside it, or an empty image, therefore count 0. For column 10 and one cell, the edges
    // 85.33 and 93.87 become 86 and 93, which leaves the seven pixels 86 to 92.
    const sf::Vector2u size = m_image.getSize();
    // Whole pixels inside the cells, so that a neighbour's smoothed edge is not counted.
    const int left = std::max(0, static_cast<int>(std::ceil(column * CELL_WIDTH)));
    const int right = std::min(static_cast<int>(size.x),
                               static_cast<int>(std::floor((column + count) * CELL_WIDTH)));
    const int top = std::max(0, static_cast<int>(std::ceil(row * CELL_HEIGHT)));
    const int bottom =
        std::min(static_cast<int>(size.y), static_cast<int>(std::floor((row + 1) * CELL_HEIGHT)));
    int found = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (near(m_image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), color,
                     tolerance)) {
                ++found;
            }
        }
    }
    return found;
}

int Screenshot::countAll(sf::Color color, int tolerance) const {
    const sf::Vector2u size = m_image.getSize();
    int found = 0;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            found += near(m_image.getPixel(x, y), color, tolerance) ? 1 : 0;
        }
    }
    return found;
}

sf::Color Screenshot::backgroundAt(float column, float row) const {
    const sf::Vector2u size = m_image.getSize();
    // Rounded up, to land on the first whole pixel inside the cell: column 10 gives x 86.
    const auto x = static_cast<unsigned>(std::ceil(column * CELL_WIDTH));
    const auto y = static_cast<unsigned>((row + 0.5f) * CELL_HEIGHT);
    if (x >= size.x || y >= size.y) {
        return sf::Color::Transparent;
    }
    return m_image.getPixel(x, y);
}

// Half the length is rounded down, but a fraction in x is kept: 7 characters centred on 34.5 start
// at 31.5.
float textStart(const std::string& text, float x) {
    return x - std::floor(static_cast<float>(text.size()) / 2.0f);
}

testing::AssertionResult showsText(const Screenshot& shot, const std::string& text, float x,
                                   float row, sf::Color color) {
    // Without this check an empty picture would be reported as a missing first character.
    if (shot.empty()) {
        return testing::AssertionFailure() << "no picture in " << shot.file();
    }
    const float start = textStart(text, x);
    const auto length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        // Spaces draw no pixels, so they are passed over, and whatever shows in their cells is
        // ignored.
        if (text[static_cast<std::size_t>(i)] != ' ' &&
            shot.countInCell(start + static_cast<float>(i), row, color) < GLYPH_PIXELS) {
            return testing::AssertionFailure()
                   << "\"" << text << "\" centred on " << x << " of row " << row << ": no "
                   << describe(color) << " at its character " << i << " '"
                   << text[static_cast<std::size_t>(i)] << "' (column " << start + i << ") in "
                   << shot.file();
        }
    }
    // Catches a longer text whose beginning matches. Looking for "12" on column 35 checks columns
    // 34 and 35, which "120" would fill just the same; its 0 in column 36 gives it away. The
    // higher threshold lets a wide last glyph spill over a little.
    for (const float outside : {start - 1.0f, start + static_cast<float>(length)}) {
        if (shot.countInCell(outside, row, color) >= NEIGHBOUR_GLYPH_PIXELS) {
            return testing::AssertionFailure()
                   << "\"" << text << "\" centred on " << x << " of row " << row
                   << ": the text there is longer, " << describe(color) << " at column " << outside
                   << " in " << shot.file();
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace ovtest
