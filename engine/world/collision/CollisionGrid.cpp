#include "engine/world/collision/CollisionGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Object.h"

namespace ov {

namespace {

constexpr int MAX_LEVELS = 16;
constexpr int MAX_CELLS_ACROSS = 4096;
constexpr float MIN_CELL_SIZE = 1.0f / 1024.0f;
// A box's extent is a rounded difference and may fall short of the true one by a rounding
// step; a reach this much wider than the cell covers it.
constexpr float REACH_FACTOR = 1.0001f;

bool isFinite(const BoxEdges& edges) {
    return std::isfinite(edges.left) && std::isfinite(edges.top) && std::isfinite(edges.right) &&
           std::isfinite(edges.bottom);
}

int cellsAcross(double extent, double cellSize) {
    const double cells = std::ceil(extent / cellSize);
    return cells < 1.0 ? 1 : static_cast<int>(std::min(cells, double{MAX_CELLS_ACROSS}));
}

// The value at `rank` in ascending order (the vector is reordered).
double valueAtRank(std::vector<float>& values, std::size_t rank) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                     values.end());
    return values[rank];
}

struct Range {
    double low;
    double high;
};

// Where most of the values lie: the quartiles widened by one and a half times their
// distance, but no wider than the values themselves. A few values far away (an object
// flung out of the world, the corner of a huge box) do not stretch it.
Range spreadOf(std::vector<float>& values) {
    const std::size_t n = values.size();
    const double first = valueAtRank(values, n / 4);
    const double third = valueAtRank(values, (3 * n) / 4);
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    const double margin = 1.5 * (third - first);
    return {std::max(double{*least}, first - margin), std::min(double{*most}, third + margin)};
}

}  // namespace

CollisionGrid::CollisionGrid() {
    layOut(0.0f, 0.0f, 128.0f, 64.0f, 4.0f, 4.0f);
}

void CollisionGrid::layOut(float x, float y, float width, float height, float cellWidth,
                           float cellHeight) {
    m_levels.clear();
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    for (int level = 0; level < MAX_LEVELS - 1; ++level) {
        const int columns = cellsAcross(width, cellWidth);
        const int rows = cellsAcross(height, cellHeight);
        if (columns == 1 && rows == 1) {
            break;
        }
        m_levels.emplace_back(cellWidth, cellHeight, columns, rows);
        cellWidth *= 2.0f;
        cellHeight *= 2.0f;
    }
    m_levels.emplace_back(INFINITY, INFINITY, 1, 1);
    m_occupied.clear();
    m_count = 0;
    m_outside = 0;
}

bool CollisionGrid::isOutside(float x, float y) const {
    return !(x >= m_x && x < m_x + m_width && y >= m_y && y < m_y + m_height);
}

CollisionGrid::Key CollisionGrid::keyOf(const BoxEdges& edges) const {
    const int last = static_cast<int>(m_levels.size()) - 1;
    if (!isFinite(edges)) {
        return {last, 0, false, 0.0f, 0.0f};
    }
    const float x = edges.left;
    const float y = edges.top;
    // A negative size overlaps like a zero one: only through the corner.
    const float width = edges.right > x ? edges.right - x : 0.0f;
    const float height = edges.bottom > y ? edges.bottom - y : 0.0f;
    for (int index = 0; index < last; ++index) {
        const GridLevel& level = m_levels[static_cast<std::size_t>(index)];
        if (width <= level.getCellWidth() && height <= level.getCellHeight()) {
            const int cell = level.rowOf(y - m_y) * level.getColumns() + level.columnOf(x - m_x);
            return {index, cell, isOutside(x, y), width, height};
        }
    }
    return {last, 0, false, width, height};
}

void CollisionGrid::file(Object* object, const BoxEdges& edges, const Key& key) {
    Object::WorldPlace& place = object->m_place;
    place.gridLevel = key.level;
    place.gridCell = key.cell;
    GridLevel& level = m_levels[static_cast<std::size_t>(key.level)];
    place.gridSlot = level.add(key.cell, object, edges, key.width, key.height);
    if (level.getCount() == 1) {
        m_occupied.insert(
            std::lower_bound(m_occupied.begin(), m_occupied.end(), std::size_t(key.level)),
            std::size_t(key.level));
    }
    place.gridOutside = key.outside;
    ++m_count;
    if (key.outside) {
        ++m_outside;
    }
}

void CollisionGrid::unfile(Object* object) {
    Object::WorldPlace& place = object->m_place;
    GridLevel& level = m_levels[static_cast<std::size_t>(place.gridLevel)];
    if (Object* moved = level.removeAt(place.gridCell, place.gridSlot)) {
        moved->m_place.gridSlot = place.gridSlot;
    }
    if (level.getCount() == 0) {
        m_occupied.erase(std::find(m_occupied.begin(), m_occupied.end(),
                                   static_cast<std::size_t>(place.gridLevel)));
    }
    --m_count;
    if (place.gridOutside) {
        --m_outside;
    }
    place.gridLevel = -1;
    place.gridCell = -1;
    place.gridSlot = -1;
    place.gridOutside = false;
}

void CollisionGrid::insert(Object* object) {
    const BoxEdges edges = BoxEdges::of(getWorldBox(object));
    file(object, edges, keyOf(edges));
}

void CollisionGrid::remove(Object* object) {
    Object::WorldPlace& place = object->m_place;
    if (place.gridMoved >= 0) {
        m_moved[static_cast<std::size_t>(place.gridMoved)] = m_moved.back();
        m_moved[static_cast<std::size_t>(place.gridMoved)]->m_place.gridMoved = place.gridMoved;
        m_moved.pop_back();
        place.gridMoved = -1;
    }
    if (place.gridLevel >= 0) {
        unfile(object);
    }
}

void CollisionGrid::markMoved(Object* object) {
    Object::WorldPlace& place = object->m_place;
    if (place.gridLevel >= 0 && place.gridMoved < 0) {
        place.gridMoved = static_cast<int>(m_moved.size());
        m_moved.push_back(object);
    }
}

void CollisionGrid::refileMoved() {
    for (Object* object : m_moved) {
        object->m_place.gridMoved = -1;
        refile(object);
    }
    m_moved.clear();
}

void CollisionGrid::forgetMoved() {
    for (Object* object : m_moved) {
        object->m_place.gridMoved = -1;
    }
    m_moved.clear();
}

void CollisionGrid::refile(Object* object) {
    const BoxEdges edges = BoxEdges::of(getWorldBox(object));
    const Key key = keyOf(edges);
    Object::WorldPlace& place = object->m_place;
    if (key.level != place.gridLevel || key.cell != place.gridCell) {
        unfile(object);
        file(object, edges, key);
        return;
    }
    m_levels[static_cast<std::size_t>(place.gridLevel)].setEdges(place.gridCell, place.gridSlot,
                                                                 edges, key.width, key.height);
    if (key.outside != place.gridOutside) {
        m_outside += key.outside ? 1 : -1;
        place.gridOutside = key.outside;
    }
}

void CollisionGrid::clear() {
    forgetMoved();
    for (GridLevel& level : m_levels) {
        for (Object* object : level.drain()) {
            Object::WorldPlace& place = object->m_place;
            place.gridLevel = -1;
            place.gridCell = -1;
            place.gridSlot = -1;
            place.gridOutside = false;
        }
    }
    m_occupied.clear();
    m_count = 0;
    m_outside = 0;
    m_laidOutFor = 0;
    m_outsideAtLayout = 0;
    m_lastAtLayout = 0;
}

CollisionGrid::Span CollisionGrid::spanOf(const GridLevel& level, const BoxEdges& box) const {
    // A box filed on this level reaches at most its reach (and a rounding step) past its
    // corner, so the search starts that far left of and above the searched box; it ends at
    // the searched box's far edges, or at its corner when its size is negative.
    const float left = box.left - level.getReachX() * REACH_FACTOR;
    const float top = box.top - level.getReachY() * REACH_FACTOR;
    const float right = std::max(box.left, box.right);
    const float bottom = std::max(box.top, box.bottom);
    return {level.columnOf(left - m_x), level.columnOf(right - m_x), level.rowOf(top - m_y),
            level.rowOf(bottom - m_y)};
}

int CollisionGrid::findOverlaps(const Box& box, const Object* except, std::vector<Object*>& found) {
    refileMoved();
    const BoxEdges edges = BoxEdges::of(box);
    if (!isFinite(edges)) {
        return -1;
    }
    Span spans[MAX_LEVELS];
    long cells = 0;
    for (std::size_t index : m_occupied) {
        spans[index] = spanOf(m_levels[index], edges);
        cells += spans[index].cells();
    }
    if (cells > m_count + 16) {
        return -1;
    }
    std::size_t count = 0;
    for (std::size_t index : m_occupied) {
        const Span& span = spans[index];
        count = m_levels[index].findInCells(span.firstColumn, span.lastColumn, span.firstRow,
                                            span.lastRow, edges, except, found, count);
    }
    putInListOrder(found.data(), count);
    return static_cast<int>(count);
}

// Indices in the world's list, gaps and all, keep the list's order. A short list (the usual
// one) is ordered by counting, for each object, the objects that come before it: no branch
// on any comparison, whose outcomes are as good as random.
void CollisionGrid::putInListOrder(Object** objects, std::size_t count) {
    constexpr std::size_t SHORT = 16;
    if (count > SHORT) {
        std::sort(objects, objects + count, [](const Object* a, const Object* b) {
            return a->m_place.listIndex < b->m_place.listIndex;
        });
        return;
    }
    int indices[SHORT];
    for (std::size_t i = 0; i < count; ++i) {
        indices[i] = objects[i]->m_place.listIndex;
    }
    Object* ordered[SHORT];
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t rank = 0;
        for (std::size_t j = 0; j < count; ++j) {
            rank += indices[j] < indices[i] ? 1 : 0;
        }
        ordered[rank] = objects[i];
    }
    std::copy(ordered, ordered + count, objects);
}

bool CollisionGrid::wantsRebuild(int count) const {
    return count > 2 * m_laidOutFor + 16 || 4 * (m_outside - m_outsideAtLayout) > count + 16 ||
           4 * (m_levels.back().getCount() - m_lastAtLayout) > count + 16;
}

void CollisionGrid::rebuild(const std::vector<Object*>& objects) {
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<float> widths;
    std::vector<float> heights;
    for (const Object* object : objects) {
        const BoxEdges edges = BoxEdges::of(getWorldBox(object));
        if (isFinite(edges)) {
            xs.push_back(edges.left);
            ys.push_back(edges.top);
            widths.push_back(edges.right > edges.left ? edges.right - edges.left : 0.0f);
            heights.push_back(edges.bottom > edges.top ? edges.bottom - edges.top : 0.0f);
        }
    }
    forgetMoved();  // every object is filed afresh
    layOutFor(xs, ys, widths, heights);
    for (Object* object : objects) {
        const BoxEdges edges = BoxEdges::of(getWorldBox(object));
        file(object, edges, keyOf(edges));
    }
    m_laidOutFor = static_cast<int>(objects.size());
    m_outsideAtLayout = m_outside;
    m_lastAtLayout = m_levels.back().getCount();
}

void CollisionGrid::layOutFor(std::vector<float>& xs, std::vector<float>& ys,
                              std::vector<float>& widths, std::vector<float>& heights) {
    const std::size_t n = xs.size();
    if (n == 0) {
        layOut(0.0f, 0.0f, 128.0f, 64.0f, 4.0f, 4.0f);
        return;
    }
    // The area is where most corners lie; the few beyond it are filed in its edge cells.
    const Range across = spreadOf(xs);
    const Range down = spreadOf(ys);
    const double left = across.low;
    const double top = down.low;
    const double width = std::max(across.high - across.low, 1.0);
    const double height = std::max(down.high - down.low, 1.0);
    const double typicalWidth = valueAtRank(widths, n / 2);
    const double typicalHeight = valueAtRank(heights, n / 2);
    // The finest cells fit a typical box (with room for rounding) and hold about one
    // object each; there are at most about two of them per object.
    const double side = std::sqrt(width * height / static_cast<double>(n));
    double cellWidth = std::max({typicalWidth * 1.01, side, double{MIN_CELL_SIZE}});
    double cellHeight = std::max({typicalHeight * 1.01, side, double{MIN_CELL_SIZE}});
    const double cells = std::ceil(width / cellWidth) * std::ceil(height / cellHeight);
    const double most = 2.0 * static_cast<double>(n) + 16.0;
    if (cells > most) {
        const double scale = std::sqrt(cells / most);
        cellWidth *= scale;
        cellHeight *= scale;
    }
    const float fields[] = {static_cast<float>(left),      static_cast<float>(top),
                            static_cast<float>(width),     static_cast<float>(height),
                            static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    for (float field : fields) {
        if (!std::isfinite(field)) {
            layOut(0.0f, 0.0f, 128.0f, 64.0f, 4.0f, 4.0f);
            return;
        }
    }
    layOut(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

}  // namespace ov
