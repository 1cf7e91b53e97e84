// A picture of the game's window read back from a PNG file, looked at by character cell:
// which colours a cell's pixels have, and whether a text drawn with drawString shows there.
// Glyphs are smoothed at their edges, so colours are matched with a tolerance and a few
// pixels of a glyph's core are enough.
#pragma once

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <string>

namespace ovtest {

class Screenshot {
public:
    /// Reads `file`; false when it is not a readable image.
    bool load(const std::string& file);
    /// Takes `image`, read some other way; `name` says where from in failure messages.
    void adopt(const sf::Image& image, const std::string& name);
    bool empty() const { return m_image.getSize().x == 0; }
    const std::string& file() const { return m_file; }

    /// Pixels within `tolerance` of `color` in every channel, in the cell whose top-left
    /// corner is at (`column`, `row`) in cells of the 120 x 36 grid; both may be fractional,
    /// as drawString places texts.
    int countInCell(float column, float row, sf::Color color, int tolerance = 40) const;
    /// The same over `count` cells of a row from `column` on.
    int countInCells(float column, float row, int count, sf::Color color, int tolerance = 40) const;
    /// Pixels within tolerance of `color` in the whole picture.
    int countAll(sf::Color color, int tolerance = 8) const;
    /// The colour of the pixel at the middle of the cell's left edge, where no glyph of the
    /// font reaches: the cell's background.
    sf::Color backgroundAt(float column, float row) const;

private:
    sf::Image m_image;
    std::string m_file;
};

/// Whether `text`, centred on `x` of `row` as drawString centres it, shows in `color`:
/// every character but spaces has some pixels of that colour, and the cells just before and
/// after it hold no glyph of that colour.
testing::AssertionResult showsText(const Screenshot& shot, const std::string& text, float x,
                                   float row, sf::Color color);

/// The first column of `text` centred on `x`, as drawString places it (not rounded).
float textStart(const std::string& text, float x);

}  // namespace ovtest
