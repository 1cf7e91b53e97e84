/*
 * Stores boxes cell by cell and finds those that overlap a given box, four slots at a time. A
 * cell's first three entries lie in blocks that neighbouring cells share, and later ones in the
 * cell's own overflow vector, so a slot number below SIDE_BY_SIDE means a block lane and a higher
 * one an index into m_more. The block search does not look at m_counts: it relies on unused slots
 * having not-a-number edges, which the constructor, removeAt and drain maintain. The reach grows
 * in add and setEdges, and neither removal nor draining lowers it.
 */
#include "engine/world/collision/GridLevel.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// Both variants of overlapsInBlock give the same lane bits. 64-bit Visual C++ does not define
// __SSE2__, hence the second name in the test.
#define OV_GRID_SSE2 1
#endif

namespace ov {

namespace {

// Ordered comparisons with not-a-number are false, so a free slot fails the overlap test without a
// check of its own.
constexpr float FREE = std::numeric_limits<float>::quiet_NaN();

}  // namespace

GridLevel::GridLevel(float cellWidth, float cellHeight, int columns, int rows)
    : m_cellWidth(cellWidth),
      m_cellHeight(cellHeight),
      m_cellsPerX(1.0f / cellWidth),
      m_cellsPerY(1.0f / cellHeight),
      m_columns(columns),
      m_rows(rows) {
    const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    m_counts.resize(cells, 0);
    // Rounded up to whole blocks: 5 cells need 15 slots, (15 + 3) / 4 = 4 blocks, and the
    // sixteenth lane stays free.
    m_blocks.resize((cells * SIDE_BY_SIDE + LANES - 1) / LANES, freeBlock());
    m_more.resize(cells);
}

GridLevel::Block GridLevel::freeBlock() {
    Block block;
    for (std::size_t lane = 0; lane < LANES; ++lane) {
        block.left[lane] = FREE;
        block.top[lane] = FREE;
        block.right[lane] = FREE;
        block.bottom[lane] = FREE;
        block.objects[lane] = nullptr;
    }
    return block;
}

GridLevel::Entry GridLevel::entryAt(int cell, int slot) const {
    if (slot >= SIDE_BY_SIDE) {
        return m_more[static_cast<std::size_t>(cell)]
                     [static_cast<std::size_t>(slot - SIDE_BY_SIDE)];
    }
    // Slots run on from cell to cell without gaps: slot 2 of cell 5 has index 17, which is lane 1
    // of block 4.
    const std::size_t index =
        static_cast<std::size_t>(cell) * SIDE_BY_SIDE + static_cast<std::size_t>(slot);
    const Block& block = m_blocks[index / LANES];
    const std::size_t lane = index % LANES;
    return {block.objects[lane],
            {block.left[lane], block.top[lane], block.right[lane], block.bottom[lane]}};
}

void GridLevel::putAt(int cell, int slot, const Entry& entry) {
    // An overflow element must already exist to be overwritten here; add appends new ones itself.
    if (slot >= SIDE_BY_SIDE) {
        m_more[static_cast<std::size_t>(cell)][static_cast<std::size_t>(slot - SIDE_BY_SIDE)] =
            entry;
        return;
    }
    const std::size_t index =
        static_cast<std::size_t>(cell) * SIDE_BY_SIDE + static_cast<std::size_t>(slot);
    Block& block = m_blocks[index / LANES];
    const std::size_t lane = index % LANES;
    block.objects[lane] = entry.object;
    block.left[lane] = entry.edges.left;
    block.top[lane] = entry.edges.top;
    block.right[lane] = entry.edges.right;
    block.bottom[lane] = entry.edges.bottom;
}

void GridLevel::widenReach(float width, float height) {
    m_reachX = std::max(m_reachX, width);
    m_reachY = std::max(m_reachY, height);
}

int GridLevel::add(int cell, Object* object, const BoxEdges& edges, float width, float height) {
    widenReach(width, height);
    // The old count is the new slot, which keeps a cell's entries packed from 0. The fourth entry
    // gets slot 3 and becomes element 0 of m_more.
    const int slot = m_counts[static_cast<std::size_t>(cell)]++;
    ++m_count;
    if (slot >= SIDE_BY_SIDE) {
        m_more[static_cast<std::size_t>(cell)].push_back({object, edges});
    } else {
        putAt(cell, slot, {object, edges});
    }
    return slot;
}

void GridLevel::setEdges(int cell, int slot, const BoxEdges& edges, float width, float height) {
    widenReach(width, height);  // a box may grow without leaving its cell
    if (slot >= SIDE_BY_SIDE) {
        m_more[static_cast<std::size_t>(cell)][static_cast<std::size_t>(slot - SIDE_BY_SIDE)]
            .edges = edges;
        return;
    }
    const std::size_t index =
        static_cast<std::size_t>(cell) * SIDE_BY_SIDE + static_cast<std::size_t>(slot);
    Block& block = m_blocks[index / LANES];
    const std::size_t lane = index % LANES;
    block.left[lane] = edges.left;
    block.top[lane] = edges.top;
    block.right[lane] = edges.right;
    block.bottom[lane] = edges.bottom;
}

Object* GridLevel::removeAt(int cell, int slot) {
    // Filling the gap with the last entry keeps the slots packed. With 5 entries, removing slot 1
    // copies slot 4 into it and pops the second overflow element; the moved object is returned
    // because its slot has changed from 4 to 1.
    const int last = m_counts[static_cast<std::size_t>(cell)] - 1;
    Object* moved = nullptr;
    if (slot != last) {
        const Entry entry = entryAt(cell, last);
        putAt(cell, slot, entry);
        moved = entry.object;
    }
    if (last >= SIDE_BY_SIDE) {
        m_more[static_cast<std::size_t>(cell)].pop_back();
    } else {
        // The vacated lane must be freed, or the block search would go on finding the object that
        // was there.
        putAt(cell, last, {nullptr, {FREE, FREE, FREE, FREE}});
    }
    --m_counts[static_cast<std::size_t>(cell)];
    --m_count;
    return moved;
}

std::size_t GridLevel::findInCells(int firstColumn, int lastColumn, int firstRow, int lastRow,
                                   const BoxEdges& box, const Object* except,
                                   std::vector<Object*>& found, std::size_t count) const {
    const auto rows = static_cast<std::size_t>(lastRow - firstRow + 1);
    const auto runSlots = static_cast<std::size_t>(lastColumn - firstColumn + 1) * SIDE_BY_SIDE;
    // Room for each block slot of the run plus one spare block per row, since findInSlots also
    // writes rejected objects just past the last hit. With count 0, two columns and two rows need
    // 2 * (6 + 4) = 20 places, and a shorter vector grows to 40.
    const std::size_t most = count + rows * (runSlots + LANES);
    if (found.size() < most) {
        found.resize(2 * most);
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        // Neighbouring cells of a row have consecutive slots, so the wanted columns form a single
        // run.
        const int first = row * m_columns + firstColumn;
        const auto begin = static_cast<std::size_t>(first) * SIDE_BY_SIDE;
        count = findInSlots(begin, begin + runSlots, box, except, found.data(), count);
    }
    // The crowded cells' other entries, tested one by one.
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int cell = row * m_columns + firstColumn; cell <= row * m_columns + lastColumn;
             ++cell) {
            if (m_counts[static_cast<std::size_t>(cell)] <= SIDE_BY_SIDE) {
                continue;
            }
            for (const Entry& entry : m_more[static_cast<std::size_t>(cell)]) {
                if (edgesOverlap(box, entry.edges) && entry.object != except) {
                    // The room made above is reckoned from block slots alone, so overflow hits
                    // check for space themselves.
                    if (count == found.size()) {
                        found.resize(2 * count);
                    }
                    found[count++] = entry.object;
                }
            }
        }
    }
    return count;
}

// Bit `lane` is set when that slot of the block overlaps the box (edgesOverlap with the box
// first), four slots at once where the processor allows.
inline unsigned GridLevel::overlapsInBlock(const Block& block, const BoxEdges& box) {
#ifdef OV_GRID_SSE2
    // The ordered comparisons are false for a not-a-number operand, as the scalar ones are.
    const __m128 boxLeft = _mm_set1_ps(box.left);
    const __m128 boxTop = _mm_set1_ps(box.top);
    // The aligned loads need 16-byte addresses, which the alignment of Block and its arrays of
    // four floats provide.
    const __m128 l = _mm_load_ps(block.left);
    const __m128 t = _mm_load_ps(block.top);
    // Two spans overlap when either one's near edge lies in the other, far edge excluded. Spans 0
    // to 2 and 2 to 4 only touch and do not count, while an empty span at 3 does overlap 2 to 4.
    const __m128 x = _mm_or_ps(
        _mm_and_ps(_mm_cmpge_ps(boxLeft, l), _mm_cmplt_ps(boxLeft, _mm_load_ps(block.right))),
        _mm_and_ps(_mm_cmpge_ps(l, boxLeft), _mm_cmplt_ps(l, _mm_set1_ps(box.right))));
    const __m128 y = _mm_or_ps(
        _mm_and_ps(_mm_cmpge_ps(boxTop, t), _mm_cmplt_ps(boxTop, _mm_load_ps(block.bottom))),
        _mm_and_ps(_mm_cmpge_ps(t, boxTop), _mm_cmplt_ps(t, _mm_set1_ps(box.bottom))));
    // Lane n becomes bit n, set when both axes overlap.
    return static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(x, y)));
#else
    unsigned hits = 0;
    for (std::size_t lane = 0; lane < LANES; ++lane) {
        const BoxEdges edges{block.left[lane], block.top[lane], block.right[lane],
                             block.bottom[lane]};
        hits |= (edgesOverlap(box, edges) ? 1u : 0u) << lane;
    }
    return hits;
#endif
}

// Every slot is written out and only the overlapping ones are kept: no branch on the
// outcome of each test, which goes either way about as often. Slots of the first and the
// last block that lie outside the run are masked off.
std::size_t GridLevel::findInSlots(std::size_t begin, std::size_t end, const BoxEdges& box,
                                   const Object* except, Object** out, std::size_t count) const {
    for (std::size_t start = begin - begin % LANES; start < end; start += LANES) {
        const Block& block = m_blocks[start / LANES];
        const std::size_t skipped = begin > start ? begin - start : 0;
        const std::size_t kept = std::min(end - start, LANES);
        // For the run 3 to 9 the first block skips 3 lanes and keeps lane 3, the second keeps all
        // four, and the third keeps 9 - 8 = 1, its lane 0.
        const unsigned hits = overlapsInBlock(block, box) & (~0u << skipped) & ((1u << kept) - 1u);
        out[count] = block.objects[0];
        // The count moves on only for a hit, so the next write replaces a rejected object. With
        // hits in lanes 0 and 2, lane 1's object is overwritten by lane 2's and the count rises by
        // 2.
        count += (hits & 1u) & static_cast<unsigned>(block.objects[0] != except);
        out[count] = block.objects[1];
        count += ((hits >> 1) & 1u) & static_cast<unsigned>(block.objects[1] != except);
        out[count] = block.objects[2];
        count += ((hits >> 2) & 1u) & static_cast<unsigned>(block.objects[2] != except);
        out[count] = block.objects[3];
        count += ((hits >> 3) & 1u) & static_cast<unsigned>(block.objects[3] != except);
    }
    return count;
}

std::vector<Object*> GridLevel::drain() {
    std::vector<Object*> objects;
    for (std::size_t cell = 0; cell < m_counts.size(); ++cell) {
        for (int slot = 0; slot < m_counts[cell]; ++slot) {
            objects.push_back(entryAt(static_cast<int>(cell), slot).object);
        }
        m_counts[cell] = 0;
        m_more[cell].clear();
    }
    // Zeroed counts alone would not empty the level for the block search; the edges must be freed
    // too.
    std::fill(m_blocks.begin(), m_blocks.end(), freeBlock());
    m_count = 0;
    return objects;
}

}  // namespace ov
