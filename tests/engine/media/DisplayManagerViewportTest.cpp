// The letterbox of a resized window: the picture keeps its aspect, fills the window along
// one side, and is centred on whole pixels between bars along the other.
#include <gtest/gtest.h>

#include "engine/media/Viewport.h"

namespace {

TEST(DisplayManagerViewport, FitsThePictureBetweenBars) {
    struct Case {
        int windowWidth, windowHeight;
        sf::IntRect pixels;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},     // 1:1, no bars
        {2048, 1536, {0, 0, 2048, 1536}},   // twice the size
        {512, 384, {0, 0, 512, 384}},       // half the size
        {1200, 600, {200, 0, 800, 600}},    // wider: bars left and right
        {1024, 1000, {0, 116, 1024, 768}},  // taller: bars above and below
        {1025, 768, {0, 0, 1024, 768}},     // one pixel wider: a bar of 1 on the right
        {1000, 700, {33, 0, 933, 700}},     // 933.33 wide, rounded, centred
        {300, 1000, {0, 387, 300, 225}},    // narrow and tall
        {1, 1, {0, 0, 1, 1}},               // rounds up to a pixel
    };
    const ov::Viewport viewport(1024, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        const sf::IntRect pixels = viewport.fitPixels(c.windowWidth, c.windowHeight);
        EXPECT_EQ(pixels, c.pixels);
        // The fractions sf::View takes convert back (as SFML rounds them) to those pixels.
        const sf::FloatRect f = viewport.fit(c.windowWidth, c.windowHeight);
        const float w = static_cast<float>(c.windowWidth);
        const float h = static_cast<float>(c.windowHeight);
        EXPECT_EQ(sf::IntRect(
                      static_cast<int>(0.5f + w * f.left), static_cast<int>(0.5f + h * f.top),
                      static_cast<int>(0.5f + w * f.width), static_cast<int>(0.5f + h * f.height)),
                  c.pixels);
    }
}

TEST(DisplayManagerViewport, DegenerateSizesUseTheWholeWindow) {
    EXPECT_EQ(ov::Viewport(1024, 768).fitPixels(0, 600), sf::IntRect(0, 0, 0, 600));
    EXPECT_EQ(ov::Viewport(1024, 768).fitPixels(-5, 600), sf::IntRect(0, 0, 0, 600));
    EXPECT_EQ(ov::Viewport(0, 768).fitPixels(800, 600), sf::IntRect(0, 0, 800, 600));
    EXPECT_EQ(ov::Viewport(1024, 768).fit(0, 0), sf::FloatRect(0, 0, 1, 1));
}

}  // namespace
