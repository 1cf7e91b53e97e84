#include "engine/media/GlyphTable.h"

#include <SFML/Graphics/Glyph.hpp>
#include <algorithm>

#include "engine/media/CodePage.h"

namespace ov {

namespace {

// sf::Text widens every glyph quad by one pixel on each side (the texture page leaves a
// transparent pixel around each glyph), so edge pixels blend like the per-cell drawing.
constexpr float PADDING = 1.0f;

bool emitsNoQuad(char32_t codepoint) {
    return codepoint == ' ' || codepoint == '\t' || codepoint == '\n' || codepoint == '\r';
}

}  // namespace

void GlyphTable::build(const sf::Font& font, unsigned charSize) {
    // A one-letter text puts its baseline at y = charSize and its pen at x = 0 (no kerning
    // against the start of the string).
    const float baseline = static_cast<float>(charSize);
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (unsigned byte = 0; byte < m_quads.size(); ++byte) {
        GlyphQuad& quad = m_quads[byte];
        const char32_t codepoint = CodePage::toUnicode(static_cast<char>(byte));
        if (emitsNoQuad(codepoint)) {
            quad = GlyphQuad{};
            continue;
        }
        const sf::Glyph& glyph = font.getGlyph(codepoint, charSize, true);
        const sf::FloatRect& bounds = glyph.bounds;
        const sf::IntRect& rect = glyph.textureRect;
        quad.drawn = true;
        quad.left = bounds.left - PADDING;
        quad.top = baseline + (bounds.top - PADDING);
        quad.right = bounds.left + bounds.width + PADDING;
        quad.bottom = baseline + (bounds.top + bounds.height + PADDING);
        quad.u1 = static_cast<float>(rect.left) - PADDING;
        quad.v1 = static_cast<float>(rect.top) - PADDING;
        quad.u2 = static_cast<float>(rect.left + rect.width) + PADDING;
        quad.v2 = static_cast<float>(rect.top + rect.height) + PADDING;
        left = std::min(left, quad.left);
        top = std::min(top, quad.top);
        right = std::max(right, quad.right);
        bottom = std::max(bottom, quad.bottom);
    }
    m_reach = sf::FloatRect(left, top, right - left, bottom - top);
    m_texture = &font.getTexture(charSize);
}

}  // namespace ov
