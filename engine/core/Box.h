// An axis-aligned rectangle in cells: top-left corner, width and height.
#pragma once

#include "engine/core/Vector.h"

namespace ov {

class Box {
public:
    Box() = default;
    Box(Vector corner, float horizontal, float vertical)
        : m_corner(corner), m_horizontal(horizontal), m_vertical(vertical) {}

    Vector getCorner() const { return m_corner; }
    void setCorner(Vector corner) { m_corner = corner; }
    float getHorizontal() const { return m_horizontal; }
    void setHorizontal(float horizontal) { m_horizontal = horizontal; }
    float getVertical() const { return m_vertical; }
    void setVertical(float vertical) { m_vertical = vertical; }

private:
    Vector m_corner;
    float m_horizontal = 0.0f;
    float m_vertical = 0.0f;
};

}  // namespace ov
