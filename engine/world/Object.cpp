/*
 * Implements an object's entry into the world, its motion and its sprite. Velocity is kept as a
 * direction and a speed, from which predictPosition works out the next place without moving
 * anything. Changes of position or box, including the one setSprite makes, pass through
 * tellWorldOfMove.
 */
#include "engine/world/Object.h"

#include "engine/core/LogManager.h"
#include "engine/media/ResourceManager.h"
#include "engine/media/Sprite.h"
#include "engine/world/WorldManager.h"

namespace ov {

// The members are already set when the body runs, but a derived class's part is not yet built.
Object::Object() : m_id(WorldManager::getInstance().takeNextId()) {
    WorldManager::getInstance().insertObject(this);
}

void Object::setPosition(Vector position) {
    m_position = position;
    tellWorldOfMove();
}

void Object::setBox(Box box) {
    m_box = box;
    tellWorldOfMove();
}

// The collision grid files objects by their world box, so it hears of every change of
// position or box; it refiles the object before its next search, once however many changes.
void Object::tellWorldOfMove() {
    // A gridMoved of 0 or more means that the object is already waiting to be refiled.
    if (m_place.gridLevel >= 0 && m_place.gridMoved < 0) {
        WorldManager::getInstance().objectMoved(this);
    }
}

int Object::handleEvent(const Event*) {
    return 0;
}

int Object::draw() {
    return m_animation.draw(m_position);
}

void Object::setVelocity(Vector velocity) {
    m_speed = velocity.getMagnitude();
    // (3, 4) gives speed 5 and direction (0.6, 0.8); a zero velocity skips the division and leaves
    // a zero direction.
    if (m_speed > 0.0f) {
        m_direction = Vector(velocity.getX() / m_speed, velocity.getY() / m_speed);
    } else {
        m_direction = velocity;
    }
}

Vector Object::getVelocity() const {
    return Vector(m_direction.getX() * m_speed, m_direction.getY() * m_speed);
}

Vector Object::predictPosition() const {
    return m_position + getVelocity();
}

int Object::setSprite(const std::string& label) {
    Sprite* sprite = ResourceManager::getInstance().getSprite(label);
    if (sprite == nullptr) {
        LogManager::getInstance().writeLog(
            LOG_ERROR, "ERROR: Attempted to set %s object %d's sprite to invald sprite %s",
            m_type.c_str(), m_id, label.c_str());
        return -1;
    }
    m_animation.setSprite(sprite);
    m_animation.setName(sprite->getLabel());
    m_animation.setIndex(0);
    const float width = static_cast<float>(sprite->getWidth());
    const float height = static_cast<float>(sprite->getHeight());
    // Centres the box on the position: a 4 by 2 sprite gets its corner at (-2, -1).
    setBox(Box(Vector(-width / 2.0f, -height / 2.0f), width, height));
    return 0;
}

}  // namespace ov
