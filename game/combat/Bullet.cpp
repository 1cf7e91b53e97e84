/*
 * Gives shots their shared behaviour: leaving the world or hitting an enemy or enemy bullet marks
 * them for deletion, except that piercing ones survive hits.
 */
#include "game/combat/Bullet.h"

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Weapons.h"

bool involves(const ov::EventCollision& collision, const char* type) {
    // Either object of the pair may be the one sought, so both are tested.
    return collision.getObject1()->getType() == type || collision.getObject2()->getType() == type;
}

bool involvesEnemyOrEnemyBullet(const ov::EventCollision& collision) {
    return involves(collision, "Enemy") || involves(collision, "EnemyBullet");
}

Bullet::Bullet(int weapon) : m_weapon(weapon) {
    setType("Bullet");
    setSolidness(ov::SOFT);
}

bool Bullet::isPiercing() const {
    // The range check must come first, as it guards the table index; a number that is no weapon
    // counts as not piercing.
    return isWeapon(m_weapon) && WEAPONS[m_weapon].piercing;
}

int Bullet::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::OUT_EVENT) {
        ov::WorldManager::getInstance().markForDelete(this);
        return 1;
    }
    if (event->getType() == ov::COLLISION_EVENT) {
        hitEnemyOrEnemyBullet(*static_cast<const ov::EventCollision*>(event));
        // A collision counts as handled even when it leaves the shot flying.
        return 1;
    }
    return 0;
}

void Bullet::hitEnemyOrEnemyBullet(const ov::EventCollision& collision) {
    // The shot never asks whether the enemy could take the hit: touching is enough.
    if (involvesEnemyOrEnemyBullet(collision) && !isPiercing()) {
        ov::WorldManager::getInstance().markForDelete(this);
    }
}
