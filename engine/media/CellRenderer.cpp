#include "engine/media/CellRenderer.h"

#include <SFML/OpenGL.hpp>
#include <algorithm>

namespace ov {

namespace {

constexpr std::size_t QUAD = 4;

// Mesa's software rasteriser (llvmpipe, which Xvfb and machines without a GPU use) spends
// more per vertex the longer a draw is, and starts rasterising only at a flush, while the
// drawing thread carries on. Draws of 8 cells and a flush every 512 cells let it rasterise
// one part of the frame while the next part is set up: a full frame measured 3.9 ms here,
// 5.6 ms without the flushes and 10 ms as a single draw. A hardware driver pays little for
// either.
constexpr std::size_t CELLS_PER_DRAW = 8;
constexpr std::size_t DRAWS_PER_FLUSH = 64;
constexpr std::size_t VERTICES_PER_DRAW = CELLS_PER_DRAW * 2 * QUAD;

// The centre of the 2 x 2 opaque white square at the corner of a font page: sampled there
// the texture is white and opaque, so a background comes out in its vertex colour.
const sf::Vector2f WHITE_TEXEL(1.0f, 1.0f);

// Corners in this order make the rasteriser split the quad along the diagonal sf::Text's
// two triangles share (top right to bottom left); the pixels match those of the triangles.
void addQuad(sf::Vertex* v, float x0, float y0, float x1, float y1, sf::Color color,
             sf::Vector2f uv0, sf::Vector2f uv1) {
    v[0] = sf::Vertex(sf::Vector2f(x0, y0), color, uv0);
    v[1] = sf::Vertex(sf::Vector2f(x1, y0), color, sf::Vector2f(uv1.x, uv0.y));
    v[2] = sf::Vertex(sf::Vector2f(x1, y1), color, uv1);
    v[3] = sf::Vertex(sf::Vector2f(x0, y1), color, sf::Vector2f(uv0.x, uv1.y));
}

}  // namespace

void CellRenderer::setUp(const sf::Font& font, unsigned charSize, sf::Vector2f cellSize) {
    m_glyphs.build(font, charSize);
    m_cellSize = cellSize;
}

void CellRenderer::draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells) {
    if (m_glyphs.getTexture() == nullptr || cells.empty()) {
        return;
    }
    if (m_vertices.size() < cells.size() * 2 * QUAD) {
        m_vertices.resize(cells.size() * 2 * QUAD);
    }
    sf::Vertex* next = m_vertices.data();
    for (const QueuedCell& cell : cells) {
        addBackground(next, cell);
        next += QUAD;
        const GlyphQuad& glyph = m_glyphs.get(cell.character);
        if (glyph.drawn) {
            addGlyph(next, cell, glyph);
            next += QUAD;
        }
    }
    sf::RenderStates states;
    states.texture = m_glyphs.getTexture();
    const std::size_t count = static_cast<std::size_t>(next - m_vertices.data());
    std::size_t draws = 0;
    for (std::size_t at = 0; at < count; at += VERTICES_PER_DRAW) {
        target.draw(&m_vertices[at], std::min(VERTICES_PER_DRAW, count - at), sf::Quads, states);
        if (++draws % DRAWS_PER_FLUSH == 0) {
            glFlush();
        }
    }
}

bool CellRenderer::reaches(const QueuedCell& cell, sf::Vector2f size) const {
    const auto overlaps = [&size](float left, float top, float right, float bottom) {
        return right > 0.0f && left < size.x && bottom > 0.0f && top < size.y;
    };
    if (overlaps(cell.pixelX, cell.pixelY, cell.pixelX + m_cellSize.x,
                 cell.pixelY + m_cellSize.y)) {
        return true;
    }
    const GlyphQuad& glyph = m_glyphs.get(cell.character);
    return glyph.drawn && overlaps(cell.pixelX + glyph.left, cell.pixelY + glyph.top,
                                   cell.pixelX + glyph.right, cell.pixelY + glyph.bottom);
}

sf::FloatRect CellRenderer::getCellReach() const {
    const sf::FloatRect& glyphs = m_glyphs.getReach();
    const float left = std::min(0.0f, glyphs.left);
    const float top = std::min(0.0f, glyphs.top);
    const float right = std::max(m_cellSize.x, glyphs.left + glyphs.width);
    const float bottom = std::max(m_cellSize.y, glyphs.top + glyphs.height);
    return sf::FloatRect(left, top, right - left, bottom - top);
}

void CellRenderer::addBackground(sf::Vertex* vertices, const QueuedCell& cell) const {
    // The corners a cell-sized sf::RectangleShape at the cell's position has.
    addQuad(vertices, cell.pixelX, cell.pixelY, cell.pixelX + m_cellSize.x,
            cell.pixelY + m_cellSize.y, cell.background, WHITE_TEXEL, WHITE_TEXEL);
}

void CellRenderer::addGlyph(sf::Vertex* vertices, const QueuedCell& cell, const GlyphQuad& glyph) {
    addQuad(vertices, cell.pixelX + glyph.left, cell.pixelY + glyph.top, cell.pixelX + glyph.right,
            cell.pixelY + glyph.bottom, cell.foreground, sf::Vector2f(glyph.u1, glyph.v1),
            sf::Vector2f(glyph.u2, glyph.v2));
}

}  // namespace ov
