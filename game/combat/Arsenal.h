// The ship's six weapons in play: each one's ammunition and pickup flash (what a weapon is
// comes from its record in Weapons.h), the selected one and the rules
// for switching between them, and the bomb in flight, held by a handle: the world deletes
// the bomb when it will, and the handle then finds nothing. Firing, which needs the ship's
// aim and its cooldown, stays with the ship.
#pragma once

#include <array>
#include <string>

#include "engine/world/ObjectHandle.h"
#include "game/combat/Weapons.h"
#include "game/common/GameEvents.h"

class Bomb;

/// What a weapon has in a game.
struct WeaponState {
    int ammunition;   // an endless weapon's is never counted
    int pickupFlash;  // steps left of the flash after a pickup
};

class Arsenal {
public:
    /// The six weapons as a game starts them: MISSILE selected, three LASER shots.
    Arsenal();

    Weapon getCurrent() const { return m_current; }
    /// The shots left of `weapon`; 0 for no weapon.
    int getAmmunition(int weapon) const;
    /// The steps left of `weapon`'s pickup flash; 0 for no weapon.
    int getPickupFlash(int weapon) const;
    /// The name shown on the weapon panel; "" for no weapon.
    std::string getName(int weapon) const;

    /// Selects `weapon`, also when it is empty or already selected; false (and nothing
    /// changes) when it is no weapon.
    bool select(int weapon);
    /// The weapon left of the selected one on the panel, MISSILE's left being RAPID.
    Weapon previous() const;
    /// The weapon right of the selected one on the panel, RAPID's right being MISSILE.
    Weapon next() const;
    /// The wheel's turn of `delta` selects the previous weapon up, the next one down. One
    /// notch may come as several events, so after a switch the wheel rests for three steps;
    /// false when nothing was selected.
    bool scroll(float delta);

    /// Takes one shot of the selected weapon's ammunition; false when there is none left.
    /// An endless weapon's (MISSILE's) never runs out.
    bool takeShot();
    /// Gives one shot of `weapon` back.
    void giveBack(Weapon weapon);
    /// `amount` shots for `weapon` from a drop, and the panel's flash; no weapon: nothing.
    void collect(int weapon, int amount);
    /// One step of the wheel's rest and the pickup flashes.
    void step();

    /// The bomb in flight: launched, and neither burst nor out of the world; null otherwise.
    Bomb* getBombInFlight() const;
    /// Makes `bomb` the one in flight, in place of any other.
    void setBombInFlight(Bomb* bomb);

private:
    std::array<WeaponState, WEAPON_COUNT> m_weapons{};
    Weapon m_current = MISSILE;
    int m_scrollRest = 0;
    ov::ObjectHandle<Bomb> m_bomb;
};
