// A shooter's shot: flies at the centre of the world; removed by the ship, by a player's
// projectile (with a sound) or by a shield overload.
#pragma once

#include "engine/world/Object.h"

class EnemyBullet : public ov::Object {
public:
    /// A PASSIVE "EnemyBullet" with its sprite; the shooter sets position and velocity.
    EnemyBullet();
    /// 1 for leaving the world, collisions and overloads, else 0.
    int handleEvent(const ov::Event* event) override;
};
