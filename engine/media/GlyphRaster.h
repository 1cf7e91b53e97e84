// What the batched renderer's glyph quad of one cell of the grid puts on the screen, worked
// out on the CPU exactly as Mesa's software rasteriser (llvmpipe) works it out: the vertex
// transform, the fixed-point edges and their fill rule, the plane equations of each triangle,
// the fused interpolation, the 8-bit bilinear sampler and its rounding. Each pixel gets the
// 8-bit coverage the sampler hands the blender. docs/internals/CellRenderer.md says why and
// how this was found; the window tests hold it to the real drawing, pixel for pixel.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <vector>

#include "engine/media/GlyphTable.h"

namespace ov {

/// Where a cell's coverage box lies and how the window's pixels fall into cells.
struct CellGeometry {
    int columns = 0;
    int rows = 0;
    std::vector<int> firstX;  // first pixel column of each cell column; one more: the width
    std::vector<int> firstY;  // first pixel row of each cell row; one more: the height
    std::vector<int> splitX;  // first pixel column of the right half of each cell column
    std::vector<int> splitY;  // first pixel row of the lower half of each cell row
    int boxLeft = 0;          // the box starts this many pixels left of the cell
    int boxTop = 0;           // and this many above it
    int boxWidth = 0;
    int boxHeight = 0;
};

class GlyphRaster {
public:
    /// Directions in which a box has coverage outside its cell (bits of `reach`).
    enum Reach : std::uint8_t {
        LEFT = 1,
        RIGHT = 2,
        UP = 4,
        DOWN = 8,
        UP_LEFT = 16,
        UP_RIGHT = 32,
        DOWN_LEFT = 64,
        DOWN_RIGHT = 128
    };

    /// Prepares for glyphs of `table`, whose texture holds the pixels of `page`, in a window
    /// of `windowSize` pixels and `grid` cells of `cellSize`. False (nothing is prepared)
    /// when the window's pixels do not fall into whole cells the way the grid pass needs.
    bool setUp(const GlyphTable& table, const sf::Image& page, sf::Vector2u windowSize,
               sf::Vector2u grid, sf::Vector2f cellSize);
    /// The window's cells and the coverage box; empty before setUp.
    const CellGeometry& getGeometry() const { return m_geometry; }

    /// Appends what decides the glyph's box at (column, row): equal keys, equal boxes.
    void key(unsigned char glyph, int column, int row, std::vector<std::int32_t>& out) const;
    /// Paints the glyph's coverage at (column, row) into `box` (boxWidth x boxHeight bytes,
    /// row by row). Returns the directions it reaches, or -1 when some coverage falls where
    /// the grid pass cannot draw it (further than half a neighbouring cell).
    int paint(unsigned char glyph, int column, int row, std::uint8_t* box) const;

private:
    struct Vertex {
        float x, y, u, v;
    };
    struct Plane {
        float a0, dadx, dady;
    };
    struct Triangle {
        bool drawn;
        std::int32_t x[3], y[3];  // the snapped corners, 1/256 pixel
        Plane u, v;
    };
    struct Quad {
        Triangle triangles[2];
        int x0, y0;  // the box's top-left pixel
    };

    bool buildGeometry(sf::Vector2u windowSize, sf::Vector2u grid, sf::Vector2f cellSize);
    void buildLayouts();
    Vertex toWindow(float x, float y, float u, float v) const;
    Quad quadAt(unsigned char glyph, int column, int row) const;
    void sampleAxes(const Quad& quad) const;
    static Triangle setUpTriangle(Vertex v0, Vertex v1, Vertex v2);
    static bool covers(const Triangle& triangle, int x, int y);
    static bool separable(const Triangle& triangle);
    int texel(int x, int y) const;
    int bilinear(std::int32_t s, std::int32_t t) const;

    GlyphTable const* m_table = nullptr;
    std::vector<std::uint8_t> m_alpha;  // the glyph texture's alpha, row by row
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    sf::Vector2u m_windowSize;
    sf::Vector2f m_cellSize;
    float m_projectX[2] = {0, 0};  // clip x = x * [0] + [1]
    float m_projectY[2] = {0, 0};
    CellGeometry m_geometry;
    // Which part of a cell's surroundings each box column (row) of a cell column (row) is:
    // -1, 0, 1 the near half of the neighbour before, the cell, the one after; 2 beyond;
    // 3 outside the window. Cells of the same layout share boxes.
    std::vector<std::int8_t> m_columnPlaces;
    std::vector<std::int8_t> m_rowPlaces;
    std::vector<int> m_columnLayout;
    std::vector<int> m_rowLayout;
    // The sampler's fixed-point coordinates of the box's columns and rows, per triangle.
    mutable std::vector<std::int32_t> m_s[2];
    mutable std::vector<std::int32_t> m_t[2];
};

}  // namespace ov
