// The ship's drawings for the smallest icons: a solid picture that fills its square (not a few
// strokes), mirrored about its middle, in the sprite's colour with a dark outline.
#include "tools/icon/SmallShip.h"

#include <gtest/gtest.h>

namespace {

const sf::Color SKYBLUE(0, 160, 255);

}  // namespace

TEST(SmallShip, TheSixteenAndTwentyFourPixelIconsAreSolidMirroredDrawings) {
    for (unsigned size : {16u, 24u}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(ov::hasSmallShip(size));
        const sf::Image icon = ov::paintSmallShip(size, SKYBLUE);
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size));
        unsigned opaque = 0;
        unsigned body = 0;
        for (unsigned y = 0; y < size; ++y) {
            for (unsigned x = 0; x < size; ++x) {
                const sf::Color pixel = icon.getPixel(x, y);
                EXPECT_EQ(pixel, icon.getPixel(size - 1 - x, y)) << x << "," << y;
                opaque += pixel.a == 255 ? 1 : 0;
                body += pixel == SKYBLUE ? 1 : 0;
            }
        }
        // The characters, shrunk to these sizes, left not one pixel fully opaque.
        EXPECT_GT(opaque, size * size / 2);
        EXPECT_GT(body, size * size / 4);
    }
}

TEST(SmallShip, OtherSizesAreLeftToTheSpritesCharacters) {
    for (unsigned size : {0u, 32u, 48u, 256u}) {
        EXPECT_FALSE(ov::hasSmallShip(size)) << size;
        EXPECT_EQ(ov::paintSmallShip(size, SKYBLUE).getSize().x, 0u) << size;
    }
}
