// Where a picture of a fixed pixel size goes in a window of another size: scaled by the
// same factor both ways to fill as much of the window as it can, centred, with bars left
// over on two sides. Edges fall on whole window pixels, so at 1:1 the picture is drawn
// pixel for pixel and a scaled one has no half-covered border pixels.
#pragma once

#include <SFML/Graphics/Rect.hpp>

namespace ov {

class Viewport {
public:
    /// A picture of `width` x `height` pixels.
    Viewport(int width, int height) : m_width(width), m_height(height) {}

    /// The window pixels the picture covers in a `windowWidth` x `windowHeight` window; the
    /// whole window when either size (the window's or the picture's) is not positive.
    sf::IntRect fitPixels(int windowWidth, int windowHeight) const;
    /// The same as fractions of the window, the form sf::View::setViewport takes.
    sf::FloatRect fit(int windowWidth, int windowHeight) const;

private:
    int m_width;
    int m_height;
};

}  // namespace ov
