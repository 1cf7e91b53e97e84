// Draws a frame of queued cells from one vertex array.
//
// Drawn one by one, each cell's background hides whatever earlier glyphs reach into it (a
// bold glyph is wider than its cell, and accents and descenders leave it at the top and
// the bottom), so the backgrounds cannot all go first. Instead the backgrounds are drawn
// with the glyphs' own texture, sampling the opaque white square that SFML keeps in the
// corner of every font page (its underlines use it), so that backgrounds and glyphs can
// share one array in queue order: background, glyph, background, glyph... Drawn with the
// same texture, in that order, they give the pixels of the cell-by-cell drawing for any
// order and overlap of cells, without a text object or a state change per cell.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <cstddef>
#include <vector>

#include "engine/media/GlyphTable.h"
#include "engine/media/QueuedCell.h"

namespace ov {

class CellRenderer {
public:
    /// Prepares the glyphs of `font` at `charSize` (the font must outlive the renderer)
    /// for cells of `cellSize` pixels.
    void setUp(const sf::Font& font, unsigned charSize, sf::Vector2f cellSize);
    /// Draws the cells onto the target in its current view, as if each cell drew its
    /// background and then its glyph. Draws nothing before setUp.
    void draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells);

private:
    void addBackground(sf::Vertex* vertices, const QueuedCell& cell) const;
    static void addGlyph(sf::Vertex* vertices, const QueuedCell& cell, const GlyphQuad& glyph);

    GlyphTable m_glyphs;
    sf::Vector2f m_cellSize;
    // Kept across frames so that drawing a frame allocates nothing once the array has
    // grown to the largest frame.
    std::vector<sf::Vertex> m_vertices;
};

}  // namespace ov
