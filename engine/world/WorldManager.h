// Owns every object: sends them events, moves them with collisions, tells them when they
// leave the world, keeps the view on a chosen object, draws them by layer, and deletes
// them at the safe points of a step.
//
// Handlers and destructors may make, mark and delete objects while the world walks its
// list. Every walk therefore goes over a snapshot of (object, id) pairs and skips an entry
// whose id is no longer registered: nothing is handed an event, moved or deleted after it
// was deleted, even when a new object has been given the old one's address.
//
// Each object knows its index in the object list and in the deletion list, so marking,
// the check for a second mark and taking an object out cost the same however many objects
// there are. An object taken out leaves a gap; the list closes its gaps, keeping its
// order, before anyone reads it next, so a deletion pass of many objects closes them once.
//
// A moving object's collisions are found through a grid of cells (CollisionGrid) that
// yields the few objects near the box, which are then put in list order: the same objects,
// in the same order, as testing every registered object, which stays available as the
// reference (CollisionSearch::ALL_PAIRS).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Box.h"
#include "engine/core/Manager.h"
#include "engine/core/Vector.h"
#include "engine/world/collision/CollisionGrid.h"

namespace ov {

class Event;
class Object;

constexpr int MAX_OBJECTS = 5000;
/// Rounds of deleteAllObjects (each deleting what the last one's destructors made) before
/// it gives up on a world that never empties.
constexpr int MAX_DELETION_ROUNDS = 100;

using ObjectList = std::vector<Object*>;

/// How a moving object's collisions are found: through the grid, or by testing every
/// registered object. Both find the same objects in the same order.
enum class CollisionSearch { GRID, ALL_PAIRS };

class WorldManager : public Manager {
public:
    static WorldManager& getInstance();
    ~WorldManager() override;

    /// Drops any objects made before start-up, with one warning: they get no events and
    /// are never drawn, but stay alive until shut-down deletes them. Always 0.
    int startUp() override;
    /// Deletes every object, those dropped at start-up too.
    void shutDown() override;

    /// Called by every object's constructor; refused silently once MAX_OBJECTS are held
    /// (and for an object already in the list).
    void insertObject(Object* object);
    /// The id for the next object made.
    int takeNextId() { return m_nextId++; }
    /// Deletes the object at the next update. -1 if it is null, already marked or the list
    /// is full.
    int markForDelete(Object* object);
    /// Deletes at once every object whose type equals `type`.
    void deleteObjectsOfType(const std::string& type);
    /// Deletes every object (those dropped at start-up too), also those that destructors
    /// make meanwhile; after MAX_DELETION_ROUNDS rounds it logs an error and leaves the
    /// rest undeleted.
    void deleteAllObjects();
    /// The registered objects of a type, in list order.
    ObjectList objectsOfType(const std::string& type) const;
    /// Every registered object, in list order.
    const ObjectList& getAllObjects() const;

    /// The objects (not INTANGIBLE) that `object` would overlap at `where`.
    ObjectList getCollisions(const Object* object, Vector where) const;
    /// Moves the object to `where`, with collision and out-of-world events and view
    /// following. -1 when a HARD-HARD collision (or the object's deletion) stops it.
    int moveObject(Object* object, Vector where);
    /// Called by an object whose position or box changed, so that the grid files it anew.
    void objectMoved(Object* object);
    /// The grid (the default) or every pair, the reference the grid is tested against.
    void setCollisionSearch(CollisionSearch search) { m_search = search; }
    CollisionSearch getCollisionSearch() const { return m_search; }

    /// Hands the event to every object; returns how many were in the list.
    int onEvent(const Event* event);
    /// The deletion pass, then the movement pass.
    void update();
    /// Draws layer 0 to MAX_ALTITUDE, each in list order.
    void draw();

    Box getBoundary() const { return m_boundary; }
    void setBoundary(Box boundary) { m_boundary = boundary; }
    Box getView() const { return m_view; }
    /// Also hands the view's corner to the display, which draws world positions from it.
    void setView(Box view);
    /// Follows `object` from its next move, if it is registered; anything else is ignored.
    void setViewFollowing(Object* object);
    Object* getViewFollowing() const { return m_viewFollowing; }

private:
    struct Entry {
        Object* object;
        int id;
        bool registered;  // in the list when the snapshot was taken
    };
    using Snapshot = std::vector<Entry>;
    // A moving object's hit list, one per level of nesting (a collision handler may move
    // objects itself), kept from move to move so that moving allocates nothing.
    class HitList {
    public:
        explicit HitList(WorldManager& world);
        ~HitList();
        HitList(const HitList&) = delete;
        HitList& operator=(const HitList&) = delete;
        Snapshot& entries() { return m_entries; }

    private:
        WorldManager& m_world;
        Snapshot& m_entries;
    };

    WorldManager();
    bool isGone(const Entry& entry) const;
    bool isRegistered(const Object* object) const;
    Snapshot snapshot(const ObjectList& list) const;
    const ObjectList& list() const;
    void findCollisions(const Object* object, Vector where, Snapshot& hits) const;
    bool findThroughGrid(const Object* object, const Box& placed, Snapshot& hits) const;
    void removeObject(Object* object);
    void destroy(Object* object);
    void deletionPass();
    void dropMarks();
    void forgetObjects();
    int dropEarlierObjects();
    void deleteDroppedObjects();
    void abandonObjects(int rounds);
    void movementPass();
    void followWithView(Vector where);

    // In list order; a deleted object leaves a null here until the list is next read.
    mutable ObjectList m_objects;
    mutable int m_gaps = 0;
    int m_count = 0;         // registered objects
    ObjectList m_deletions;  // in marking order; null where a marked object went early
    ObjectList m_dropped;    // made before start-up: unknown to the world, deleted at the end
    int m_marks = 0;
    std::vector<char> m_registered;  // by id: the object is in m_objects
    long m_removals = 0;             // objects taken out of m_objects so far
    mutable CollisionGrid m_grid;    // every registered object; a search refiles moved ones
    CollisionSearch m_search = CollisionSearch::GRID;
    mutable std::vector<Object*> m_nearby;  // the grid's finds for one search, at its front
    std::deque<Snapshot> m_hitLists;
    std::size_t m_hitListsInUse = 0;
    int m_nextId = 0;
    Box m_boundary;
    Box m_view;
    Object* m_viewFollowing = nullptr;
};

}  // namespace ov
