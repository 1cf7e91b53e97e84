// A sprite frame as a window icon. The frame's characters are drawn off screen by the cell
// renderer, exactly as the game draws them, and the drawn part is then fitted into a square
// of ICON_SIZE pixels, keeping its shape and centred: each icon pixel takes the mean
// coverage of the picture's pixels under it, in the sprite's one colour. Other sizes are
// made the same way (the build's icon files for Windows and desktop menus). Blank cells, the
// sprite's transparent character and the space around the picture stay transparent.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <vector>

#include "engine/media/CellRenderer.h"
#include "engine/media/Frame.h"
#include "engine/media/QueuedCell.h"

namespace ov {

class FrameIcon {
public:
    /// The window icon's width and height in pixels.
    static constexpr unsigned ICON_SIZE = 32;

    /// Draws with `font` (which must outlive the painter) at `charSize`, in cells of
    /// `cellSize` pixels.
    FrameIcon(const sf::Font& font, unsigned charSize, sf::Vector2f cellSize);

    /// The icon of `frame` in `color`, `size` pixels square; `transparency` (0 for none) is
    /// left out like a blank. An empty image when the frame draws no pixel, no off-screen
    /// picture could be made or `size` is 0.
    sf::Image paint(const Frame& frame, char transparency, sf::Color color,
                    unsigned size = ICON_SIZE);

private:
    std::vector<QueuedCell> cellsOf(const Frame& frame, char transparency) const;
    static sf::Image fit(const sf::Image& picture, const sf::IntRect& drawn, sf::Color color,
                         unsigned iconSize);

    CellRenderer m_renderer;
    sf::Vector2f m_cellSize;
};

}  // namespace ov
