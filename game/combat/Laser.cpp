#include "game/combat/Laser.h"

#include "engine/core/Events.h"
#include "engine/media/DisplayManager.h"
#include "game/common/GameEvents.h"

Laser::Laser() : Bullet(LASER) {}

int Laser::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::STEP_EVENT) {
        // Before the world moves the head, so the frame shows the head and where it was.
        m_trailFar = m_trailNear;
        m_trailNear = getPosition() - getVelocity();
        return 1;
    }
    return Bullet::handleEvent(event);
}

int Laser::draw() {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.drawCh(m_trailFar, '.', ov::INDIGO);
    display.drawCh(m_trailNear, 'o', ov::INDIGO);
    display.drawCh(getPosition(), 'O', ov::INDIGO);
    return 0;
}
