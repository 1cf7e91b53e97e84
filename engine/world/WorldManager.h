// Owns every object: sends them events, moves them with collisions, tells them when they
// leave the world, keeps the view on a chosen object, draws them by layer, and deletes them
// at the safe points of a step. Its registry keeps the list of objects and the deletions;
// docs/internals/WorldManager.md tells how every walk stays safe while handlers make, mark
// and delete objects, and how the collision grid finds what a mover touches.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Box.h"
#include "engine/core/Manager.h"
#include "engine/core/Vector.h"
#include "engine/world/ObjectRegistry.h"

namespace ov {

class CollisionGrid;
class Event;
class Object;

/// How a moving object's collisions are found: through the grid, or by testing every
/// registered object. Both find the same objects in the same order.
enum class CollisionSearch { GRID, ALL_PAIRS };

class WorldManager : public Manager, private ObjectRegistry::Observer {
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
    int takeNextId() { return m_registry.takeNextId(); }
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
    const ObjectList& getAllObjects() const { return m_registry.list(); }
    /// Whether the object with this id is in the world: made after start-up (or in a world
    /// not yet started), and neither deleted nor dropped since. Ids are never given twice.
    bool hasObject(int id) const { return m_registry.isRegistered(id); }

    /// The objects (not INTANGIBLE) that `object` would overlap at `where`.
    ObjectList getCollisions(const Object* object, Vector where) const;
    /// Moves the object to `where`, with collision and out-of-world events and view
    /// following. -1 when a HARD-HARD collision (or the object's deletion) stops it.
    int moveObject(Object* object, Vector where);
    /// Called by an object whose position or box changed, so that the grid files it anew.
    void objectMoved(Object* object);
    /// The grid (the default) or every pair, the reference the grid is tested against.
    void setCollisionSearch(CollisionSearch search) { m_search = search; }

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
    using Entry = ObjectRegistry::Entry;
    using Snapshot = ObjectRegistry::Snapshot;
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
    void objectInserted(Object* object) override;
    void objectRemoved(Object* object) override;
    void objectsForgotten() override;
    void findCollisions(const Object* object, Vector where, Snapshot& hits) const;
    bool findThroughGrid(const Object* object, const Box& placed, Snapshot& hits) const;
    void movementPass();
    void followWithView(Vector where);

    // Every registered object; a search refiles the moved ones first.
    std::unique_ptr<CollisionGrid> m_grid;
    ObjectRegistry m_registry;
    CollisionSearch m_search = CollisionSearch::GRID;
    mutable std::vector<Object*> m_nearby;  // the grid's finds for one search, at its front
    std::deque<Snapshot> m_hitLists;
    std::size_t m_hitListsInUse = 0;
    Box m_boundary;
    Box m_view;
    Object* m_viewFollowing = nullptr;
};

}  // namespace ov
