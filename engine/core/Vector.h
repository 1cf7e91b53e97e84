// A pair of floats: a position, a size or a velocity in character cells (x right, y down).
#pragma once

namespace ov {

class Vector {
public:
    Vector() = default;
    constexpr Vector(float x, float y) : m_x(x), m_y(y) {}

    constexpr float getX() const { return m_x; }
    constexpr float getY() const { return m_y; }
    void setXY(float x, float y) {
        m_x = x;
        m_y = y;
    }

    /// Length, computed in double precision.
    float getMagnitude() const;
    /// Divides by the length; the zero vector stays as it is.
    void normalize();
    /// Multiplies both components by `factor`.
    void scale(float factor);

    constexpr Vector operator+(const Vector& other) const {
        return {m_x + other.m_x, m_y + other.m_y};
    }
    constexpr Vector operator-(const Vector& other) const {
        return {m_x - other.m_x, m_y - other.m_y};
    }
    bool operator==(const Vector& other) const { return m_x == other.m_x && m_y == other.m_y; }
    bool operator!=(const Vector& other) const { return !(*this == other); }

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
};

}  // namespace ov
