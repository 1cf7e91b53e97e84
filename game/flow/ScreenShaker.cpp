#include "game/flow/ScreenShaker.h"

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/common/Field.h"
#include "game/common/GameEvents.h"

const ov::Vector SHAKE_PATTERN[SHAKE_STEPS] = {
    ov::Vector(1.5f, 0.0f),
    ov::Vector(-1.5f, -1.5f),
    ov::Vector(0.0f, -1.5f),
    ov::Vector(1.5f, 1.5f),
};

ScreenShaker::ScreenShaker() {
    setSolidness(ov::INTANGIBLE);
    setAltitude(0);
    setPosition(ov::WorldManager::getInstance().getBoundary().getHalfSize());
}

int ScreenShaker::handleEvent(const ov::Event* event) {
    if (event->getType() == SHAKE_EVENT) {
        m_shaking = true;
        m_shakeStep = 0;
        return 1;
    }
    if (event->getType() != ov::STEP_EVENT) {
        return 0;
    }
    if (!m_shaking) {
        return 1;
    }
    if (m_shakeStep < SHAKE_STEPS) {
        setVelocity(SHAKE_PATTERN[m_shakeStep]);
        ++m_shakeStep;
    } else {
        settle();
    }
    return 1;
}

// The view is put back directly and the shaker placed without a move, so the view does
// not follow it there; it follows again from the next shake.
void ScreenShaker::settle() {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    setVelocity(ov::Vector(0.0f, 0.0f));
    world.setView(FIELD_VIEW);
    setPosition(world.getBoundary().getCenter());
    world.setViewFollowing(this);
    m_shakeStep = 0;
    m_shaking = false;
}
