// The grid pass: the cells at grid positions drawn in one pass of a fragment shader over the
// window (and a second over the few rows where a glyph reaches into the row above or below
// and is drawn over it). Each pixel composes, in the queue's order, its cell's background,
// its cell's glyph and the glyphs of the neighbours drawn after it that reach into it, with
// the coverage the batched drawing would give them (boxes of PatternAtlas) and the blender's
// own 8-bit arithmetic, so the pixels are the batched drawing's.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/media/BufferTexture.h"
#include "engine/media/GlyphRaster.h"
#include "engine/media/GridPartition.h"
#include "engine/media/PatternAtlas.h"
#include "engine/media/QueuedCell.h"

namespace ov {

class GridCompositor {
public:
    /// Compiles the pass and makes its buffers for the grid of `raster`, whose boxes `atlas`
    /// holds (both must outlive it; the atlas is reset here). False (draw then does nothing)
    /// without shaders or buffer textures; a GL context must be active.
    bool setUp(const GlyphRaster& raster, PatternAtlas& atlas);
    /// Draws the cells `split` gives the grid pass over the whole target, which shows the
    /// window at one pixel a pixel; pixels of no cell get `clear`. False, with nothing
    /// drawn, when the pass is not set up or its boxes cannot be handed to the driver.
    bool draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
              const GridSplit& split, sf::Color clear);

private:
    // A row of positions: every way some glyph of it reaches, and the first and last cell
    // of the queue drawn in it (-1 where a position has none).
    struct RowSummary {
        std::uint8_t reach = 0;
        int firstOwner = std::numeric_limits<int>::max();
        int lastOwner = -1;
    };

    bool uploadAtlas();
    void writeRecords(const std::vector<QueuedCell>& cells, const GridSplit& split,
                      sf::Color clear);
    void writeCorners(const std::vector<QueuedCell>& cells, const GridSplit& split, sf::Color clear,
                      int position);
    std::uint8_t reachedFrom(const GridSplit& split, int position, int column, int direction) const;
    void addBandQuads();
    bool visible(const GridSplit& split, int over, int under, std::uint8_t towards) const;
    std::uint32_t baseOf(int pattern, int position) const;

    GlyphRaster const* m_raster = nullptr;
    PatternAtlas* m_atlas = nullptr;
    bool m_ready = false;
    sf::Shader m_main;
    sf::Shader m_bands;
    BufferTexture m_records;      // per position and half: background, two layers
    BufferTexture m_corners;      // per position, half and half: background, four layers
    BufferTexture m_atlasBuffer;  // the boxes' bytes
    std::vector<std::uint32_t> m_recordData;
    std::vector<std::uint32_t> m_cornerData;
    std::vector<std::uint8_t> m_bandHalves;  // per position: bit 0 upper half, bit 1 lower
    std::vector<std::uint8_t> m_reachAt;     // per position: its glyph's reach, 0 for none
    std::vector<RowSummary> m_rows;
    std::vector<sf::Vertex> m_bandQuads;
    std::vector<std::uint32_t> m_origins;  // per position: the box's first byte for pixel 0, 0
};

}  // namespace ov
