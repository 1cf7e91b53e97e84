#include "engine/media/GridPartition.h"

#include <algorithm>
#include <cmath>

namespace ov {

void GridPartition::setUp(sf::Vector2u grid, sf::Vector2f cellSize, sf::FloatRect glyphReach) {
    m_columns = static_cast<int>(grid.x);
    m_rows = static_cast<int>(grid.y);
    m_cellSize = cellSize;
    m_inverse = sf::Vector2f(1.f / cellSize.x, 1.f / cellSize.y);
    m_reach = glyphReach;
    const std::size_t positions = static_cast<std::size_t>(m_columns) * grid.y;
    m_blocked.assign(positions, 0);
    m_split.owners.assign(positions, -1);
    m_split.patterns.assign(positions, 0);
}

bool GridPartition::positionOf(const QueuedCell& cell, int& column, int& row) const {
    column = static_cast<int>(std::lround(cell.pixelX * m_inverse.x));
    row = static_cast<int>(std::lround(cell.pixelY * m_inverse.y));
    // Exactly where drawCh puts a cell at a whole position: the same product of floats.
    return column >= 0 && row >= 0 && column < m_columns && row < m_rows &&
           cell.pixelX == static_cast<float>(column) * m_cellSize.x &&
           cell.pixelY == static_cast<float>(row) * m_cellSize.y;
}

const GridSplit& GridPartition::split(const std::vector<QueuedCell>& cells,
                                      const PatternOf& patternOf) {
    std::fill(m_blocked.begin(), m_blocked.end(), 0);
    std::fill(m_split.owners.begin(), m_split.owners.end(), -1);
    m_split.later.clear();
    m_split.gridCells = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QueuedCell& cell = cells[i];
        int column = 0;
        int row = 0;
        if (!positionOf(cell, column, row)) {
            m_split.later.push_back(static_cast<int>(i));
            blockUnder(cell);
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(row * m_columns + column);
        const int pattern = m_split.owners[at] < 0 && m_blocked[at] == 0
                                ? patternOf(static_cast<unsigned char>(cell.character), column, row)
                                : -1;
        if (pattern < 0) {
            m_split.later.push_back(static_cast<int>(i));
            blockUnder(cell);
            continue;
        }
        m_split.owners[at] = static_cast<int>(i);
        m_split.patterns[at] = pattern;
        ++m_split.gridCells;
    }
    return m_split;
}

// Every position a grid cell's drawing could share a pixel with this cell's: the grid cells
// under its background and any glyph's reach, and their neighbours (a grid cell's drawing
// stays within its own neighbours; the boxes the pass draws are checked for that).
void GridPartition::blockUnder(const QueuedCell& cell) {
    const float left = cell.pixelX + std::min(m_reach.left, 0.f) - 1.f;
    const float top = cell.pixelY + std::min(m_reach.top, 0.f) - 1.f;
    const float right = cell.pixelX + std::max(m_reach.left + m_reach.width, m_cellSize.x) + 1.f;
    const float bottom = cell.pixelY + std::max(m_reach.top + m_reach.height, m_cellSize.y) + 1.f;
    // Cells far outside the window block nothing; the clamp keeps the casts in range.
    const auto toCell = [](float pixel, float inverse, int cells) {
        const float at = std::floor(pixel * inverse);
        return static_cast<int>(std::min(std::max(at, -2.f), static_cast<float>(cells + 1)));
    };
    const int firstColumn = toCell(left, m_inverse.x, m_columns) - 1;
    const int lastColumn = toCell(right, m_inverse.x, m_columns) + 1;
    const int firstRow = toCell(top, m_inverse.y, m_rows) - 1;
    const int lastRow = toCell(bottom, m_inverse.y, m_rows) + 1;
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, m_rows - 1); ++r) {
        for (int c = std::max(firstColumn, 0); c <= std::min(lastColumn, m_columns - 1); ++c) {
            m_blocked[static_cast<std::size_t>(r * m_columns + c)] = 1;
        }
    }
}

}  // namespace ov
