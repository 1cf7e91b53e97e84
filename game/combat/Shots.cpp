/*
 * Turns a target or an aim into moving projectiles. aimVelocity gives the base velocity, fireShot
 * scales it by the weapon's own speed, and fireFan works out four directions itself from the raw
 * offset. Both pass each new projectile to launch, which sets it going or removes it.
 */
#include "game/combat/Shots.h"

#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CellProportions.h"
#include "game/combat/Laser.h"
#include "game/combat/Weapons.h"
#include "game/common/GameEvents.h"

namespace {

// In cell widths a step.
constexpr float AIM_SPEED = 2.0f;

}  // namespace

ov::Vector aimVelocity(ov::Vector target, ov::Vector start) {
    // Measured in cell widths, so that a speed covers the same distance in every direction.
    const float aspect = cellAspect();
    const ov::Vector offset = target - start;
    // With an aspect of 0.5, an offset of (6, 4) becomes (6, 8) in cell widths, then (0.6, 0.8) as
    // a direction; turned back into cells, the result is (1.2, 0.8).
    ov::Vector direction(offset.getX(), offset.getY() / aspect);
    direction.normalize();
    return ov::Vector(AIM_SPEED * direction.getX(), AIM_SPEED * direction.getY() * aspect);
}

ov::Vector scaled(ov::Vector v, float factor) {
    v.scale(factor);
    return v;
}

void launch(ov::Object* shot, ov::Vector start, ov::Vector velocity) {
    shot->setPosition(start);
    shot->setVelocity(velocity);
    if (velocity == ov::Vector(0, 0)) {
        ov::WorldManager::getInstance().markForDelete(shot);
    }
}

void fireShot(Weapon weapon, ov::Vector start, ov::Vector aim) {
    const WeaponRecord& record = weaponRecord(weapon);
    if (record.projectile == Projectile::LASER) {
        auto* laser = new Laser;
        // Both trail points begin at the start, or the first frames would draw the trail at the
        // vectors' default position.
        laser->setTrailNear(start);
        laser->setTrailFar(start);
        launch(laser, start, scaled(aim, record.speed));
        return;
    }
    auto* bullet = new Bullet(weapon);
    bullet->setSprite(record.shotSprite);
    launch(bullet, start, scaled(aim, record.speed));
}

void fireFan(Weapon weapon, ov::Vector start, ov::Vector offset) {
    const WeaponRecord& record = weaponRecord(weapon);
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const float aspect = cellAspect();
    // The fan is turned in pixels, with the display's own (fractional) cell sizes.
    const ov::Vector pixels(offset.getX() * display.getCellWidth(),
                            offset.getY() * display.getCellHeight());
    for (int i = 0; i < 4; ++i) {
        auto* bullet = new Bullet(weapon);
        bullet->setSprite(record.shotSprite);
        ov::Vector r = ov::rotateVector(pixels, (static_cast<float>(i) - 1.5f) * 10.0f);
        // Only the direction of the offset counts: a near target gets shots as fast as a far one.
        r.normalize();
        r.scale(AIM_SPEED * record.speed);
        launch(bullet, start, ov::Vector(r.getX(), r.getY() * aspect));
    }
}
