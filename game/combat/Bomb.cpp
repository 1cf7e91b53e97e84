/*
 * Ends the bomb's flight on leaving the world or on a hit, both through retire. The flag set there
 * tells at once that the flight is over, although deletion comes later.
 */
#include "game/combat/Bomb.h"

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/combat/BombExplosion.h"
#include "game/common/GameEvents.h"

Bomb::Bomb() : Bullet(BOMB) {}

void Bomb::retire() {
    m_retired = true;
    ov::WorldManager::getInstance().markForDelete(this);
}

void Bomb::detonate() {
    retire();
    // The bomb is merely marked for deletion so far, so its position can still be read.
    new BombExplosion(predictPosition());
}

int Bomb::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::OUT_EVENT) {
        retire();
        return 1;
    }
    if (event->getType() == ov::COLLISION_EVENT) {
        // Every touch bursts: a bomb that touches two enemies in one move bursts twice.
        if (involvesEnemyOrEnemyBullet(*static_cast<const ov::EventCollision*>(event))) {
            detonate();
        }
        return 1;
    }
    return 0;
}
