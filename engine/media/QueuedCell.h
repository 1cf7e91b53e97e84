// One character cell of the frame being drawn, as drawCh queued it.
#pragma once

#include <SFML/Graphics/Color.hpp>

#include "engine/core/Color.h"

namespace ov {

/// Where the cell goes in window pixels (its top-left corner) and what it shows.
struct QueuedCell {
    float pixelX;
    float pixelY;
    char character;
    Color color;           // the code passed to drawCh
    sf::Color foreground;  // toRGB(color)
    sf::Color background;  // the background colour when the cell was drawn
};

}  // namespace ov
