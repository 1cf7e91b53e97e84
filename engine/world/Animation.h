// What an object shows: a sprite (not owned), its label, the frame shown and how long it
// has been shown. A negative slowdown count freezes the animation on its frame.
#pragma once

#include <string>

#include "engine/core/Vector.h"

namespace ov {

class Sprite;

class Animation {
public:
    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite) { m_sprite = sprite; }
    std::string getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getIndex() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    int getSlowdownCount() const { return m_slowdownCount; }
    void setSlowdownCount(int count) { m_slowdownCount = count; }

    /// Draws the current frame centred on `position` and moves the animation on.
    /// -1 without a sprite.
    int draw(Vector position);

private:
    Sprite* m_sprite = nullptr;
    std::string m_name;
    int m_index = 0;
    int m_slowdownCount = 0;
};

}  // namespace ov
