/*
 * Applies the rules for ammunition, selection and pickup flashes to one record per weapon. Methods
 * that take a plain int check it with isWeapon before indexing, while those that use a Weapon or
 * the current selection index directly. The wheel's rest and the flashes run down only through
 * step.
 */
#include "game/combat/Arsenal.h"

#include "game/combat/Bomb.h"

namespace {

constexpr int PICKUP_FLASH_STEPS = 50;
constexpr int SCROLL_REST_STEPS = 3;

}  // namespace

Arsenal::Arsenal() {
    for (int weapon = 0; weapon < WEAPON_COUNT; ++weapon) {
        m_weapons[weapon] = {WEAPONS[weapon].startAmmunition, 0};
    }
}

int Arsenal::getAmmunition(int weapon) const {
    return isWeapon(weapon) ? m_weapons[weapon].ammunition : 0;
}

int Arsenal::getPickupFlash(int weapon) const {
    return isWeapon(weapon) ? m_weapons[weapon].pickupFlash : 0;
}

std::string Arsenal::getName(int weapon) const {
    return isWeapon(weapon) ? WEAPONS[weapon].name : "";
}

bool Arsenal::select(int weapon) {
    if (!isWeapon(weapon)) {
        return false;
    }
    m_current = static_cast<Weapon>(weapon);
    return true;
}

Weapon Arsenal::previous() const {
    // Adding WEAPON_COUNT first keeps the remainder from going negative: from weapon 0, (0 + 6 -
    // 1) % 6 gives 5.
    return static_cast<Weapon>((m_current + WEAPON_COUNT - 1) % WEAPON_COUNT);
}

Weapon Arsenal::next() const {
    return static_cast<Weapon>((m_current + 1) % WEAPON_COUNT);
}

bool Arsenal::scroll(float delta) {
    // A zero delta has to stop here, since the choice below would take it for a downward turn.
    if (m_scrollRest > 0 || delta == 0.0f) {
        return false;
    }
    m_current = delta > 0.0f ? previous() : next();
    m_scrollRest = SCROLL_REST_STEPS;
    return true;
}

bool Arsenal::takeShot() {
    WeaponState& weapon = m_weapons[m_current];
    if (WEAPONS[m_current].endless) {
        return true;
    }
    if (weapon.ammunition < 1) {
        return false;
    }
    --weapon.ammunition;
    return true;
}

void Arsenal::giveBack(Weapon weapon) {
    ++m_weapons[weapon].ammunition;
}

void Arsenal::collect(int weapon, int amount) {
    if (!isWeapon(weapon)) {
        return;
    }
    m_weapons[weapon].ammunition += amount;
    // A second pickup restarts the flash at 50 steps; it does not add to the time left.
    m_weapons[weapon].pickupFlash = PICKUP_FLASH_STEPS;
}

Bomb* Arsenal::getBombInFlight() const {
    Bomb* bomb = m_bomb.get();
    // A retired bomb still exists until the world deletes it, so a non-null handle is not enough.
    return bomb != nullptr && !bomb->isRetired() ? bomb : nullptr;
}

void Arsenal::setBombInFlight(Bomb* bomb) {
    m_bomb = ov::ObjectHandle<Bomb>(bomb);
}

void Arsenal::step() {
    if (m_scrollRest > 0) {
        --m_scrollRest;
    }
    for (WeaponState& weapon : m_weapons) {
        if (weapon.pickupFlash > 0) {
            --weapon.pickupFlash;
        }
    }
}
