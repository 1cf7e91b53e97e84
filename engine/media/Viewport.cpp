/*
 * Finds the largest centred rectangle with the picture's proportions that fits a window. The
 * whole-pixel result comes first, and the fractional form is that result divided by the window's
 * size, so both describe the same area.
 */
#include "engine/media/Viewport.h"

#include <algorithm>
#include <cmath>

namespace ov {

sf::IntRect Viewport::fitPixels(int windowWidth, int windowHeight) const {
    if (windowWidth <= 0 || windowHeight <= 0 || m_width <= 0 || m_height <= 0) {
        return sf::IntRect(0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0));
    }
    // For an 800 x 600 picture in a 1920 x 1080 window the ratios are 2.4 and 1.8; the smaller
    // gives 1440 x 1080 at left 240, top 0.
    const double scale = std::min(static_cast<double>(windowWidth) / m_width,
                                  static_cast<double>(windowHeight) / m_height);
    // The limiting side fills the window exactly; the other is rounded to whole pixels.
    const int width = std::min(windowWidth, static_cast<int>(std::lround(m_width * scale)));
    const int height = std::min(windowHeight, static_cast<int>(std::lround(m_height * scale)));
    return sf::IntRect((windowWidth - width) / 2, (windowHeight - height) / 2, width, height);
}

sf::FloatRect Viewport::fit(int windowWidth, int windowHeight) const {
    const sf::IntRect pixels = fitPixels(windowWidth, windowHeight);
    // Dividing by a window side of zero has no usable result, so the whole window is returned.
    if (windowWidth <= 0 || windowHeight <= 0) {
        return sf::FloatRect(0.0f, 0.0f, 1.0f, 1.0f);
    }
    const float w = static_cast<float>(windowWidth);
    const float h = static_cast<float>(windowHeight);
    return sf::FloatRect(static_cast<float>(pixels.left) / w, static_cast<float>(pixels.top) / h,
                         static_cast<float>(pixels.width) / w,
                         static_cast<float>(pixels.height) / h);
}

}  // namespace ov
