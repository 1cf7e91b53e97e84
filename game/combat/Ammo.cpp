#include "game/combat/Ammo.h"

#include "engine/core/Events.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/WorldManager.h"
#include "game/combat/AmmoPickup.h"
#include "game/combat/Bullet.h"
#include "game/combat/Weapons.h"
#include "game/common/GameEvents.h"
#include "game/common/Sounds.h"

namespace {

// A drop can be collected only once it has been out this many steps.
constexpr int COLLECTABLE_FROM = AMMO_LIFETIME - 10;
constexpr int BLINK_FROM = 30;

}  // namespace

char Ammo::letterOf(int weapon) {
    return isWeapon(weapon) ? WEAPONS[weapon].dropLetter : '?';
}

Ammo::Ammo(int weapon, int amount, ov::Vector position)
    : m_weapon(weapon), m_letter(letterOf(weapon)), m_amount(amount) {
    setSprite("ammo");
    setType("Ammo");
    setPosition(position);
    setAltitude(2);
}

int Ammo::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::STEP_EVENT) {
        if (m_lifetime > 0) {
            --m_lifetime;
            if (m_lifetime == 0) {
                ov::WorldManager::getInstance().markForDelete(this);
            }
        }
        return 1;
    }
    if (event->getType() == ov::COLLISION_EVENT) {
        collect(event);
        return 1;
    }
    return 0;
}

void Ammo::collect(const ov::Event* event) {
    if (m_lifetime > COLLECTABLE_FROM ||
        !involves(*static_cast<const ov::EventCollision*>(event), "Bullet")) {
        return;
    }
    // Every projectile that touches the drop before the next deletion pass collects it
    // again: a spread of four bullets over one drop gives four times.
    playSound("ammo-pickup");
    ov::WorldManager::getInstance().markForDelete(this);
    const EventAmmo ammo(m_weapon, m_amount);
    ov::WorldManager::getInstance().onEvent(&ammo);
    auto* pickup = new AmmoPickup;
    pickup->setPosition(getPosition());
}

int Ammo::draw() {
    if (m_lifetime <= BLINK_FROM && (m_lifetime / 2) % 3 == 0) {
        return 0;
    }
    Object::draw();
    ov::DisplayManager::getInstance().drawCh(
        ov::Vector(getPosition().getX() - 0.5f, getPosition().getY() - 0.5f), m_letter, ov::ORANGE);
    return 0;
}
