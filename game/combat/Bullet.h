// A shot of the player's: flies until it leaves the world or, unless it pierces, until it
// touches an enemy or an enemy bullet. Every player projectile has the type "Bullet"; the
// damage is the enemy's business.
#pragma once

#include "engine/world/Object.h"

namespace ov {
class EventCollision;
}

class Bullet : public ov::Object {
public:
    /// A SOFT "Bullet" of `weapon`; the ship sets sprite, position and velocity.
    explicit Bullet(int weapon);
    /// Out of the world: removed. A collision: the hit rule. 1 for those, else 0.
    int handleEvent(const ov::Event* event) override;

    int getWeapon() const { return m_weapon; }
    /// Whether its weapon's shots pass through what they hit (the laser's and the plasma's).
    bool isPiercing() const;

protected:
    /// Removes a non-piercing shot that touched an enemy or an enemy bullet.
    void hitEnemyOrEnemyBullet(const ov::EventCollision& collision);

private:
    int m_weapon;
};

/// True when either object of the collision has `type`.
bool involves(const ov::EventCollision& collision, const char* type);
/// True when either object of the collision is an enemy or an enemy bullet.
bool involvesEnemyOrEnemyBullet(const ov::EventCollision& collision);
