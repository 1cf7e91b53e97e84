// Free helpers shared by the engine and the game: box overlap, rotation, number text and
// colour words.
#pragma once

#include <string>

#include "engine/core/Box.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace ov {

/// True when the half-open boxes overlap on both axes; boxes that only touch do not.
/// Inline and without short cuts: the world runs it for many pairs of boxes every step, and
/// a branch on each comparison would be guessed wrong about as often as right.
inline bool boxIntersectsBox(const Box& a, const Box& b) {
    const float ax = a.getCorner().getX();
    const float ay = a.getCorner().getY();
    const float bx = b.getCorner().getX();
    const float by = b.getCorner().getY();
    const bool x =
        ((ax >= bx) & (ax < bx + b.getHorizontal())) | ((bx >= ax) & (bx < ax + a.getHorizontal()));
    const bool y =
        ((ay >= by) & (ay < by + b.getVertical())) | ((by >= ay) & (by < ay + a.getVertical()));
    return x & y;
}

/// Turns `v` by `degrees` (clockwise on screen, y being down). The zero vector is logged
/// as an error and returned unchanged.
Vector rotateVector(Vector v, float degrees);

/// Decimal text of `number`, "-" first when negative.
std::string toString(int number);

/// The colour code of a sprite file's colour word (exact, case-sensitive), or UNDEFINED_COLOR.
Color colorFromName(const std::string& name);

}  // namespace ov
