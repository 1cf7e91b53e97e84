// The ship's six weapons, one record each: everything the game knows of a weapon, from its
// name on the panel to the shots in its drops. Adding a weapon is a row here, a name in the
// Weapon enum, and its sprite and sound in the asset table.
#pragma once

#include "game/common/GameEvents.h"

/// What one shot of a weapon makes.
enum class Projectile {
    BULLET,  // one shot with the weapon's sprite
    LASER,   // one beam drawn in characters, with a trail
    FAN,     // four bullets at -15, -5, +5 and +15 degrees around the aim
    BOMB,    // one bomb at a time; a second shot sets it off
};

struct WeaponRecord {
    const char* name;        // as the weapon panel shows it
    bool endless;            // never runs out: its shots are not counted (the panel shows ---)
    int startAmmunition;     // when a game starts
    int fireDelay;           // steps from one shot to the next
    const char* sound;       // played for every shot
    Projectile projectile;   // what a shot makes
    const char* shotSprite;  // the sprite of its shots; null for the laser's beam
    float speed;             // of its shots, in aim speeds (two cell widths a step)
    bool piercing;           // its shots pass through what they hit
    bool killsAtOnce;        // an enemy dies at its first hit, however tough
    int dropAmount;          // shots in one of its ammunition drops; 0: it never drops
    char dropLetter;         // shown on its drops
};

// clang-format off
inline constexpr WeaponRecord WEAPONS[WEAPON_COUNT] = {
    // name     endless ammo delay sound      projectile          sprite      speed pierce once  drop letter
    {"MISSILE", true,   0,   15,   "missile", Projectile::BULLET, "w_bullet", 1.0f, false, false, 0,  '?'},
    {"LASER",   false,  3,   20,   "laser",   Projectile::LASER,  nullptr,    2.0f, true,  true,  8,  'L'},
    {"SPREAD",  false,  0,   20,   "spread",  Projectile::FAN,    "w_spread", 1.0f, false, false, 10, 'S'},
    {"BOMB",    false,  0,   20,   "bomb",    Projectile::BOMB,   "w_bomb",   0.5f, false, true,  8,  'B'},
    {"PLASMA",  false,  0,   35,   "plasma",  Projectile::BULLET, "w_plasma", 0.3f, true,  false, 4,  'P'},
    {"RAPID",   false,  0,   4,    "rapid",   Projectile::BULLET, "w_rapid",  1.0f, false, false, 15, 'R'},
};
// clang-format on

/// Whether `weapon` is one of the six.
constexpr bool isWeapon(int weapon) {
    return weapon >= 0 && weapon < WEAPON_COUNT;
}

/// The record of `weapon`, which must be one of the six.
constexpr const WeaponRecord& weaponRecord(Weapon weapon) {
    return WEAPONS[weapon];
}
