// An animated character picture: frames of one size, one colour, a speed and an optional
// transparent character. Owned by the resource manager; objects hold plain pointers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/media/Frame.h"

namespace ov {

class Sprite {
public:
    /// A sprite with room for `frameCapacity` frames (a negative capacity holds none).
    explicit Sprite(int frameCapacity);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int getWidth() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    int getHeight() const { return m_height; }
    void setHeight(int height) { m_height = height; }
    int getFrameCapacity() const { return m_frameCapacity; }
    int getFrameCount() const { return m_frameCount; }
    Color getColor() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    char getTransparency() const { return m_transparency; }
    void setTransparency(char transparency) { m_transparency = transparency; }
    int getSlowdown() const { return m_slowdown; }
    void setSlowdown(int slowdown) { m_slowdown = slowdown; }
    std::string getLabel() const { return m_label; }
    void setLabel(const std::string& label) { m_label = label; }

    /// Adds a frame after the last one; dropped when the sprite is full. 0 or -1.
    int pushFrame(const Frame& frame);
    /// The frame at `index`, or an empty frame when there is none.
    Frame getFrame(int index) const;
    /// Draws frame `index` centred on the world position; -1 (nothing drawn) for an empty frame.
    int drawFrame(int index, Vector position) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_frameCapacity;
    int m_frameCount = 0;
    Color m_color = COLOR_DEFAULT;
    char m_transparency = 0;
    int m_slowdown = 0;
    std::vector<Frame> m_frames;  // the frames added so far, frameCount long
    std::string m_label;
};

/// Makes frame `frameIndex` of `sprite` the window's icon, in the sprite's colour, also after
/// fullscreen switches. -1 (the window is unchanged) without an open window, without a
/// sprite, or for a frame that does not exist or draws nothing.
int setWindowIcon(const Sprite* sprite, int frameIndex);

}  // namespace ov
