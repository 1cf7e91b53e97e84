// The game's own events, sent to every object with the world manager's onEvent: ammunition
// collected, an enemy gone, the shield overloaded, the player dead, the screen to shake.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"

constexpr const char* AMMO_EVENT = "ammo";
constexpr const char* ENEMY_DEATH_EVENT = "enemydeath";
constexpr const char* OVERLOAD_EVENT = "overload";
constexpr const char* PLAYER_DEATH_EVENT = "playerdeath";
constexpr const char* SHAKE_EVENT = "shake";

/// The player's weapons, shared by the ship, its projectiles and the ammunition drops.
enum Weapon { MISSILE = 0, LASER = 1, SPREAD = 2, BOMB = 3, PLASMA = 4, RAPID = 5 };
constexpr int WEAPON_COUNT = 6;

/// A drop was collected: `amount` shots for `weapon` (never MISSILE).
class EventAmmo : public ov::Event {
public:
    EventAmmo(int weapon, int amount) : m_weapon(weapon), m_amount(amount) { setType(AMMO_EVENT); }
    int getWeapon() const { return m_weapon; }
    int getAmount() const { return m_amount; }

private:
    int m_weapon;
    int m_amount;
};

/// An enemy is being destroyed, wherever that happens; `killed` when the player did it.
class EventEnemyDeath : public ov::Event {
public:
    EventEnemyDeath() { setType(ENEMY_DEATH_EVENT); }
    ov::Vector getPosition() const { return m_position; }
    void setPosition(ov::Vector position) { m_position = position; }
    bool getKilled() const { return m_killed; }
    void setKilled(bool killed) { m_killed = killed; }

private:
    ov::Vector m_position;
    bool m_killed = false;
};

/// The player overloaded the shield: every enemy explodes, every enemy bullet vanishes.
class EventOverloadShield : public ov::Event {
public:
    EventOverloadShield() { setType(OVERLOAD_EVENT); }
};

/// The ship was destroyed: enemies stop where they are.
class EventPlayerDeath : public ov::Event {
public:
    EventPlayerDeath() { setType(PLAYER_DEATH_EVENT); }
};

/// Something touched the ship: the view shakes.
class EventShake : public ov::Event {
public:
    EventShake() { setType(SHAKE_EVENT); }
};
