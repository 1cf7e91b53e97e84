// An ammunition drop: floats where an enemy died, shows its weapon's letter, and is
// collected by any of the player's projectiles once it is 10 steps old. Uncollected, it
// blinks and vanishes after 210 steps.
#pragma once

#include "engine/core/Vector.h"
#include "engine/world/Object.h"

constexpr int AMMO_LIFETIME = 210;

class Ammo : public ov::Object {
public:
    /// A drop of `amount` shots for `weapon` at `position`.
    Ammo(int weapon, int amount, ov::Vector position);
    /// Steps count it down; collisions with projectiles collect it. 1 for those, else 0.
    int handleEvent(const ov::Event* event) override;
    /// The sprite and the letter, blinking in the last 30 steps; 0.
    int draw() override;

    int getWeapon() const { return m_weapon; }
    char getLetter() const { return m_letter; }
    int getAmount() const { return m_amount; }
    int getLifetime() const { return m_lifetime; }

    /// The letter shown for a weapon's drops: L, S, B, P, R, or '?'.
    static char letterOf(int weapon);

private:
    void collect(const ov::Event* event);

    int m_weapon;
    char m_letter;
    int m_amount;
    int m_lifetime = AMMO_LIFETIME;
};
