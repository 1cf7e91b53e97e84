/*
 * Turns drawn cells, which carry pixel positions, into a grid of characters and colours that tests
 * can query. place() fills the slots once during construction; after that the queries only read
 * them. The single-cell queries go through slot(), which answers null outside the grid, and each
 * turns that into the value an undrawn cell has.
 */
#include "tests/support/FrameText.h"

#include <cmath>

#include "engine/media/DisplayManager.h"

namespace ovtest {

FrameText::FrameText() {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    *this = FrameText(display.getPresentedCells(), display.getHorizontal(), display.getVertical(),
                      display.getCellWidth(), display.getCellHeight());
}

// A negative size counts as 0, which gives an empty grid where every cell is skipped and every
// query gets its default.
FrameText::FrameText(const std::vector<ov::QueuedCell>& cells, int columns, int rows,
                     float cellWidth, float cellHeight)
    : m_columns(columns > 0 ? columns : 0), m_rows(rows > 0 ? rows : 0) {
    m_slots.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    place(cells, cellWidth, cellHeight);
}

void FrameText::place(const std::vector<ov::QueuedCell>& cells, float cellWidth, float cellHeight) {
    for (const ov::QueuedCell& cell : cells) {
        // Adding 0.5 before floor rounds to the nearest column. With cells 10 pixels wide, 14 goes
        // to column 1 and 15 to column 2; -5 still lands in column 0, while -6 gives -1 and is
        // skipped.
        const double column = std::floor(cell.pixelX / cellWidth + 0.5);
        const double row = std::floor(cell.pixelY / cellHeight + 0.5);
        // Also keeps NaN and huge positions away from the conversion to int.
        if (!(column >= 0 && column < m_columns && row >= 0 && row < m_rows)) {
            continue;
        }
        // Slots are stored row by row: on a grid 80 wide, column 3 of row 2 is slot 163.
        Slot& slot = m_slots[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                             static_cast<std::size_t>(column)];
        slot.drawn = true;
        slot.character = cell.character;
        slot.color = cell.color;
        slot.background = cell.background;
    }
}

// The pointer leads into m_slots, so it is good only as long as this object and its grid are.
const FrameText::Slot* FrameText::slot(int column, int row) const {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows) {
        return nullptr;
    }
    return &m_slots[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                    static_cast<std::size_t>(column)];
}

std::string FrameText::line(int row) const {
    if (row < 0 || row >= m_rows) {
        return "";
    }
    std::string text;
    for (int column = 0; column < m_columns; ++column) {
        // slot() cannot be null here, as row and column are both inside the grid. Undrawn slots
        // add a space, so the text is always m_columns long and an index in it is a column.
        text += slot(column, row)->character;
    }
    return text;
}

std::vector<std::string> FrameText::lines() const {
    std::vector<std::string> all;
    for (int row = 0; row < m_rows; ++row) {
        all.push_back(line(row));
    }
    return all;
}

char FrameText::at(int column, int row) const {
    const Slot* found = slot(column, row);
    return found != nullptr ? found->character : ' ';
}

ov::Color FrameText::colorAt(int column, int row) const {
    const Slot* found = slot(column, row);
    return found != nullptr ? found->color : ov::UNDEFINED_COLOR;
}

std::vector<ov::Color> FrameText::colorsAt(int column, int row, int length) const {
    std::vector<ov::Color> colors;
    // Cells past the edge add UNDEFINED_COLOR, so the result has `length` entries even when the
    // run leaves the grid.
    for (int i = 0; i < length; ++i) {
        colors.push_back(colorAt(column + i, row));
    }
    return colors;
}

sf::Color FrameText::backgroundAt(int column, int row) const {
    const Slot* found = slot(column, row);
    return found != nullptr ? found->background : sf::Color::Black;
}

bool FrameText::drawn(int column, int row) const {
    const Slot* found = slot(column, row);
    // Tells a drawn space from an untouched cell, which at() reports alike.
    return found != nullptr && found->drawn;
}

std::pair<int, int> FrameText::find(const std::string& text) const {
    for (int row = 0; row < m_rows; ++row) {
        // Searches one row at a time, so text that runs on into the next row is not found.
        const std::size_t column = line(row).find(text);
        if (column != std::string::npos) {
            return {static_cast<int>(column), row};
        }
    }
    return {-1, -1};
}

}  // namespace ovtest
