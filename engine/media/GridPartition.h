// Which of a frame's queued cells the grid pass draws and which are drawn after it, one by
// one in queue order, so that the painter's order of the queue holds for every pixel. The
// grid pass takes a cell that sits exactly at a grid position, has a box the pass can draw,
// is the first at its position, and overlaps no cell left to the later pass before it in the
// queue; everything else is left to the later pass, and so is every cell after one of those
// that could overlap it.
#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/media/QueuedCell.h"

namespace ov {

/// The outcome for one frame.
struct GridSplit {
    std::vector<int> owners;  // per position (row * columns + column): the cell drawn there, or -1
    std::vector<int> patterns;  // per position: that cell's box
    std::vector<int> later;     // the cells left to the later pass, in queue order
    int gridCells = 0;          // how many the grid pass takes
};

/// A glyph at a grid position whose box the partition asks for.
struct PatternRequest {
    unsigned char glyph;
    int column;
    int row;
};

class GridPartition {
public:
    /// Fills in the box of each requested glyph (a negative number when the pass cannot
    /// draw it), all at once so that the boxes can be looked up ahead.
    using PatternsOf =
        std::function<void(const std::vector<PatternRequest>& requests, std::vector<int>& boxes)>;

    /// Prepares for a grid of `grid` cells of `cellSize` pixels whose glyphs reach at most
    /// `glyphReach` around a cell's corner (left, top, width, height in pixels).
    void setUp(sf::Vector2u grid, sf::Vector2f cellSize, sf::FloatRect glyphReach);
    /// The column and row of a cell queued exactly at a grid position; false otherwise.
    bool positionOf(const QueuedCell& cell, int& column, int& row) const;
    /// Splits a frame's cells (in queue order); the result stays valid until the next call.
    const GridSplit& split(const std::vector<QueuedCell>& cells, const PatternsOf& patternsOf);

private:
    void blockUnder(const QueuedCell& cell);

    int m_columns = 0;
    int m_rows = 0;
    sf::Vector2f m_cellSize;
    sf::Vector2f m_inverse;
    sf::FloatRect m_reach;
    std::vector<std::uint8_t> m_blocked;  // a grid cell here would overlap a later-pass cell
    std::vector<int> m_cellPositions;     // each queued cell's grid position, or -1
    std::vector<PatternRequest> m_requests;
    std::vector<int> m_boxes;
    GridSplit m_split;
};

}  // namespace ov
