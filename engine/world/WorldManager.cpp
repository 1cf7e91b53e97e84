/*
 * Runs the world's step: an update deletes the marked objects and then moves the rest, and a draw
 * paints them layer by layer. The registry holds the objects and reports each change back through
 * the object... callbacks, which keep the collision grid and the followed object in line with the
 * list. A move searches the grid, or the whole list where the grid declines, tells both sides of
 * each hit, and only then sets the position. Handlers may delete objects at nearly every step, so
 * walks hold entries and ask the registry whether an entry is gone before they use its pointer.
 */
#include "engine/world/WorldManager.h"

#include <algorithm>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/Object.h"
#include "engine/world/ViewObject.h"
#include "engine/world/collision/CollisionGrid.h"

namespace ov {

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

WorldManager::WorldManager() : m_grid(std::make_unique<CollisionGrid>()), m_registry(*this) {
    setType("WorldManager");
    // Objects' destructors log, play sounds and set colours: those managers must outlive
    // this one, so they are made first.
    LogManager::getInstance();
    DisplayManager::getInstance();
    ResourceManager::getInstance();
}

WorldManager::~WorldManager() {
    // The body runs before the members are destroyed, so the grid is still there for the
    // callbacks.
    deleteAllObjects();
}

int WorldManager::startUp() {
    // The world forgets what was made before start-up, as it always has.
    const int dropped = m_registry.dropAll();
    if (dropped > 0) {
        LogManager::getInstance().writeLog(
            LOG_ERROR,
            "WARNING: WorldManager dropped %d object(s) made before its start-up; they get no "
            "events and are never drawn.",
            dropped);
    }
    Manager::startUp();
    LogManager::getInstance().writeLog(LOG_INFO, "WorldManager started up!");
    return 0;
}

void WorldManager::shutDown() {
    LogManager::getInstance().writeLog(LOG_INFO, "Shutting down WorldManager...");
    deleteAllObjects();
    Manager::shutDown();
}

void WorldManager::insertObject(Object* object) {
    m_registry.insert(object);
}

void WorldManager::objectInserted(Object* object) {
    m_grid->insert(object);
}

void WorldManager::objectRemoved(Object* object) {
    m_grid->remove(object);
    // A pointer left here would dangle, and a new object at the same address would be followed by
    // mistake.
    if (m_viewFollowing == object) {
        m_viewFollowing = nullptr;
    }
}

void WorldManager::objectsForgotten() {
    m_grid->clear();
    m_viewFollowing = nullptr;
}

void WorldManager::objectMoved(Object* object) {
    m_grid->markMoved(object);
}

int WorldManager::markForDelete(Object* object) {
    return m_registry.markForDelete(object);
}

void WorldManager::deleteObjectsOfType(const std::string& type) {
    m_registry.deleteOfType(type);
}

void WorldManager::deleteAllObjects() {
    m_registry.deleteAll();
}

ObjectList WorldManager::objectsOfType(const std::string& type) const {
    return m_registry.ofType(type);
}

void WorldManager::setViewFollowing(Object* object) {
    const ObjectList& list = m_registry.list();
    // The search compares pointers only, so an unregistered object is never dereferenced. Null or
    // an unknown object leaves the current choice as it is.
    if (object != nullptr && std::find(list.begin(), list.end(), object) != list.end()) {
        m_viewFollowing = object;
    }
}

ObjectList WorldManager::getCollisions(const Object* object, Vector where) const {
    Snapshot hits;
    findCollisions(object, where, hits);
    ObjectList found;
    found.reserve(hits.size());
    for (const Entry& hit : hits) {
        found.push_back(hit.object);
    }
    return found;
}

void WorldManager::findCollisions(const Object* object, Vector where, Snapshot& hits) const {
    const Box placed = getWorldBox(object, where);
    // When the grid declines, it has not touched the hits, so the walk below starts from the list
    // as the caller passed it, which must be empty.
    if (m_search == CollisionSearch::GRID && findThroughGrid(object, placed, hits)) {
        return;
    }
    // Every registered object in list order: the reference, and the way for a box too large
    // or not finite for the grid.
    for (Object* other : m_registry.list()) {
        if (other == object || other->getSolidness() == INTANGIBLE) {
            continue;
        }
        if (boxIntersectsBox(placed, getWorldBox(other))) {
            if (static_cast<int>(hits.size()) >= MAX_OBJECTS) {
                break;
            }
            hits.push_back({other, other->getId(), true});
        }
    }
}

bool WorldManager::findThroughGrid(const Object* object, const Box& placed, Snapshot& hits) const {
    // The vector may be longer than the result: only its first `found` elements belong to this
    // search. A negative count means that the grid declined.
    const int found = m_grid->findOverlaps(placed, object, m_nearby);
    if (found < 0) {
        return false;
    }
    hits.resize(static_cast<std::size_t>(found));
    std::size_t kept = 0;
    for (int i = 0; i < found; ++i) {
        Object* other = m_nearby[static_cast<std::size_t>(i)];
        // Each find is written at `kept`, which advances only if the find is not INTANGIBLE, so
        // the next one overwrites a rejected entry. With A, B and C found and B intangible, C
        // lands on B's slot 1 and the list is cut to 2.
        hits[kept] = {other, other->getId(), true};
        kept += other->getSolidness() != INTANGIBLE ? 1 : 0;
    }
    hits.resize(kept);
    if (static_cast<int>(hits.size()) > MAX_OBJECTS) {
        hits.resize(MAX_OBJECTS);
    }
    return true;
}

// Takes the first list not in use, or adds one when moves nest deeper than before. Adding at the
// end of a deque leaves references to its elements valid, so the outer moves keep their lists.
// Lists must be released in the reverse order of their taking, as scoped objects are.
WorldManager::HitList::HitList(WorldManager& world)
    : m_world(world),
      m_entries(world.m_hitListsInUse < world.m_hitLists.size()
                    ? world.m_hitLists[world.m_hitListsInUse]
                    : world.m_hitLists.emplace_back()) {
    ++m_world.m_hitListsInUse;
}

WorldManager::HitList::~HitList() {
    // Clearing keeps the vector's capacity for the next move at this level.
    m_entries.clear();
    --m_world.m_hitListsInUse;
}

int WorldManager::moveObject(Object* object, Vector where) {
    const Box before = getWorldBox(object);
    if (object->isSolid()) {
        // The mover may be an object that the list refused or dropped, so its registration is
        // looked up; hits come from registered objects and are entered as true.
        const Entry mover{object, object->getId(), m_registry.isRegistered(object->getId())};
        HitList hits(*this);
        findCollisions(object, where, hits.entries());
        // Until a handler takes an object out of the list, none of these can have gone.
        const long removals = m_registry.removals();
        const auto gone = [this, removals](const Entry& entry) {
            return m_registry.removals() != removals && m_registry.isGone(entry);
        };
        bool allowed = true;
        // One event for all the hits, each told with itself as the second object and the
        // side of it the move met.
        EventCollision collision(object, nullptr, where);
        const Box placed = getWorldBox(object, where);
        for (const Entry& hit : hits.entries()) {
            if (gone(hit)) {
                continue;
            }
            collision.setObject2(hit.object);
            // The hit's box is read now and not during the search, because an earlier handler may
            // have moved it.
            collision.setSide(collisionSide(before, placed, getWorldBox(hit.object)));
            object->handleEvent(&collision);
            // Checked after each handler and before the mover is touched again; a deleted mover
            // ends the move at once.
            if (gone(mover)) {
                return -1;
            }
            if (gone(hit)) {
                continue;
            }
            hit.object->handleEvent(&collision);
            if (gone(mover)) {
                return -1;
            }
            // Solidness is read after both handlers, so one that makes either object other than
            // HARD lets the move pass. A blocked move still goes on to tell the remaining hits.
            if (!gone(hit) && object->getSolidness() == HARD &&
                hit.object->getSolidness() == HARD) {
                allowed = false;
            }
        }
        if (!allowed) {
            return -1;
        }
    }
    object->setPosition(where);
    if (object == m_viewFollowing) {
        followWithView(where);
    }
    // Only the step that crosses the boundary sends the event: an object that was already outside
    // gets none. The handler may delete the object, so nothing uses it afterwards.
    if (boxIntersectsBox(before, m_boundary) &&
        !boxIntersectsBox(getWorldBox(object), m_boundary)) {
        EventOut out;
        object->handleEvent(&out);
    }
    return 0;
}

void WorldManager::followWithView(Vector where) {
    // Clamped to 0 and to the boundary's extent (not its corner).
    float x = where.getX() - m_view.getHorizontal() / 2.0f;
    if (x < 0.0f) {
        x = 0.0f;
    }
    // With a view 80 wide and a boundary 200 wide, a target at 190 gives 150, and since 150 + 80
    // exceeds 200, x becomes 120. This clamp comes last, so it wins over the one to 0.
    if (x + m_view.getHorizontal() > m_boundary.getHorizontal()) {
        x = m_boundary.getHorizontal() - m_view.getHorizontal();
    }
    float y = where.getY() - m_view.getVertical() / 2.0f;
    if (y < 0.0f) {
        y = 0.0f;
    }
    if (y + m_view.getVertical() > m_boundary.getVertical()) {
        y = m_boundary.getVertical() - m_view.getVertical();
    }
    Box view = m_view;
    view.setCorner(Vector(x, y));
    setView(view);
}

void WorldManager::setView(Box view) {
    m_view = view;
    DisplayManager::getInstance().setViewCorner(view.getCorner());
}

int WorldManager::onEvent(const Event* event) {
    // Handlers may change the list during the walk. Objects they make do not get this event, and
    // those deleted meanwhile are skipped but still counted in the result.
    const Snapshot copy = m_registry.snapshot();
    for (const Entry& entry : copy) {
        if (!m_registry.isGone(entry)) {
            entry.object->handleEvent(event);
        }
    }
    return static_cast<int>(copy.size());
}

void WorldManager::update() {
    // Deleting first means that a marked object does not move again; one marked during the
    // movement pass stays until the next update.
    m_registry.deleteMarked();
    movementPass();
}

void WorldManager::movementPass() {
    // Done before the first move, while no search of this pass is using the grid.
    if (m_grid->wantsRebuild(m_registry.count())) {
        m_grid->rebuild(m_registry.list());
    }
    // Read afresh at every step: a handler may have made objects or deleted some.
    for (std::size_t i = 0; i < m_registry.list().size(); ++i) {
        Object* object = m_registry.list()[i];
        const Vector where = object->predictPosition();
        // An object that stays put is skipped unless it asks for collisions when still; then it is
        // moved to its own position, which runs the search and the events.
        if (where == object->getPosition() && !object->getCollideWhenStill()) {
            continue;
        }
        moveObject(object, where);
    }
}

void WorldManager::draw() {
    LogManager& log = LogManager::getInstance();
    // The per-object lines are level 4; decide once per frame so that a normal run does not
    // copy a type name for every object of every layer.
    const bool detail = log.getLogLevel() >= LOG_DETAIL;
    const Snapshot copy = m_registry.snapshot();
    // Layers go upwards, so a higher altitude is painted later, over the lower ones.
    for (int layer = 0; layer <= MAX_ALTITUDE; ++layer) {
        for (const Entry& entry : copy) {
            // Asked again in every layer, because a draw call in an earlier one may have deleted
            // the object.
            if (m_registry.isGone(entry)) {
                continue;
            }
            Object* object = entry.object;
            // A ViewObject skips the view test because its position is relative to the view's
            // corner, so its world box says nothing about whether it shows.
            const bool visible =
                object->getAltitude() == layer && (boxIntersectsBox(getWorldBox(object), m_view) ||
                                                   dynamic_cast<ViewObject*>(object) != nullptr);
            if (visible) {
                object->draw();
            }
            if (detail) {
                log.writeLog(LOG_DETAIL, visible ? "Drawing %s (id %d)" : "Skipped %s (id %d)",
                             object->getType().c_str(), object->getId());
            }
        }
        log.writeLog(LOG_DETAIL, "Objects checked for layer %d: %d", layer,
                     static_cast<int>(copy.size()));
    }
}

}  // namespace ov
