#include "engine/media/GridCompositor.h"

#include <algorithm>
#include <string>

namespace ov {

namespace {

constexpr unsigned RECORDS_UNIT = 1;
constexpr unsigned CORNERS_UNIT = 2;
constexpr unsigned ATLAS_UNIT = 3;
constexpr std::size_t RECORD_WORDS = 4;         // one RGBA32UI texel
constexpr std::size_t CORNER_WORDS = 12;        // three texels
constexpr std::uint32_t BASE_LIMIT = 1U << 28;  // a layer's base has 28 bits in a record

// What both passes share: the pixel's cell and half, and the blender's arithmetic for the
// colour source * alpha + destination * (1 - alpha), 8 bits a channel. The pixel's row is
// counted from the window's top, as the cells are.
const char* const COMMON = R"(#version 140
uniform usamplerBuffer atlas;
uniform int columns;
uniform int height;
uniform int boxWidth;
uniform vec2 cellsPerPixel;
ivec2 pixel;
ivec2 halves;
ivec2 cell;
ivec2 side;
void locate() {
    // The pixel's centre with its row counted from the top: exact in floats, as is twice
    // the position in cells, whose whole part holds the cell and the half.
    vec2 centre = vec2(gl_FragCoord.x, float(height) - gl_FragCoord.y);
    pixel = ivec2(centre);
    halves = ivec2((centre * cellsPerPixel) * 2.0);
    cell = halves >> 1;
    side = halves & 1;
}
// Colours travel as two words: red and blue in the low and high half of one, green in the
// other; a channel times an alpha stays within its half.
uvec2 rgb(uint word) {
    return uvec2(word & 0x00FF00FFu, (word >> 8u) & 255u);
}
uvec2 scale(uvec2 value, uint by) {
    uvec2 product = value * by;
    return ((product + ((product >> 8u) & 0x00FF00FFu) + 0x00800080u) >> 8u) & 0x00FF00FFu;
}
uvec2 blend(uvec2 under, uvec2 colour, uint alpha) {
    return scale(colour, alpha) + scale(under, 255u - alpha);
}
uint alphaAt(uint base) {
    return texelFetch(atlas, int(base) + pixel.y * boxWidth + pixel.x).r;
}
void show(uvec2 colour) {
    gl_FragColor = vec4(vec3(uvec3(colour.x & 255u, colour.y, colour.x >> 16u)) * (1.0 / 255.0), 1.0);
}
)";

// Per cell and half: the background, the cell's glyph, the neighbour's beside that half.
const char* const MAIN = R"(
uniform usamplerBuffer records;
void main() {
    locate();
    uvec4 r = texelFetch(records, cell.y * (columns * 2) + halves.x);
    uint own = (r.x >> 24u) | ((r.y >> 24u) << 8u) | ((r.z >> 24u) << 16u) | ((r.w >> 28u) << 24u);
    uvec2 colour = blend(rgb(r.x), rgb(r.y), alphaAt(own));
    show(blend(colour, rgb(r.z), alphaAt(r.w & 0x0FFFFFFFu)));
}
)";

// Per cell and quarter: the background and up to four glyphs in the queue's order; a glyph of
// the row above or below is read only over the rows its box has.
const char* const BANDS = R"(
uniform usamplerBuffer corners;
uniform int boxTop;
uniform int boxHeight;
uint alphaIn(uint base, uint first) {
    int row = pixel.y - (int(first) - boxTop);
    uint alpha = alphaAt(base);
    return row >= 0 && row < boxHeight ? alpha : 0u;
}
void main() {
    locate();
    int at = ((cell.y * columns + cell.x) * 4 + side.y * 2 + side.x) * 3;
    uvec4 a = texelFetch(corners, at);
    uvec4 b = texelFetch(corners, at + 1);
    uvec4 c = texelFetch(corners, at + 2);
    uvec2 colour = blend(rgb(a.x), rgb(a.y), alphaIn(b.y, c.y & 0xFFFFu));
    colour = blend(colour, rgb(a.z), alphaIn(b.z, c.y >> 16u));
    colour = blend(colour, rgb(a.w), alphaIn(b.w, c.z & 0xFFFFu));
    show(blend(colour, rgb(b.x), alphaIn(c.x, c.z >> 16u)));
}
)";

std::uint32_t packRgb(sf::Color c) {
    return static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
           (static_cast<std::uint32_t>(c.b) << 16);
}

}  // namespace

bool GridCompositor::setUp(const GlyphRaster& raster, PatternAtlas& atlas) {
    m_ready = false;
    m_raster = &raster;
    m_atlas = &atlas;
    const CellGeometry& g = raster.getGeometry();
    if (g.columns == 0 || !sf::Shader::isAvailable() || !BufferTexture::isAvailable()) {
        return false;
    }
    const std::size_t positions =
        static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows);
    // Each position's box origin, as bytes before the pixel (0, 0): the atlas leads with as
    // many zeros as the largest, so that a base never goes below zero.
    m_origins.resize(positions);
    std::int64_t largest = 0;
    for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            const std::int64_t x = g.firstX[static_cast<std::size_t>(column)] - g.boxLeft;
            const std::int64_t y = g.firstY[static_cast<std::size_t>(row)] - g.boxTop;
            const std::int64_t origin = y * g.boxWidth + x;
            largest = std::max(largest, origin);
            m_origins[static_cast<std::size_t>(row * g.columns + column)] =
                static_cast<std::uint32_t>(origin);
        }
    }
    atlas.reset(raster, static_cast<std::size_t>(largest) + 1);
    m_recordData.assign(positions * 2 * RECORD_WORDS, 0);
    m_cornerData.assign(positions * 4 * CORNER_WORDS, 0);
    m_bandHalves.assign(positions, 0);
    m_reachAt.assign(positions, 0);
    m_rows.assign(static_cast<std::size_t>(g.rows), RowSummary());
    const std::string common(COMMON);
    if (!m_main.loadFromMemory(common + MAIN, sf::Shader::Fragment) ||
        !m_bands.loadFromMemory(common + BANDS, sf::Shader::Fragment) ||
        !m_records.create(BufferTexture::Format::RGBA32UI, m_recordData.size() * 4) ||
        !m_corners.create(BufferTexture::Format::RGBA32UI, m_cornerData.size() * 4)) {
        return false;
    }
    const sf::Glsl::Vec2 perPixel(
        static_cast<float>(g.columns) / static_cast<float>(g.firstX.back()),
        static_cast<float>(g.rows) / static_cast<float>(g.firstY.back()));
    for (sf::Shader* shader : {&m_main, &m_bands}) {
        shader->setUniform("atlas", static_cast<int>(ATLAS_UNIT));
        shader->setUniform("columns", g.columns);
        shader->setUniform("height", g.firstY.back());
        shader->setUniform("boxWidth", g.boxWidth);
        shader->setUniform("cellsPerPixel", perPixel);
    }
    m_main.setUniform("records", static_cast<int>(RECORDS_UNIT));
    m_bands.setUniform("corners", static_cast<int>(CORNERS_UNIT));
    m_bands.setUniform("boxTop", g.boxTop);
    m_bands.setUniform("boxHeight", g.boxHeight);
    m_ready = true;
    return true;
}

// Hands the atlas's new boxes to its buffer, growing it (by copying all) when they no longer fit.
bool GridCompositor::uploadAtlas() {
    const std::vector<std::uint8_t>& bytes = m_atlas->getBytes();
    if (bytes.size() >= BASE_LIMIT) {
        return false;
    }
    std::size_t from = m_atlas->getNewFrom();
    if (bytes.size() > m_atlasBuffer.getSize()) {
        const std::size_t size = std::max(bytes.size() * 2, std::size_t{1} << 22);
        if (!m_atlasBuffer.create(BufferTexture::Format::R8UI, size)) {
            return false;
        }
        from = 0;
    }
    if (from < bytes.size()) {
        m_atlasBuffer.update(from, bytes.size() - from, bytes.data() + from);
    }
    m_atlas->markHandedOver();
    return true;
}

bool GridCompositor::draw(sf::RenderTarget& target, const std::vector<QueuedCell>& cells,
                          const GridSplit& split, sf::Color clear) {
    if (!m_ready || !uploadAtlas()) {
        return false;
    }
    writeRecords(cells, split, clear);
    m_records.update(0, m_recordData.size() * 4, m_recordData.data());
    m_records.bind(RECORDS_UNIT);
    m_corners.bind(CORNERS_UNIT);
    m_atlasBuffer.bind(ATLAS_UNIT);
    const CellGeometry& g = m_raster->getGeometry();
    const float width = static_cast<float>(g.firstX.back());
    const float height = static_cast<float>(g.firstY.back());
    const sf::Vertex window[4] = {
        sf::Vertex(sf::Vector2f(0, 0)), sf::Vertex(sf::Vector2f(width, 0)),
        sf::Vertex(sf::Vector2f(width, height)), sf::Vertex(sf::Vector2f(0, height))};
    sf::RenderStates states(sf::BlendNone);
    states.shader = &m_main;
    target.draw(window, 4, sf::Quads, states);
    if (!m_bandQuads.empty()) {
        states.shader = &m_bands;
        target.draw(m_bandQuads.data(), m_bandQuads.size(), sf::Quads, states);
    }
    return true;
}

std::uint32_t GridCompositor::baseOf(int pattern, int position) const {
    return static_cast<std::uint32_t>(m_atlas->offsetOf(pattern)) -
           m_origins[static_cast<std::size_t>(position)];
}

// Whether the glyph of the cell at `over` is drawn over the cell at `under` and reaches it:
// it comes later in the queue (or nothing is there) and its box has coverage that way.
bool GridCompositor::visible(const GridSplit& split, int over, int under,
                             std::uint8_t towards) const {
    return (m_reachAt[static_cast<std::size_t>(over)] & towards) != 0 &&
           split.owners[static_cast<std::size_t>(over)] >
               split.owners[static_cast<std::size_t>(under)];
}

void GridCompositor::writeRecords(const std::vector<QueuedCell>& cells, const GridSplit& split,
                                  sf::Color clear) {
    const CellGeometry& g = m_raster->getGeometry();
    const std::uint32_t clearRgb = packRgb(clear);
    // Where each position's glyph reaches out of its cell (nothing where no cell is), and per
    // row every way some glyph of it reaches and its earliest and latest cell in the queue.
    const int* owners = split.owners.data();
    const int* patterns = split.patterns.data();
    std::uint8_t* reachAt = m_reachAt.data();
    for (int row = 0; row < g.rows; ++row) {
        RowSummary summary;
        for (int position = row * g.columns; position < (row + 1) * g.columns; ++position) {
            const std::uint8_t reach =
                owners[position] >= 0 ? m_atlas->getReach(patterns[position]) : 0;
            reachAt[position] = reach;
            summary.reach |= reach;
            summary.firstOwner = std::min(summary.firstOwner, owners[position]);
            summary.lastOwner = std::max(summary.lastOwner, owners[position]);
        }
        m_rows[static_cast<std::size_t>(row)] = summary;
    }
    constexpr std::uint8_t DOWNWARDS =
        GlyphRaster::DOWN | GlyphRaster::DOWN_LEFT | GlyphRaster::DOWN_RIGHT;
    constexpr std::uint8_t UPWARDS = GlyphRaster::UP | GlyphRaster::UP_LEFT | GlyphRaster::UP_RIGHT;
    bool anyBand = false;
    // Only a row with a glyph reaching this way, some of it later in the queue than some of
    // this row, can draw over it (a map drawn row by row from the top never does from above).
    const auto drawsOver = [this](int other, int row, std::uint8_t towards) {
        const RowSummary& over = m_rows[static_cast<std::size_t>(other)];
        return (over.reach & towards) != 0 &&
               over.lastOwner > m_rows[static_cast<std::size_t>(row)].firstOwner;
    };
    for (int row = 0; row < g.rows; ++row) {
        const bool fromAbove = row > 0 && drawsOver(row - 1, row, DOWNWARDS);
        const bool fromBelow = row + 1 < g.rows && drawsOver(row + 1, row, UPWARDS);
        for (int column = 0; column < g.columns; ++column) {
            const int position = row * g.columns + column;
            const std::size_t at = static_cast<std::size_t>(position);
            const int owner = split.owners[at];
            const QueuedCell* cell = owner >= 0 ? &cells[static_cast<std::size_t>(owner)] : nullptr;
            const std::uint32_t background = cell != nullptr ? packRgb(cell->background) : clearRgb;
            const std::uint32_t foreground = cell != nullptr ? packRgb(cell->foreground) : 0;
            const std::uint32_t empty = baseOf(PatternAtlas::EMPTY, position);
            const std::uint32_t own =
                cell != nullptr ? baseOf(split.patterns[at], position) : empty;
            for (int half = 0; half < 2; ++half) {
                // The neighbour beside this half, its glyph reaching back towards this cell.
                const int beside = half == 0 ? -1 : 1;
                std::uint32_t nearColour = 0;
                std::uint32_t near = empty;
                if (column + beside >= 0 && column + beside < g.columns &&
                    visible(split, position + beside, position,
                            half == 0 ? GlyphRaster::RIGHT : GlyphRaster::LEFT)) {
                    const int other = position + beside;
                    const int drawn = split.owners[static_cast<std::size_t>(other)];
                    nearColour = packRgb(cells[static_cast<std::size_t>(drawn)].foreground);
                    near = baseOf(split.patterns[static_cast<std::size_t>(other)], other);
                }
                std::uint32_t* r =
                    &m_recordData[(at * 2 + static_cast<std::size_t>(half)) * RECORD_WORDS];
                r[0] = background | ((own & 0xFFU) << 24);
                r[1] = foreground | (((own >> 8) & 0xFFU) << 24);
                r[2] = nearColour | (((own >> 16) & 0xFFU) << 24);
                r[3] = (near & 0x0FFFFFFFU) | (((own >> 24) & 0xFU) << 28);
            }
            const std::uint8_t halves = (fromAbove ? reachedFrom(split, position, column, -1) : 0) |
                                        (fromBelow ? reachedFrom(split, position, column, 1) : 0);
            m_bandHalves[at] = halves;
            if (halves != 0) {
                anyBand = true;
                writeCorners(cells, split, clear, position);
            }
        }
    }
    m_bandQuads.clear();
    if (anyBand) {
        addBandQuads();
        m_corners.update(0, m_cornerData.size() * 4, m_cornerData.data());
    }
}

// The halves of the cell at `position` (in `column`; bit 0 upper, bit 1 lower) over which a
// glyph of the row above (`direction` -1) or below (1) is drawn: one that comes later in the
// queue and reaches this cell, straight or across a corner.
std::uint8_t GridCompositor::reachedFrom(const GridSplit& split, int position, int column,
                                         int direction) const {
    const int columns = m_raster->getGeometry().columns;
    const bool up = direction < 0;
    const int other = position + direction * columns;
    const bool reached =
        visible(split, other, position, up ? GlyphRaster::DOWN : GlyphRaster::UP) ||
        (column > 0 && visible(split, other - 1, position,
                               up ? GlyphRaster::DOWN_RIGHT : GlyphRaster::UP_RIGHT)) ||
        (column + 1 < columns &&
         visible(split, other + 1, position, up ? GlyphRaster::DOWN_LEFT : GlyphRaster::UP_LEFT));
    return reached ? (up ? 1 : 2) : 0;
}

// The band pass's quads: runs of cells whose upper (lower) half it draws.
void GridCompositor::addBandQuads() {
    const CellGeometry& g = m_raster->getGeometry();
    for (int row = 0; row < g.rows; ++row) {
        for (int half = 0; half < 2; ++half) {
            const float top =
                static_cast<float>(half == 0 ? g.firstY[static_cast<std::size_t>(row)]
                                             : g.splitY[static_cast<std::size_t>(row)]);
            const float bottom =
                static_cast<float>(half == 0 ? g.splitY[static_cast<std::size_t>(row)]
                                             : g.firstY[static_cast<std::size_t>(row) + 1]);
            const auto marked = [&](int c) {
                return (m_bandHalves[static_cast<std::size_t>(row * g.columns + c)] &
                        (1 << half)) != 0;
            };
            int column = 0;
            while (column < g.columns) {
                if (!marked(column)) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < g.columns && marked(column)) {
                    ++column;
                }
                const float left = static_cast<float>(g.firstX[static_cast<std::size_t>(first)]);
                const float right = static_cast<float>(g.firstX[static_cast<std::size_t>(column)]);
                m_bandQuads.emplace_back(sf::Vector2f(left, top));
                m_bandQuads.emplace_back(sf::Vector2f(right, top));
                m_bandQuads.emplace_back(sf::Vector2f(right, bottom));
                m_bandQuads.emplace_back(sf::Vector2f(left, bottom));
            }
        }
    }
}

// The four quarters of a cell for the band pass: its background, then its glyph and those of
// the neighbours beside, above or below and diagonal to the quarter that are drawn over it,
// in the queue's order.
void GridCompositor::writeCorners(const std::vector<QueuedCell>& cells, const GridSplit& split,
                                  sf::Color clear, int position) {
    const CellGeometry& g = m_raster->getGeometry();
    const int column = position % g.columns;
    const int row = position / g.columns;
    const int owner = split.owners[static_cast<std::size_t>(position)];
    for (int lower = 0; lower < 2; ++lower) {
        for (int right = 0; right < 2; ++right) {
            struct Layer {
                int cell;
                int position;
            };
            Layer layers[4] = {{owner, position}, {-1, position}, {-1, position}, {-1, position}};
            int count = 1;
            const int dx = right == 1 ? 1 : -1;
            const int dy = lower == 1 ? 1 : -1;
            const bool across = column + dx >= 0 && column + dx < g.columns;
            const bool upDown = row + dy >= 0 && row + dy < g.rows;
            const auto consider = [&](bool exists, int dxCells, int dyCells, std::uint8_t towards) {
                if (!exists) {
                    return;
                }
                const int other = position + dyCells * g.columns + dxCells;
                if (visible(split, other, position, towards)) {
                    layers[count++] = Layer{split.owners[static_cast<std::size_t>(other)], other};
                }
            };
            consider(across, dx, 0, dx > 0 ? GlyphRaster::LEFT : GlyphRaster::RIGHT);
            consider(upDown, 0, dy, dy > 0 ? GlyphRaster::UP : GlyphRaster::DOWN);
            consider(across && upDown, dx, dy,
                     dy > 0 ? (dx > 0 ? GlyphRaster::UP_LEFT : GlyphRaster::UP_RIGHT)
                            : (dx > 0 ? GlyphRaster::DOWN_LEFT : GlyphRaster::DOWN_RIGHT));
            // The cell's own glyph first (those drawn over it come later), the others by order.
            for (int i = 2; i < count; ++i) {
                for (int j = i; j > 1 && layers[j].cell < layers[j - 1].cell; --j) {
                    std::swap(layers[j], layers[j - 1]);
                }
            }
            std::uint32_t colours[4] = {0, 0, 0, 0};
            std::uint32_t bases[4];
            std::uint32_t firsts[4];
            for (int i = 0; i < 4; ++i) {
                const Layer& layer = layers[i];
                const bool drawn = i < count && layer.cell >= 0;
                colours[i] =
                    drawn ? packRgb(cells[static_cast<std::size_t>(layer.cell)].foreground) : 0;
                bases[i] = baseOf(drawn ? split.patterns[static_cast<std::size_t>(layer.position)]
                                        : PatternAtlas::EMPTY,
                                  drawn ? layer.position : position);
                const int layerRow = (drawn ? layer.position : position) / g.columns;
                firsts[i] =
                    static_cast<std::uint32_t>(g.firstY[static_cast<std::size_t>(layerRow)]);
            }
            const std::uint32_t background =
                owner >= 0 ? packRgb(cells[static_cast<std::size_t>(owner)].background)
                           : packRgb(clear);
            std::uint32_t* c = &m_cornerData[((static_cast<std::size_t>(position) * 4) +
                                              static_cast<std::size_t>(lower * 2 + right)) *
                                             CORNER_WORDS];
            c[0] = background;
            c[1] = colours[0];
            c[2] = colours[1];
            c[3] = colours[2];
            c[4] = colours[3];
            c[5] = bases[0];
            c[6] = bases[1];
            c[7] = bases[2];
            c[8] = bases[3];
            c[9] = firsts[0] | (firsts[1] << 16);
            c[10] = firsts[2] | (firsts[3] << 16);
            c[11] = 0;
        }
    }
}

}  // namespace ov
