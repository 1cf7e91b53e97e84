/*
 * Checks vector arithmetic on values easily worked by hand: (3, 4) has length 5 and normalizes to
 * (0.6, 0.8), while a zero vector stays zero.
 */
#include "engine/core/Vector.h"

#include <gtest/gtest.h>

TEST(Vector, MagnitudeNormalizeAndScale) {
    ov::Vector v(3, 4);
    EXPECT_FLOAT_EQ(v.getMagnitude(), 5.0f);
    v.normalize();
    EXPECT_FLOAT_EQ(v.getX(), 0.6f);
    EXPECT_FLOAT_EQ(v.getY(), 0.8f);
    v.scale(10);
    EXPECT_EQ(v, ov::Vector(6, 8));

    ov::Vector zero;
    zero.normalize();
    EXPECT_EQ(zero, ov::Vector(0, 0));
    EXPECT_EQ(ov::Vector(1, 2) + ov::Vector(3, 5), ov::Vector(4, 7));
    EXPECT_EQ(ov::Vector(1, 2) - ov::Vector(3, 5), ov::Vector(-2, -3));
}
