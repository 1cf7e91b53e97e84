// The broad phase of the world's collision search: a grid of cells over the area where the
// objects are, on several levels of cell size, which finds the few objects whose boxes may
// overlap a box without testing every object. docs/internals/CollisionGrid.md has its
// design and why it is a grid.
#pragma once

#include <vector>

#include "engine/core/Box.h"
#include "engine/world/collision/GridLevel.h"

namespace ov {

class Object;

class CollisionGrid {
public:
    CollisionGrid();

    /// Files a registered object by its world box.
    void insert(Object* object);
    /// Takes the object out of the grid; nothing happens if it is not in it.
    void remove(Object* object);
    /// Notes that the object's position or box changed; it is refiled before the next search.
    void markMoved(Object* object);
    /// Takes every object out (they are not told), keeping the layout until the next rebuild.
    void clear();

    /// Writes to the front of `found`, in the world's list order, every filed object but
    /// `except` whose world box overlaps `box` (boxIntersectsBox with `box` first), and
    /// returns how many;
    /// `found` grows as needed and is never shrunk. -1 when the box is too large or not
    /// finite for the grid to help: test every object then.
    int findOverlaps(const Box& box, const Object* except, std::vector<Object*>& found);

    /// True when the objects have outgrown the layout: many more of them than it was made
    /// for, or many beyond its area or in its last level.
    bool wantsRebuild(int count) const;
    /// Lays the grid out anew for `objects` (every registered object) and refiles them.
    void rebuild(const std::vector<Object*>& objects);

private:
    struct Key {
        int level;
        int cell;
        bool outside;
        float width;  // the box's extent, negative sizes counted as zero
        float height;
    };
    struct Span {
        int firstColumn;
        int lastColumn;
        int firstRow;
        int lastRow;
        long cells() const {
            return static_cast<long>(lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
        }
    };

    void layOut(float x, float y, float width, float height, float cellWidth, float cellHeight);
    void layOutFor(std::vector<float>& xs, std::vector<float>& ys, std::vector<float>& widths,
                   std::vector<float>& heights);
    Key keyOf(const BoxEdges& edges) const;
    bool isOutside(float x, float y) const;
    void file(Object* object, const BoxEdges& edges, const Key& key);
    void unfile(Object* object);
    void refile(Object* object);
    void refileMoved();
    void forgetMoved();
    Span spanOf(const GridLevel& level, const BoxEdges& box) const;
    static void putInListOrder(Object** objects, std::size_t count);

    std::vector<GridLevel> m_levels;      // the last one is a single cell that takes everything
    std::vector<Object*> m_moved;         // filed objects whose entry's box may be out of date
    std::vector<std::size_t> m_occupied;  // the levels holding any entry, in order
    float m_x = 0.0f;                     // the area the cells cover
    float m_y = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    int m_count = 0;
    int m_outside = 0;          // filed objects whose corner lies beyond the area
    int m_laidOutFor = 0;       // how many objects the layout was made for
    int m_outsideAtLayout = 0;  // beyond the area, and in the last level, when laid out
    int m_lastAtLayout = 0;
};

}  // namespace ov
