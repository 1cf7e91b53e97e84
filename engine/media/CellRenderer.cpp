#include "engine/media/CellRenderer.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <algorithm>
#include <cstring>

#include "engine/core/LogManager.h"
#include "engine/media/GlyphRaster.h"
#include "engine/media/GridCompositor.h"
#include "engine/media/GridPartition.h"
#include "engine/media/PatternAtlas.h"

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

// The grid pass costs about a full frame whatever the frame holds; below this share of the
// grid's positions at grid positions, drawing the cells batched is the cheaper.
constexpr int GRID_PASS_SHARE = 4;

// A frame of every glyph code at every kind of position, drawn both ways the first time the
// grid pass would run: rows in turn left to right and right to left, pairs of rows swapped
// (glyphs reaching up and down over each other), cells at half positions and cells at taken
// positions among them. Colours from a fixed scramble of the position.
std::vector<QueuedCell> proofFrame(sf::Vector2u grid, sf::Vector2f cellSize) {
    const int columns = static_cast<int>(grid.x);
    const int rows = static_cast<int>(grid.y);
    const auto colour = [](unsigned seed) {
        seed = seed * 2654435761U;
        seed ^= seed >> 15;
        return sf::Color(static_cast<sf::Uint8>(seed), static_cast<sf::Uint8>(seed >> 8),
                         static_cast<sf::Uint8>(seed >> 16));
    };
    const auto cellAt = [&](float x, float y, int code, unsigned seed) {
        return QueuedCell{x * cellSize.x, y * cellSize.y, static_cast<char>(code),
                          WHITE,          colour(seed),   colour(seed + 7919U)};
    };
    std::vector<QueuedCell> cells;
    for (int r = 0; r < rows; ++r) {
        const int row = r % 3 == 0 && r + 1 < rows ? r + 1 : (r % 3 == 1 ? r - 1 : r);
        for (int i = 0; i < columns; ++i) {
            const int column = row % 2 == 0 ? i : columns - 1 - i;
            const int code = (column * 7 + row * 13) % 256;
            cells.push_back(cellAt(static_cast<float>(column), static_cast<float>(row), code,
                                   static_cast<unsigned>(row * columns + column)));
        }
        if (r % 5 == 2) {
            const float y = static_cast<float>(row);
            cells.push_back(cellAt(static_cast<float>(r % columns) + 0.5f, y + 0.25f, 'W', 1U));
            cells.push_back(cellAt(static_cast<float>((r * 3) % columns), y, 192 + r % 64, 2U));
        }
    }
    return cells;
}

}  // namespace

struct CellRenderer::GridPass {
    GlyphRaster raster;
    PatternAtlas atlas;
    GridPartition partition;
    GridCompositor compositor;
    sf::Vector2u grid;
    sf::Vector2u textureSize;  // the glyph page the boxes were painted from
    enum class Trust { UNTESTED, PROVED, REFUSED } trust = Trust::UNTESTED;
};

CellRenderer::CellRenderer() = default;
CellRenderer::~CellRenderer() = default;

void CellRenderer::setUp(const sf::Font& font, unsigned charSize, sf::Vector2f cellSize) {
    m_glyphs.build(font, charSize);
    m_cellSize = cellSize;
    m_grid.reset();
    m_gridPending = false;
}

void CellRenderer::setUpGridPass(sf::Vector2u windowSize, sf::Vector2u grid) {
    m_grid.reset();
    m_gridWindow = windowSize;
    m_gridCells = grid;
    m_gridPending = true;
}

// Building the pass (the glyph page read back, the layouts, the shaders) takes about 10 ms,
// which a game whose frames never reach the pass should not pay at start-up.
bool CellRenderer::gridPassBuilt() {
    if (m_gridPending) {
        m_gridPending = false;
        m_grid = buildGridPass();
    }
    return m_grid != nullptr;
}

std::unique_ptr<CellRenderer::GridPass> CellRenderer::buildGridPass() const {
    const sf::Texture* page = m_glyphs.getTexture();
    if (page == nullptr || !sf::Shader::isAvailable()) {
        return nullptr;
    }
    auto pass = std::make_unique<GridPass>();
    pass->grid = m_gridCells;
    pass->textureSize = page->getSize();
    if (!pass->raster.setUp(m_glyphs, page->copyToImage(), m_gridWindow, m_gridCells, m_cellSize) ||
        !pass->compositor.setUp(pass->raster, pass->atlas)) {
        return nullptr;
    }
    pass->partition.setUp(m_gridCells, m_cellSize, getCellReach());
    return pass;
}

void CellRenderer::draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells) {
    m_gridPassCells = 0;
    drawBatched(target, cells, nullptr);
}

void CellRenderer::drawFrame(sf::RenderWindow& window, const std::vector<QueuedCell>& cells,
                             sf::Color clear) {
    m_gridPassCells = 0;
    const std::size_t positions = static_cast<std::size_t>(m_gridCells.x) * m_gridCells.y;
    if (cells.size() * GRID_PASS_SHARE < positions || !gridPassBuilt() ||
        m_grid->trust == GridPass::Trust::REFUSED) {
        drawBatched(window, cells, nullptr);
        return;
    }
    GridPass* pass = m_grid.get();
    std::size_t atGrid = 0;
    int column = 0;
    int row = 0;
    for (const QueuedCell& cell : cells) {
        atGrid += pass->partition.positionOf(cell, column, row) ? 1 : 0;
    }
    // The boxes were painted from the glyph page as it was; should it ever change, they are
    // not the batched drawing's any more.
    if (atGrid * GRID_PASS_SHARE < positions || m_glyphs.getTexture() == nullptr ||
        m_glyphs.getTexture()->getSize() != pass->textureSize) {
        drawBatched(window, cells, nullptr);
        return;
    }
    if (pass->trust == GridPass::Trust::UNTESTED && !gridPassWorks(window, clear)) {
        drawBatched(window, cells, nullptr);
        return;
    }
    drawThroughGrid(window, cells, clear);
}

void CellRenderer::drawThroughGrid(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                                   sf::Color clear) {
    GridPass& pass = *m_grid;
    const GridSplit& split = pass.partition.split(
        cells, [&pass](const std::vector<PatternRequest>& requests, std::vector<int>& boxes) {
            pass.atlas.patternsOf(requests, boxes);
        });
    // Should the driver refuse the boxes, nothing is drawn yet and the frame goes batched;
    // the atlas only grows, so the later frames go batched from the start.
    if (!pass.compositor.draw(target, cells, split, clear)) {
        pass.trust = GridPass::Trust::REFUSED;
        LogManager::getInstance().writeLog(
            LOG_INFO,
            "CellRenderer: the driver refused the grid pass's boxes; frames are "
            "drawn batched.");
        drawBatched(target, cells, nullptr);
        return;
    }
    drawBatched(target, cells, &split.later);
    m_gridPassCells = split.gridCells;
}

// Draws the proof frame both ways on the back buffer and compares their pixels; the frame
// is then cleared as it was.
bool CellRenderer::gridPassWorks(sf::RenderWindow& window, sf::Color clear) {
    GridPass& pass = *m_grid;
    const std::vector<QueuedCell> proof = proofFrame(pass.grid, m_cellSize);
    const sf::Vector2u size = window.getSize();
    sf::Texture capture;
    const auto picture = [&](bool throughGrid) {
        window.clear(sf::Color::Black);
        if (throughGrid) {
            drawThroughGrid(window, proof, sf::Color::Black);
        } else {
            drawBatched(window, proof, nullptr);
        }
        capture.update(window);
        return capture.copyToImage();
    };
    bool same = capture.create(size.x, size.y);
    if (same) {
        const sf::Image batched = picture(false);
        const sf::Image grid = picture(true);
        const sf::Uint8* a = batched.getPixelsPtr();
        const sf::Uint8* b = grid.getPixelsPtr();
        for (std::size_t i = 0; same && i < static_cast<std::size_t>(size.x) * size.y; ++i) {
            same = std::memcmp(a + i * 4, b + i * 4, 3) == 0;  // red, green, blue
        }
    }
    window.clear(clear);
    m_gridPassCells = 0;
    if (pass.trust == GridPass::Trust::REFUSED) {  // by the driver, during the proof
        return false;
    }
    pass.trust = same ? GridPass::Trust::PROVED : GridPass::Trust::REFUSED;
    LogManager::getInstance().writeLog(
        LOG_INFO, same ? "CellRenderer: large frames are drawn through the grid pass."
                       : "CellRenderer: the grid pass would change the picture here; frames "
                         "are drawn batched.");
    return same;
}

void CellRenderer::drawBatched(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                               const std::vector<int>* only) {
    const std::size_t drawn = only != nullptr ? only->size() : cells.size();
    if (m_glyphs.getTexture() == nullptr || drawn == 0) {
        return;
    }
    if (m_vertices.size() < drawn * 2 * QUAD) {
        m_vertices.resize(drawn * 2 * QUAD);
    }
    sf::Vertex* next = m_vertices.data();
    for (std::size_t i = 0; i < drawn; ++i) {
        const QueuedCell& cell = cells[only != nullptr ? static_cast<std::size_t>((*only)[i]) : i];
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
