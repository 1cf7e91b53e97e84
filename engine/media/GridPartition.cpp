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
    // The nearest position; the comparisons also turn away positions that are no number.
    const float across = cell.pixelX * m_inverse.x + 0.5f;
    const float down = cell.pixelY * m_inverse.y + 0.5f;
    if (!(across >= 0.f && across < static_cast<float>(m_columns) && down >= 0.f &&
          down < static_cast<float>(m_rows))) {
        return false;
    }
    column = static_cast<int>(across);
    row = static_cast<int>(down);
    // Exactly where drawCh puts a cell at a whole position: the same product of floats.
    return cell.pixelX == static_cast<float>(column) * m_cellSize.x &&
           cell.pixelY == static_cast<float>(row) * m_cellSize.y;
}

const GridSplit& GridPartition::split(const std::vector<QueuedCell>& cells,
                                      const PatternsOf& patternsOf) {
    m_cellPositions.resize(cells.size());
    m_requests.resize(cells.size());
    std::size_t requests = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        int column = 0;
        int row = 0;
        const bool atGrid = positionOf(cells[i], column, row);
        m_cellPositions[i] = atGrid ? row * m_columns + column : -1;
        if (atGrid) {
            // Field by field: a request built whole and copied in stalls on its own stores.
            PatternRequest& request = m_requests[requests++];
            request.glyph = static_cast<unsigned char>(cells[i].character);
            request.column = column;
            request.row = row;
        }
    }
    m_requests.resize(requests);
    m_boxes.resize(requests);
    patternsOf(m_requests, m_boxes);
    std::fill(m_blocked.begin(), m_blocked.end(), 0);
    std::fill(m_split.owners.begin(), m_split.owners.end(), -1);
    m_split.later.clear();
    m_split.gridCells = 0;
    std::size_t request = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int position = m_cellPositions[i];
        const int box = position >= 0 ? m_boxes[request++] : -1;
        const std::size_t at = static_cast<std::size_t>(position);
        if (position < 0 || box < 0 || m_split.owners[at] >= 0 || m_blocked[at] != 0) {
            m_split.later.push_back(static_cast<int>(i));
            blockUnder(cells[i]);
            continue;
        }
        m_split.owners[at] = static_cast<int>(i);
        m_split.patterns[at] = box;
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
