/*
 * Turns a frame's characters into a square image of one colour, with the shape carried by alpha
 * alone. The constructor sets up the renderer with the cell size that cellsOf later positions by,
 * so both work on one grid. paint then runs the steps in order: cellsOf lists the visible
 * characters, the renderer draws them off screen, drawnBounds finds the pixels they touched, and
 * fit averages that rectangle into the icon. An empty image is the result whenever a step leaves
 * nothing to pass on.
 */
#include "engine/media/FrameIcon.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>

namespace ov {

namespace {

// Bold glyphs reach past their cells; a cell of room around the frame keeps them whole.
constexpr int MARGIN_CELLS = 1;

// The smallest rectangle holding every pixel with some coverage; empty when there is none.
sf::IntRect drawnBounds(const sf::Image& picture) {
    const sf::Vector2u size = picture.getSize();
    // The bounds start inside out, so the first covered pixel sets all four; right stays -1 only
    // if there was none.
    int left = static_cast<int>(size.x);
    int top = static_cast<int>(size.y);
    int right = -1;
    int bottom = -1;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            if (picture.getPixel(x, y).a != 0) {
                left = std::min(left, static_cast<int>(x));
                right = std::max(right, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y));
                bottom = std::max(bottom, static_cast<int>(y));
            }
        }
    }
    if (right < 0) {
        return sf::IntRect();
    }
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

// How much of the source pixel [at, at + 1) lies inside [from, to).
double overlap(int at, double from, double to) {
    return std::max(0.0, std::min(to, at + 1.0) - std::max(from, static_cast<double>(at)));
}

}  // namespace

FrameIcon::FrameIcon(const sf::Font& font, unsigned charSize, sf::Vector2f cellSize)
    : m_cellSize(cellSize) {
    m_renderer.setUp(font, charSize, cellSize);
}

sf::Image FrameIcon::paint(const Frame& frame, char transparency, sf::Color color, unsigned size) {
    const std::vector<QueuedCell> cells = cellsOf(frame, transparency);
    if (cells.empty() || size == 0) {
        return sf::Image();
    }
    const float columns = static_cast<float>(frame.getWidth() + 2 * MARGIN_CELLS);
    const float rows = static_cast<float>(frame.getHeight() + 2 * MARGIN_CELLS);
    // Rounded up so that a fractional last cell isn't cut off.
    const auto width = static_cast<unsigned>(std::ceil(columns * m_cellSize.x));
    const auto height = static_cast<unsigned>(std::ceil(rows * m_cellSize.y));
    if (width > sf::Texture::getMaximumSize() || height > sf::Texture::getMaximumSize()) {
        return sf::Image();
    }
    sf::RenderTexture canvas;
    if (!canvas.create(width, height)) {
        return sf::Image();
    }
    // Only the glyphs' coverage is kept; the colour is the sprite's, applied when fitting.
    canvas.clear(sf::Color::Transparent);
    m_renderer.draw(canvas, cells);
    // SFML needs display() before the texture is read; until then it may not hold what was drawn.
    canvas.display();
    const sf::Image picture = canvas.getTexture().copyToImage();
    const sf::IntRect drawn = drawnBounds(picture);
    // Cells can be queued and still leave no pixel. Returning here also keeps fit from dividing by
    // zero.
    if (drawn.width == 0) {
        return sf::Image();
    }
    return fit(picture, drawn, color, size);
}

std::vector<QueuedCell> FrameIcon::cellsOf(const Frame& frame, char transparency) const {
    // Read as the sprite draws a frame: row after row, as far as its text goes.
    std::vector<QueuedCell> cells;
    const std::string& text = frame.getString();
    const int width = frame.getWidth();
    for (int row = 0; row < frame.getHeight(); ++row) {
        for (int column = 0; column < width; ++column) {
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(column);
            // Text shorter than width x height ends the whole frame, since every later index is
            // larger still.
            if (at >= text.size()) {
                return cells;
            }
            const char c = text[at];
            if (c == ' ' || (transparency != 0 && c == transparency)) {
                continue;
            }
            const float x = static_cast<float>(column + MARGIN_CELLS) * m_cellSize.x;
            const float y = static_cast<float>(row + MARGIN_CELLS) * m_cellSize.y;
            // The transparent background keeps a cell's empty part at zero alpha, which
            // drawnBounds and fit rely on.
            cells.push_back({x, y, c, COLOR_DEFAULT, sf::Color::White, sf::Color::Transparent});
        }
    }
    return cells;
}

// Needs a non-empty `drawn` and an iconSize of at least 1: it divides by the former, and the
// clamps need 1 <= size.
sf::Image FrameIcon::fit(const sf::Image& picture, const sf::IntRect& drawn, sf::Color color,
                         unsigned iconSize) {
    // The smaller ratio lets both sides fit: 20 x 40 into 32 scales by 0.8 to 16 x 32, placed at
    // left 8, top 0.
    const double scale = std::min(static_cast<double>(iconSize) / drawn.width,
                                  static_cast<double>(iconSize) / drawn.height);
    const int size = static_cast<int>(iconSize);
    // A very thin drawing could round to 0 and make the step below a division by zero; 1 x 100
    // into 32 gives 0.32, raised to 1.
    const int width = std::clamp(static_cast<int>(std::lround(drawn.width * scale)), 1, size);
    const int height = std::clamp(static_cast<int>(std::lround(drawn.height * scale)), 1, size);
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    // The picture's pixels per icon pixel, across and down.
    const double stepX = static_cast<double>(drawn.width) / width;
    const double stepY = static_cast<double>(drawn.height) / height;

    sf::Image icon;
    icon.create(iconSize, iconSize, sf::Color::Transparent);
    for (int y = 0; y < height; ++y) {
        const double fromY = drawn.top + y * stepY;
        // Capped so that floating-point error can't carry the loop past the drawn rectangle.
        const double toY = std::min(fromY + stepY, static_cast<double>(drawn.top + drawn.height));
        for (int x = 0; x < width; ++x) {
            const double fromX = drawn.left + x * stepX;
            const double toX =
                std::min(fromX + stepX, static_cast<double>(drawn.left + drawn.width));
            double coverage = 0.0;
            for (int sy = static_cast<int>(fromY); sy < toY; ++sy) {
                const double weightY = overlap(sy, fromY, toY);
                for (int sx = static_cast<int>(fromX); sx < toX; ++sx) {
                    const sf::Color pixel =
                        picture.getPixel(static_cast<unsigned>(sx), static_cast<unsigned>(sy));
                    // Partly covered pixels count by their share: with a step of 1.25, icon column
                    // 1 spans 1.25 to 2.5 and takes 0.75 of pixel 1 and 0.5 of pixel 2.
                    coverage += pixel.a * weightY * overlap(sx, fromX, toX);
                }
            }
            // Dividing by the area gives the mean, which the colour's own alpha then scales: a
            // mean of 200 at alpha 128 gives about 100.
            const double alpha = coverage / (stepX * stepY) * color.a / 255.0;
            const auto a = static_cast<sf::Uint8>(std::min(255L, std::lround(alpha)));
            if (a != 0) {
                icon.setPixel(static_cast<unsigned>(left + x), static_cast<unsigned>(top + y),
                              sf::Color(color.r, color.g, color.b, a));
            }
        }
    }
    return icon;
}

}  // namespace ov
