#include "game/combat/BombExplosion.h"

#include "engine/core/Events.h"
#include "engine/media/Sprite.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Explosion.h"
#include "game/common/GameEvents.h"
#include "game/common/Sounds.h"

BombExplosion::BombExplosion(ov::Vector position) : Bullet(BOMB) {
    if (setSprite("bomb-explosion") == 0) {
        m_lifetime = 2 * getAnimation().getSprite()->getFrameCount();
        setBox(ov::Box(ov::Vector(-9.5f, -4.5f), 19.0f, 9.0f));
    }
    playSound("bomb-explosion");
    setPosition(position);
    // It never moves, but the world must still find what it covers every step.
    setCollideWhenStill(true);
}

int BombExplosion::handleEvent(const ov::Event* event) {
    return countDownLifetime(event, m_lifetime, this);
}
