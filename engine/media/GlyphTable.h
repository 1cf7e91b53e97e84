// The glyph quad of every byte value at one character size, of the character the code
// page gives the byte, placed exactly as a one-letter bold sf::Text at the cell's corner
// places it, so the batched renderer draws the same pixels without building a text object
// per cell. Building the table also makes the font rasterise every glyph once, so the
// texture page stays the same from then on.
#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <array>

namespace ov {

/// A glyph's quad relative to the cell's corner, in pixels, and its texture rectangle.
struct GlyphQuad {
    bool drawn;  // false for the characters sf::Text emits no quad for (space, tab, ...)
    float left;
    float top;
    float right;
    float bottom;
    float u1;
    float v1;
    float u2;
    float v2;
};

class GlyphTable {
public:
    /// Builds the quads of all 256 byte values in `font` at `charSize`, bold, each of the
    /// character the code page (CodePage.h) gives it. The font must outlive the table.
    void build(const sf::Font& font, unsigned charSize);

    /// The quad of a character.
    const GlyphQuad& get(char character) const {
        return m_quads[static_cast<unsigned char>(character)];
    }
    /// The font's glyph texture at the table's size; null before build.
    const sf::Texture* getTexture() const { return m_texture; }
    /// The smallest rectangle, relative to the cell's corner, that holds every glyph's quad;
    /// empty before build.
    const sf::FloatRect& getReach() const { return m_reach; }

private:
    std::array<GlyphQuad, 256> m_quads{};
    sf::FloatRect m_reach;
    const sf::Texture* m_texture = nullptr;
};

}  // namespace ov
