// Draws a frame of queued cells from one vertex array, two quads per cell in queue order:
// the cell's background, then its glyph.
//
// Drawn one by one, each cell's background hides whatever earlier glyphs reach into it: a
// bold 17 px glyph is about 11 px wide in an 8.53 px cell, and accents and descenders leave
// the cell at the top and the bottom. So the backgrounds cannot all go first (that leaves
// about 50,000 pixels of a full test frame different from the cell-by-cell drawing).
// Instead the backgrounds are drawn with the glyphs' own texture, sampling the opaque white
// 2 x 2 square that SFML keeps in the corner of every font page (its underlines use it), so
// that they come out in their vertex colour and backgrounds and glyphs share one array in
// queue order: background, glyph, background, glyph... Drawn with the same texture, in that
// order, they give the pixels of the cell-by-cell drawing for any order and overlap of cells
// (sprites at half-cell offsets, objects drawn over objects), without a text object or a
// state change per cell.
//
// The glyph table (GlyphTable) holds, from start-up on, the quad of every byte value exactly
// as a one-letter bold sf::Text places it (x = bounds.left - 1, y = charSize + bounds.top -
// 1, the texture rectangle widened by the same pixel of padding). Building it rasterises
// every glyph once, so the font's page never changes afterwards. Per cell the renderer only
// writes eight vertices; the array keeps its memory across frames.
//
// Against one rectangle and one sf::Text per cell, a few pixels differ by 1/255 in a channel
// (DisplayManagerPixelWindowTest measures them): one draw cannot apply each text's own
// transform, and the rasteriser interpolates texture coordinates from differently rounded
// vertex positions. Two other designs did worse: backgrounds and glyphs in two draws, each
// glyph quad cut where a later background covers it (about 200 pixels differ; the cut quads
// interpolate differently), and backgrounds first without cutting (about 50,000).
//
// Why not one window-sized quad composed per pixel in a fragment shader, as the fastest
// console renderers do: cells sit at any position and overlap, so the shader would have to
// find every cell covering a pixel in queue order, and it would round filtering and blending
// differently from the fixed-function path sf::Text uses, so the picture would no longer
// match the cell-by-cell one.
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
    /// Whether drawing the cell (its background or its glyph) can change a pixel of a
    /// picture of `size` pixels with its corner at (0, 0).
    bool reaches(const QueuedCell& cell, sf::Vector2f size) const;
    /// The smallest rectangle, relative to a cell's corner, that holds what any cell draws.
    sf::FloatRect getCellReach() const;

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
