// The world's objects as a list: which are registered and in what order, which are marked
// for deletion, and the deletions themselves, whose destructors may make, mark and delete
// objects meanwhile. docs/internals/WorldManager.md tells how the list stays cheap and safe.
#pragma once

#include <string>
#include <vector>

namespace ov {

class Object;

constexpr int MAX_OBJECTS = 5000;
/// Rounds of deleteAll (each deleting what the last one's destructors made) before it gives
/// up on a world that never empties.
constexpr int MAX_DELETION_ROUNDS = 100;

using ObjectList = std::vector<Object*>;

class ObjectRegistry {
public:
    /// What keeps more of the objects than the list does (the world's collision grid and
    /// view): told of every object that comes into the list or leaves it.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void objectInserted(Object* object) = 0;
        /// Before the object is deleted, or dropped from the list.
        virtual void objectRemoved(Object* object) = 0;
        /// Every object left the list at once.
        virtual void objectsForgotten() = 0;
    };

    /// An object as a walk over the list found it: its id tells later whether it is gone.
    struct Entry {
        Object* object;
        int id;
        bool registered;  // in the list when the snapshot was taken
    };
    using Snapshot = std::vector<Entry>;

    explicit ObjectRegistry(Observer& observer) : m_observer(observer) {}
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    /// The id for the next object made; ids are never given twice.
    int takeNextId() { return m_nextId++; }
    /// Puts the object at the end of the list; refused silently once MAX_OBJECTS are held
    /// (and for an object already in it).
    void insert(Object* object);
    /// Deletes the object at the next deleteMarked. -1 if it is null, already marked or the
    /// marks are full.
    int markForDelete(Object* object);
    /// Deletes the marked objects, in marking order; marks made meanwhile are dropped.
    void deleteMarked();
    /// Deletes at once every object whose type equals `type`.
    void deleteOfType(const std::string& type);
    /// Deletes every object (those dropped too), also those that destructors make meanwhile;
    /// after MAX_DELETION_ROUNDS rounds it logs an error and leaves the rest undeleted.
    void deleteAll();
    /// Takes every object out of the list, keeping them to delete at deleteAll; how many.
    int dropAll();

    /// Every registered object, in list order.
    const ObjectList& list() const {
        if (m_gaps > 0) {
            closeGaps();
        }
        return m_objects;
    }
    /// The registered objects of a type, in list order.
    ObjectList ofType(const std::string& type) const;
    /// How many objects are registered.
    int count() const { return m_count; }
    /// Whether the object with this id is in the list.
    bool isRegistered(int id) const {
        const auto index = static_cast<std::size_t>(id);
        return index < m_registered.size() && m_registered[index] != 0;
    }
    /// Every registered object as an entry, in list order.
    Snapshot snapshot() const { return snapshot(list()); }
    /// Whether the entry's object was registered and has been taken out since.
    bool isGone(const Entry& entry) const { return entry.registered && !isRegistered(entry.id); }
    /// Objects taken out of the list so far: while it stays the same, nothing is gone.
    long removals() const { return m_removals; }

private:
    void closeGaps() const;
    Snapshot snapshot(const ObjectList& list) const;
    void remove(Object* object);
    void destroy(Object* object);
    void dropMarks();
    void forget();
    void deleteDropped();
    void abandon(int rounds);

    Observer& m_observer;
    // In list order; a deleted object leaves a null here until the list is next read.
    mutable ObjectList m_objects;
    mutable int m_gaps = 0;
    int m_count = 0;         // registered objects
    ObjectList m_deletions;  // in marking order; null where a marked object went early
    ObjectList m_dropped;    // taken out of the list, deleted at the end
    int m_marks = 0;
    std::vector<char> m_registered;  // by id: the object is in m_objects
    long m_removals = 0;             // objects taken out of m_objects so far
    int m_nextId = 0;
};

}  // namespace ov
