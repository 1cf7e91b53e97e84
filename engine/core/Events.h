// The engine's six kinds of event and their type strings.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"

namespace ov {

class Object;

constexpr const char* STEP_EVENT = "ov::step";
constexpr const char* KEYBOARD_EVENT = "ov::keyboard";
constexpr const char* MOUSE_EVENT = "ov::mouse";
constexpr const char* COLLISION_EVENT = "ov::collision";
constexpr const char* OUT_EVENT = "ov::out";
constexpr const char* VIEW_EVENT = "ov::view";

/// Sent to every object once per loop step.
class EventStep : public Event {
public:
    explicit EventStep(int stepCount = 0) : Event(STEP_EVENT), m_stepCount(stepCount) {}
    int getStepCount() const { return m_stepCount; }

private:
    int m_stepCount;
};

/// A key went down, went up, or is held (the codes are the input manager's).
class EventKeyboard : public Event {
public:
    EventKeyboard() : Event(KEYBOARD_EVENT) {}
    int getKey() const { return m_key; }
    void setKey(int key) { m_key = key; }
    int getKeyboardAction() const { return m_keyboardAction; }
    void setKeyboardAction(int action) { m_keyboardAction = action; }

private:
    int m_key = -1;
    int m_keyboardAction = -1;
};

/// A mouse button, pointer move or wheel turn; the position is in window cells.
class EventMouse : public Event {
public:
    EventMouse() : Event(MOUSE_EVENT) {}
    int getMouseAction() const { return m_mouseAction; }
    void setMouseAction(int action) { m_mouseAction = action; }
    int getMouseButton() const { return m_mouseButton; }
    void setMouseButton(int button) { m_mouseButton = button; }
    Vector getMousePosition() const { return m_mousePosition; }
    void setMousePosition(Vector position) { m_mousePosition = position; }
    float getScrollDelta() const { return m_scrollDelta; }
    void setScrollDelta(float delta) { m_scrollDelta = delta; }

private:
    int m_mouseAction = -1;
    int m_mouseButton = -1;
    Vector m_mousePosition;
    float m_scrollDelta = 0.0f;
};

/// The side of object2's box that a moving object1 met: SIDE_LEFT when object1 came from the
/// left, ... SIDE_NONE when the boxes overlapped already before the move.
enum CollisionSide { SIDE_NONE = 0, SIDE_LEFT, SIDE_RIGHT, SIDE_TOP, SIDE_BOTTOM };

/// A moving object (object1) would overlap object2 at `position`; both receive this event.
class EventCollision : public Event {
public:
    EventCollision(Object* object1, Object* object2, Vector position)
        : Event(COLLISION_EVENT), m_position(position), m_object1(object1), m_object2(object2) {}
    Vector getPosition() const { return m_position; }
    Object* getObject1() const { return m_object1; }
    Object* getObject2() const { return m_object2; }
    void setObject2(Object* object2) { m_object2 = object2; }
    /// Which side of object2 the mover met (SIDE_NONE in an event made by hand).
    CollisionSide getSide() const { return m_side; }
    void setSide(CollisionSide side) { m_side = side; }
    /// The unit vector out of that side of object2, towards where the mover came from:
    /// (-1, 0) for SIDE_LEFT, (0, -1) for SIDE_TOP...; (0, 0) for SIDE_NONE. A mover bounces
    /// off by turning its velocity's component along the normal round.
    Vector getNormal() const {
        switch (m_side) {
            case SIDE_LEFT:
                return Vector(-1.0f, 0.0f);
            case SIDE_RIGHT:
                return Vector(1.0f, 0.0f);
            case SIDE_TOP:
                return Vector(0.0f, -1.0f);
            case SIDE_BOTTOM:
                return Vector(0.0f, 1.0f);
            case SIDE_NONE:
                break;
        }
        return Vector();
    }

private:
    Vector m_position;
    Object* m_object1;
    Object* m_object2;
    CollisionSide m_side = SIDE_NONE;
};

/// The receiving object's box has just left the world's boundary.
class EventOut : public Event {
public:
    EventOut() : Event(OUT_EVENT) {}
};

/// A number for the view objects whose view string equals `tag`.
class EventView : public Event {
public:
    EventView() : Event(VIEW_EVENT) {}
    std::string getTag() const { return m_tag; }
    void setTag(const std::string& tag) { m_tag = tag; }
    int getValue() const { return m_value; }
    void setValue(int value) { m_value = value; }
    bool getDelta() const { return m_delta; }
    void setDelta(bool delta) { m_delta = delta; }

private:
    std::string m_tag;
    int m_value = 0;
    bool m_delta = false;
};

}  // namespace ov
