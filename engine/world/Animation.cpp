/*
 * Draws an object's current sprite frame, then counts towards the next.
 */
#include "engine/world/Animation.h"

#include "engine/media/Sprite.h"

namespace ov {

int Animation::draw(Vector position) {
    if (m_sprite == nullptr) {
        return -1;
    }
    m_sprite->drawFrame(m_index, position);
    if (m_slowdownCount < 0) {
        return 0;
    }
    ++m_slowdownCount;
    // With a slowdown of 3 a frame is drawn three times before the index moves on.
    if (m_slowdownCount >= m_sprite->getSlowdown()) {
        m_slowdownCount = 0;
        m_index = m_index + 1 >= m_sprite->getFrameCount() ? 0 : m_index + 1;
    }
    return 0;
}

}  // namespace ov
