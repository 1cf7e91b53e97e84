#include "engine/media/Sprite.h"

#include "engine/media/DisplayManager.h"

namespace ov {

// The frames are not made up front: the capacity comes from a file's header, which may
// claim billions of frames. Entries past frameCount read as empty frames either way.
Sprite::Sprite(int frameCapacity) : m_frameCapacity(frameCapacity < 0 ? 0 : frameCapacity) {}

int Sprite::pushFrame(const Frame& frame) {
    if (m_frameCount >= m_frameCapacity) {
        return -1;
    }
    m_frames.push_back(frame);
    ++m_frameCount;
    return 0;
}

Frame Sprite::getFrame(int index) const {
    if (index < 0 || index >= m_frameCount) {
        return Frame();
    }
    return m_frames[static_cast<std::size_t>(index)];
}

int Sprite::drawFrame(int index, Vector position) const {
    if (index < 0 || index >= m_frameCount) {
        return -1;
    }
    const Frame& frame = m_frames[static_cast<std::size_t>(index)];
    const std::string& cells = frame.getString();
    if (cells.empty()) {
        return -1;
    }
    DisplayManager& display = DisplayManager::getInstance();
    const int width = frame.getWidth();
    const int height = frame.getHeight();
    const float halfWidth = static_cast<float>(width) / 2.0f;
    const float halfHeight = static_cast<float>(height) / 2.0f;
    // Exact halves, not rounded: a sprite of width 5 at x = 10 covers 7.5 .. 11.5. A frame
    // whose text is shorter than its size (made by hand, not read) draws what it has.
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(j);
            if (at >= cells.size()) {
                return 0;
            }
            const char c = cells[at];
            if (m_transparency == 0 || m_transparency != c) {
                display.drawCh(Vector(position.getX() + static_cast<float>(j) - halfWidth,
                                      position.getY() + static_cast<float>(i) - halfHeight),
                               c, m_color);
            }
        }
    }
    return 0;
}

int setWindowIcon(const Sprite* sprite, int frameIndex) {
    if (sprite == nullptr || frameIndex < 0 || frameIndex >= sprite->getFrameCount()) {
        return -1;
    }
    return DisplayManager::getInstance().setIcon(sprite->getFrame(frameIndex),
                                                 sprite->getTransparency(), sprite->getColor());
}

}  // namespace ov
