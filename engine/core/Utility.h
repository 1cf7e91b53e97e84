// Free helpers shared by the engine and the game: box overlap, rotation, number text, text
// fit for the log, and colour words.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Box.h"
#include "engine/core/Color.h"
#include "engine/core/Events.h"
#include "engine/core/Vector.h"

namespace ov {

/// 1 when `value` lies in the half-open interval from `from` up to `to`, else 0. A number,
/// so that several combine with bit operators rather than branches.
inline int inHalfOpen(float value, float from, float to) {
    return static_cast<int>(value >= from) & static_cast<int>(value < to);
}

/// True when the half-open boxes overlap on both axes; boxes that only touch do not.
/// Inline and without short cuts: the world runs it for many pairs of boxes every step, and
/// a branch on each comparison would be guessed wrong about as often as right.
inline bool boxIntersectsBox(const Box& a, const Box& b) {
    const float ax = a.getCorner().getX();
    const float ay = a.getCorner().getY();
    const float bx = b.getCorner().getX();
    const float by = b.getCorner().getY();
    const int x =
        inHalfOpen(ax, bx, bx + b.getHorizontal()) | inHalfOpen(bx, ax, ax + a.getHorizontal());
    const int y =
        inHalfOpen(ay, by, by + b.getVertical()) | inHalfOpen(by, ay, ay + a.getVertical());
    return (x & y) != 0;
}

/// The side of `other` that a box moving from `from` to `to` meets: the axis on which the
/// boxes came to overlap last, and on a tie (a corner met square on) the top or bottom.
/// SIDE_NONE when `from` overlaps `other` already.
CollisionSide collisionSide(const Box& from, const Box& to, const Box& other);

/// Turns `v` by `degrees` (clockwise on screen, y being down). The zero vector is logged
/// as an error and returned unchanged.
Vector rotateVector(Vector v, float degrees);

/// `value` held within [low, high]; `otherwise` for NaN, which no range holds.
float clampOr(float value, float low, float high, float otherwise);

/// The lines of `text` word-wrapped to `width` columns, at most `maxLines` of them: a line
/// feed ends a line, a line breaks at the last space that lets it fit (the spaces at the
/// break go), and a word longer than the width is cut at the width. Lines keep the spaces
/// between their words and the ones that open a paragraph, but none at their end. No lines
/// for a width below 1.
std::vector<std::string> wrapText(const std::string& text, int width, int maxLines = INT_MAX);

/// Decimal text of `number`, "-" first when negative.
std::string toString(int number);

/// The text with every byte that is not printable ASCII (controls, DEL, bytes from 0x80 on)
/// written as \xNN: a file's text quoted in a log line can then neither break the line nor
/// forge another entry.
std::string printable(const std::string& text);

/// The colour code of a sprite file's colour word (exact, case-sensitive), or UNDEFINED_COLOR.
Color colorFromName(const std::string& name);

}  // namespace ov
