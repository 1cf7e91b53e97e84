/*
 * Takes the sprite's frame count as a lifetime and lets step events count it down to deletion.
 */
#include "game/combat/Explosion.h"

#include "engine/core/Events.h"
#include "engine/media/Sprite.h"
#include "engine/world/WorldManager.h"

Explosion::Explosion(const std::string& label) {
    if (setSprite(label) == 0) {
        m_lifetime = getAnimation().getSprite()->getFrameCount();
    }
    setType("Explosion");
    setSolidness(ov::INTANGIBLE);
    setAltitude(3);
}

int countDownLifetime(const ov::Event* event, int& lifetime, ov::Object* owner) {
    if (event->getType() != ov::STEP_EVENT) {
        return 0;
    }
    --lifetime;
    // A missing sprite leaves the lifetime at 0, so the first step makes it -1; a test for exactly
    // 0 would miss that.
    if (lifetime <= 0) {
        ov::WorldManager::getInstance().markForDelete(owner);
    }
    return 1;
}

int Explosion::handleEvent(const ov::Event* event) {
    return countDownLifetime(event, m_lifetime, this);
}
