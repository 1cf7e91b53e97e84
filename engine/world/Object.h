// The base of everything in the world. An object registers itself with the world manager
// when it is made; from then on the world owns it: game code never deletes an object, it
// asks for deletion with WorldManager::markForDelete.
#pragma once

#include <string>

#include "engine/core/Box.h"
#include "engine/core/Vector.h"
#include "engine/world/Animation.h"

namespace ov {

class Event;

enum Solidness { HARD = 0, SOFT = 1, PASSIVE = 2, INTANGIBLE = 3 };

constexpr int MAX_ALTITUDE = 5;

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Handles one event; 1 when acted on, 0 when ignored (the base ignores every event).
    virtual int handleEvent(const Event* event);
    /// Draws the sprite and moves its animation on; -1 without a sprite.
    virtual int draw();

    int getId() const { return m_id; }
    std::string getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }

    Vector getPosition() const { return m_position; }
    /// Places the object directly: no collisions, no out-of-world event, no view following.
    void setPosition(Vector position);
    Vector getDirection() const { return m_direction; }
    void setDirection(Vector direction) { m_direction = direction; }
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    /// Splits `velocity` into a speed and a unit direction.
    void setVelocity(Vector velocity);
    Vector getVelocity() const;
    /// Where the world manager will try to move the object this step.
    Vector predictPosition() const;

    int getAltitude() const { return m_altitude; }
    void setAltitude(int altitude) { m_altitude = altitude; }
    Solidness getSolidness() const { return m_solidness; }
    void setSolidness(Solidness solidness) { m_solidness = solidness; }
    /// True for HARD and SOFT objects, which look for collisions when they move.
    bool isSolid() const { return m_solidness == HARD || m_solidness == SOFT; }
    bool getCollideWhenStill() const { return m_collideWhenStill; }
    void setCollideWhenStill(bool collide) { m_collideWhenStill = collide; }

    Box getBox() const { return m_box; }
    /// The box relative to the position.
    void setBox(Box box);
    Animation getAnimation() const { return m_animation; }
    void setAnimation(const Animation& animation) { m_animation = animation; }
    /// Shows the sprite stored under `label` from its first frame and sizes the box to it.
    /// -1 (logged, nothing changed) when there is no such sprite.
    int setSprite(const std::string& label);

protected:
    Animation& animation() { return m_animation; }

private:
    // Where the world keeps the object, so that it finds, moves and removes it without
    // searching its lists. Only the world's registry and its collision grid use it.
    struct WorldPlace {
        int listIndex = -1;      // in the object list; -1 when not registered
        int deletionIndex = -1;  // in the deletion list; -1 when not marked
        int gridLevel = -1;      // the grid's level and cell; -1 when not in the grid
        int gridCell = -1;
        int gridSlot = -1;         // the entry's index within the cell
        int gridMoved = -1;        // in the grid's list of objects to refile; -1 when filed
        bool gridOutside = false;  // the corner lies beyond the grid's area
    };
    friend class ObjectRegistry;
    friend class CollisionGrid;
    void tellWorldOfMove();

    // What the collision search reads of the objects it finds comes first, together.
    WorldPlace m_place;
    int m_id;
    Solidness m_solidness = HARD;
    bool m_collideWhenStill = false;
    Vector m_position;
    Vector m_direction;
    float m_speed = 0.0f;
    Box m_box{Vector(-0.5f, -0.5f), 1.0f, 1.0f};
    int m_altitude = 0;
    std::string m_type;
    Animation m_animation;
};

/// The object's box as it would be with the object at `where`.
inline Box getWorldBox(const Object* object, Vector where) {
    Box box = object->getBox();
    box.setCorner(box.getCorner() + where);
    return box;
}
/// The object's box moved to its position, in world coordinates.
inline Box getWorldBox(const Object* object) {
    return getWorldBox(object, object->getPosition());
}

}  // namespace ov
