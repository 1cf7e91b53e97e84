// Which queued cells the grid pass takes and which it leaves to the batched pass after it:
// the painter's order of the queue must hold for every pair of cells that can share a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/media/GridPartition.h"

namespace {

constexpr unsigned COLUMNS = 12;
constexpr unsigned ROWS = 6;
const sf::Vector2f CELL(1024.0f / 120.0f, 768.0f / 36.0f);
// Glyphs reach two pixels left of and above a cell's corner, to 12 and 23 pixels right and down.
const sf::FloatRect REACH(-2.0f, -2.0f, 14.0f, 25.0f);
constexpr char UNDRAWABLE = '@';

ov::QueuedCell cellAt(float column, float row, char character = 'x') {
    return {column * CELL.x, row * CELL.y,     character,
            ov::WHITE,       sf::Color::White, sf::Color::Black};
}

class GridPartitionTest : public ::testing::Test {
protected:
    void SetUp() override { partition.setUp(sf::Vector2u(COLUMNS, ROWS), CELL, REACH); }

    const ov::GridSplit& split(const std::vector<ov::QueuedCell>& cells) {
        return partition.split(
            cells, [](const std::vector<ov::PatternRequest>& requests, std::vector<int>& boxes) {
                for (std::size_t i = 0; i < requests.size(); ++i) {
                    boxes[i] = requests[i].glyph == static_cast<unsigned char>(UNDRAWABLE) ? -1 : 7;
                }
            });
    }

    static bool later(const ov::GridSplit& s, int cell) {
        return std::find(s.later.begin(), s.later.end(), cell) != s.later.end();
    }

    ov::GridPartition partition;
};

std::vector<ov::QueuedCell> wholeGrid() {
    std::vector<ov::QueuedCell> cells;
    for (unsigned row = 0; row < ROWS; ++row) {
        for (unsigned column = 0; column < COLUMNS; ++column) {
            cells.push_back(cellAt(static_cast<float>(column), static_cast<float>(row)));
        }
    }
    return cells;
}

TEST_F(GridPartitionTest, CellsAtGridPositionsGoToTheGridPass) {
    const std::vector<ov::QueuedCell> cells = wholeGrid();
    const ov::GridSplit& s = split(cells);
    EXPECT_EQ(s.gridCells, static_cast<int>(COLUMNS * ROWS));
    EXPECT_TRUE(s.later.empty());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(s.owners[i], static_cast<int>(i));
        EXPECT_EQ(s.patterns[i], 7);
    }
}

TEST_F(GridPartitionTest, PositionIsTheProductDrawChMakes) {
    int column = -1;
    int row = -1;
    EXPECT_TRUE(partition.positionOf(cellAt(5, 3), column, row));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 3);
    ov::QueuedCell nudged = cellAt(5, 3);
    nudged.pixelX = std::nextafter(nudged.pixelX, 0.0f);
    const struct {
        ov::QueuedCell cell;
        const char* what;
    } offGrid[] = {
        {cellAt(5.5f, 3), "half a cell across"},
        {cellAt(5, 3.25f), "a quarter down"},
        {nudged, "one float below"},
        {cellAt(-1, 3), "left of the grid"},
        {cellAt(static_cast<float>(COLUMNS), 3), "right of it"},
        {cellAt(2, static_cast<float>(ROWS)), "below it"},
    };
    for (const auto& c : offGrid) {
        EXPECT_FALSE(partition.positionOf(c.cell, column, row)) << c.what;
    }
}

// A cell between positions in the middle of the queue: the grid cells after it that could
// share a pixel with it follow it in the batched pass, and so do the ones after those; cells
// before it, and cells after it far enough away, stay in the grid pass.
TEST_F(GridPartitionTest, CellsAfterAnOverlappingBatchedCellAreBatchedToo) {
    std::vector<ov::QueuedCell> cells = wholeGrid();
    const int between = 2 * static_cast<int>(COLUMNS) + 4;  // queued after row 2, column 3
    cells.insert(cells.begin() + between, cellAt(3.5f, 2.25f, 'o'));
    const ov::GridSplit& s = split(cells);
    EXPECT_TRUE(later(s, between));
    for (int i = 0; i < between; ++i) {
        EXPECT_FALSE(later(s, i)) << "cell " << i << " comes before it";
    }
    const auto queued = [&](int column, int row) {  // the queue index of a grid position
        const int position = row * static_cast<int>(COLUMNS) + column;
        return position >= between ? position + 1 : position;
    };
    EXPECT_TRUE(later(s, queued(4, 2)));   // right after it, beside it
    EXPECT_TRUE(later(s, queued(3, 3)));   // under it
    EXPECT_TRUE(later(s, queued(11, 5)));  // reached through the cells batched in between
    EXPECT_EQ(s.owners[static_cast<std::size_t>(2 * COLUMNS + 4)], -1);
    EXPECT_EQ(static_cast<std::size_t>(s.gridCells) + s.later.size(), cells.size());
}

TEST_F(GridPartitionTest, FarAwayCellsAfterABatchedOneStayInTheGridPass) {
    std::vector<ov::QueuedCell> cells = {cellAt(0.5f, 0.5f, 'o'), cellAt(8, 4), cellAt(2, 1)};
    const ov::GridSplit& s = split(cells);
    EXPECT_TRUE(later(s, 0));
    EXPECT_FALSE(later(s, 1));  // seven columns away
    EXPECT_TRUE(later(s, 2));   // beside it
}

TEST_F(GridPartitionTest, ASecondCellAtAPositionAndAnUndrawableGlyphAreBatched) {
    const std::vector<ov::QueuedCell> cells = {
        cellAt(2, 2), cellAt(2, 2, 'y'), cellAt(9, 4, UNDRAWABLE), cellAt(3, 2), cellAt(9, 5)};
    const ov::GridSplit& s = split(cells);
    EXPECT_EQ(s.owners[2 * COLUMNS + 2], 0);  // the first at its position
    EXPECT_EQ(s.later, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
