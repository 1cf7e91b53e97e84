// How the ship's weapons turn an aim into projectiles.
#pragma once

#include "engine/core/Vector.h"
#include "game/common/GameEvents.h"

namespace ov {
class Object;
}

/// The aim speed, two cell widths a step, from `start` towards `target` as it looks on
/// screen, in cells; (0, 0) when they coincide.
ov::Vector aimVelocity(ov::Vector target, ov::Vector start);
/// `v` times `factor`.
ov::Vector scaled(ov::Vector v, float factor);
/// Places `shot` at `start` with `velocity`; a shot that would stand still (and so never
/// leave the world) is removed at once.
void launch(ov::Object* shot, ov::Vector start, ov::Vector velocity);
/// One bullet or laser beam of `weapon` from `start`, at its speed; `aim` is the aim velocity.
void fireShot(Weapon weapon, ov::Vector start, ov::Vector aim);
/// A fan of four bullets of `weapon` at -15, -5, +5 and +15 degrees around `offset`, the
/// target's offset from `start` in cells.
void fireFan(Weapon weapon, ov::Vector start, ov::Vector offset);
