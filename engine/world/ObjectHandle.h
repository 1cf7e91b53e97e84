// A way for one object to find another later without a pointer that can dangle: the
// object's id, resolved through the world, which gives the object while it is in the world
// and nothing once it has been deleted (or dropped at start-up). Ids are never given twice,
// so a handle never finds another object in the old one's place. Objects that only mark
// themselves for deletion are still found until the deletion pass: keep a flag for "on its
// way out" where that matters.
#pragma once

#include "engine/world/WorldManager.h"

namespace ov {

template <typename T = Object>
class ObjectHandle {
public:
    /// A handle that finds nothing.
    ObjectHandle() = default;
    /// A handle to `object`, which must be a registered object or null.
    explicit ObjectHandle(T* object)
        : m_object(object), m_id(object != nullptr ? object->getId() : -1) {}

    /// The object, or null when it is gone or the handle is empty.
    T* get() const {
        return m_id >= 0 && WorldManager::getInstance().hasObject(m_id) ? m_object : nullptr;
    }
    /// Whether the object is still in the world.
    explicit operator bool() const { return get() != nullptr; }
    /// Empties the handle.
    void reset() { *this = ObjectHandle(); }

private:
    T* m_object = nullptr;  // read only while its id is registered
    int m_id = -1;
};

}  // namespace ov
