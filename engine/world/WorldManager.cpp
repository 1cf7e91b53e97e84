#include "engine/world/WorldManager.h"

#include <algorithm>

#include "engine/core/Events.h"
#include "engine/core/LogManager.h"
#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/world/Object.h"
#include "engine/world/ViewObject.h"

namespace ov {

WorldManager& WorldManager::getInstance() {
    static WorldManager instance;
    return instance;
}

WorldManager::WorldManager() {
    setType("WorldManager");
    // Objects' destructors log, play sounds and set colours: those managers must outlive
    // this one, so they are made first.
    LogManager::getInstance();
    DisplayManager::getInstance();
    ResourceManager::getInstance();
}

WorldManager::~WorldManager() {
    deleteAllObjects();
}

int WorldManager::startUp() {
    const int dropped = dropEarlierObjects();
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

bool WorldManager::isRegistered(const Object* object) const {
    const auto id = static_cast<std::size_t>(object->getId());
    return id < m_registered.size() && m_registered[id] != 0;
}

bool WorldManager::isGone(const Entry& entry) const {
    const auto id = static_cast<std::size_t>(entry.id);
    return entry.registered && !(id < m_registered.size() && m_registered[id] != 0);
}

WorldManager::Snapshot WorldManager::snapshot(const ObjectList& list) const {
    Snapshot copy;
    copy.reserve(list.size());
    for (Object* object : list) {
        if (object != nullptr) {
            copy.push_back({object, object->getId(), isRegistered(object)});
        }
    }
    return copy;
}

const ObjectList& WorldManager::list() const {
    if (m_gaps > 0) {
        std::size_t kept = 0;
        for (Object* object : m_objects) {
            if (object != nullptr) {
                object->m_place.listIndex = static_cast<int>(kept);
                m_objects[kept++] = object;
            }
        }
        m_objects.resize(kept);
        m_gaps = 0;
    }
    return m_objects;
}

const ObjectList& WorldManager::getAllObjects() const {
    return list();
}

void WorldManager::insertObject(Object* object) {
    // An object is in the list once at most: its place there is one index.
    if (m_count >= MAX_OBJECTS || isRegistered(object)) {
        return;
    }
    object->m_place.listIndex = static_cast<int>(m_objects.size());
    m_objects.push_back(object);
    ++m_count;
    const auto id = static_cast<std::size_t>(object->getId());
    if (id >= m_registered.size()) {
        m_registered.resize(id + 1, 0);
    }
    m_registered[id] = 1;
    m_grid.insert(object);
}

void WorldManager::objectMoved(Object* object) {
    m_grid.markMoved(object);
}

int WorldManager::markForDelete(Object* object) {
    if (object == nullptr || object->m_place.deletionIndex >= 0 || m_marks >= MAX_OBJECTS) {
        return -1;
    }
    object->m_place.deletionIndex = static_cast<int>(m_deletions.size());
    m_deletions.push_back(object);
    ++m_marks;
    return 0;
}

void WorldManager::removeObject(Object* object) {
    Object::WorldPlace& place = object->m_place;
    if (place.listIndex >= 0) {
        m_grid.remove(object);
        m_objects[static_cast<std::size_t>(place.listIndex)] = nullptr;
        ++m_gaps;
        --m_count;
        place.listIndex = -1;
        m_registered[static_cast<std::size_t>(object->getId())] = 0;
        ++m_removals;
    }
    if (place.deletionIndex >= 0) {
        m_deletions[static_cast<std::size_t>(place.deletionIndex)] = nullptr;
        --m_marks;
        place.deletionIndex = -1;
    }
    if (m_viewFollowing == object) {
        m_viewFollowing = nullptr;
    }
}

void WorldManager::destroy(Object* object) {
    removeObject(object);
    if (!m_dropped.empty()) {  // one marked for deletion after start-up goes now, not twice
        m_dropped.erase(std::remove(m_dropped.begin(), m_dropped.end(), object), m_dropped.end());
    }
    delete object;
}

void WorldManager::deleteObjectsOfType(const std::string& type) {
    for (const Entry& entry : snapshot(list())) {
        if (!isGone(entry) && entry.object->getType() == type) {
            destroy(entry.object);
        }
    }
}

void WorldManager::deleteAllObjects() {
    // Destructors may make objects (a ship's wreck makes its explosions); those are
    // deleted in the next round, so nothing outlives the world. A destructor that always
    // makes another object would never let the world empty: after a bounded number of
    // rounds the rest is left undeleted (deleting it would only make more).
    deleteDroppedObjects();
    for (int round = 0; m_count > 0 || m_marks > 0; ++round) {
        if (round == MAX_DELETION_ROUNDS) {
            abandonObjects(round);
            return;
        }
        for (const Entry& entry : snapshot(list())) {
            if (!isGone(entry)) {
                destroy(entry.object);
            }
        }
        // Marked objects that never made it into the list (it was full) are ours too.
        for (const Entry& entry : snapshot(m_deletions)) {
            if (!isGone(entry)) {
                destroy(entry.object);
            }
        }
    }
    // What the last round's destructors marked and then deleted leaves only gaps.
    list();
    dropMarks();
}

void WorldManager::abandonObjects(int rounds) {
    LogManager::getInstance().writeLog(
        LOG_ERROR,
        "ERROR: Objects were still being made after %d rounds of deletion; %d left undeleted.",
        rounds, m_count + m_marks);
    forgetObjects();
}

// The world forgets what was made before start-up, as it always has, but keeps the objects
// to delete at the end: the game may still hold a pointer to one (made, then started), and
// deleting them here would leave it dangling, while at shut-down every object goes anyway.
int WorldManager::dropEarlierObjects() {
    const ObjectList earlier = list();
    forgetObjects();
    m_dropped.insert(m_dropped.end(), earlier.begin(), earlier.end());
    return static_cast<int>(earlier.size());
}

void WorldManager::deleteDroppedObjects() {
    const ObjectList dropped = std::move(m_dropped);
    m_dropped.clear();
    for (Object* object : dropped) {
        removeObject(object);  // a mark made after start-up
        delete object;
    }
}

// The objects stay alive, but the world no longer knows them (nor they their places).
void WorldManager::forgetObjects() {
    for (Object* object : m_objects) {
        if (object != nullptr) {
            object->m_place.listIndex = -1;
        }
    }
    m_objects.clear();
    m_gaps = 0;
    m_count = 0;
    m_grid.clear();
    dropMarks();
    std::fill(m_registered.begin(), m_registered.end(), 0);
    ++m_removals;
    m_viewFollowing = nullptr;
}

void WorldManager::dropMarks() {
    for (Object* object : m_deletions) {
        if (object != nullptr) {
            object->m_place.deletionIndex = -1;
        }
    }
    m_deletions.clear();
    m_marks = 0;
}

ObjectList WorldManager::objectsOfType(const std::string& type) const {
    ObjectList found;
    for (Object* object : list()) {
        if (static_cast<int>(found.size()) >= MAX_OBJECTS) {
            break;
        }
        if (object->getType() == type) {
            found.push_back(object);
        }
    }
    return found;
}

void WorldManager::setViewFollowing(Object* object) {
    if (object != nullptr && std::find(list().begin(), list().end(), object) != list().end()) {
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
    if (m_search == CollisionSearch::GRID && findThroughGrid(object, placed, hits)) {
        return;
    }
    // Every registered object in list order: the reference, and the way for a box too large
    // or not finite for the grid.
    for (Object* other : list()) {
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
    const int found = m_grid.findOverlaps(placed, object, m_nearby);
    if (found < 0) {
        return false;
    }
    hits.resize(static_cast<std::size_t>(found));
    std::size_t kept = 0;
    for (int i = 0; i < found; ++i) {
        Object* other = m_nearby[static_cast<std::size_t>(i)];
        hits[kept] = {other, other->getId(), true};
        kept += other->getSolidness() != INTANGIBLE ? 1 : 0;
    }
    hits.resize(kept);
    if (static_cast<int>(hits.size()) > MAX_OBJECTS) {
        hits.resize(MAX_OBJECTS);
    }
    return true;
}

WorldManager::HitList::HitList(WorldManager& world)
    : m_world(world),
      m_entries(world.m_hitListsInUse < world.m_hitLists.size()
                    ? world.m_hitLists[world.m_hitListsInUse]
                    : world.m_hitLists.emplace_back()) {
    ++m_world.m_hitListsInUse;
}

WorldManager::HitList::~HitList() {
    m_entries.clear();
    --m_world.m_hitListsInUse;
}

int WorldManager::moveObject(Object* object, Vector where) {
    const Box before = getWorldBox(object);
    if (object->isSolid()) {
        const Entry mover{object, object->getId(), isRegistered(object)};
        HitList hits(*this);
        findCollisions(object, where, hits.entries());
        // Until a handler takes an object out of the list, none of these can have gone.
        const long removals = m_removals;
        const auto gone = [this, removals](const Entry& entry) {
            return m_removals != removals && isGone(entry);
        };
        bool allowed = true;
        // One event for all the hits, each told with itself as the second object.
        EventCollision collision(object, nullptr, where);
        for (const Entry& hit : hits.entries()) {
            if (gone(hit)) {
                continue;
            }
            collision.setObject2(hit.object);
            object->handleEvent(&collision);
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
    const Snapshot copy = snapshot(list());
    for (const Entry& entry : copy) {
        if (!isGone(entry)) {
            entry.object->handleEvent(event);
        }
    }
    return static_cast<int>(copy.size());
}

void WorldManager::update() {
    deletionPass();
    movementPass();
}

void WorldManager::deletionPass() {
    for (const Entry& entry : snapshot(m_deletions)) {
        if (!isGone(entry)) {
            destroy(entry.object);
        }
    }
    // Marks made by destructors during the pass are dropped with the list.
    dropMarks();
}

void WorldManager::movementPass() {
    if (m_grid.wantsRebuild(m_count)) {
        m_grid.rebuild(list());
    }
    // Read afresh at every step: a handler may have made objects or deleted some.
    for (std::size_t i = 0; i < list().size(); ++i) {
        Object* object = m_objects[i];
        const Vector where = object->predictPosition();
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
    const Snapshot copy = snapshot(list());
    for (int layer = 0; layer <= MAX_ALTITUDE; ++layer) {
        for (const Entry& entry : copy) {
            if (isGone(entry)) {
                continue;
            }
            Object* object = entry.object;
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
