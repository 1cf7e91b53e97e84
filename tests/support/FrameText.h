// A frame read back as text: one character, one colour code and one background per cell of
// the window's grid, by default from the cells of the frame the display manager showed last.
// Tests of the HUD and the screens then compare whole lines, like a terminal's contents.
//
// A cell lands in the column and row nearest to its corner (halfway ones go right and
// down), and a later cell replaces an earlier one there, as it hides it on screen.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/media/QueuedCell.h"

namespace ovtest {

class FrameText {
public:
    /// The frame the display manager's last swap showed, on its grid.
    FrameText();
    /// Any cells, on a grid of `columns` x `rows` cells of `cellWidth` x `cellHeight` pixels.
    FrameText(const std::vector<ov::QueuedCell>& cells, int columns, int rows, float cellWidth,
              float cellHeight);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    /// One row, a character per column, ' ' where nothing was drawn; "" outside the grid.
    std::string line(int row) const;
    /// Every row, top to bottom.
    std::vector<std::string> lines() const;
    /// The character of a cell; ' ' where nothing was drawn or outside the grid.
    char at(int column, int row) const;
    /// The colour code of a cell's character; UNDEFINED_COLOR where nothing was drawn.
    ov::Color colorAt(int column, int row) const;
    /// The colour codes of `length` cells of a row from `column` on.
    std::vector<ov::Color> colorsAt(int column, int row, int length) const;
    /// The background a cell was drawn on; black where nothing was drawn.
    sf::Color backgroundAt(int column, int row) const;
    /// Whether any cell landed there.
    bool drawn(int column, int row) const;
    /// Where `text` first appears, rows top to bottom: (column, row), or (-1, -1).
    std::pair<int, int> find(const std::string& text) const;

private:
    struct Slot {
        bool drawn = false;
        char character = ' ';
        ov::Color color = ov::UNDEFINED_COLOR;
        sf::Color background = sf::Color::Black;
    };

    void place(const std::vector<ov::QueuedCell>& cells, float cellWidth, float cellHeight);
    const Slot* slot(int column, int row) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<Slot> m_slots;
};

}  // namespace ovtest
