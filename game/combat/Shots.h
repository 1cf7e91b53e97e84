// How the ship's weapons turn an aim into projectiles.
#pragma once

#include "engine/core/Vector.h"

namespace ov {
class Object;
}

/// Two cell widths a step from `start` towards `target` as it looks on screen, in cells;
/// (0, 0) when they coincide.
ov::Vector aimVelocity(ov::Vector target, ov::Vector start);
/// `v` times `factor`.
ov::Vector scaled(ov::Vector v, float factor);
/// Places `shot` at `start` with `velocity`; a shot that would stand still (and so never
/// leave the world) is removed at once.
void launch(ov::Object* shot, ov::Vector start, ov::Vector velocity);
/// One MISSILE, LASER, PLASMA or RAPID shot from `start`; `aim` is the aim velocity.
void fireShot(int weapon, ov::Vector start, ov::Vector aim);
/// The spread's fan of four bullets at -15, -5, +5 and +15 degrees around `offset`, the
/// target's offset from `start` in cells.
void fireSpread(ov::Vector start, ov::Vector offset);
