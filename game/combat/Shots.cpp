#include "game/combat/Shots.h"

#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/CellProportions.h"
#include "game/combat/Laser.h"
#include "game/common/GameEvents.h"

ov::Vector aimVelocity(ov::Vector target, ov::Vector start) {
    // Measured in cell widths, so that a speed covers the same distance in every direction.
    const float aspect = cellAspect();
    const ov::Vector offset = target - start;
    ov::Vector direction(offset.getX(), offset.getY() / aspect);
    direction.normalize();
    return ov::Vector(2.0f * direction.getX(), 2.0f * direction.getY() * aspect);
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

void fireShot(int weapon, ov::Vector start, ov::Vector aim) {
    if (weapon == LASER) {
        auto* laser = new Laser;
        laser->setTrailNear(start);
        laser->setTrailFar(start);
        launch(laser, start, scaled(aim, 2.0f));
        return;
    }
    auto* bullet = new Bullet(weapon);
    if (weapon == PLASMA) {
        bullet->setSprite("w_plasma");
        launch(bullet, start, scaled(aim, 0.3f));
        return;
    }
    bullet->setSprite(weapon == RAPID ? "w_rapid" : "w_bullet");
    launch(bullet, start, aim);
}

void fireSpread(ov::Vector start, ov::Vector offset) {
    const ov::DisplayManager& display = ov::DisplayManager::getInstance();
    const float aspect = cellAspect();
    // The fan is turned in pixels, with the display's own (fractional) cell sizes.
    const ov::Vector pixels(offset.getX() * display.getCellWidth(),
                            offset.getY() * display.getCellHeight());
    for (int i = 0; i < 4; ++i) {
        auto* bullet = new Bullet(SPREAD);
        bullet->setSprite("w_spread");
        ov::Vector r = ov::rotateVector(pixels, (static_cast<float>(i) - 1.5f) * 10.0f);
        r.normalize();
        r.scale(2.0f);
        launch(bullet, start, ov::Vector(r.getX(), r.getY() * aspect));
    }
}
