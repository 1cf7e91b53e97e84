// The ship drawn pixel by pixel for the icon sizes at which its characters shrink to a few
// thin strokes (16 and 24 pixels): a filled pod in the sprite's colour with the two-eyed
// cockpit and the gun, outlined in dark blue so that it reads on light and dark desktops.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

namespace ov {

/// Whether there is a drawing for `size` pixels.
bool hasSmallShip(unsigned size);

/// The drawing of `size` pixels with its body in `body`; an empty image without one.
sf::Image paintSmallShip(unsigned size, sf::Color body);

}  // namespace ov
