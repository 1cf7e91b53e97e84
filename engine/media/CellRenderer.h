// Draws a frame of queued cells as if each cell drew its background and then its glyph, in
// queue order. Batched: from one vertex array, two quads a cell. A window's large frames go
// faster through the grid pass: the cells at grid positions in one shader pass over the
// window, the rest batched after it, with the batched drawing's pixels where the pass could
// check that it gives them (the software rasteriser of Mesa). How and why:
// docs/internals/CellRenderer.md.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/media/GlyphTable.h"
#include "engine/media/QueuedCell.h"

namespace ov {

class CellRenderer {
public:
    CellRenderer();
    ~CellRenderer();
    CellRenderer(const CellRenderer&) = delete;
    CellRenderer& operator=(const CellRenderer&) = delete;

    /// Prepares the glyphs of `font` at `charSize` (the font must outlive the renderer)
    /// for cells of `cellSize` pixels.
    void setUp(const sf::Font& font, unsigned charSize, sf::Vector2f cellSize);
    /// Prepares the grid pass for a window of `windowSize` pixels and `grid` cells; it is
    /// built by the first frame that would use it. Without shaders, or for a grid whose cells
    /// do not fall on whole pixels the way the pass needs, drawFrame draws batched.
    void setUpGridPass(sf::Vector2u windowSize, sf::Vector2u grid);
    /// Draws the cells onto the target in its current view, batched. Draws nothing before setUp.
    void draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells);
    /// Draws a frame onto `window`, which shows the grid at one pixel a pixel and was just
    /// cleared to `clear`: the same pixels as draw, through the grid pass when it is set up,
    /// proved itself on this driver (the first time it would run) and pays for the frame.
    void drawFrame(sf::RenderWindow& window, const std::vector<QueuedCell>& cells, sf::Color clear);
    /// How many cells the grid pass drew in the last frame; 0 when it did not run.
    int getGridPassCells() const { return m_gridPassCells; }
    /// Whether drawing the cell (its background or its glyph) can change a pixel of a
    /// picture of `size` pixels with its corner at (0, 0).
    bool reaches(const QueuedCell& cell, sf::Vector2f size) const;
    /// The smallest rectangle, relative to a cell's corner, that holds what any cell draws.
    sf::FloatRect getCellReach() const;

private:
    struct GridPass;

    void drawBatched(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                     const std::vector<int>* only);
    void addBackground(sf::Vertex* vertices, const QueuedCell& cell) const;
    static void addGlyph(sf::Vertex* vertices, const QueuedCell& cell, const GlyphQuad& glyph);
    bool gridPassBuilt();
    std::unique_ptr<GridPass> buildGridPass() const;
    bool gridPassWorks(sf::RenderWindow& window, sf::Color clear);
    void drawThroughGrid(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                         sf::Color clear);

    GlyphTable m_glyphs;
    sf::Vector2f m_cellSize;
    // Kept across frames so that drawing a frame allocates nothing once the array has
    // grown to the largest frame.
    std::vector<sf::Vertex> m_vertices;
    std::unique_ptr<GridPass> m_grid;
    // What setUpGridPass asked for, until the first frame that would use the pass builds it.
    sf::Vector2u m_gridWindow;
    sf::Vector2u m_gridCells;
    bool m_gridPending = false;
    int m_gridPassCells = 0;
};

}  // namespace ov
