#include "engine/media/GlyphRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// This file is compiled with -ffp-contract=off: every product and sum below is rounded on
// its own, as in the rasteriser, unless written as a fused multiply-add.

namespace ov {

namespace {

constexpr int SUBPIXEL = 256;  // the rasteriser snaps corners to 1/256 pixel
constexpr float PIXEL_CENTRE = 0.5f;

// a * b + c rounded once, as the rasteriser's fused multiply-adds round it. The product of two
// floats is exact in a double, and the sum's rounding to a double, then to a float, is the
// correct rounding except where the double lands exactly half way between two floats: there
// the sum's own rounding error says which way the exact value lies.
float fusedMultiplyAdd(float a, float b, float c) {
    const double product = static_cast<double>(a) * static_cast<double>(b);
    const double addend = static_cast<double>(c);
    double sum = product + addend;
    std::uint64_t bits;
    std::memcpy(&bits, &sum, sizeof bits);
    constexpr std::uint64_t DROPPED = (std::uint64_t{1} << 29) - 1;  // below a float's bits
    constexpr std::uint64_t HALF = std::uint64_t{1} << 28;
    if ((bits & DROPPED) == HALF) {
        const double back = sum - product;
        const double error = (product - (sum - back)) + (addend - back);
        if (error != 0.0) {
            // Away from the half way point, towards the exact value.
            const bool larger = (error > 0.0) == (sum > 0.0);
            bits = larger ? bits + 1 : bits - 1;
            std::memcpy(&sum, &bits, sizeof bits);
        }
    }
    return static_cast<float>(sum);
}

// Rounds to the nearest integer, ties to even, as the processor's float-to-int conversion.
std::int32_t roundToInt(float value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// The sampler's 8-bit linear step between two texels for a weight of 0 to 255.
int lerp8(int weight, int from, int to) {
    const int scaled = weight * (to - from) + 128;
    // An arithmetic shift: the floor of the quotient, also for a negative difference.
    return from + (scaled >= 0 ? scaled / 256 : -((-scaled + 255) / 256));
}

float interpolate(float a0, float dadx, float dady, int x, int y) {
    const float along = fusedMultiplyAdd(dadx, static_cast<float>(x), a0);
    // A zero slope adds nothing (but the sign of a zero, which samples the same).
    return dady == 0.f ? along : fusedMultiplyAdd(dady, static_cast<float>(y), along);
}

}  // namespace

bool GlyphRaster::setUp(const GlyphTable& table, const sf::Image& page, sf::Vector2u windowSize,
                        sf::Vector2u grid, sf::Vector2f cellSize) {
    m_table = nullptr;
    m_geometry = CellGeometry();
    const sf::Vector2u size = page.getSize();
    if (size.x == 0 || size.y == 0 || grid.x == 0 || grid.y == 0 || windowSize.x == 0 ||
        windowSize.y == 0) {
        return false;
    }
    m_textureWidth = static_cast<int>(size.x);
    m_textureHeight = static_cast<int>(size.y);
    m_alpha.resize(static_cast<std::size_t>(m_textureWidth) * size.y);
    const sf::Uint8* pixels = page.getPixelsPtr();
    for (std::size_t i = 0; i < m_alpha.size(); ++i) {
        m_alpha[i] = pixels[i * 4 + 3];
    }
    m_windowSize = windowSize;
    m_cellSize = cellSize;
    // The projection of a view of the whole window, as SFML builds it.
    const float width = static_cast<float>(windowSize.x);
    const float height = static_cast<float>(windowSize.y);
    const float a = 2.f / width;
    const float b = -2.f / height;
    m_projectX[0] = a;
    m_projectX[1] = -a * (width / 2.f);
    m_projectY[0] = b;
    m_projectY[1] = -b * (height / 2.f);
    m_table = &table;
    if (!buildGeometry(windowSize, grid, cellSize)) {
        m_table = nullptr;
        m_geometry = CellGeometry();
        return false;
    }
    buildLayouts();
    return true;
}

// The pixels each background quad covers, with the rasteriser's own edge test, and the
// halves the grid pass splits a cell into (the rule its shader applies to a pixel's centre).
bool GlyphRaster::buildGeometry(sf::Vector2u windowSize, sf::Vector2u grid, sf::Vector2f cellSize) {
    CellGeometry& g = m_geometry;
    g.columns = static_cast<int>(grid.x);
    g.rows = static_cast<int>(grid.y);
    const auto firstPixels = [this](int cells, int pixels, float size, bool across,
                                    std::vector<int>& first) {
        first.assign(static_cast<std::size_t>(cells) + 1, -1);
        for (int cell = 0; cell < cells; ++cell) {
            const float start = static_cast<float>(cell) * size;
            const float end = start + size;
            // The quad's two triangles, along the axis looked at; the other axis spans 0..1.
            const Vertex corners[4] = {
                across ? toWindow(start, 0.f, 0, 0) : toWindow(0.f, start, 0, 0),
                across ? toWindow(end, 0.f, 0, 0) : toWindow(1.f, start, 0, 0),
                across ? toWindow(end, 1.f, 0, 0) : toWindow(1.f, end, 0, 0),
                across ? toWindow(start, 1.f, 0, 0) : toWindow(0.f, end, 0, 0)};
            const Triangle one = setUpTriangle(corners[0], corners[1], corners[3]);
            const Triangle two = setUpTriangle(corners[1], corners[2], corners[3]);
            int lowest = -1;
            int highest = -1;
            for (int p = 0; p < pixels; ++p) {
                const int x = across ? p : 0;
                const int y = across ? 0 : p;
                if ((one.drawn && covers(one, x, y)) || (two.drawn && covers(two, x, y))) {
                    lowest = lowest < 0 ? p : lowest;
                    highest = p;
                }
            }
            if (lowest < 0 || (cell > 0 && lowest != first[static_cast<std::size_t>(cell)])) {
                return false;
            }
            first[static_cast<std::size_t>(cell)] = lowest;
            first[static_cast<std::size_t>(cell) + 1] = highest + 1;
        }
        return first.front() == 0 && first.back() == pixels;
    };
    const int width = static_cast<int>(windowSize.x);
    const int height = static_cast<int>(windowSize.y);
    if (!firstPixels(g.columns, width, cellSize.x, true, g.firstX) ||
        !firstPixels(g.rows, height, cellSize.y, false, g.firstY)) {
        return false;
    }
    // The shader finds a pixel's cell and half from its centre: cell = int(g), right or
    // lower half when fract(g) >= 0.5, g = (pixel + 0.5) * cells / pixels in floats.
    const auto halves = [](int cells, int pixels, const std::vector<int>& first,
                           std::vector<int>& split) {
        const float perPixel = static_cast<float>(cells) / static_cast<float>(pixels);
        split.assign(static_cast<std::size_t>(cells), -1);
        for (int p = 0; p < pixels; ++p) {
            const float at = (static_cast<float>(p) + PIXEL_CENTRE) * perPixel;
            const int cell = static_cast<int>(at);
            if (cell < 0 || cell >= cells || p < first[static_cast<std::size_t>(cell)] ||
                p >= first[static_cast<std::size_t>(cell) + 1]) {
                return false;
            }
            const bool second = at - std::floor(at) >= 0.5f;
            int& half = split[static_cast<std::size_t>(cell)];
            if (second && half < 0) {
                half = p;
            } else if (!second && half >= 0) {
                return false;  // the halves must be two runs of pixels
            }
        }
        for (int cell = 0; cell < cells; ++cell) {
            int& half = split[static_cast<std::size_t>(cell)];
            half = half < 0 ? first[static_cast<std::size_t>(cell) + 1] : half;
        }
        return true;
    };
    if (!halves(g.columns, width, g.firstX, g.splitX) ||
        !halves(g.rows, height, g.firstY, g.splitY)) {
        return false;
    }
    // The box: the neighbours' near halves across (the shader reads a horizontal neighbour's
    // box there without a bounds check), and the glyphs' reach up and down.
    int leftReach = 0;
    int cellWidth = 0;
    int rightReach = 0;
    for (int c = 0; c < g.columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        cellWidth = std::max(cellWidth, g.firstX[i + 1] - g.firstX[i]);
        if (c > 0) {
            leftReach = std::max(leftReach, g.firstX[i] - g.splitX[i - 1]);
        }
        if (c + 1 < g.columns) {
            rightReach = std::max(rightReach, g.splitX[i + 1] - g.firstX[i]);
        }
    }
    float left = 0.f;
    float top = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    for (unsigned code = 0; code < 256; ++code) {
        const GlyphQuad& q = m_table->get(static_cast<char>(code));
        if (q.drawn) {
            left = std::min(left, q.left);
            top = std::min(top, q.top);
            bottom = std::max(bottom, q.bottom);
            right = std::max(right, q.right);
        }
    }
    int cellHeight = 0;
    for (std::size_t i = 0; i + 1 < g.firstY.size(); ++i) {
        cellHeight = std::max(cellHeight, g.firstY[i + 1] - g.firstY[i]);
    }
    g.boxLeft = std::max(leftReach, static_cast<int>(std::ceil(-left)) + 1) + 1;
    g.boxWidth = g.boxLeft + std::max({rightReach, cellWidth, static_cast<int>(right) + 2}) + 1;
    g.boxTop = static_cast<int>(std::ceil(-top)) + 2;
    g.boxHeight = g.boxTop + std::max(cellHeight, static_cast<int>(std::ceil(bottom)) + 2) + 1;
    return true;
}

GlyphRaster::Vertex GlyphRaster::toWindow(float x, float y, float u, float v) const {
    // The fixed-function vertex stage: the projection row by row, each product and sum
    // rounded; then the viewport transform, fused. The texture matrix scales to 0..1.
    const float clipX = x * m_projectX[0] + m_projectX[1];
    const float clipY = y * m_projectY[0] + m_projectY[1];
    const float halfWidth = static_cast<float>(m_windowSize.x) / 2.f;
    const float halfHeight = static_cast<float>(m_windowSize.y) / 2.f;
    Vertex out;
    out.x = fusedMultiplyAdd(clipX, halfWidth, halfWidth);
    out.y = fusedMultiplyAdd(clipY, -halfHeight, halfHeight);
    out.u = m_textureWidth > 0 ? u * (1.f / static_cast<float>(m_textureWidth)) : 0.f;
    out.v = m_textureHeight > 0 ? v * (1.f / static_cast<float>(m_textureHeight)) : 0.f;
    return out;
}

// The corners snapped to the fixed-point grid, turned counter-clockwise, and the plane
// equations of the texture coordinates, as the rasteriser's triangle set-up computes them.
GlyphRaster::Triangle GlyphRaster::setUpTriangle(Vertex v0, Vertex v1, Vertex v2) {
    Triangle t{};
    Vertex in[3] = {v0, v1, v2};
    std::int32_t x[3];
    std::int32_t y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = roundToInt((in[i].x - PIXEL_CENTRE) * static_cast<float>(SUBPIXEL));
        y[i] = roundToInt((in[i].y - PIXEL_CENTRE) * static_cast<float>(SUBPIXEL));
    }
    const std::int64_t area = static_cast<std::int64_t>(x[0] - x[1]) * (y[2] - y[0]) -
                              static_cast<std::int64_t>(x[2] - x[0]) * (y[0] - y[1]);
    if (area == 0) {
        return t;
    }
    if (area < 0) {
        std::swap(in[0], in[1]);
        std::swap(x[0], x[1]);
        std::swap(y[0], y[1]);
    }
    t.drawn = true;
    std::copy(x, x + 3, t.x);
    std::copy(y, y + 3, t.y);
    const float x0c = in[0].x - PIXEL_CENTRE;
    const float y0c = in[0].y - PIXEL_CENTRE;
    const float dx01 = in[0].x - in[1].x;
    const float dy01 = in[0].y - in[1].y;
    const float dx20 = in[2].x - in[0].x;
    const float dy20 = in[2].y - in[0].y;
    const float e = dx01 * dy20;
    const float f = dy01 * dx20;
    const float ooa = 1.f / (e - f);
    const float dy20ooa = dy20 * ooa;
    const float dy01ooa = dy01 * ooa;
    const float dx20ooa = dx20 * ooa;
    const float dx01ooa = dx01 * ooa;
    const auto plane = [&](float a0, float a1, float a2) {
        const float da01 = a0 - a1;
        const float da20 = a2 - a0;
        Plane p;
        const float dadxLeft = da01 * dy20ooa;
        const float dadxRight = da20 * dy01ooa;
        p.dadx = dadxLeft - dadxRight;
        const float dadyLeft = da20 * dx01ooa;
        const float dadyRight = da01 * dx20ooa;
        p.dady = dadyLeft - dadyRight;
        const float alongX = p.dadx * x0c;
        const float alongY = p.dady * y0c;
        const float along = alongX + alongY;
        p.a0 = a0 - along;
        return p;
    };
    t.u = plane(in[0].u, in[1].u, in[2].u);
    t.v = plane(in[0].v, in[1].v, in[2].v);
    return t;
}

// The rasteriser's edge functions with the top-left fill rule, at the pixel's centre.
bool GlyphRaster::covers(const Triangle& t, int px, int py) {
    const std::int64_t x = static_cast<std::int64_t>(px) * SUBPIXEL;
    const std::int64_t y = static_cast<std::int64_t>(py) * SUBPIXEL;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const std::int64_t dcdx = t.y[i] - t.y[j];
        const std::int64_t dcdy = t.x[i] - t.x[j];
        std::int64_t c = dcdx * t.x[i] - dcdy * t.y[i];
        if (dcdx < 0 || (dcdx == 0 && dcdy >= 0)) {
            ++c;
        }
        if (c + dcdy * y - dcdx * x <= 0) {
            return false;
        }
    }
    return true;
}

int GlyphRaster::texel(int x, int y) const {
    x = std::min(std::max(x, 0), m_textureWidth - 1);  // clamped to the texture's edge
    y = std::min(std::max(y, 0), m_textureHeight - 1);
    return m_alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_textureWidth) +
                   static_cast<std::size_t>(x)];
}

// The 8-bit bilinear sampler at fixed-point texel coordinates (1/256 texel, from the texel's
// corner), as it rounds them.
int GlyphRaster::bilinear(std::int32_t s, std::int32_t t) const {
    s -= SUBPIXEL / 2;  // from the texel's centre
    t -= SUBPIXEL / 2;
    const int x = s >> 8;  // arithmetic shifts: floors, also below zero
    const int y = t >> 8;
    const int upper = lerp8(s & 255, texel(x, y), texel(x + 1, y));
    const int lower = lerp8(s & 255, texel(x, y + 1), texel(x + 1, y + 1));
    return lerp8(t & 255, upper, lower);
}

bool GlyphRaster::separable(const Triangle& t) {
    return t.u.dady == 0.f && t.v.dadx == 0.f;
}

GlyphRaster::Quad GlyphRaster::quadAt(unsigned char glyph, int column, int row) const {
    const GlyphQuad& q = m_table->get(static_cast<char>(glyph));
    // The corners the batched renderer writes for a cell at its grid position.
    const float px = static_cast<float>(column) * m_cellSize.x;
    const float py = static_cast<float>(row) * m_cellSize.y;
    const Vertex topLeft = toWindow(px + q.left, py + q.top, q.u1, q.v1);
    const Vertex topRight = toWindow(px + q.right, py + q.top, q.u2, q.v1);
    const Vertex bottomRight = toWindow(px + q.right, py + q.bottom, q.u2, q.v2);
    const Vertex bottomLeft = toWindow(px + q.left, py + q.bottom, q.u1, q.v2);
    Quad quad;
    // Quads reach the rasteriser as the triangles (0, 1, 3) and (1, 2, 3).
    quad.triangles[0] = q.drawn ? setUpTriangle(topLeft, topRight, bottomLeft) : Triangle{};
    quad.triangles[1] = q.drawn ? setUpTriangle(topRight, bottomRight, bottomLeft) : Triangle{};
    quad.x0 = m_geometry.firstX[static_cast<std::size_t>(column)] - m_geometry.boxLeft;
    quad.y0 = m_geometry.firstY[static_cast<std::size_t>(row)] - m_geometry.boxTop;
    return quad;
}

// The texture coordinates of the box's columns (rows), where each triangle's plane depends
// on x (y) alone, in the sampler's fixed point.
void GlyphRaster::sampleAxes(const Quad& quad) const {
    const float across = static_cast<float>(m_textureWidth * SUBPIXEL);
    const float down = static_cast<float>(m_textureHeight * SUBPIXEL);
    for (int i = 0; i < 2; ++i) {
        const Triangle& t = quad.triangles[i];
        m_s[i].resize(static_cast<std::size_t>(m_geometry.boxWidth));
        m_t[i].resize(static_cast<std::size_t>(m_geometry.boxHeight));
        for (int bx = 0; bx < m_geometry.boxWidth; ++bx) {
            const float u = interpolate(t.u.a0, t.u.dadx, t.u.dady, quad.x0 + bx, quad.y0);
            m_s[i][static_cast<std::size_t>(bx)] = t.drawn ? roundToInt(u * across) : 0;
        }
        for (int by = 0; by < m_geometry.boxHeight; ++by) {
            const float v = interpolate(t.v.a0, t.v.dadx, t.v.dady, quad.x0, quad.y0 + by);
            m_t[i][static_cast<std::size_t>(by)] = t.drawn ? roundToInt(v * down) : 0;
        }
    }
}

void GlyphRaster::key(unsigned char glyph, int column, int row,
                      std::vector<std::int32_t>& out) const {
    const Quad quad = quadAt(glyph, column, row);
    out.push_back(glyph);
    // Where the box's columns and rows lie around the cell and in the window.
    out.push_back(m_columnLayout[static_cast<std::size_t>(column)]);
    out.push_back(m_rowLayout[static_cast<std::size_t>(row)]);
    sampleAxes(quad);
    for (int i = 0; i < 2; ++i) {
        const Triangle& t = quad.triangles[i];
        out.push_back(t.drawn ? 1 : 0);
        if (!t.drawn) {
            continue;
        }
        if (!separable(t)) {  // never seen; such a box is then its cell's alone
            out.push_back(-1 - column);
            out.push_back(row);
        }
        // The corners relative to the box decide coverage and which triangle draws a pixel.
        for (int c = 0; c < 3; ++c) {
            out.push_back(t.x[c] - quad.x0 * SUBPIXEL);
            out.push_back(t.y[c] - quad.y0 * SUBPIXEL);
        }
        out.insert(out.end(), m_s[i].begin(), m_s[i].end());
        out.insert(out.end(), m_t[i].begin(), m_t[i].end());
    }
}

int GlyphRaster::paint(unsigned char glyph, int column, int row, std::uint8_t* box) const {
    const Quad quad = quadAt(glyph, column, row);
    sampleAxes(quad);
    const CellGeometry& g = m_geometry;
    const std::int8_t* across =
        &m_columnPlaces[static_cast<std::size_t>(column) * static_cast<std::size_t>(g.boxWidth)];
    const std::int8_t* down =
        &m_rowPlaces[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.boxHeight)];
    static const int REGIONS[3][3] = {
        {UP_LEFT, UP, UP_RIGHT}, {LEFT, 0, RIGHT}, {DOWN_LEFT, DOWN, DOWN_RIGHT}};
    int reach = 0;
    bool fits = true;
    for (int by = 0; by < g.boxHeight; ++by) {
        for (int bx = 0; bx < g.boxWidth; ++bx) {
            const int x = quad.x0 + bx;
            const int y = quad.y0 + by;
            int alpha = 0;
            if (across[bx] != 3 && down[by] != 3) {  // pixels outside the window stay 0
                for (int i = 0; i < 2; ++i) {
                    const Triangle& t = quad.triangles[i];
                    if (!t.drawn || !covers(t, x, y)) {
                        continue;
                    }
                    if (separable(t)) {
                        alpha = bilinear(m_s[i][static_cast<std::size_t>(bx)],
                                         m_t[i][static_cast<std::size_t>(by)]);
                    } else {
                        const float u = interpolate(t.u.a0, t.u.dadx, t.u.dady, x, y);
                        const float v = interpolate(t.v.a0, t.v.dadx, t.v.dady, x, y);
                        alpha = bilinear(
                            roundToInt(u * static_cast<float>(m_textureWidth * SUBPIXEL)),
                            roundToInt(v * static_cast<float>(m_textureHeight * SUBPIXEL)));
                    }
                    break;
                }
            }
            box[by * g.boxWidth + bx] = static_cast<std::uint8_t>(alpha);
            if (alpha != 0) {
                const bool placed = across[bx] <= 1 && down[by] <= 1;
                fits = fits && placed;
                reach |= placed ? REGIONS[down[by] + 1][across[bx] + 1] : 0;
            }
        }
    }
    return fits ? reach : -1;
}

// For each cell column (row), where its box's columns (rows) fall, and an id per distinct
// arrangement.
void GlyphRaster::buildLayouts() {
    const CellGeometry& g = m_geometry;
    const auto build = [](int cells, int pixels, int boxStart, int boxSize,
                          const std::vector<int>& first, const std::vector<int>& split,
                          std::vector<std::int8_t>& places, std::vector<int>& layout) {
        places.assign(static_cast<std::size_t>(cells) * static_cast<std::size_t>(boxSize), 0);
        layout.assign(static_cast<std::size_t>(cells), 0);
        std::vector<std::vector<std::int8_t>> seen;
        for (int cell = 0; cell < cells; ++cell) {
            const std::size_t i = static_cast<std::size_t>(cell);
            std::int8_t* place = &places[i * static_cast<std::size_t>(boxSize)];
            for (int b = 0; b < boxSize; ++b) {
                const int p = first[i] - boxStart + b;
                std::int8_t where = 2;
                if (p < 0 || p >= pixels) {
                    where = 3;
                } else if (p >= first[i] && p < first[i + 1]) {
                    where = 0;
                } else if (cell > 0 && p >= split[i - 1] && p < first[i]) {
                    where = -1;
                } else if (cell + 1 < cells && p >= first[i + 1] && p < split[i + 1]) {
                    where = 1;
                }
                place[b] = where;
            }
            const std::vector<std::int8_t> arrangement(place, place + boxSize);
            const auto found = std::find(seen.begin(), seen.end(), arrangement);
            layout[i] = static_cast<int>(found - seen.begin());
            if (found == seen.end()) {
                seen.push_back(arrangement);
            }
        }
    };
    build(g.columns, static_cast<int>(m_windowSize.x), g.boxLeft, g.boxWidth, g.firstX, g.splitX,
          m_columnPlaces, m_columnLayout);
    build(g.rows, static_cast<int>(m_windowSize.y), g.boxTop, g.boxHeight, g.firstY, g.splitY,
          m_rowPlaces, m_rowLayout);
}

}  // namespace ov
