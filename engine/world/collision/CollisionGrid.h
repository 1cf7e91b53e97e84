// The broad phase of the world's collision search: a uniform grid of cells over the area
// where the objects are, which finds the few objects whose boxes may overlap a box without
// testing every object.
//
// Each object sits in exactly one cell, the one that holds its box's top-left corner, on
// the finest of several levels whose cells are at least as large as the box (each level's
// cells are twice the size of the one below). A search therefore looks, on every level,
// from as far left of and above the searched box as the largest box filed on that level
// reaches (at most a cell) to the searched box's far edges. The last level is a single
// cell for what fits no other: boxes larger than the area, boxes whose corner or far edge
// is not a finite number. Corners beyond the area are filed in the edge cells.
//
// The grid keeps a copy of each object's world box with its entry, so that a search reads
// no object. An object tells the world of every change of its position or box and is put
// on a list of moved objects, which a search refiles before it looks: an object that moves
// many times between two searches (or that no search follows) is refiled once at most.
// Every step of the filing (subtract, scale, truncate, clamp) only grows with its input,
// so any two boxes that overlap are filed and searched in cells that meet: the grid finds
// a superset of the overlaps, never fewer. The finds are tested with the world's own overlap
// test and put back in list order by their index in the list; a search box too large or not
// finite for the grid gets -1, and the world walks its list instead, which is the reference
// search. The layout (area, cell size) is chosen from the objects' corners and sizes, and
// chosen again at the start of an update when many more objects, or many beyond the area,
// have appeared.
//
// Why a grid and not sort-and-sweep: the search is not one batch over all pairs. Each
// mover's search must see every earlier mover where it has just moved, and handlers move,
// make and delete objects between two searches. A grid refiles one object in constant time
// and answers a search from the few cells around the box; sort-and-sweep would re-sort
// after every move and, along its one sorted axis, still meet every object in the box's
// band across the whole field (a third of the game's 36 rows for a ship-sized box).
//
// CollisionSearchTest holds the grid to the reference: seeded scenarios of every solidness
// and box shape, inside, on and far outside the boundary, with handlers that move, make,
// mark and delete objects, each run with both searches, must log the same events.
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
