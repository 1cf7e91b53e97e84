#include "engine/world/ObjectRegistry.h"

#include <algorithm>

#include "engine/core/LogManager.h"
#include "engine/world/Object.h"

namespace ov {

ObjectRegistry::Snapshot ObjectRegistry::snapshot(const ObjectList& list) const {
    Snapshot copy;
    copy.reserve(list.size());
    for (Object* object : list) {
        if (object != nullptr) {
            copy.push_back({object, object->getId(), isRegistered(object->getId())});
        }
    }
    return copy;
}

// An object taken out leaves a gap; the list closes them all at once, keeping its order,
// before anyone reads it next.
void ObjectRegistry::closeGaps() const {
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

void ObjectRegistry::insert(Object* object) {
    // An object is in the list once at most: its place there is one index.
    if (m_count >= MAX_OBJECTS || isRegistered(object->getId())) {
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
    m_observer.objectInserted(object);
}

int ObjectRegistry::markForDelete(Object* object) {
    if (object == nullptr || object->m_place.deletionIndex >= 0 || m_marks >= MAX_OBJECTS) {
        return -1;
    }
    object->m_place.deletionIndex = static_cast<int>(m_deletions.size());
    m_deletions.push_back(object);
    ++m_marks;
    return 0;
}

void ObjectRegistry::remove(Object* object) {
    Object::WorldPlace& place = object->m_place;
    if (place.listIndex >= 0) {
        m_observer.objectRemoved(object);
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
}

void ObjectRegistry::destroy(Object* object) {
    remove(object);
    if (!m_dropped.empty()) {  // one marked for deletion after start-up goes now, not twice
        m_dropped.erase(std::remove(m_dropped.begin(), m_dropped.end(), object), m_dropped.end());
    }
    delete object;
}

void ObjectRegistry::deleteMarked() {
    for (const Entry& entry : snapshot(m_deletions)) {
        if (!isGone(entry)) {
            destroy(entry.object);
        }
    }
    // Marks made by destructors during the pass are dropped with the list.
    dropMarks();
}

void ObjectRegistry::deleteOfType(const std::string& type) {
    for (const Entry& entry : snapshot()) {
        if (!isGone(entry) && entry.object->getType() == type) {
            destroy(entry.object);
        }
    }
}

void ObjectRegistry::deleteAll() {
    // Destructors may make objects (a ship's wreck makes its explosions); those are
    // deleted in the next round, so nothing outlives the world. A destructor that always
    // makes another object would never let the world empty: after a bounded number of
    // rounds the rest is left undeleted (deleting it would only make more).
    deleteDropped();
    for (int round = 0; m_count > 0 || m_marks > 0; ++round) {
        if (round == MAX_DELETION_ROUNDS) {
            abandon(round);
            return;
        }
        for (const Entry& entry : snapshot()) {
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

void ObjectRegistry::abandon(int rounds) {
    LogManager::getInstance().writeLog(
        LOG_ERROR,
        "ERROR: Objects were still being made after %d rounds of deletion; %d left undeleted.",
        rounds, m_count + m_marks);
    forget();
}

// The objects leave the list but are kept to delete at the end: the game may still hold a
// pointer to one (made, then started), and deleting them here would leave it dangling,
// while at shut-down every object goes anyway.
int ObjectRegistry::dropAll() {
    const ObjectList earlier = list();
    forget();
    m_dropped.insert(m_dropped.end(), earlier.begin(), earlier.end());
    return static_cast<int>(earlier.size());
}

void ObjectRegistry::deleteDropped() {
    const ObjectList dropped = std::move(m_dropped);
    m_dropped.clear();
    for (Object* object : dropped) {
        remove(object);  // a mark made after they were dropped
        delete object;
    }
}

// The objects stay alive, but the list no longer knows them (nor they their places).
void ObjectRegistry::forget() {
    for (Object* object : m_objects) {
        if (object != nullptr) {
            object->m_place.listIndex = -1;
        }
    }
    m_objects.clear();
    m_gaps = 0;
    m_count = 0;
    m_observer.objectsForgotten();
    dropMarks();
    std::fill(m_registered.begin(), m_registered.end(), 0);
    ++m_removals;
}

void ObjectRegistry::dropMarks() {
    for (Object* object : m_deletions) {
        if (object != nullptr) {
            object->m_place.deletionIndex = -1;
        }
    }
    m_deletions.clear();
    m_marks = 0;
}

ObjectList ObjectRegistry::ofType(const std::string& type) const {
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

}  // namespace ov
