/*
 * Files one level's objects by cell and finds those whose boxes overlap a given box. The first
 * SIDE_BY_SIDE entries of a cell lie in flat arrays, one per edge, so that findInSlots can compare
 * several at once; later entries go to that cell's vector in m_more. add and removeAt keep a
 * cell's entries in slots 0 to count - 1 without holes, and unused flat slots hold FREE edges, so
 * the flat search never needs the counts.
 */
#include "engine/world/GridLevel.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define OV_GRID_SSE2 1
#endif

namespace ov {

namespace {

// Ordered comparisons with a not-a-number are false, so a slot with these edges overlaps no box.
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
    // A run is read in fours; the free slots after the last cell keep the last four whole.
    const std::size_t slots = cells * SIDE_BY_SIDE + LANES;
    m_left.resize(slots, FREE);
    m_top.resize(slots, FREE);
    m_right.resize(slots, FREE);
    m_bottom.resize(slots, FREE);
    m_objects.resize(slots, nullptr);
    m_more.resize(cells);
}

GridLevel::Entry GridLevel::entryAt(int cell, int slot) const {
    if (slot >= SIDE_BY_SIDE) {
        return m_more[static_cast<std::size_t>(cell)]
                     [static_cast<std::size_t>(slot - SIDE_BY_SIDE)];
    }
    const std::size_t index =
        static_cast<std::size_t>(cell) * SIDE_BY_SIDE + static_cast<std::size_t>(slot);
    return {m_objects[index], {m_left[index], m_top[index], m_right[index], m_bottom[index]}};
}

void GridLevel::putAt(int cell, int slot, const Entry& entry) {
    if (slot >= SIDE_BY_SIDE) {
        m_more[static_cast<std::size_t>(cell)][static_cast<std::size_t>(slot - SIDE_BY_SIDE)] =
            entry;
        return;
    }
    const std::size_t index =
        static_cast<std::size_t>(cell) * SIDE_BY_SIDE + static_cast<std::size_t>(slot);
    m_objects[index] = entry.object;
    m_left[index] = entry.edges.left;
    m_top[index] = entry.edges.top;
    m_right[index] = entry.edges.right;
    m_bottom[index] = entry.edges.bottom;
}

// The returned slot is the cell's old count, and the caller needs it for setEdges and removeAt.
// The reach is the largest width and height added so far; removeAt and drain do not lower it.
int GridLevel::add(int cell, Object* object, const BoxEdges& edges, float width, float height) {
    m_reachX = std::max(m_reachX, width);
    m_reachY = std::max(m_reachY, height);
    const int slot = m_counts[static_cast<std::size_t>(cell)]++;
    ++m_count;
    if (slot >= SIDE_BY_SIDE) {
        m_more[static_cast<std::size_t>(cell)].push_back({object, edges});
    } else {
        putAt(cell, slot, {object, edges});
    }
    return slot;
}

void GridLevel::setEdges(int cell, int slot, const BoxEdges& edges) {
    Entry entry = entryAt(cell, slot);
    entry.edges = edges;
    putAt(cell, slot, entry);
}

// Fills the hole with the cell's last entry instead of shifting the rest. With three entries,
// removing slot 0 moves slot 2 there and leaves a count of two. The moved object is returned
// because its slot has changed and any record of it must follow; null means that the last entry
// itself was removed. The slot must be in use.
Object* GridLevel::removeAt(int cell, int slot) {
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
        // The edges must become FREE again, or searches would go on finding the removed object.
        putAt(cell, last, {nullptr, {FREE, FREE, FREE, FREE}});
    }
    --m_counts[static_cast<std::size_t>(cell)];
    --m_count;
    return moved;
}

// Searches the neighbouring cells first to last, both included, whose flat slots form one unbroken
// range. Hits are written from index count on and the new count is returned; the size of found is
// only working room, and what lies beyond the count is meaningless.
std::size_t GridLevel::findInRun(int first, int last, const BoxEdges& box,
                                 std::vector<Object*>& found, std::size_t count) const {
    const auto begin = static_cast<std::size_t>(first) * SIDE_BY_SIDE;
    const auto end = static_cast<std::size_t>(last + 1) * SIDE_BY_SIDE;
    // Room for a hit in every flat slot, plus spare, since findInSlots writes each candidate
    // before it knows whether to keep it and does not check the size.
    if (found.size() < count + (end - begin) + LANES) {
        found.resize(2 * (count + (end - begin) + LANES));
    }
    count = findInSlots(begin, end, box, found.data(), count);
    for (int cell = first; cell <= last; ++cell) {
        if (m_counts[static_cast<std::size_t>(cell)] <= SIDE_BY_SIDE) {
            continue;
        }
        for (const Entry& entry : m_more[static_cast<std::size_t>(cell)]) {
            if (edgesOverlap(box, entry.edges)) {
                if (count == found.size()) {
                    found.resize(2 * count);
                }
                found[count++] = entry.object;
            }
        }
    }
    return count;
}

// Every slot is written out and only the overlapping ones are kept: no branch on the
// outcome of each test, which goes either way about as often.
std::size_t GridLevel::findInSlots(std::size_t begin, std::size_t end, const BoxEdges& box,
                                   Object** out, std::size_t count) const {
    const float* left = m_left.data();
    const float* top = m_top.data();
    const float* right = m_right.data();
    const float* bottom = m_bottom.data();
    Object* const* objects = m_objects.data();
#ifdef OV_GRID_SSE2
    // edgesOverlap on four slots at once. The ordered comparisons are false for a
    // not-a-number operand, as the scalar ones are; lanes past `end` are masked off.
    const __m128 boxLeft = _mm_set1_ps(box.left);
    const __m128 boxTop = _mm_set1_ps(box.top);
    const __m128 boxRight = _mm_set1_ps(box.right);
    const __m128 boxBottom = _mm_set1_ps(box.bottom);
    for (std::size_t slot = begin; slot < end; slot += LANES) {
        const __m128 l = _mm_loadu_ps(left + slot);
        const __m128 t = _mm_loadu_ps(top + slot);
        const __m128 r = _mm_loadu_ps(right + slot);
        const __m128 b = _mm_loadu_ps(bottom + slot);
        // On each axis one box's near edge must lie within the other's span, far edge excluded.
        // Spans 0 to 10 and 10 to 20 only touch: 0 >= 10 fails, and so does 10 < 10.
        const __m128 x = _mm_or_ps(_mm_and_ps(_mm_cmpge_ps(boxLeft, l), _mm_cmplt_ps(boxLeft, r)),
                                   _mm_and_ps(_mm_cmpge_ps(l, boxLeft), _mm_cmplt_ps(l, boxRight)));
        const __m128 y = _mm_or_ps(_mm_and_ps(_mm_cmpge_ps(boxTop, t), _mm_cmplt_ps(boxTop, b)),
                                   _mm_and_ps(_mm_cmpge_ps(t, boxTop), _mm_cmplt_ps(t, boxBottom)));
        // With two slots left the mask is (1 << 2) - 1 = 3, which keeps lanes 0 and 1.
        const std::size_t lanes = std::min<std::size_t>(LANES, end - slot);
        const unsigned hits =
            static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(x, y))) & ((1u << lanes) - 1u);
        for (std::size_t lane = 0; lane < LANES; ++lane) {
            out[count] = objects[slot + lane];
            count += (hits >> lane) & 1u;
        }
    }
#else
    for (std::size_t slot = begin; slot < end; ++slot) {
        out[count] = objects[slot];
        count += edgesOverlap(box, {left[slot], top[slot], right[slot], bottom[slot]}) ? 1 : 0;
    }
#endif
    return count;
}

// Empties every cell and hands back the objects in cell order, overflow entries included. The
// objects' own record of their place is not touched here.
std::vector<Object*> GridLevel::drain() {
    std::vector<Object*> objects;
    for (std::size_t cell = 0; cell < m_counts.size(); ++cell) {
        for (int slot = 0; slot < m_counts[cell]; ++slot) {
            objects.push_back(entryAt(static_cast<int>(cell), slot).object);
        }
        m_counts[cell] = 0;
        m_more[cell].clear();
    }
    std::fill(m_left.begin(), m_left.end(), FREE);
    std::fill(m_top.begin(), m_top.end(), FREE);
    std::fill(m_right.begin(), m_right.end(), FREE);
    std::fill(m_bottom.begin(), m_bottom.end(), FREE);
    std::fill(m_objects.begin(), m_objects.end(), nullptr);
    m_count = 0;
    return objects;
}

}  // namespace ov
