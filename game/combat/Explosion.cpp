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

int Explosion::handleEvent(const ov::Event* event) {
    if (event->getType() != ov::STEP_EVENT) {
        return 0;
    }
    --m_lifetime;
    if (m_lifetime <= 0) {
        ov::WorldManager::getInstance().markForDelete(this);
    }
    return 1;
}
