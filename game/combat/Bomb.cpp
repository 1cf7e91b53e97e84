#include "game/combat/Bomb.h"

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/combat/BombExplosion.h"
#include "game/common/GameEvents.h"

namespace {

Bomb* g_activeBomb = nullptr;

}  // namespace

Bomb* activeBomb() {
    return g_activeBomb;
}

void setActiveBomb(Bomb* bomb) {
    g_activeBomb = bomb;
}

void detonateBomb(Bomb* bomb) {
    bomb->retire();
    new BombExplosion(bomb->predictPosition());
}

Bomb::Bomb() : Bullet(BOMB) {}

Bomb::~Bomb() {
    if (g_activeBomb == this) {
        g_activeBomb = nullptr;
    }
}

void Bomb::retire() {
    // A bomb that has burst or left the world lives on until the next deletion pass; the
    // ship must not set it off (or refund it) a second time meanwhile.
    if (g_activeBomb == this) {
        g_activeBomb = nullptr;
    }
    ov::WorldManager::getInstance().markForDelete(this);
}

int Bomb::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::OUT_EVENT) {
        retire();
        return 1;
    }
    if (event->getType() == ov::COLLISION_EVENT) {
        // Every touch bursts: a bomb that touches two enemies in one move bursts twice.
        if (involvesEnemyOrEnemyBullet(*static_cast<const ov::EventCollision*>(event))) {
            detonateBomb(this);
        }
        return 1;
    }
    return 0;
}
