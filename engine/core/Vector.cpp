/*
 * Measures, normalizes and scales a vector in place.
 */
#include "engine/core/Vector.h"

#include <cmath>

namespace ov {

float Vector::getMagnitude() const {
    const double x = m_x;
    const double y = m_y;
    return static_cast<float>(std::sqrt(x * x + y * y));
}

void Vector::normalize() {
    const float length = getMagnitude();
    // A NaN length fails this test too, so such a vector is left unchanged.
    if (length > 0.0f) {
        m_x /= length;
        m_y /= length;
    }
}

void Vector::scale(float factor) {
    m_x *= factor;
    m_y *= factor;
}

}  // namespace ov
