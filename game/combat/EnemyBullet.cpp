/*
 * Ends the shot when it leaves the world, meets a shield overload or collides with a "Bullet" or
 * the "Hero"; its flight needs no code here, since the shooter sets the velocity.
 */
#include "game/combat/EnemyBullet.h"

#include "engine/core/Events.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bullet.h"
#include "game/common/GameEvents.h"
#include "game/common/Sounds.h"

EnemyBullet::EnemyBullet() {
    setSprite("enemy-bullet");
    setType("EnemyBullet");
    setSolidness(ov::PASSIVE);
    setAltitude(0);
}

int EnemyBullet::handleEvent(const ov::Event* event) {
    ov::WorldManager& world = ov::WorldManager::getInstance();
    const std::string type = event->getType();
    if (type == ov::OUT_EVENT || type == OVERLOAD_EVENT) {
        world.markForDelete(this);
        return 1;
    }
    if (type == ov::COLLISION_EVENT) {
        const auto& collision = *static_cast<const ov::EventCollision*>(event);
        const bool shot = involves(collision, "Bullet");
        if (shot || involves(collision, "Hero")) {
            if (shot) {
                playSound("counter-bullet");
            }
            world.markForDelete(this);
        }
        // Other collisions, such as with an enemy, also count as handled but leave the shot
        // flying.
        return 1;
    }
    return 0;
}
