// One level of the collision grid: columns x rows cells of one size, each holding the
// entries (an object and the edges of its world box) filed there, laid out for testing four
// slots at once (docs/internals/CollisionGrid.md).
#pragma once

#include <vector>

#include "engine/core/Box.h"
#include "engine/core/Utility.h"

namespace ov {

class Object;

/// A box by its four edges, the far ones summed from the corner and the size exactly as
/// boxIntersectsBox sums them.
struct BoxEdges {
    float left;
    float top;
    float right;
    float bottom;

    static BoxEdges of(const Box& box) {
        const float x = box.getCorner().getX();
        const float y = box.getCorner().getY();
        return {x, y, x + box.getHorizontal(), y + box.getVertical()};
    }
};

/// boxIntersectsBox(a, b) for boxes given by their edges: the same test, the same answer.
inline bool edgesOverlap(const BoxEdges& a, const BoxEdges& b) {
    const int x = inHalfOpen(a.left, b.left, b.right) | inHalfOpen(b.left, a.left, a.right);
    const int y = inHalfOpen(a.top, b.top, b.bottom) | inHalfOpen(b.top, a.top, a.bottom);
    return (x & y) != 0;
}

class GridLevel {
public:
    GridLevel(float cellWidth, float cellHeight, int columns, int rows);

    float getCellWidth() const { return m_cellWidth; }
    float getCellHeight() const { return m_cellHeight; }
    int getColumns() const { return m_columns; }
    /// How many entries all the cells hold.
    int getCount() const { return m_count; }
    /// At least the widest and the tallest box filed here since the level was made (never
    /// more than a cell): no filed box reaches further from its corner.
    float getReachX() const { return m_reachX; }
    float getReachY() const { return m_reachY; }

    /// The column of a coordinate measured from the area's left edge; the edge columns
    /// take everything before and beyond. Only grows with `x`.
    int columnOf(float x) const { return indexOf(x * m_cellsPerX, m_columns); }
    /// The row, likewise.
    int rowOf(float y) const { return indexOf(y * m_cellsPerY, m_rows); }

    /// Adds an object with its box's edges to a cell; `width` and `height` are the box's
    /// extent once negative sizes count as zero. Returns the entry's slot in the cell.
    int add(int cell, Object* object, const BoxEdges& edges, float width, float height);
    /// Removes the entry in `slot`; the cell's last entry moves into the slot, and its
    /// object is returned (null when the removed entry was the last).
    Object* removeAt(int cell, int slot);
    /// Replaces the edges of the entry in `slot`; `width` and `height` as for add.
    void setEdges(int cell, int slot, const BoxEdges& edges, float width, float height);
    /// Writes to `found`, from index `count` on, the objects but `except` of the cells in
    /// the given columns and rows whose boxes overlap `box` (edgesOverlap with `box` first);
    /// `found` grows as needed and is never shrunk. Returns the new count.
    std::size_t findInCells(int firstColumn, int lastColumn, int firstRow, int lastRow,
                            const BoxEdges& box, const Object* except, std::vector<Object*>& found,
                            std::size_t count) const;
    /// Every object filed here, in no particular order; the level is then empty.
    std::vector<Object*> drain();

private:
    static constexpr int SIDE_BY_SIDE = 3;   // entries per cell in the blocks
    static constexpr std::size_t LANES = 4;  // slots per block, tested at once (written out)

    struct Entry {
        Object* object;
        BoxEdges edges;
    };
    struct alignas(16) Block {
        float left[LANES];
        float top[LANES];
        float right[LANES];
        float bottom[LANES];
        Object* objects[LANES];
    };

    static int indexOf(float cells, int count);
    void widenReach(float width, float height);
    std::size_t findInSlots(std::size_t begin, std::size_t end, const BoxEdges& box,
                            const Object* except, Object** out, std::size_t count) const;
    static unsigned overlapsInBlock(const Block& block, const BoxEdges& box);
    static Block freeBlock();
    Entry entryAt(int cell, int slot) const;
    void putAt(int cell, int slot, const Entry& entry);

    float m_cellWidth;
    float m_cellHeight;
    float m_cellsPerX;  // 1 / cell width: a product only grows with its input
    float m_cellsPerY;
    int m_columns;
    int m_rows;
    int m_count = 0;
    float m_reachX = 0.0f;
    float m_reachY = 0.0f;
    std::vector<int> m_counts;               // by cell
    std::vector<Block> m_blocks;             // SIDE_BY_SIDE slots per cell
    std::vector<std::vector<Entry>> m_more;  // by cell, the entries beyond those
};

// Truncation rounds down here: only values of at least 1 reach it.
inline int GridLevel::indexOf(float cells, int count) {
    if (!(cells >= 1.0f)) {
        return 0;
    }
    if (cells >= static_cast<float>(count - 1)) {
        return count - 1;
    }
    return static_cast<int>(cells);
}

}  // namespace ov
