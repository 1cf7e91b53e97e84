// An axis-aligned rectangle in cells: top-left corner, width and height.
#pragma once

#include "engine/core/Vector.h"

namespace ov {

class Box {
public:
    Box() = default;
    constexpr Box(Vector corner, float horizontal, float vertical)
        : m_corner(corner), m_horizontal(horizontal), m_vertical(vertical) {}

    constexpr Vector getCorner() const { return m_corner; }
    void setCorner(Vector corner) { m_corner = corner; }
    constexpr float getHorizontal() const { return m_horizontal; }
    void setHorizontal(float horizontal) { m_horizontal = horizontal; }
    constexpr float getVertical() const { return m_vertical; }
    void setVertical(float vertical) { m_vertical = vertical; }

    /// Half the width and half the height: the centre of a box of this size at the origin.
    constexpr Vector getHalfSize() const { return Vector(m_horizontal * 0.5f, m_vertical * 0.5f); }
    /// The middle of the box.
    constexpr Vector getCenter() const { return m_corner + getHalfSize(); }

private:
    Vector m_corner;
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

}  // namespace ov
